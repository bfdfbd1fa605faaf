#!/usr/bin/env bash
# Builds the fuzzing targets with clang and libFuzzer (ASan + UBSan) in
# build/fuzz and runs each for a bounded time from its seed corpus
# (fuzz/corpus/<target>) and its regression inputs (fuzz/regressions/<target>).
# Any crash, leak, timeout (over 5 s on one input), memory blow-up (over
# 2 GB) or sanitizer report fails the run; the offending input is left in
# build/fuzz/artifacts/<target>/ and belongs, once fixed, in
# fuzz/regressions/<target>/ where the ordinary tests replay it.
#
# Inputs are at most FUZZ_MAX_LEN bytes (default 8192): without a bound
# libFuzzer takes the largest seed's length (the real tree, 623 KiB; a
# 113 KiB game of 3000 stones) for every mutation, and the game and tree
# targets then ran some 80 inputs a second instead of thousands. Seeds
# beyond it are cut for the fuzzer; the ordinary tests replay them whole.
#
# The scheduler favours inputs that run fast among those of rare coverage
# (-entropic_scale_per_exec_time): the protocol target's inputs range from
# microseconds to milliseconds, and without it that target ran 550 to 1 100
# inputs a second from run to run, with it 1 050 to 1 700.
#
# Settings (environment): FUZZ_SECONDS per target (default 60), FUZZ_SEED
# (default 1), FUZZ_TARGETS (default: all), FUZZ_PARALLEL targets run at
# once (default: the number of cores), FUZZ_BUILD_DIR (default build/fuzz),
# FUZZ_MAX_LEN (default 8192).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-1}
parallel=${FUZZ_PARALLEL:-$(nproc)}
build=${FUZZ_BUILD_DIR:-build/fuzz}
max_len=${FUZZ_MAX_LEN:-8192}

echo "== fuzzing: build ($build) =="
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja >/dev/null
# Every target, as fuzz/entries.cmake lists them, unless told otherwise.
targets=${FUZZ_TARGETS:-$(tr '\n' ' ' <"$build/targets.txt")}
target_list=()
for t in $targets; do target_list+=("fuzz_$t"); done
cmake --build "$build" --target "${target_list[@]}" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

run_target() {
    local t=$1
    local work=$build/work/$t artifacts=$build/artifacts/$t
    rm -rf "$work" "$artifacts"
    mkdir -p "$work" "$artifacts" "fuzz/regressions/$t"
    # New inputs go to the work folder; the committed corpus stays as it is.
    "$build/fuzz_$t" -seed="$seed" -max_total_time="$seconds" -max_len="$max_len" -entropic_scale_per_exec_time=1 \
        -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" >"$build/$t.log" 2>&1
}

echo "== fuzzing: ${seconds} s per target, seed $seed, $parallel at once =="
failed=()
pids=()
names=()
finish() {
    local i=$1
    if wait "${pids[$i]}"; then
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/${names[$i]}.log" | tail -n 1)
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/${names[$i]}.log" | tail -n 1)
        echo "fuzz_${names[$i]}: passed, ${runs:-?} executions (${rate:-?} a second)"
    else
        echo "fuzz_${names[$i]}: FAILED (log: $build/${names[$i]}.log)"
        grep -E "ERROR|SUMMARY|fuzz entry fault|Test unit written" "$build/${names[$i]}.log" | head -n 20 || true
        failed+=("${names[$i]}")
    fi
}
for t in $targets; do
    run_target "$t" &
    pids+=($!)
    names+=("$t")
    if (( ${#pids[@]} - ${done_count:=0} >= parallel )); then
        finish "$done_count"
        done_count=$((done_count + 1))
    fi
done
while (( ${done_count:=0} < ${#pids[@]} )); do
    finish "$done_count"
    done_count=$((done_count + 1))
done

if (( ${#failed[@]} )); then
    echo "fuzzing failed: ${failed[*]}"
    exit 1
fi
echo "fuzzing passed"
