#!/usr/bin/env bash
# Whole-run benchmark of kestrel-cli on loopback (not part of ctest).
#
# 1. The demo account with 2000 pictures of 200 KB on average (50 per media
#    page) at 5 parallel downloads, next to wget2 --max-threads=5 and
#    curl --parallel --parallel-max 5 fetching the same picture addresses.
#    Each tool runs once into an empty folder; times are wall-clock seconds,
#    memory is the peak resident set size reported by /usr/bin/time -v.
#    kestrel-cli also lists the account (41 pages) inside its time; the peers
#    get the address list for free.
# 2. One account with a single 1 GiB picture: time and peak memory of
#    kestrel-cli (the body is streamed to disk), with curl for reference.
#
#   bash bench/run_bench.sh
# Environment: KESTREL_BUILD_DIR (default build), BENCH_PICTURES (2000),
# BENCH_PICTURE_KB (200), BENCH_BIG_MIB (1024).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KESTREL_BUILD_DIR:-build}
bin="$build_dir/bin"
pictures=${BENCH_PICTURES:-2000}
picture_kb=${BENCH_PICTURE_KB:-200}
big_mib=${BENCH_BIG_MIB:-1024}
threads=5

# Loopback only, never through a proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1,localhost

# shellcheck source=bench/bench_common.sh
source bench/bench_common.sh # the scripts run from the repository root
[ -x /usr/bin/time ] || install_package time || { echo "bench: /usr/bin/time is missing" >&2; exit 1; }
command -v wget2 >/dev/null || install_package wget2 || echo "bench: wget2 unavailable, skipped" >&2
command -v curl >/dev/null || echo "bench: curl unavailable, skipped" >&2

cmake --build "$build_dir" --target kestrel-cli kestrel-demo-server bench_run_server -j2 >/dev/null

# kestrel_cli PROFILE SAVE ADDRESS [OPTION]...: sets cli, the whole command line.
kestrel_cli() {
    local profile=$1 save=$2 address=$3
    shift 3
    mkdir -p "$profile"
    cli=("$bin/kestrel-cli" --profile "$profile" --save "$save" --web-host "$host"
        --photo-host "$host" --quiet "$@" "$address")
}

echo "bench: $pictures pictures of $picture_kb KB on average, $threads at a time"
start_server "$bin/kestrel-demo-server" --quiet --pictures "$pictures" \
    --picture-kb "$picture_kb" --page-size 50
address="http://www.instagram.com/kestrel_demo"

# The addresses the peers fetch: kestrel-cli's own download list.
kestrel_cli "$work/profile-list" "$work/list" "$address" --list-only
"${cli[@]}" >/dev/null 2>&1
tr -d '\r' <"$work/list/kestrel_demo/kestrel_demo.lst" >"$work/urls.txt"
[ "$(wc -l <"$work/urls.txt")" -eq "$pictures" ] || { echo "bench: listing incomplete" >&2; exit 1; }

# The demo server draws every picture at its first request and keeps it: warm
# it up so that no tool pays for the drawing.
awk '{print "url = \"" $0 "\"\noutput = \"/dev/null\""}' "$work/urls.txt" >"$work/warm.cfg"
curl -s --parallel --parallel-max "$threads" -K "$work/warm.cfg" 2>/dev/null ||
    while read -r url; do curl -s -o /dev/null "$url"; done <"$work/urls.txt"

kestrel_cli "$work/profile" "$work/kestrel" "$address" --threads "$threads"
measure kestrel "${cli[@]}"
count "$work/kestrel"
kestrel_seconds=$seconds
row "kestrel-cli --threads $threads (lists $((pictures / 50 + 1)) pages too)" "$seconds" "1.00" "$files" "$mib" "$rss_mb"
[ "$status" -eq 0 ] || echo "bench: kestrel-cli exited with $status" >&2
rm -rf "$work/kestrel"

if command -v wget2 >/dev/null; then
    mkdir -p "$work/wget2"
    measure wget2 wget2 --no-config -q --max-threads="$threads" -i "$work/urls.txt" -P "$work/wget2"
    count "$work/wget2"
    row "wget2 --max-threads=$threads" "$seconds" "$(ratio "$kestrel_seconds" "$seconds")" \
        "$files" "$mib" "$rss_mb"
    rm -rf "$work/wget2"
fi

if command -v curl >/dev/null; then
    mkdir -p "$work/curl"
    awk -v dir="$work/curl" '{print "url = \"" $0 "\"\noutput = \"" dir "/" NR ".jpg\""}' \
        "$work/urls.txt" >"$work/curl.cfg"
    measure curl curl -s --parallel --parallel-max "$threads" -K "$work/curl.cfg"
    count "$work/curl"
    row "curl --parallel --parallel-max $threads" "$seconds" "$(ratio "$kestrel_seconds" "$seconds")" \
        "$files" "$mib" "$rss_mb"
    rm -rf "$work/curl"
fi
stop_server

echo "bench: one picture of $big_mib MiB"
start_server "$bin/bench_run_server" "$big_mib"
kestrel_cli "$work/profile-big" "$work/big" "http://www.instagram.com/big"
measure big "${cli[@]}"
count "$work/big"
big_seconds=$seconds
row "kestrel-cli, one $big_mib MiB picture" "$seconds" "1.00" "$files" "$mib" "$rss_mb"
[ "$status" -eq 0 ] || echo "bench: kestrel-cli exited with $status" >&2
rm -rf "$work/big"
if command -v curl >/dev/null; then
    measure big-curl curl -s -o "$work/big-curl.jpg" "http://$host/hphotos-ak-xaf1/big.jpg"
    files=1
    mib=$(awk '{printf "%.1f", $1 / 1048576}' < <(stat -c %s "$work/big-curl.jpg"))
    row "curl, the same picture" "$seconds" "$(ratio "$big_seconds" "$seconds")" \
        "$files" "$mib" "$rss_mb"
    rm -f "$work/big-curl.jpg"
fi
stop_server

echo
echo "| run | seconds | kestrel-cli time / this time | files | MiB | peak RSS MiB |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
