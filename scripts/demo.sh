#!/usr/bin/env bash
# Sets everything up, starts the local demo server (a stand-in for the Instagram
# web and photo hosts on 127.0.0.1), downloads its demo account with kestrel-cli
# and stops the server.
#   bash scripts/demo.sh          download into demo-output/ with kestrel-cli
#   bash scripts/demo.sh --gui    open the window pointed at the demo server
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build_dir=${KESTREL_BUILD_DIR:-build}
bin="$build_dir/bin"
work=$(mktemp -d)
# shellcheck source=scripts/demo-server.sh
source "$(dirname "$0")/demo-server.sh"
cleanup() {
    demo_server_stop
    rm -rf "$work"
}
trap cleanup EXIT

demo_server_start "$bin/kestrel-demo-server" "$work" || { echo "demo: the demo server did not start" >&2; exit 1; }
base=$demo_base
host=$demo_host
address="http://www.instagram.com/kestrel_demo"
echo "demo: demo server at $base; account address $address"

if [ "${1:-}" = "--gui" ]; then
    profile="$PWD/demo-profile"
    mkdir -p "$profile"
    printf '[Instagram]\n网站主机=%s\n图片主机=%s\n' "$host" "$host" >"$profile/下载器扩展设置.ini"
    [ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
    echo "demo: paste $address into the window and press 获取相册"
    "$bin/kestrel" --profile "$profile" --address "$address" || true
    exit 0
fi

output="$PWD/demo-output"
mkdir -p "$output"
"$bin/kestrel-cli" --profile "$work" --save "$output" \
    --web-host "$host" --photo-host "$host" "$address"
echo "demo: the pictures are in $output/kestrel_demo/"
