#!/usr/bin/env bash
# Takes the README's pictures under Xvfb against the demo server: the main
# window after a finished run (docs/screenshot.png) and the help window
# (docs/screenshot-help.png), and the window after a run whose account the
# server does not have (docs/screenshot-failed.png), and the main window in
# English after the same run (docs/screenshot-en.png). Needs a build in build/
# (or KESTREL_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KESTREL_BUILD_DIR:-build}
cmake --build "$build" --target kestrel-demo-server kestrel_window_screenshot
work=$(mktemp -d)
# shellcheck source=scripts/demo-server.sh
source "$(dirname "$0")/demo-server.sh"
cleanup() {
    demo_server_stop
    rm -rf "$work"
}
trap cleanup EXIT

demo_server_start "$build/bin/kestrel-demo-server" "$work" || { echo "screenshots: the demo server did not start" >&2; exit 1; }
host=$demo_host
mkdir -p "$work/profile"
printf '[Instagram]\n网站主机=%s\n图片主机=%s\n' "$host" "$host" >"$work/profile/下载器扩展设置.ini"
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export no_proxy=127.0.0.1,localhost
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/kestrel_window_screenshot" \
    "$work/profile" http://www.instagram.com/kestrel_demo docs/screenshot.png - - \
    docs/screenshot-help.png
mkdir -p "$work/failed"
cp "$work/profile/下载器扩展设置.ini" "$work/failed/"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/kestrel_window_screenshot" \
    "$work/failed" http://www.instagram.com/no_such_account docs/screenshot-failed.png
mkdir -p "$work/english"
printf '[Instagram]\n网站主机=%s\n图片主机=%s\n[界面]\n语言=en\n' "$host" "$host" >"$work/english/下载器扩展设置.ini"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/kestrel_window_screenshot" \
    "$work/english" http://www.instagram.com/kestrel_demo docs/screenshot-en.png
echo "screenshots: docs/screenshot.png docs/screenshot-help.png docs/screenshot-failed.png docs/screenshot-en.png"
