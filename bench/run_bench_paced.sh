#!/usr/bin/env bash
# A whole kestrel-cli run against a paced stand-in of the web API (not part of
# ctest); see bench/README.md. The demo server answers the account lookup and
# 20 feed pages of 12 posts, pictures of 200 KB to 2 MB; kestrel-cli pauses
# 1 to 2 s between pages (翻页间隔最小/翻页间隔最大 in its profile), as it does
# 6 to 12 s against the service. For every run it reports:
#   first picture   from the first feed page's answer (server log) to the first
#                   picture file on disk (its modification time: files are
#                   written to a temporary name and renamed when complete)
#   total           wall-clock time of the whole process
#   listing         the last feed page's answer minus the first (server log)
#   total − listing and the tail after the last page (process end minus the
#                   last feed page's answer)
# Several builds can be compared in interleaved rounds (BENCH_CLIS), e.g. the
# program before and after a change.
#
#   bash bench/run_bench_paced.sh
# Environment: KESTREL_BUILD_DIR (default build); BENCH_CLIS ("LABEL=PATH ...",
# default "kestrel-cli=<build>/bin/kestrel-cli"); BENCH_ROUNDS (3); BENCH_PAGES
# (20); BENCH_POSTS (12 per page); BENCH_PICTURE_KB (200) and
# BENCH_PICTURE_KB_MAX (2048); BENCH_PAUSE_MIN (1) and BENCH_PAUSE_MAX (2)
# seconds; BENCH_PAGE_DELAY_MS (0: how long the server takes per API answer);
# BENCH_THREADS (5); BENCH_WAIT_FOR_BUILDS=0 to measure while a ninja build
# runs; BENCH_SMOKE=1 checks the script with 3 pages, no pause, one round.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KESTREL_BUILD_DIR:-build}
bin="$build_dir/bin"
rounds=${BENCH_ROUNDS:-3}
pages=${BENCH_PAGES:-20}
posts=${BENCH_POSTS:-12}
picture_kb=${BENCH_PICTURE_KB:-200}
picture_kb_max=${BENCH_PICTURE_KB_MAX:-2048}
pause_min=${BENCH_PAUSE_MIN:-1}
pause_max=${BENCH_PAUSE_MAX:-2}
page_delay_ms=${BENCH_PAGE_DELAY_MS:-0}
threads=${BENCH_THREADS:-5}
read -r -a clis <<<"${BENCH_CLIS:-kestrel-cli=$bin/kestrel-cli}"
if [ "${BENCH_SMOKE:-0}" = 1 ]; then
    pages=3 pause_min=0 pause_max=0 rounds=1
fi

# Loopback only, never through a proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1,localhost

# shellcheck source=bench/bench_common.sh
source bench/bench_common.sh # the scripts run from the repository root
[ -x /usr/bin/time ] || install_package time || { echo "bench: /usr/bin/time is missing" >&2; exit 1; }
command -v curl >/dev/null || { echo "bench: curl is needed to warm the server up" >&2; exit 1; }
for target in kestrel-cli kestrel-demo-server; do
    [ -x "$bin/$target" ] || cmake --build "$build_dir" --target "$target" -j2 >/dev/null
done

account=kestrel_demo
address="http://www.instagram.com/$account"
pictures=$((pages * posts))
echo "bench: $pages pages of $posts posts, pictures of $picture_kb to $picture_kb_max KB," \
    "pauses of $pause_min to $pause_max s, $threads threads, $rounds rounds" >&2

# The server logs every answer with its time in epoch milliseconds.
start_server bash -c 'exec "$@" 2>"$0"' "$work/server.log" "$bin/kestrel-demo-server" \
    --log-times --pictures "$pictures" --page-size "$posts" --picture-kb "$picture_kb" \
    --picture-kb-max "$picture_kb_max" --page-delay-ms "$page_delay_ms"

# profile FOLDER PAUSE_MIN PAUSE_MAX: a start-up folder whose extended settings
# pace the feed pages.
profile() {
    mkdir -p "$1"
    printf '[Instagram]\n翻页间隔最小=%s\n翻页间隔最大=%s\n' "$2" "$3" >"$1/下载器扩展设置.ini"
}

# kestrel_cli PROGRAM PROFILE SAVE [OPTION]...: sets cli, the whole command line.
kestrel_cli() {
    local program=$1 profile_dir=$2 save=$3
    shift 3
    cli=("$program" --profile "$profile_dir" --save "$save" --web-host "$host"
        --photo-host "$host" --listing api --api-base "http://$host" --no-fix-order
        --quiet "$@" "$address")
}

# The pictures' addresses, listed without pauses, and every picture drawn once
# (the server keeps them) so that no timed run pays for the drawing.
profile "$work/profile-list" 0 0
kestrel_cli "${clis[0]#*=}" "$work/profile-list" "$work/list" --list-only
"${cli[@]}" >/dev/null 2>&1 || true
tr -d '\r' <"$work/list/$account/$account.lst" >"$work/urls.txt" 2>/dev/null || true
[ "$(wc -l <"$work/urls.txt")" -eq "$pictures" ] ||
    { echo "bench: the API listing gave $(wc -l <"$work/urls.txt") of $pictures addresses" >&2; exit 1; }
awk '{print "url = \"" $0 "\"\noutput = \"/dev/null\""}' "$work/urls.txt" >"$work/warm.cfg"
curl -s --parallel --parallel-max 4 -K "$work/warm.cfg" 2>/dev/null
rm -rf "$work/list" "$work/profile-list"

# log_time PATTERN WHICH: the time of the first (WHICH=1) or last (WHICH=0)
# logged answer of this run whose target matches PATTERN.
log_time() {
    tail -n +"$((log_start + 1))" "$work/server.log" |
        awk -v p="$1" -v first="$2" '$3 ~ p && $4 == 200 {if (t == "" || !first) t = $1}
            END {if (t != "") print t}'
}
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b - a) / 1000}'; }

# one_run LABEL PROGRAM: one timed run into an empty folder; appends its
# figures to the lists of LABEL.
declare -A first_s=() total_s=() listing_s=() rest_s=() tail_s=() peak=() written=()
one_run() {
    local label=$1 program=$2 out="$work/out"
    profile "$work/profile" "$pause_min" "$pause_max"
    mkdir -p "$out"
    kestrel_cli "$program" "$work/profile" "$out" --threads "$threads"
    log_start=$(wc -l <"$work/server.log")
    local started ended
    started=$(date +%s%3N)
    measure "$label" "${cli[@]}"
    ended=$(date +%s%3N)

    local first_page last_page first_file
    first_page=$(log_time '^/api/v1/feed/' 1)
    last_page=$(log_time '^/api/v1/feed/' 0)
    # Picture files only: not the marker, a list or a temporary part file.
    first_file=$(find "$out" -type f ! -name pic.zub ! -name '*.lst' ! -name '*.kestrel-part-*' \
        -printf '%T@\n' | awk 'NR == 1 || $1 < t {t = $1} END {if (NR) printf "%.0f", t * 1000}')
    count "$out"
    if [ -z "$first_page" ] || [ -z "$first_file" ]; then
        echo "bench: $label listed or wrote nothing (exit $status)" >&2
        rm -rf "$out" "$work/profile"
        return
    fi
    first_s[$label]+=" $(seconds_between "$first_page" "$first_file")"
    total_s[$label]+=" $(seconds_between "$started" "$ended")"
    listing_s[$label]+=" $(seconds_between "$first_page" "$last_page")"
    rest_s[$label]+=" $(awk -v t="$(seconds_between "$started" "$ended")" \
        -v l="$(seconds_between "$first_page" "$last_page")" 'BEGIN {printf "%.2f", t - l}')"
    tail_s[$label]+=" $(seconds_between "$last_page" "$ended")"
    peak[$label]=$(awk -v a="${peak[$label]:-0}" -v b="$rss_mb" 'BEGIN {print (b > a) ? b : a}')
    written[$label]="$files files, $mib MiB"
    echo "bench: $label: first picture $(seconds_between "$first_page" "$first_file") s after" \
        "the first page, total $(seconds_between "$started" "$ended") s, listing" \
        "$(seconds_between "$first_page" "$last_page") s, $files files (exit $status)" >&2
    rm -rf "$out" "$work/profile"
}

[ "${BENCH_SMOKE:-0}" = 1 ] || wait_for_builds
load_at_start=$(load_note)
for round in $(seq "$rounds"); do
    for entry in "${clis[@]}"; do
        echo "bench: round $round, ${entry%%=*}" >&2
        one_run "${entry%%=*}" "${entry#*=}"
    done
done
load_at_end=$(load_note)
stop_server

echo
echo "Paced web API: $pages pages of $posts posts ($pictures pictures of $picture_kb–$picture_kb_max KB)," \
    "pauses of $pause_min–$pause_max s, $threads threads; medians of $rounds interleaved rounds"
echo "(at the start $load_at_start; at the end $load_at_end)."
echo
echo "| Build | First picture after first page, s | Total, s | Listing, s | Total − listing, s | Tail after last page, s | Total / listing | Written | Peak RSS MiB |"
echo "|---|---|---|---|---|---|---|---|---|"
for entry in "${clis[@]}"; do
    label=${entry%%=*}
    [ -n "${total_s[$label]:-}" ] || { echo "| $label | no complete run | | | | | | | |"; continue; }
    # shellcheck disable=SC2086 # the figures are lists of numbers
    first=$(median ${first_s[$label]}) total=$(median ${total_s[$label]})
    # shellcheck disable=SC2086
    listing=$(median ${listing_s[$label]}) rest=$(median ${rest_s[$label]})
    # shellcheck disable=SC2086
    tail_after=$(median ${tail_s[$label]})
    share=$(awk -v t="$total" -v l="$listing" 'BEGIN {printf "%.3f", (l > 0) ? t / l : 0}')
    echo "| $label (runs: first${first_s[$label]}; total${total_s[$label]}; listing${listing_s[$label]}) |" \
        "$first | $total | $listing | $rest | $tail_after | $share | ${written[$label]} | ${peak[$label]} |"
    goal "$first <= 1" "$label: first picture within 1 s of the first page's answer: $first s"
    goal "$tail_after < 2" "$label: download tail after the last page under 2 s: $tail_after s"
    goal "$total <= $listing * 1.05" "$label: total within 5 % of the listing time: $total s against $listing s ($share×)"
done
echo
echo "Goals:"
printf '%s\n' "${goals[@]}"
