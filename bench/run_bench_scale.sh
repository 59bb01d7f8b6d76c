#!/usr/bin/env bash
# A large account (not part of ctest); see bench/README.md. The demo server
# serves an account of up to 20,000 tiny pictures (2 KB) on legacy media pages
# of 50 items; for each size kestrel-cli runs
#   --list-only   listing and naming only, the .lst written: time, the
#                 server-side listing time (first page answer to last), peak
#                 memory, and memory per listed picture (above an account of
#                 50 pictures listed the same way);
#   a whole run   at 5 threads, for the sizes of BENCH_RUN_SIZES: time, peak
#                 memory, files written. The server draws every picture once
#                 before (about 15 ms each on a busy two-core machine).
# Sizes grow by doubling, so a step that grows faster than the account shows as
# a growing time per picture. The naming step alone is timed by
# bench_add_picture at the same sizes, when Google Benchmark is installed.
#
#   bash bench/run_bench_scale.sh
# Environment: KESTREL_BUILD_DIR (default build); BENCH_SIZES ("5000 10000
# 20000"); BENCH_RUN_SIZES ("5000 20000"); BENCH_ROUNDS (3, medians);
# BENCH_WAIT_FOR_BUILDS=0 to measure while a ninja build runs; BENCH_SMOKE=1
# checks the script with 500 and 1000 pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KESTREL_BUILD_DIR:-build}
bin="$build_dir/bin"
read -r -a sizes <<<"${BENCH_SIZES:-5000 10000 20000}"
run_sizes=" ${BENCH_RUN_SIZES:-5000 20000} "
rounds=${BENCH_ROUNDS:-3}
page_size=50
if [ "${BENCH_SMOKE:-0}" = 1 ]; then
    sizes=(500 1000) run_sizes=" 1000 " rounds=1
fi

# Loopback only, never through a proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1,localhost

# shellcheck source=bench/bench_common.sh
source bench/bench_common.sh # the scripts run from the repository root
[ -x /usr/bin/time ] || install_package time || { echo "bench: /usr/bin/time is missing" >&2; exit 1; }
for target in kestrel-cli kestrel-demo-server; do
    [ -x "$bin/$target" ] || cmake --build "$build_dir" --target "$target" -j2 >/dev/null
done

address="http://www.instagram.com/kestrel_demo"
# kestrel_cli SAVE [OPTION]...: sets cli, the whole command line.
kestrel_cli() {
    local save=$1
    shift
    mkdir -p "$work/profile"
    cli=("$bin/kestrel-cli" --profile "$work/profile" --save "$save" --web-host "$host"
        --photo-host "$host" --listing legacy --no-fix-order --quiet "$@" "$address")
}

# serve PICTURES WARM: a demo server for that account; with WARM=1 every
# picture is drawn once.
serve() {
    start_server bash -c 'exec "$@" 2>"$0"' "$work/server.log" "$bin/kestrel-demo-server" \
        --log-times --pictures "$1" --page-size "$page_size" --picture-kb 2
    kestrel_cli "$work/list" --list-only
    "${cli[@]}" >/dev/null 2>&1 || true
    tr -d '\r' <"$work/list/kestrel_demo/kestrel_demo.lst" >"$work/urls.txt" 2>/dev/null || true
    rm -rf "$work/list" "$work/profile"
    [ "$(wc -l <"$work/urls.txt")" -eq "$1" ] || { echo "bench: listing incomplete" >&2; exit 1; }
    [ "$2" = 1 ] || return 0
    awk '{print "url = \"" $0 "\"\noutput = \"/dev/null\""}' "$work/urls.txt" >"$work/warm.cfg"
    curl -s --parallel --parallel-max 4 -K "$work/warm.cfg" 2>/dev/null
}

# listing_seconds: server-side time from the account page to the last media
# page of the last run.
listing_seconds() {
    tail -n +"$((log_start + 1))" "$work/server.log" | awk '
        $3 ~ /^\/kestrel_demo(\/media|$)/ && $4 == 200 {if (first == "") first = $1; last = $1}
        END {printf "%.2f", (last - first) / 1000}'
}

[ "${BENCH_SMOKE:-0}" = 1 ] || wait_for_builds
load_at_start=$(load_note)

# The base line: a small account, listed the same way.
serve 50 0
kestrel_cli "$work/list" --list-only
measure base "${cli[@]}"
base_rss=$rss_mb
rm -rf "$work/list" "$work/profile"
stop_server

for pictures in "${sizes[@]}"; do
    echo "bench: $pictures pictures, $rounds rounds" >&2
    whole=0
    [[ $run_sizes == *" $pictures "* ]] && whole=1
    serve "$pictures" "$whole"
    list_times=() listing_times=() list_peak=0 run_times=() run_peak=0
    for _ in $(seq "$rounds"); do
        kestrel_cli "$work/list" --list-only
        log_start=$(wc -l <"$work/server.log")
        measure list "${cli[@]}"
        list_times+=("$seconds") listing_times+=("$(listing_seconds)")
        list_peak=$(awk -v a="$list_peak" -v b="$rss_mb" 'BEGIN {print (b > a) ? b : a}')
        listed=$(tr -d '\r' <"$work/list/kestrel_demo/kestrel_demo.lst" | wc -l)
        rm -rf "$work/list" "$work/profile"

        [ "$whole" = 1 ] || continue
        kestrel_cli "$work/run" --threads 5
        measure run "${cli[@]}"
        count "$work/run"
        run_times+=("$seconds")
        run_peak=$(awk -v a="$run_peak" -v b="$rss_mb" 'BEGIN {print (b > a) ? b : a}')
        rm -rf "$work/run" "$work/profile"
    done
    stop_server
    list_s=$(median "${list_times[@]}") listing_s=$(median "${listing_times[@]}")
    run_s=—
    [ "$whole" = 0 ] || run_s=$(median "${run_times[@]}")
    per_picture_kb=$(awk -v p="$list_peak" -v b="$base_rss" -v n="$pictures" \
        'BEGIN {printf "%.2f", (p - b) * 1024 / n}')
    per_ms=$(awk -v s="$list_s" -v n="$pictures" 'BEGIN {printf "%.1f", s * 1000000 / n}')
    run_text="not run"
    [ "$whole" = 1 ] || run_peak=—
    if [ "$whole" = 1 ]; then
        run_per_ms=$(awk -v s="$run_s" -v n="$pictures" 'BEGIN {printf "%.1f", s * 1000000 / n}')
        run_text="$files files in $run_s s (runs ${run_times[*]}); $run_per_ms µs per picture"
    fi
    rows+=("| $pictures | $listed listed in $list_s s (runs ${list_times[*]}); server-side listing $listing_s s; $per_ms µs per picture | $list_peak MiB, $per_picture_kb KB per picture | $run_text | $run_peak MiB |")
done
load_at_end=$(load_note)

naming=""
if [ -x "$bin/bench_add_picture" ] || cmake --build "$build_dir" --target bench_add_picture -j2 >/dev/null 2>&1; then
    naming=$("$bin/bench_add_picture" --benchmark_filter='AddPicture' 2>/dev/null | grep -E '^AddPicture' || true)
fi

echo
echo "Account of tiny pictures (2 KB), legacy pages of $page_size; medians of $rounds rounds;" \
    "memory per picture above a 50-picture listing ($base_rss MiB); at the start $load_at_start," \
    "at the end $load_at_end."
echo
echo "| Pictures | \`--list-only\` | Peak RSS, list-only | Whole run, 5 threads | Peak RSS, whole run |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
if [ -n "$naming" ]; then
    echo
    echo "Naming alone (bench_add_picture):"
    echo
    echo '```'
    echo "$naming"
    echo '```'
fi
