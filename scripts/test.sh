#!/usr/bin/env bash
# Sets everything up and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${KESTREL_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen no_proxy=127.0.0.1,localhost
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600
