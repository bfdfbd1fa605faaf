#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice:
# an optimised build, and a build under AddressSanitizer and
# UndefinedBehaviorSanitizer in which any report fails the run. Then the
# fuzzing targets run for 45 s each (fuzz/run.sh), and the optimised
# build's non-window tests run under valgrind memcheck. The Debian package
# is made from the optimised build and checked right after its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

echo "== optimised build =="
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_WERROR=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== Debian package, from the optimised build =="
bash scripts/package.sh build/release
bash scripts/check-package.sh build/release

echo "== sanitizer build (ASan + UBSan) =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DVORNAK_WERROR=ON -DVORNAK_SANITIZE=ON -DVORNAK_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

echo "== fuzzing (clang, libFuzzer, ASan + UBSan) =="
# Shorter than fuzz/run.sh's own minute: six targets, two at a time, keep
# the whole run within its time on two cores.
FUZZ_SECONDS=${FUZZ_SECONDS:-45} bash fuzz/run.sh

echo "== valgrind memcheck over the optimised build =="
bash scripts/memcheck.sh build/release
