#!/bin/sh
# Started by the desktop entry: runs the game in the player's data folder,
# $XDG_DATA_HOME/vornak (by default ~/.local/share/vornak), made when
# missing, so that "backtree.bin" and the games the file dialogs offer to
# save land there rather than in the home folder. Started from a terminal,
# the game keeps the current folder: only the menu goes through here.
game=$(dirname -- "$0")/@VORNAK_BIN_FROM_LIBEXEC@/vornak
case $game in
    /*) ;;
    *) game=$PWD/$game ;;  # found before leaving the folder it is relative to
esac

# A home is a folder named from the root, and not the root itself: a
# session without one must not fill / with the game's files.
usable_home() {
    case $1 in
        /*[!/]*) return 0 ;;
        *) return 1 ;;
    esac
}

folder=
case ${XDG_DATA_HOME:-} in
    /*) folder=$XDG_DATA_HOME/vornak ;;
    *)  # unset, empty or relative: the default, in the home
        home=${HOME:-}
        # HOME unset (as some session starters leave it): the home the
        # password database gives the user.
        usable_home "$home" || home=$(getent passwd "$(id -u)" 2>/dev/null | cut -d: -f6)
        usable_home "$home" && folder=$home/.local/share/vornak ;;
esac
# A folder that cannot be made or entered, or no home to put it in, must
# not keep the game from starting: it then runs where it was started.
if [ -n "$folder" ]; then
    mkdir -p -- "$folder" 2>/dev/null && cd -- "$folder" 2>/dev/null
fi
exec "$game" "$@"
