#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (ASan + UBSan) in build-fuzz/
# and runs each of them in turn. Every crash, leak, time-out or out-of-memory
# input is copied into fuzz/corpus/<target>/, where the ordinary test run
# replays it, and noted in fuzz/findings.log.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 120 s, every target)
#   KESTREL_FUZZ_BUILD_DIR   build folder (default: build-fuzz)
#   KESTREL_FUZZ_ARGS        extra libFuzzer options for every run
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true

# The clang runtime of libFuzzer comes in its own package on Debian.
packages=(clang libclang-rt-14-dev cmake ninja-build)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "fuzz: installing ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ $# -gt 0 ]; then
    targets=("$@")
else
    # The target list lives in one place: fuzz/CMakeLists.txt.
    mapfile -t targets < <(sed -n '/^set(KESTREL_FUZZ_TARGETS/,/^)/{/^ /s/ //gp}' fuzz/CMakeLists.txt)
fi

build_dir=${KESTREL_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_BUILD_FUZZ=ON \
    -DKESTREL_BUILD_TESTS=OFF -DKESTREL_BUILD_GUI=OFF -DKESTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "${targets[@]/%/_fuzz}" -j "${KESTREL_FUZZ_JOBS:-2}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
found=0
for name in "${targets[@]}"; do
    work="$build_dir/fuzz-work/$name"         # inputs libFuzzer finds; not kept in the repo
    artifacts="$build_dir/fuzz-artifacts/$name/"
    log="$build_dir/fuzz-work/$name.log"
    rm -rf -- "$artifacts" # what earlier runs left there is in the corpus already
    mkdir -p "$work" "$artifacts"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$artifacts")
    [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
    # The seed beyond the inflate cap is large and slow; it is replayed, not mutated.
    [ "$name" = gzip_inflate ] && options+=(-max_len=8192)
    echo "fuzz: $name for ${seconds}s (log: $log)"
    status=0
    # shellcheck disable=SC2086
    "$build_dir/fuzz/${name}_fuzz" "${options[@]}" ${KESTREL_FUZZ_ARGS:-} \
        "$work" "fuzz/corpus/$name" >"$log" 2>&1 || status=$?
    grep -E '^(Done|stat::number_of_executed_units)' "$log" | sed 's/^/      /' || true
    if [ "$status" -ne 0 ] && ! ls "$artifacts" | grep -q .; then
        echo "fuzz: $name ended with status $status and left no input; see $log"
        found=1
    fi
    for input in "$artifacts"crash-* "$artifacts"leak-* "$artifacts"timeout-* "$artifacts"oom-*; do
        [ -f "$input" ] || continue
        kept="fuzz/corpus/$name/$(basename "$input")"
        [ -f "$kept" ] && continue
        cp "$input" "$kept"
        summary=$(grep -m1 -E 'invariant failed|^SUMMARY|ERROR: libFuzzer|runtime error' "$log" || true)
        echo "$(date -u +%Y-%m-%dT%H:%MZ) $name $(basename "$input"): ${summary:-see the log}" \
            >>fuzz/findings.log
        echo "fuzz: $name FOUND $(basename "$input"): ${summary:-see $log}"
        found=1
    done
done
[ "$found" -eq 0 ] && echo "fuzz: nothing found"
exit "$found"
