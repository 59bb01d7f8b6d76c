#!/usr/bin/env bash
# Installs everything Kestrel needs on Debian 12, then configures and builds it.
# Idempotent: a machine that has every package starts building at once.
#   KESTREL_BUILD_DIR   build folder (default: build)
#   KESTREL_CMAKE_ARGS  extra arguments for cmake's configure step
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-webengine-dev libqt6sql6-sqlite
    qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    libcurl4-openssl-dev libssl-dev libpsl-dev zlib1g-dev libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk xvfb xauth curl openssl
    desktop-file-utils appstream man-db bash-completion
    dpkg-dev file lintian clang-format
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${KESTREL_BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTREL_WERROR=$werror ${KESTREL_CMAKE_ARGS:-}
cmake --build "$build_dir" -j "$(nproc)"
