#!/usr/bin/env bash
# Builds and runs every test: a normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
nimbrel_ensure_packages "${NIMBREL_PACKAGES[@]}"

python3 scripts/check_layers.py

jobs=$(nproc)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBREL_WERROR=$werror -DNIMBREL_BUILD_TESTS=ON -DNIMBREL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
bash scripts/check_package.sh build

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DNIMBREL_SANITIZE=ON -DNIMBREL_WERROR=$werror >/dev/null
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE no-sanitize

# Coverage-guided fuzzing of the drawing layer, dialogs from templates and the whole
# program, 30 s per target (scripts/fuzz.sh).
bash scripts/fuzz.sh 30
