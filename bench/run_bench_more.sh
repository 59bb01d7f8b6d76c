#!/usr/bin/env bash
# More whole-run benchmarks of Kestrel on loopback (not part of ctest); see
# bench/README.md. Everything it writes goes to one temporary folder that it
# deletes at the end.
#
# 1. Picture runs, the median of three rounds: kestrel-cli next to wget2 --max-threads=N,
#    curl --parallel --parallel-max N and aria2c -j N on the same picture
#    addresses from one demo server: 2000 pictures of 200 KB and 200 pictures
#    of 4 MiB (the demo server's largest average), each at 5 and 15 threads,
#    and one picture of 1 GiB (kestrel-cli only) for the memory goal.
# 2. Listing 500 media pages (5000 items, 10 per page) with --list-only.
# 3. Start-up of the main window to Ready, offscreen (bench_window_ready).
# It ends with the table and the goals, each marked met or not met.
#
#   bash bench/run_bench_more.sh
# Environment: KESTREL_BUILD_DIR (default build); BENCH_WAIT_FOR_BUILDS=0 to
# measure while a ninja build runs (by default it waits for it to end);
# BENCH_BIG_MIB (1024); BENCH_WINDOW_RUNS (5); BENCH_ROUNDS (3: runs per tool
# and size, the median counts); BENCH_SMALL_ONLY=1 runs only 2000 × 200 KB at
# 5 threads (the unpaced goal against wget2); BENCH_OTHER_CLI=PATH runs another
# build of kestrel-cli in the same rounds; BENCH_SMOKE=1 checks the script
# itself with a tenth of the pictures (its numbers mean nothing).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KESTREL_BUILD_DIR:-build}
bin="$build_dir/bin"
big_mib=${BENCH_BIG_MIB:-1024}
window_runs=${BENCH_WINDOW_RUNS:-5}
rounds=${BENCH_ROUNDS:-3}
smoke=${BENCH_SMOKE:-0}
many=2000 few=200
if [ "$smoke" = 1 ]; then
    many=200 few=20 big_mib=16 window_runs=1 rounds=1
fi

# Loopback only, never through a proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1,localhost

# shellcheck source=bench/bench_common.sh
source bench/bench_common.sh # the scripts run from the repository root
[ -x /usr/bin/time ] || install_package time || { echo "bench: /usr/bin/time is missing" >&2; exit 1; }
command -v wget2 >/dev/null || install_package wget2 || echo "bench: wget2 unavailable, skipped" >&2
command -v aria2c >/dev/null || install_package aria2 || echo "bench: aria2c unavailable, skipped" >&2
command -v curl >/dev/null || echo "bench: curl unavailable, skipped" >&2

# Only what is missing is built: the numbers should not wait for a whole build.
targets=(kestrel-cli kestrel-demo-server bench_run_server bench_window_ready)
[ "${BENCH_SMALL_ONLY:-0}" = 1 ] && targets=(kestrel-cli kestrel-demo-server)
for target in "${targets[@]}"; do
    [ -x "$bin/$target" ] || cmake --build "$build_dir" --target "$target" -j2 >/dev/null
done

[ "$smoke" = 1 ] || wait_for_builds

max_rss=0
note_rss() { max_rss=$(awk -v a="$max_rss" -v b="$1" 'BEGIN {print (b > a) ? b : a}'); }

# kestrel_cli PROFILE SAVE ADDRESS [OPTION]...: sets cli, the whole command line.
kestrel_cli() {
    local profile=$1 save=$2 address=$3
    shift 3
    mkdir -p "$profile"
    cli=("$bin/kestrel-cli" --profile "$profile" --save "$save" --web-host "$host"
        --photo-host "$host" --listing legacy --quiet "$@" "$address")
}

address="http://www.instagram.com/kestrel_demo"

# one_run TOOL THREADS: one timed run of TOOL into an empty folder; sets
# seconds, rss_mb, files and mib.
one_run() {
    local tool=$1 threads=$2 out="$work/out"
    mkdir -p "$out"
    case $tool in
    kestrel)
        kestrel_cli "$work/profile" "$out" "$address" --threads "$threads"
        measure kestrel "${cli[@]}" ;;
    other)
        kestrel_cli "$work/profile" "$out" "$address" --threads "$threads"
        cli[0]=$BENCH_OTHER_CLI
        measure other "${cli[@]}" ;;
    wget2)
        measure wget2 wget2 --no-config -q --max-threads="$threads" -i "$work/urls.txt" -P "$out" ;;
    curl)
        awk -v dir="$out" '{print "url = \"" $0 "\"\noutput = \"" dir "/" NR ".jpg\""}' \
            "$work/urls.txt" >"$work/curl.cfg"
        measure curl curl -s --parallel --parallel-max "$threads" -K "$work/curl.cfg" ;;
    aria2c)
        measure aria2c aria2c --no-conf -q -j "$threads" -i "$work/urls.txt" -d "$out" ;;
    esac
    count "$out"
    rm -rf "$out" "$work/profile"
}

# picture_runs PICTURES KB PAGE_SIZE THREADS...: one demo server; for each
# thread count, rounds of one run per tool in turn (so that a slow moment of
# the machine does not hit one tool only); each tool's median is compared.
picture_runs() {
    local pictures=$1 kb=$2 page_size=$3
    shift 3
    local label="$pictures × $kb KB"
    echo "bench: $label, threads $*, $rounds rounds" >&2
    start_server "$bin/kestrel-demo-server" --quiet --pictures "$pictures" \
        --picture-kb "$kb" --page-size "$page_size"

    # The addresses the peers fetch: kestrel-cli's own download list.
    kestrel_cli "$work/profile-list" "$work/list" "$address" --list-only
    "${cli[@]}" >/dev/null 2>&1 || true
    tr -d '\r' <"$work/list/kestrel_demo/kestrel_demo.lst" >"$work/urls.txt"
    rm -rf "$work/list" "$work/profile-list"
    [ "$(wc -l <"$work/urls.txt")" -eq "$pictures" ] || { echo "bench: listing incomplete" >&2; exit 1; }

    # The demo server draws every picture at its first request and keeps it:
    # warm it up so that no tool pays for the drawing.
    awk '{print "url = \"" $0 "\"\noutput = \"/dev/null\""}' "$work/urls.txt" >"$work/warm.cfg"
    curl -s --parallel --parallel-max 5 -K "$work/warm.cfg" 2>/dev/null ||
        while read -r url; do curl -s -o /dev/null "$url"; done <"$work/urls.txt"

    local tools=(kestrel) tool threads
    [ -z "${BENCH_OTHER_CLI:-}" ] || tools+=(other)
    for tool in wget2 curl aria2c; do
        command -v "$tool" >/dev/null && tools+=("$tool")
    done
    for threads in "$@"; do
        declare -A times=() peak=() written=() size=()
        for _ in $(seq "$rounds"); do
            for tool in "${tools[@]}"; do
                one_run "$tool" "$threads"
                times[$tool]="${times[$tool]:-} $seconds"
                peak[$tool]=$(awk -v a="${peak[$tool]:-0}" -v b="$rss_mb" 'BEGIN {print (b > a) ? b : a}')
                written[$tool]=$files size[$tool]=$mib
            done
        done
        local kestrel_seconds
        # shellcheck disable=SC2086 # the times are a list of numbers
        kestrel_seconds=$(median ${times[kestrel]})
        note_rss "${peak[kestrel]}"
        for tool in "${tools[@]}"; do
            local tool_seconds ratio_text what
            # shellcheck disable=SC2086
            tool_seconds=$(median ${times[$tool]})
            case $tool in
            kestrel) what="kestrel-cli \`--threads $threads\`, $label (lists the account too)" ;;
            other) what="kestrel-cli of $BENCH_OTHER_CLI \`--threads $threads\`, the same" ;;
            wget2) what="wget2 \`--max-threads=$threads\`, same addresses" ;;
            curl) what="curl \`--parallel --parallel-max $threads\`, same addresses" ;;
            aria2c) what="aria2c \`-j $threads\`, same addresses" ;;
            esac
            ratio_text=$(ratio "$kestrel_seconds" "$tool_seconds")
            row "$what; runs:${times[$tool]}" "$tool_seconds" "$ratio_text" \
                "${written[$tool]}" "${size[$tool]}" "${peak[$tool]}"
            case $tool in
            wget2) goal "$kestrel_seconds <= $tool_seconds" \
                "no slower than wget2, $label at $threads threads: $kestrel_seconds s against $tool_seconds s" ;;
            aria2c) goal "$kestrel_seconds * 5 <= $tool_seconds" \
                "5× ahead of aria2c, $label at $threads threads: $kestrel_seconds s against $tool_seconds s (needs at most $(awk -v s="$tool_seconds" 'BEGIN {printf "%.2f", s / 5}') s)" ;;
            esac
        done
        unset times peak written size
    done
    stop_server
}

echo "bench: $(load_note)" >&2
if [ "${BENCH_SMALL_ONLY:-0}" = 1 ]; then
    # The check of the unpaced goal alone: many small pictures at 5 threads.
    picture_runs "$many" 200 50 5
    echo
    echo "| Run | Seconds | kestrel-cli time / peer time | Files | MiB | Peak RSS MiB |"
    echo "|---|---|---|---|---|---|"
    printf '%s\n' "${rows[@]}"
    echo
    echo "Goals ($(load_note)):"
    printf '%s\n' "${goals[@]}"
    exit 0
fi
picture_runs "$many" 200 50 5 15
# 4096 KB is the demo server's largest average: pictures of 2 to 6 MiB.
picture_runs "$few" 4096 50 5 15

echo "bench: one picture of $big_mib MiB" >&2
start_server "$bin/bench_run_server" "$big_mib"
kestrel_cli "$work/profile-big" "$work/big" "http://www.instagram.com/big"
measure big "${cli[@]}"
count "$work/big"
note_rss "$rss_mb"
row "kestrel-cli, one $big_mib MiB picture" "$seconds" "—" "$files" "$mib" "$rss_mb"
rm -rf "$work/big" "$work/profile-big"
stop_server
goal "$max_rss < 64" "peak memory under 64 MiB for any picture size: at most $max_rss MiB"

echo "bench: listing 500 pages" >&2
start_server "$bin/kestrel-demo-server" --quiet --pictures 5000 --page-size 10
kestrel_cli "$work/profile-list" "$work/list" "$address" --list-only
measure listing "${cli[@]}"
count "$work/list"
listed=$(tr -d '\r' <"$work/list/kestrel_demo/kestrel_demo.lst" 2>/dev/null | wc -l)
row "kestrel-cli \`--list-only\`, 500 pages of 10 items ($listed addresses in the .lst)" \
    "$seconds" "—" "$files" "$mib" "$rss_mb"
rm -rf "$work/list" "$work/profile-list"
stop_server

# The window: from starting the process to the Ready signal, without a
# configuration service (a fresh profile names none). The median of the runs.
echo "bench: window start-up, $window_runs runs" >&2
export QT_QPA_PLATFORM=offscreen
ready_ms=()
window_rss=0
for run in $(seq "$window_runs"); do
    mkdir -p "$work/window-$run"
    launched=$(date +%s%3N)
    /usr/bin/time -v -o "$work/window.time" timeout 30 "$bin/bench_window_ready" \
        "$work/window-$run" >"$work/window.out" 2>/dev/null || true
    ready=$(awk '/^ready_epoch_ms / {print $2}' "$work/window.out")
    if [ -n "$ready" ]; then
        ready_ms+=("$((ready - launched))")
        window_rss=$(awk -F': ' -v a="$window_rss" '/Maximum resident set size/ {
            b = $2 / 1024; printf "%.1f", (b > a) ? b : a}' "$work/window.time")
    fi
    rm -rf "$work/window-$run"
done
if [ "${#ready_ms[@]}" -gt 0 ]; then
    median_ms=$(printf '%s\n' "${ready_ms[@]}" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    window_seconds=$(awk -v m="$median_ms" 'BEGIN {printf "%.2f", m / 1000}')
    row "window start to Ready, offscreen, no configuration service (median of ${#ready_ms[@]}: ${ready_ms[*]} ms)" \
        "$window_seconds" "—" "—" "—" "$window_rss"
    goal "$median_ms < 1000" "window ready in under 1 s without a configuration service: $window_seconds s"
else
    row "window start to Ready" "not measured (bench_window_ready never reported Ready)" "—" "—" "—" "—"
    goals+=("- not measured: window ready in under 1 s")
fi

echo
echo "| Run | Seconds | kestrel-cli time / peer time | Files | MiB | Peak RSS MiB |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "Goals ($(load_note)):"
printf '%s\n' "${goals[@]}"
