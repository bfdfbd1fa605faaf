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
data_home=${XDG_DATA_HOME:-}
case $data_home in
    /*) ;;
    *) data_home=$HOME/.local/share ;;  # unset, empty or relative: the default
esac
folder=$data_home/vornak
# A folder that cannot be made or entered must not keep the game from
# starting: it then runs where it was started.
mkdir -p -- "$folder" 2>/dev/null && cd -- "$folder" 2>/dev/null
exec "$game" "$@"
