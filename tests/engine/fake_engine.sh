#!/bin/sh
# A fake engine of the managers' protocol for the tests: it plays the cells
# of the top row in turn ("0,0", "1,0", ...), and misbehaves as MODE says
# once it has made GOOD moves (0 by default):
#   crash     is killed by SIGSEGV          exit      exits with status 3
#   slow      answers after 30 seconds      late      answers after 0.3 seconds
#   occupied  plays 7,7 (the 15 x 15 centre)
#   offboard  plays 15,3                    junk      answers "hello there"
#   error     answers ERROR                 unknown   answers UNKNOWN
#   lines     prints MESSAGE lines forever  bytes     prints bytes without end of line
#   chatty    MESSAGE, DEBUG and error output before each move
#   nostart   never answers START           refuse    answers START with ERROR
#   norestart answers RESTART with UNKNOWN  stubborn  ignores END and sleeps
# Anything else plays well.
ulimit -c 0
mode=${1:-good}
good=${2:-0}
cr=$(printf '\r')
n=0

move() {
    echo "$n,0"
    n=$((n + 1))
}

reply() {
    if [ "$good" -gt 0 ]; then
        good=$((good - 1))
        move
        return
    fi
    case $mode in
        crash) kill -SEGV $$ ;;
        exit) exit 3 ;;
        slow) sleep 30; move ;;
        late) sleep 0.3; move ;;
        occupied) echo "7,7" ;;
        offboard) echo "15,3" ;;
        junk) echo "hello there" ;;
        error) echo "ERROR out of ideas" ;;
        unknown) echo "UNKNOWN what is that" ;;
        lines) while :; do echo "MESSAGE flood"; done ;;
        bytes) while :; do printf 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'; done ;;
        chatty)
            echo "MESSAGE thinking hard"
            echo "DEBUG depth 1"
            echo "a line on the error output" >&2
            move ;;
        *) move ;;
    esac
}

while IFS= read -r line; do
    line=${line%"$cr"}
    case $line in
        START*|RECTSTART*)
            case $mode in
                nostart) ;;
                refuse) echo "ERROR only 20x20 here" ;;
                *) n=0; echo OK ;;
            esac ;;
        RESTART)
            if [ "$mode" = norestart ]; then echo "UNKNOWN RESTART"; else n=0; echo OK; fi ;;
        ABOUT) echo 'name="fake engine", version="1.0", author="the tests"' ;;
        END)
            if [ "$mode" = stubborn ]; then sleep 30; fi
            exit 0 ;;
        BEGIN|TURN*|DONE) reply ;;
        *) ;;
    esac
done
