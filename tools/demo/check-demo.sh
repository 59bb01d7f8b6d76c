#!/usr/bin/env bash
# Self-check of the demo server: starts it on a free port, reads the account
# page and the next media page as the program would (gzip), fetches the first
# picture at its rewritten address, checks that it is a JPEG, reads two pages of
# the web API stand-in and one of their pictures, and stops the server with
# SIGTERM.
#
#   tools/demo/check-demo.sh [path/to/kestrel-demo-server]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
server=${1:-$here/../../build/bin/kestrel-demo-server}
work=$(mktemp -d)
server_pid=

cleanup() {
    if [[ -n $server_pid ]] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# A step that stops the check without its own message still names itself.
trap 'echo "check-demo: FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# The server is on loopback: no proxy of the machine's may stand between.
fetch() {
    curl -s --noproxy '*' "$@"
}

fail() {
    echo "check-demo: FAIL: $*" >&2
    exit 1
}

[[ -x $server ]] || fail "no server at $server (build the kestrel-demo-server target)"

# The files exist before the server starts: the loop below may read them
# before the started process has opened them.
: >"$work/stdout"
: >"$work/stderr"
"$server" --quiet >"$work/stdout" 2>"$work/stderr" &
server_pid=$!

port=
for _ in $(seq 1 100); do
    port=$(sed -n 's|^listening on http://127\.0\.0\.1:\([0-9][0-9]*\)$|\1|p' "$work/stdout")
    [[ -n $port ]] && break
    kill -0 "$server_pid" 2>/dev/null || fail "server ended: $(cat "$work/stderr")"
    sleep 0.1
done
[[ -n $port ]] || fail "server printed no listening line"
base="http://127.0.0.1:$port"

# The account page, compressed on the wire.
headers=$(fetch -D - -o "$work/account.gz" -H 'Accept-Encoding: gzip, deflate' "$base/kestrel_demo")
grep -qi '^Content-Encoding: gzip' <<<"$headers" || fail "account page not gzip-compressed"
gunzip -c "$work/account.gz" >"$work/account" || fail "account page is not valid gzip"
grep -q 'caption"' "$work/account" || fail "account page has no items"

# The paging id is the first id after the type field of the last item.
last_id=$(grep -o '"type":"image","id":"[^"]*"' "$work/account" | tail -1 | sed 's/.*"id":"\([^"]*\)"/\1/')
[[ -n $last_id ]] || fail "no item id on the account page"
fetch --compressed "$base/kestrel_demo/media?max_id=$last_id" >"$work/page2"
grep -q 'caption"' "$work/page2" || fail "second page has no items"
grep -q "\"id\":\"$last_id\"" "$work/page2" && fail "second page repeats the first"

# First picture, at the address the program rewrites it to.
address=$(grep -o '"standard_resolution":{"url":"[^"]*"' "$work/account" | head -1 |
    sed -e 's/.*"url":"\([^"]*\)"/\1/' -e 's|\\/|/|g')
rest=${address#*com/hphotos-}
[[ $rest != "$address" ]] || fail "picture address lacks com/hphotos-: $address"
status=$(fetch -o "$work/picture.jpg" -w '%{http_code}' "$base/hphotos-ak-$rest")
[[ $status == 200 ]] || fail "picture answered $status"
magic=$(head -c 3 "$work/picture.jpg" | od -An -tx1 | tr -d ' \n')
[[ $magic == ffd8ff ]] || fail "picture does not start like a JPEG ($magic)"
size=$(wc -c <"$work/picture.jpg")
((size >= 2048)) || fail "picture has only $size bytes"

# The web API stand-in: the account lookup, then the feed page after the
# first, whose first picture address points back at this server.
fetch "$base/api/v1/users/web_profile_info/?username=kestrel_demo" >"$work/profile.json"
grep -q '"data":{"user":{' "$work/profile.json" || fail "no user in the account lookup"
fetch "$base/api/v1/feed/user/1/?count=12" >"$work/feed1.json"
next=$(grep -o '"next_max_id":"[^"]*"' "$work/feed1.json" | sed 's/.*:"\(.*\)"/\1/')
[[ -n $next ]] || fail "first feed page has no next_max_id"
fetch "$base/api/v1/feed/user/1/?count=12&max_id=$next" >"$work/feed2.json"
grep -q '"items":\[{' "$work/feed2.json" || fail "second feed page has no items"
grep -q "\"id\":\"$next\"" "$work/feed2.json" && fail "second feed page repeats the first"
feed_picture=$(grep -o '"url":"[^"]*"' "$work/feed2.json" | head -1 | sed 's/"url":"\(.*\)"/\1/')
[[ $feed_picture == "$base/"* ]] || fail "feed picture not on this server: $feed_picture"
status=$(fetch -o /dev/null -w '%{http_code}' "$feed_picture")
[[ $status == 200 ]] || fail "feed picture answered $status"

status=$(fetch -o /dev/null -w '%{http_code}' "$base/nobody_here")
[[ $status == 404 ]] || fail "unknown account answered $status"

kill -TERM "$server_pid"
wait "$server_pid" && code=0 || code=$?
server_pid=
((code == 0)) || fail "server exited with $code on SIGTERM"

echo "check-demo: ok (port $port, first picture $size bytes)"
