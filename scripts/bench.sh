#!/usr/bin/env bash
# Builds and runs the benchmarks; prints medians of ten repetitions.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
nimbrel_ensure_packages "${NIMBREL_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build -j "$(nproc)" --target tick_bench gdi_bench
for b in tick_bench gdi_bench; do
    build/bench/$b --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        --benchmark_filter='.*' 2>/dev/null | grep -E '_median|^Benchmark' || true
done
