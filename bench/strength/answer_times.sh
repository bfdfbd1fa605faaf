#!/usr/bin/env bash
# Measures how long pbrain-vornak takes to answer under a manager's turn
# limit, as the manager sees it: games through the strength kit's match
# runner with only a time a move (INFO timeout_turn, no game limit), each
# answer's time read from the runner's record of the games. Prints, per
# limit, the median and the slowest answer and how many went past it.
#
#   bench/strength/answer_times.sh [-l LOAD] [-g GAMES] [-o OUT] LIMIT_MS...
#
#   LIMIT_MS   turn limits to try, in milliseconds (say 20 50 100 200)
#   -l LOAD    keep LOAD cores busy meanwhile with as many endless loops of
#              the shell's own (2: both cores of this machine), ended when
#              the measurement ends
#   -g GAMES   games a limit, an even number (default 4); the opponent is
#              the kit's open engine at 1 000 nodes a move
#   -o OUT     keep the runner's folders there (default: a temporary one)
#
# Environment as for match.sh: PBRAIN (the engine to time, played with no
# option: by the clock), STRENGTH_KIT, KIT.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)

usage() {
    sed -n '/^#   bench/,/^#              the opponent/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

load=0
games=4
out=""
while getopts "l:g:o:h" option; do
    case $option in
        l) load=$OPTARG ;;
        g) games=$OPTARG ;;
        o) out=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
(( $# > 0 )) || usage
[[ $load =~ ^[0-9]+$ ]] || { echo "answer_times.sh: LOAD is a number of cores, not \"$load\"" >&2; exit 2; }
[[ $games =~ ^[0-9]+$ ]] && (( games > 0 && games % 2 == 0 )) ||
    { echo "answer_times.sh: GAMES must be an even number above 0, not \"$games\"" >&2; exit 2; }
for limit in "$@"; do
    [[ $limit =~ ^[0-9]+$ ]] && (( limit > 0 )) ||
        { echo "answer_times.sh: a limit is a number of milliseconds above 0, not \"$limit\"" >&2; exit 2; }
done

pbrain=${PBRAIN:-$project/build/release/tools/pbrain/pbrain-vornak}
kit_scripts=${STRENGTH_KIT:-$project/../shared/strength}
kit_dir=${KIT:-$(dirname "$(mktemp -u)")/vornak-strength-kit}
[ -f "$kit_scripts/match.sh" ] || { echo "answer_times.sh: the strength kit is not there: no match.sh in $kit_scripts" >&2; exit 3; }
[ -x "$kit_dir/rapfi/Rapfi/build/pbrain-rapfi" ] ||
    { echo "answer_times.sh: the kit is not built in $kit_dir: run $kit_scripts/setup.sh once" >&2; exit 3; }
[ -x "$pbrain" ] || { echo "answer_times.sh: no pbrain-vornak at $pbrain" >&2; exit 3; }

temporary=""
if [ -z "$out" ]; then
    out=$(mktemp -d)
    temporary=$out
fi
mkdir -p "$out"

# The busy loops: their process ids, each ended by its own id.
busy=()
clean_up() {
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -z "$temporary" ] || rm -rf "$temporary"
}
trap clean_up EXIT
for ((i = 0; i < load; ++i)); do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

echo "load $load, $games games a limit, $(uptime | sed 's/.*load average/load average/')"
for limit in "$@"; do
    dir="$out/turn-$limit"
    seconds=$(awk -v ms="$limit" 'BEGIN { printf "%.3f", ms / 1000 }')
    TC=0/$seconds KIT=$kit_dir bash "$kit_scripts/match.sh" "$dir" "$games" "vornak:$pbrain" rapfi:nodes=1000 >/dev/null
    # The runner notes each move's time after it: ";W[hh]C[78ms]". The
    # engine's colour changes from game to game; the player's name says
    # which it is (PB/PW). The opening's stones carry no time.
    awk -v limit="$limit" '
        /PB\[/ { match($0, /PB\[[^]]*\]/); black = substr($0, RSTART + 3, RLENGTH - 4);
                 match($0, /PW\[[^]]*\]/); white = substr($0, RSTART + 3, RLENGTH - 4);
                 mine = black ~ /pbrain-vornak/ ? "B" : "W" }
        { line = $0
          while (match(line, /;[BW]\[[a-z]*\]C\[[0-9]+ms\]/)) {
              move = substr(line, RSTART, RLENGTH); line = substr(line, RSTART + RLENGTH)
              if (substr(move, 2, 1) == mine) { sub(/.*C\[/, "", move); sub(/ms\]/, "", move); print move }
          } }' "$dir/games.sgf" | sort -n >"$dir/times.txt"
    count=$(wc -l <"$dir/times.txt")
    if (( count == 0 )); then
        echo "turn $limit ms: no answers recorded; see $dir"
        continue
    fi
    median=$(sed -n "$(( (count + 1) / 2 ))p" "$dir/times.txt")
    slowest=$(tail -n 1 "$dir/times.txt")
    over=$(awk -v limit="$limit" '$1 > limit' "$dir/times.txt" | wc -l)
    echo "turn $limit ms: $count answers, median $median ms, slowest $slowest ms, $over past the limit"
done
