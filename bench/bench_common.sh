# Shared by the benchmark scripts: package installs, the loopback server, and
# timing with peak memory. Sourced, not run.
# shellcheck shell=bash

as_root() { [ "$(id -u)" -eq 0 ]; }
install_package() {
    as_root || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y "$1" >/dev/null 2>&1 ||
        { apt-get update >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive apt-get install -y "$1" >/dev/null 2>&1; }
}
work=$(mktemp -d)
server_pid=""
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}
cleanup() { stop_server; rm -rf "$work"; }
trap cleanup EXIT

# Starts a server that prints "listening on http://127.0.0.1:PORT"; sets host.
start_server() {
    "$@" >"$work/server.out" &
    server_pid=$!
    for _ in $(seq 100); do
        grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
        sleep 0.1
    done
    host=$(sed -n 's/^listening on http:\/\///p' "$work/server.out")
    [ -n "$host" ] || { echo "bench: the server did not start: $*" >&2; exit 1; }
}

# measure NAME COMMAND...: sets seconds, rss_mb and status.
measure() {
    local name=$1
    shift
    local start end
    start=$(date +%s.%N)
    status=0
    /usr/bin/time -v -o "$work/$name.time" "$@" >"$work/$name.out" 2>&1 || status=$?
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.2f", b - a}')
    rss_mb=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/$name.time")
    # The tool's own processor time (user + system): steadier than the wall
    # clock on a machine that other work shares.
    cpu_seconds=$(awk -F': ' '/User time|System time/ {s += $2} END {printf "%.2f", s}' "$work/$name.time")
    [ "$status" -eq 0 ] || echo "bench: $name exited with $status" >&2
}

# count FOLDER: sets files and mib (pictures written under the folder).
count() {
    files=$(find "$1" -type f ! -name pic.zub ! -name '*.lst' | wc -l)
    mib=$(find "$1" -type f ! -name pic.zub ! -name '*.lst' -printf '%s\n' |
        awk '{s += $1} END {printf "%.1f", s / 1048576}')
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

rows=()
row() { rows+=("| $1 | $2 | $3 | $4 | $5 | $6 |"); }

# median NUMBER...: the middle one (the lower middle of an even count).
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

goals=()
# goal MET TEXT: MET is an awk condition that is true when the goal is met.
goal() {
    if awk "BEGIN {exit !($1)}"; then goals+=("- met: $2"); else goals+=("- NOT met: $2"); fi
}

# wait_for_builds: a build running next to a benchmark takes its cores; waits
# for it to end unless BENCH_WAIT_FOR_BUILDS=0.
wait_for_builds() {
    [ "${BENCH_WAIT_FOR_BUILDS:-1}" != 0 ] || return 0
    while pgrep -x ninja >/dev/null; do
        echo "bench: a ninja build is running, waiting 30 s" >&2
        sleep 30
    done
}

# load_note: the load average, for the record of a run on a shared machine.
load_note() {
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
}
