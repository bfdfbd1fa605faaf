#!/usr/bin/env bash
# Plays a match between two players of five in a row through the engine
# protocol and prints the score: 15 x 15 (SIZE=20 for 20 x 20), five or
# more wins, 40 balanced openings of three stones, each played with both
# colours. It uses the strength kit of the developers' shared folder (a
# match runner and an open engine to measure against), which the project
# never depends on: without it, this script says what is missing and stops.
#
#   bench/strength/match.sh [-o OUT] GAMES PLAYER_A PLAYER_B
#
#   PLAYER   strong            pbrain-vornak (the strong player by the clock)
#            strong:LEVEL      pbrain-vornak --level LEVEL (counted work)
#            classic:DEPTH     pbrain-vornak --classic --deep DEPTH
#            rapfi:nodes=N     the kit's open engine, N nodes a move
#            rapfi:tc=0/S      the kit's open engine, S seconds a move
#   GAMES    an even number: each opening is played once with each colour
#   -o OUT   where the games are kept (games.sgf, games.pgn, the runner's
#            output); a temporary folder by default, removed afterwards
#
# Environment: PBRAIN, the pbrain-vornak to play (default: the release
# build's); STRENGTH_KIT, the folder of the kit's match.sh (default
# ../shared/strength beside the project); KIT, where the kit was built
# (the kit's own default otherwise); TC, the time both engines are given
# (MATCH/TURN in seconds, the kit's 180/5 by default; TC=0/0.2 for 0.2 s a
# move): the strong player without a level plays by it; OPENINGS, a file
# of openings in the kit's form (openings-far.txt beside this script, made
# by far_openings.py, opens wider: there a stronger player wins with either
# colour). Matches run one
# game at a time: the strong player's levels count work, not time, so a
# busy machine changes only the timed matches. At counted work both
# players always answer a position alike: a match has as many distinct
# games as twice its openings, and more games only repeat them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)

usage() {
    sed -n '/^#   bench/,/^#            output/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

out=""
while getopts "o:h" option; do
    case $option in
        o) out=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 3 ] || usage
games=$1
[[ $games =~ ^[0-9]+$ ]] && (( games > 0 && games % 2 == 0 )) || { echo "match.sh: GAMES must be an even number above 0, not \"$games\"" >&2; exit 2; }

pbrain=${PBRAIN:-$project/build/release/tools/pbrain/pbrain-vornak}
kit_scripts=${STRENGTH_KIT:-$project/../shared/strength}

missing() {
    echo "match.sh: $1" >&2
    exit 3
}

# The kit: its scripts, and the runner (and, when asked for, the engine)
# built by its setup.sh.
[ -f "$kit_scripts/match.sh" ] && [ -f "$kit_scripts/setup.sh" ] ||
    missing "the strength kit is not there: no match.sh and setup.sh in $kit_scripts (set STRENGTH_KIT to the folder that holds them)"
kit_dir=${KIT:-$(dirname "$(mktemp -u)")/vornak-strength-kit}
[ -x "$kit_dir/c-gomoku-cli/src/c-gomoku-cli" ] ||
    missing "the kit's match runner is not built in $kit_dir: run $kit_scripts/setup.sh once, as its README says (or set KIT to where it was built)"

engine() {
    case $1 in
        strong)
            echo "vornak:$pbrain" ;;
        strong:*)
            [[ ${1#strong:} =~ ^[0-9]+$ ]] || { echo "match.sh: a strong player's level is a number, not \"${1#strong:}\"" >&2; exit 2; }
            echo "vornak:$pbrain:--level ${1#strong:}" ;;
        classic:*)
            [[ ${1#classic:} =~ ^[0-9]+$ ]] || { echo "match.sh: a classic player's depth is a number, not \"${1#classic:}\"" >&2; exit 2; }
            echo "vornak:$pbrain:--classic --deep ${1#classic:}" ;;
        rapfi:nodes=* | rapfi:tc=*)
            [ -x "$kit_dir/rapfi/Rapfi/build/pbrain-rapfi" ] ||
                missing "the kit's open engine is not built in $kit_dir: run $kit_scripts/setup.sh once, as its README says"
            echo "$1" ;;
        *)
            echo "match.sh: unknown player \"$1\" (strong, strong:LEVEL, classic:DEPTH, rapfi:nodes=N or rapfi:tc=0/S)" >&2
            exit 2 ;;
    esac
}
a=$(engine "$2")
b=$(engine "$3")
if [ -n "${OPENINGS:-}" ]; then
    [ -f "$OPENINGS" ] || { echo "match.sh: no openings file \"$OPENINGS\"" >&2; exit 2; }
    # The kit's runner starts in the output folder.
    OPENINGS=$(realpath "$OPENINGS")
    export OPENINGS
fi
if [[ $a == vornak:* || $b == vornak:* ]]; then
    [ -x "$pbrain" ] || missing "no pbrain-vornak at $pbrain: build it (cmake --build build/release --target pbrain-vornak) or set PBRAIN"
fi

if [ -z "$out" ]; then
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
echo "$2 against $3, $games games${SIZE:+, ${SIZE}x$SIZE}"
KIT=$kit_dir bash "$kit_scripts/match.sh" "$out" "$games" "$a" "$b" | tail -n 1
# The runner's last score line: "Score of A vs B: W - L - D [ratio] N".
score=$(grep -E "^Score of" "$out/stdout.txt" | tail -n 1) ||
    missing "the runner played no game; its output is in $out"
read -r wins losses draws < <(sed -E 's/.*: ([0-9]+) - ([0-9]+) - ([0-9]+).*/\1 \2 \3/' <<<"$score")
played=$((wins + losses + draws))
(( played == games )) || echo "match.sh: only $played of $games games were played; see $out" >&2
echo "$2: $wins wins, $losses losses, $draws draws: $(( (200 * wins + 100 * draws + played) / (2 * played) )) %"
