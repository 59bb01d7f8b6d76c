#!/usr/bin/env bash
# Builds the Debian package: sets everything up and builds (scripts/setup.sh),
# then runs CPack's DEB generator. Prints the path of kestrel_<version>_<arch>.deb,
# left in the build folder's package/ folder.
#   KESTREL_BUILD_DIR   build folder (default: build)
# Install it with: sudo apt install ./build/package/kestrel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=$(realpath "${KESTREL_BUILD_DIR:-build}")
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/package" >&2
rm -rf "$build_dir/package/_CPack_Packages"
ls "$build_dir"/package/kestrel_*.deb
