# Sourced by the scripts that need the demo server on loopback. Provides
# demo_server_start SERVER_PROGRAM WORK_FOLDER: starts it, waits for its
# "listening on" line and sets demo_server_pid, demo_base (http://127.0.0.1:PORT)
# and demo_host (127.0.0.1:PORT); returns 1 when it did not start.
# demo_server_stop ends it (safe to call when it never started).
demo_server_pid=""
demo_base=""
demo_host=""

demo_server_start() {
    local program=$1 work=$2
    "$program" --quiet >"$work/server.out" &
    demo_server_pid=$!
    for _ in $(seq 100); do
        grep -q '^listening on ' "$work/server.out" 2>/dev/null && break
        sleep 0.1
    done
    demo_base=$(sed -n 's/^listening on //p' "$work/server.out")
    demo_host=${demo_base#http://}
    [ -n "$demo_base" ]
}

demo_server_stop() {
    if [ -n "$demo_server_pid" ]; then
        kill "$demo_server_pid" 2>/dev/null && wait "$demo_server_pid" 2>/dev/null
    fi
    demo_server_pid=""
    return 0
}
