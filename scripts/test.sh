#!/usr/bin/env bash
# Sets everything up and runs the whole test suite through CTest, then the
# CI-sized sanitizer pass: the suite without the window again, built with
# ASan + UBSan (scripts/sanitize.sh address-ci). KESTREL_SANITIZE_CI=0 skips
# that pass; `bash scripts/sanitize.sh address` runs the window's tests too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir=${KESTREL_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen no_proxy=127.0.0.1,localhost
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 600
if [ "${KESTREL_SANITIZE_CI:-1}" != 0 ]; then
    bash scripts/sanitize.sh address-ci
fi
