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
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$bin/kestrel-demo-server" --quiet >"$work/server.out" &
server_pid=$!
for _ in $(seq 50); do
    grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
    sleep 0.1
done
base=$(sed -n 's/^listening on //p' "$work/server.out")
[ -n "$base" ] || { echo "demo: the demo server did not start" >&2; exit 1; }
host=${base#http://}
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
