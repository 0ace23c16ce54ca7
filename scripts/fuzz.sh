#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 30). Corpora grow in
# build-fuzz/corpus/<target>, crashing inputs land in build-fuzz/artifacts/<target>/.
# Exits non-zero when any target crashed, tripped a sanitizer or ran a unit over 1 s.
# Reproduce a failure with: build-fuzz/tests/fuzz/<target> <artifact>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
source scripts/deps.sh
nimbrel_ensure_packages cmake make clang libclang-rt-14-dev

if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_FUZZ=ON \
    -DNIMBREL_WITH_QT=OFF -DNIMBREL_BUILD_TESTS=OFF >/dev/null
targets=(drawing_fuzz dialog_fuzz program_fuzz)
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

status=0
summary=()
for t in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$t
    artifacts=build-fuzz/artifacts/$t
    log=build-fuzz/$t.log
    mkdir -p "$corpus" "$artifacts"
    echo "== $t: $seconds s" >&2
    rc=0
    "build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -timeout=1 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || rc=$?
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    if [ "$rc" -ne 0 ]; then
        status=1
        grep -E 'fuzz check failed|ERROR:|runtime error|SUMMARY|Test unit written' "$log" >&2 || tail -n 30 "$log" >&2
        summary+=("$(printf '%-14s FAILED (exit %d)  %8s exec/s  %10s units  log %s' "$t" "$rc" "${speed:-?}" "${units:-?}" "$log")")
    else
        summary+=("$(printf '%-14s ok                %8s exec/s  %10s units' "$t" "${speed:-?}" "${units:-?}")")
    fi
done
printf '%s\n' "${summary[@]}"
exit "$status"
