#!/usr/bin/env bash
# A fuzzing campaign: one target run for a given time or number of inputs
# from its committed corpus and regression inputs, at the lowest priority,
# then the inputs it kept minimised (libFuzzer's merge: the fewest inputs
# that reach the same coverage).
#
#   fuzz/campaign.sh TARGET (--seconds N | --runs N) [--jobs J] [--from DIR] [--update-corpus]
#
# The target is built as fuzz/run.sh builds it (clang, libFuzzer, ASan and
# UBSan) in FUZZ_BUILD_DIR (default build/fuzz). The run's work is kept in
# <build>/campaign/TARGET/ (the new inputs in work/, the merged corpus in
# merged/, a crash, leak or timeout in artifacts/, the logs). J jobs (default
# 1) run at once, each its share of the inputs. --from DIR starts from the
# inputs an earlier campaign kept (its work/ folder) as well, so that a
# campaign cut short goes on where it stopped. --update-corpus replaces
# fuzz/corpus/TARGET with the merged corpus when the campaign found no
# fault. The last line says: inputs run, inputs a second, the corpus size
# before and after merging, and the faults found.
#
# Inputs are at most FUZZ_MAX_LEN bytes (default 8192), and fast inputs are
# favoured, as in run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: fuzz/campaign.sh TARGET (--seconds N | --runs N) [--jobs J] [--from DIR] [--update-corpus]" >&2
    exit 2
}

(( $# >= 3 )) || usage
target=$1
shift
seconds=""
runs=""
jobs=1
from=""
update=0
while (( $# )); do
    case $1 in
        --seconds) seconds=${2:?}; shift 2 ;;
        --runs) runs=${2:?}; shift 2 ;;
        --jobs) jobs=${2:?}; shift 2 ;;
        --from) from=${2:?}; shift 2 ;;
        --update-corpus) update=1; shift ;;
        *) usage ;;
    esac
done
[[ -n $seconds || -n $runs ]] || usage
[[ $target =~ ^[a-z_]+$ ]] || usage
[[ -z $from || -d $from ]] || { echo "no folder \"$from\" to start from" >&2; exit 2; }

build=${FUZZ_BUILD_DIR:-build/fuzz}
max_len=${FUZZ_MAX_LEN:-8192}
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja >/dev/null
grep -qx "$target" "$build/targets.txt" || { echo "no fuzzing target \"$target\" (see fuzz/entries.cmake)" >&2; exit 2; }
nice -n 19 cmake --build "$build" --target "fuzz_$target" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp

home=$build/campaign/$target
# The campaign's folder is emptied first: what to go on from must be kept elsewhere.
if [[ -n $from && $(realpath "$from")/ == "$(realpath -m "$home")"/* ]]; then
    echo "\"$from\" is inside $home, which the campaign empties: copy it elsewhere first" >&2
    exit 2
fi
rm -rf "$home"
mkdir -p "$home/work" "$home/merged" "$home/artifacts"
[[ -n $from ]] && find "$from" -maxdepth 1 -type f -exec cp {} "$home/work/" \;
binary=$build/fuzz_$target
limit=()
[[ -n $seconds ]] && limit+=(-max_total_time="$seconds")
before=$(find "fuzz/corpus/$target" -type f | wc -l)

regressions=()
[[ -d fuzz/regressions/$target ]] && regressions=("fuzz/regressions/$target")

start=$(date +%s)
pids=()
for (( j = 0; j < jobs; j++ )); do
    share=()
    [[ -n $runs ]] && share=(-runs=$(( (runs + jobs - 1) / jobs )))
    nice -n 19 "$binary" -seed=$(( j + 1 )) "${limit[@]}" "${share[@]}" -max_len="$max_len" -entropic_scale_per_exec_time=1 \
        -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 \
        -artifact_prefix="$home/artifacts/" "$home/work" "fuzz/corpus/$target" "${regressions[@]}" \
        >"$home/job$j.log" 2>&1 &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
elapsed=$(( $(date +%s) - start ))

executed=0
for log in "$home"/job*.log; do
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    executed=$(( executed + ${n:-0} ))
done
rate=$(( elapsed > 0 ? executed / elapsed : executed ))

# The fewest inputs that reach the coverage of the corpus and the new ones.
# The seeds (the named files, made by make_corpus) stay whatever they
# add; the inputs a campaign kept, named by their hash, are merged anew.
find "fuzz/corpus/$target" -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp {} "$home/merged/" \;
nice -n 19 "$binary" -merge=1 -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 "$home/merged" \
    "fuzz/corpus/$target" "$home/work" >"$home/merge.log" 2>&1 || failed=1
after=$(find "$home/merged" -type f | wc -l)
faults=$(find "$home/artifacts" -type f | wc -l)

if (( update && !failed && faults == 0 )); then
    rm -rf "fuzz/corpus/$target"
    mkdir -p "fuzz/corpus/$target"
    cp "$home/merged"/* "fuzz/corpus/$target/"
fi
bytes=$(du -sb "$home/merged" | cut -f1)
where=""
(( faults == 0 )) || where=" (in $home/artifacts)"
echo "fuzz_$target: $executed inputs in ${elapsed} s ($rate a second, $jobs at once);" \
     "corpus $before inputs, merged $after inputs ($bytes bytes); faults: $faults$where"
(( failed == 0 && faults == 0 ))
