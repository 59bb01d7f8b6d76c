#!/usr/bin/env bash
# Builds with the sanitizers and runs the tests under them.
#   bash scripts/sanitize.sh address     ASan + UBSan build in build-asan/, whole suite
#   bash scripts/sanitize.sh address-ci  the same without the window (build-asan-ci/):
#                                        engine, download, controller, programs and
#                                        fuzz replays; the test command runs it
#   bash scripts/sanitize.sh thread      TSan build in build-tsan/: engine, download,
#                                        controller and window-thread tests
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-address}
gui=ON
case "$kind" in
    address) dir=build-asan sanitizer=address ;;
    address-ci) dir=build-asan-ci sanitizer=address gui=OFF ;;
    thread) dir=build-tsan sanitizer=thread ;;
    *) echo "usage: $0 address|address-ci|thread" >&2; exit 2 ;;
esac
KESTREL_BUILD_DIR=$dir \
    KESTREL_CMAKE_ARGS="-DKESTREL_SANITIZE=$sanitizer -DKESTREL_BUILD_BENCH=OFF -DKESTREL_BUILD_GUI=$gui" \
    bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen no_proxy=127.0.0.1,localhost
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the login browser's libraries are theirs (tests/lsan.supp).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
# The end-to-end tests start the programs from a threaded test process (fork);
# Qt's own libraries are not built with TSan (tests/tsan.supp).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/tests/tsan.supp"
if [ "$kind" = thread ]; then
    # Chromium's own threads are not built with TSan: the login browser stays out.
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 900 -E 'Login|WebOpen|Browser|CookieBridge'
else
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 900
fi
