#!/usr/bin/env bash
# Runs the non-window test binaries of an existing build folder under
# valgrind memcheck: any memory error, or a definite or indirect leak,
# fails the run.
#
#     scripts/memcheck.sh [build folder]      (default build/release)
#
# A few tests are left out here by a GoogleTest filter (see `slow` below);
# the other two builds run them in full. scripts/memcheck.supp silences
# GoogleTest's byte-wise printing of test parameters (test output only).
# MEMCHECK_PARALLEL binaries run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
parallel=${MEMCHECK_PARALLEL:-$(nproc)}
log_dir=$build/memcheck
rm -rf "$log_dir"
mkdir -p "$log_dir"

# binary -> GoogleTest filter of what is left out under valgrind (20 to 50
# times slower than native): the player's long comparisons of its moves with
# the reference search (36 s and 25 s native), the comparison of both
# ways to the level-one candidates (8 s native), and the moves on crowded
# boards at every depth (1.4 s native, whole budgets of work).
declare -A slow=(
  [player_equivalence_test]="-Equivalence.PlayerChoosesTheReferenceMoveInEveryPosition"
  [player_shortcut_equivalence_test]="-ShortcutEquivalence.SpreadPositions:ShortcutEquivalence.Games*"
  [player_backtree_test]="-BacktreePrune.BothWaysAgreeOnTheLevelOneCandidates"
  [player_crowded_test]="-CrowdedSearch.EveryDepthWithinItsBudget"
)
# Binaries not run at all: the players' allocation tests replace operator
# new (to count allocations); valgrind replaces it with its own, so the
# counts mean nothing (and, where delete is replaced too, the pairing
# breaks: a "mismatched free" from GoogleTest's own objects).
not_run=" player_allocation_test strong_allocation_test "

binaries=()
for name in $(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: *//p'); do
    bin=$(find "$build/tests" -type f -executable -name "$name" -not -path "*/platform/*" -not -path "*/ui/*" | head -n 1)
    [[ $not_run == *" $name "* ]] && continue
    [[ -n $bin ]] && binaries+=("$bin")
done
if (( ${#binaries[@]} == 0 )); then
    echo "memcheck: no test binaries in $build" >&2
    exit 1
fi

export VORNAK_TEST_DATA=$PWD/tests/data
export supp=$PWD/scripts/memcheck.supp
run_one() {
    local bin=$1 name filter status=0
    name=$(basename "$bin")
    filter=${SLOW_FILTER:-}
    filter=$(sed -n "s/^$name=//p" <<<"$filter")
    (cd "$(dirname "$bin")" &&
        GTEST_FILTER=${filter:-*} timeout 900 valgrind --error-exitcode=1 --leak-check=full \
            --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
            --suppressions="$supp" \
            --quiet "./$name" --gtest_brief=1) >"$log_dir/$name.log" 2>&1 || status=$?
    echo "$status" >"$log_dir/$name.status"
    if (( status == 0 )); then echo "memcheck $name: clean"; else echo "memcheck $name: FAILED"; fi
}
export -f run_one
export log_dir
SLOW_FILTER=$(for name in "${!slow[@]}"; do echo "$name=${slow[$name]}"; done)
export SLOW_FILTER

echo "== memcheck: ${#binaries[@]} test binaries of $build, $parallel at once =="
printf '%s\n' "${binaries[@]}" | xargs -P "$parallel" -I{} bash -c 'run_one "$1"' _ {}
failed=()
for bin in "${binaries[@]}"; do
    name=$(basename "$bin")
    if [[ $(cat "$log_dir/$name.status" 2>/dev/null) != 0 ]]; then
        failed+=("$name")
        echo "---- $name ($log_dir/$name.log)"
        tail -n 40 "$log_dir/$name.log"
    fi
done
for name in "${!slow[@]}"; do
    echo "memcheck: left out of $name: ${slow[$name]#-}"
done
echo "memcheck: not run:$not_run"
if (( ${#failed[@]} )); then
    echo "memcheck failed: ${failed[*]}"
    exit 1
fi
echo "memcheck passed"
