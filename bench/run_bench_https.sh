#!/usr/bin/env bash
# Pictures over HTTPS (not part of ctest); see bench/README.md. The demo server
# lists the account through its web API stand-in with picture addresses on a
# TLS picture host: nginx on 127.0.0.1, HTTP/2 offered through ALPN, with a
# certificate signed by a CA made for this run. kestrel-cli lists and
# downloads the account; wget2, curl --parallel and aria2c fetch the same
# picture addresses, each trusting that CA through its own option. Medians of
# interleaved rounds, as in run_bench_more.sh.
#
# kestrel-cli keeps certificate checks on and has no option naming a CA: it
# trusts what libcurl's default bundle holds. It runs in a mount namespace of
# its own (unshare --mount, root only) in which that bundle file is the
# machine's bundle plus the run's CA; the machine's trust store is not changed
# and no other process sees the addition.
#
#   bash bench/run_bench_https.sh
# Environment: KESTREL_BUILD_DIR (default build); BENCH_PICTURES (2000);
# BENCH_PICTURE_KB (200 on average); BENCH_THREADS ("5 15"); BENCH_ROUNDS (3);
# BENCH_WAIT_FOR_BUILDS=0 to measure while a ninja build runs; BENCH_SMOKE=1
# checks the script with 200 pictures and one round. Installs nginx, wget2 and
# aria2 with apt when they are missing and it runs as root.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KESTREL_BUILD_DIR:-build}
bin="$build_dir/bin"
pictures=${BENCH_PICTURES:-2000}
picture_kb=${BENCH_PICTURE_KB:-200}
read -r -a thread_counts <<<"${BENCH_THREADS:-5 15}"
rounds=${BENCH_ROUNDS:-3}
if [ "${BENCH_SMOKE:-0}" = 1 ]; then
    pictures=200 rounds=1
fi

# Loopback only, never through a proxy.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export no_proxy=127.0.0.1,localhost

# shellcheck source=bench/bench_common.sh
source bench/bench_common.sh # the scripts run from the repository root
[ -x /usr/bin/time ] || install_package time || { echo "bench: /usr/bin/time is missing" >&2; exit 1; }
command -v nginx >/dev/null || install_package nginx || { echo "bench: nginx is missing" >&2; exit 1; }
command -v openssl >/dev/null || { echo "bench: openssl is missing" >&2; exit 1; }
command -v curl >/dev/null || { echo "bench: curl is missing" >&2; exit 1; }
command -v wget2 >/dev/null || install_package wget2 || echo "bench: wget2 unavailable, skipped" >&2
command -v aria2c >/dev/null || install_package aria2 || echo "bench: aria2c unavailable, skipped" >&2
for target in kestrel-cli kestrel-demo-server; do
    [ -x "$bin/$target" ] || cmake --build "$build_dir" --target "$target" -j2 >/dev/null
done

# A CA for this run and the picture host's certificate (127.0.0.1), ECDSA P-256
# as today's photo hosts use.
tls="$work/tls"
mkdir -p "$tls"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" -subj "/CN=Kestrel benchmark CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" 2>/dev/null
openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -keyout "$tls/host.key" -out "$tls/host.csr" -subj "/CN=127.0.0.1" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
    >"$tls/host.ext"
openssl x509 -req -in "$tls/host.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial \
    -days 1 -extfile "$tls/host.ext" -out "$tls/host.pem" 2>/dev/null
# The bundle libcurl reads by default, as kestrel-cli sees it during the runs.
system_bundle=$(curl-config --ca 2>/dev/null || true)
system_bundle=${system_bundle:-/etc/ssl/certs/ca-certificates.crt}
[ -f "$system_bundle" ] && command -v unshare >/dev/null && as_root ||
    { echo "bench: kestrel-cli can only trust the run's CA as root, with unshare and $system_bundle" >&2; exit 1; }
cat "$system_bundle" "$tls/ca.pem" >"$tls/bundle.crt"
# trusting COMMAND...: runs COMMAND with the run's CA added to the default bundle.
trusting=(unshare --mount --propagation private sh -c 'mount --bind "$0" "$1" && shift && exec "$@"'
    "$tls/bundle.crt" "$system_bundle")

# A port nobody listens on, for nginx.
tls_port=
for _ in $(seq 20); do
    candidate=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
        tls_port=$candidate
        break
    fi
done
[ -n "$tls_port" ] || { echo "bench: no free port for nginx" >&2; exit 1; }
picture_host="127.0.0.1:$tls_port"

echo "bench: $pictures pictures of $picture_kb KB on average over HTTPS, threads ${thread_counts[*]}," \
    "$rounds rounds" >&2
start_server "$bin/kestrel-demo-server" --quiet --pictures "$pictures" --page-size 12 \
    --picture-kb "$picture_kb" --picture-base "https://$picture_host"
address="http://www.instagram.com/kestrel_demo"

# kestrel_cli PROFILE SAVE [OPTION]...: sets cli, the whole command line. The
# API is listed without pauses: the peers get the addresses for free.
kestrel_cli() {
    local profile_dir=$1 save=$2
    shift 2
    mkdir -p "$profile_dir"
    printf '[Instagram]\n翻页间隔最小=0\n翻页间隔最大=0\n' >"$profile_dir/下载器扩展设置.ini"
    cli=("${trusting[@]}" "$bin/kestrel-cli" --profile "$profile_dir"
        --save "$save" --web-host "$host" --photo-host "$host" --listing api
        --api-base "http://$host" --no-fix-order --quiet "$@" "$address")
}

kestrel_cli "$work/profile-list" "$work/list" --list-only
"${cli[@]}" >/dev/null 2>&1 || true
tr -d '\r' <"$work/list/kestrel_demo/kestrel_demo.lst" >"$work/urls.txt" 2>/dev/null || true
rm -rf "$work/list" "$work/profile-list"
[ "$(wc -l <"$work/urls.txt")" -eq "$pictures" ] || { echo "bench: listing incomplete" >&2; exit 1; }

# nginx serves the pictures as files: fetch each once from the demo server
# (the same path over http, the query dropped) into its document root.
docroot="$work/docroot"
awk -v host="$host" -v root="$docroot" '{
    path = $0; sub(/^https:\/\/[^\/]*/, "", path); sub(/\?.*$/, "", path)
    print "url = \"http://" host path "\"\noutput = \"" root path "\""}' "$work/urls.txt" >"$work/fill.cfg"
curl -s --create-dirs --parallel --parallel-max 4 -K "$work/fill.cfg" 2>/dev/null

mkdir -p "$work/nginx"
cat >"$work/nginx/nginx.conf" <<EOF
$(if as_root; then echo "user root;"; fi)
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
daemon off;
events { worker_connections 4096; }
http {
    # Which protocol each tool took: the request line's version and the agent.
    log_format protocol '\$server_protocol \$http_user_agent';
    access_log $work/nginx/access.log protocol;
    sendfile on;
    keepalive_requests 100000;
    client_body_temp_path $work/nginx/body;
    proxy_temp_path $work/nginx/proxy;
    fastcgi_temp_path $work/nginx/fastcgi;
    uwsgi_temp_path $work/nginx/uwsgi;
    scgi_temp_path $work/nginx/scgi;
    types { image/jpeg jpg; }
    server {
        listen $picture_host ssl http2;
        ssl_certificate $tls/host.pem;
        ssl_certificate_key $tls/host.key;
        ssl_protocols TLSv1.2 TLSv1.3;
        root $docroot;
    }
}
EOF
nginx -e "$work/nginx/error.log" -p "$work/nginx" -c "$work/nginx/nginx.conf" &
nginx_pid=$!
stop_nginx() { kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true; }
trap 'stop_nginx; cleanup' EXIT
for _ in $(seq 50); do
    curl -s -o /dev/null --cacert "$tls/ca.pem" "https://$picture_host/" && break
    sleep 0.1
done
first_url=$(head -1 "$work/urls.txt")
protocol=$(curl -s -o /dev/null -w '%{http_version}' --cacert "$tls/ca.pem" "$first_url") ||
    { echo "bench: nginx does not serve $first_url: $(cat "$work/nginx/error.log")" >&2; exit 1; }
echo "bench: nginx answers over HTTP/$protocol with the run's CA" >&2

# nginx_cpu: processor time nginx's workers have spent so far, in seconds.
nginx_cpu() {
    local pid ticks=0
    for pid in $(pgrep -P "$nginx_pid"); do
        ticks=$((ticks + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
    done
    awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}'
}

# one_run TOOL THREADS: one timed run of TOOL into an empty folder; sets
# seconds, rss_mb, files, mib and server_cpu (nginx's share of the run).
one_run() {
    local tool=$1 threads=$2 out="$work/out" server_before
    mkdir -p "$out"
    server_before=$(nginx_cpu)
    case $tool in
    kestrel)
        kestrel_cli "$work/profile" "$out" --threads "$threads"
        measure kestrel "${cli[@]}" ;;
    wget2)
        measure wget2 wget2 --no-config -q --ca-certificate="$tls/ca.pem" \
            --max-threads="$threads" -i "$work/urls.txt" -P "$out" ;;
    curl)
        awk -v dir="$out" '{print "url = \"" $0 "\"\noutput = \"" dir "/" NR ".jpg\""}' \
            "$work/urls.txt" >"$work/curl.cfg"
        measure curl curl -s --cacert "$tls/ca.pem" --parallel --parallel-max "$threads" \
            -K "$work/curl.cfg" ;;
    curl-split)
        # The cheapest client this machine can run on both cores: two curl
        # processes, each multiplexing half of the addresses over one
        # connection, with as many transfers at once as the others in all.
        local half
        for half in 0 1; do
            awk -v dir="$out" -v half="$half" 'NR % 2 == half {print "url = \"" $0 "\"\noutput = \"" dir "/" NR ".jpg\""}' \
                "$work/urls.txt" >"$work/curl-$half.cfg"
        done
        measure curl-split sh -c 'curl -s --cacert "$0" --parallel --parallel-max "$1" -K "$2" &
            curl -s --cacert "$0" --parallel --parallel-max "$3" -K "$4" || exit 1; wait $! || exit 1' \
            "$tls/ca.pem" $(((threads + 1) / 2)) "$work/curl-0.cfg" $((threads / 2)) "$work/curl-1.cfg" ;;
    aria2c)
        measure aria2c aria2c --no-conf -q --ca-certificate="$tls/ca.pem" -j "$threads" \
            -i "$work/urls.txt" -d "$out" ;;
    esac
    server_cpu=$(awk -v a="$server_before" -v b="$(nginx_cpu)" 'BEGIN {printf "%.2f", b - a}')
    count "$out"
    echo "bench: $tool at $threads threads: $seconds s, $files files" >&2
    rm -rf "$out" "$work/profile"
}

tools=(kestrel)
for tool in wget2 curl aria2c; do
    command -v "$tool" >/dev/null && tools+=("$tool")
done
command -v curl >/dev/null && tools+=(curl-split)
cpu_notes=()
[ "${BENCH_SMOKE:-0}" = 1 ] || wait_for_builds
load_at_start=$(load_note)
label="$pictures × $picture_kb KB over HTTPS"
for threads in "${thread_counts[@]}"; do
    declare -A times=() peak=() written=() size=() cpu=() served=()
    for _ in $(seq "$rounds"); do
        for tool in "${tools[@]}"; do
            one_run "$tool" "$threads"
            times[$tool]="${times[$tool]:-} $seconds"
            cpu[$tool]="${cpu[$tool]:-} $cpu_seconds"
            served[$tool]="${served[$tool]:-} $server_cpu"
            peak[$tool]=$(awk -v a="${peak[$tool]:-0}" -v b="$rss_mb" 'BEGIN {print (b > a) ? b : a}')
            written[$tool]=$files size[$tool]=$mib
        done
    done
    # shellcheck disable=SC2086 # the times are a list of numbers
    kestrel_seconds=$(median ${times[kestrel]})
    for tool in "${tools[@]}"; do
        # shellcheck disable=SC2086
        tool_seconds=$(median ${times[$tool]})
        case $tool in
        kestrel) what="kestrel-cli \`--threads $threads\`, $label (lists the account too)" ;;
        wget2) what="wget2 \`--max-threads=$threads\`, same addresses" ;;
        curl) what="curl \`--parallel --parallel-max $threads\`, same addresses" ;;
        aria2c) what="aria2c \`-j $threads\`, same addresses" ;;
        curl-split) what="two curl \`--parallel\` processes, half of the addresses each, $threads transfers at once in all" ;;
        esac
        row "$what; runs:${times[$tool]}" "$tool_seconds" "$(ratio "$kestrel_seconds" "$tool_seconds")" \
            "${written[$tool]}" "${size[$tool]}" "${peak[$tool]}"
        case $tool in
        wget2) goal "$kestrel_seconds * 2 <= $tool_seconds" \
            "at most half of wget2's time, $label at $threads threads: $kestrel_seconds s against $tool_seconds s" ;;
        curl) goal "$kestrel_seconds <= $tool_seconds * 0.8" \
            "at most 0.8× the time of curl --parallel (which multiplexes), $label at $threads threads: $kestrel_seconds s against $tool_seconds s" ;;
        aria2c) goal "$kestrel_seconds * 5 <= $tool_seconds" \
            "5× ahead of aria2c, $label at $threads threads: $kestrel_seconds s against $tool_seconds s" ;;
        esac
    done
    for tool in "${tools[@]}"; do
        # shellcheck disable=SC2086
        cpu_notes+=("$tool at $threads threads: $(median ${cpu[$tool]}) s (runs:${cpu[$tool]}); nginx meanwhile $(median ${served[$tool]}) s (runs:${served[$tool]})")
    done
    unset times peak written size cpu served
done
load_at_end=$(load_note)

# kestrel-cli's picture requests name an old Chrome; the peers name themselves.
kestrel_protocols=$(grep 'Chrome/44' "$work/nginx/access.log" | cut -d' ' -f1 | sort | uniq -c |
    awk '{printf "%s%s × %s", sep, $2, $1; sep = ", "}')
echo
echo "HTTPS picture host: nginx $(nginx -v 2>&1 | sed 's/.*nginx\///'), HTTP/2 offered (curl used HTTP/$protocol," \
    "kestrel-cli's requests: ${kestrel_protocols:-none logged}); at the start $load_at_start; at the end $load_at_end."
echo
echo "| Run | Seconds | kestrel-cli time / peer time | Files | MiB | Peak RSS MiB |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "Processor time of each tool itself (user + system, medians), and of nginx's workers during its runs:"
printf '%s\n' "${cpu_notes[@]}"
echo
echo "Goals:"
printf '%s\n' "${goals[@]}"
