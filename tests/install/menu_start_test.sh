#!/bin/sh
# The desktop menu's launcher (ui/res/start-in-data-folder.sh), run from a
# copy of the installation's layout with a stand-in game that writes down
# the folder it was started in and its arguments.
#
#     menu_start_test.sh LAUNCHER LIBEXECDIR BINDIR
set -u
launcher=$1 libexec=$2 bin=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prefix/$libexec/vornak" "$work/prefix/$bin" "$work/start"
cp "$launcher" "$work/prefix/$libexec/vornak/start-in-data-folder"
chmod +x "$work/prefix/$libexec/vornak/start-in-data-folder"
cat >"$work/prefix/$bin/vornak" <<'GAME'
#!/bin/sh
pwd -P >"$RECORD"
for arg in "$@"; do printf '%s\n' "$arg" >>"$RECORD"; done
GAME
chmod +x "$work/prefix/$bin/vornak"
: >"$work/not-a-folder"
start=$(cd "$work/start" && pwd -P)

failed=0
# check NAME HOME XDG_DATA_HOME(- for unset) EXPECTED_FOLDER [how to call]
# (sh has no local variables: these names are the function's own)
check() {
    name=$1 c_home=$2 c_data=$3 expected=$4 call=${5:-absolute}
    rm -f "$work/record"
    case $call in
        absolute) path=$work/prefix/$libexec/vornak/start-in-data-folder ;;
        relative) path=../prefix/$libexec/vornak/start-in-data-folder ;;
    esac
    if [ "$c_data" = - ]; then
        (cd "$work/start" && env -u XDG_DATA_HOME HOME="$c_home" RECORD="$work/record" "$path" "two words" "")
    else
        (cd "$work/start" && env HOME="$c_home" XDG_DATA_HOME="$c_data" RECORD="$work/record" "$path" "two words" "")
    fi
    status=$?
    if [ ! -f "$work/record" ]; then
        echo "FAIL $name: the game did not start (status $status)"
        failed=$((failed + 1))
        return
    fi
    expected_record=$(printf '%s\n%s\n%s' "$expected" "two words" "")
    if [ "$(cat "$work/record")" != "$expected_record" ] || [ $status -ne 0 ]; then
        echo "FAIL $name: started in and with:"
        cat "$work/record"
        echo "expected: $expected, \"two words\" and an empty argument, status 0 (was $status)"
        failed=$((failed + 1))
    else
        echo "ok   $name"
    fi
}

mkdir -p "$work/home" "$work/data"
home=$(cd "$work/home" && pwd -P)
data=$(cd "$work/data" && pwd -P)
check "XDG_DATA_HOME unset: ~/.local/share/vornak, made" "$home" - "$home/.local/share/vornak"
check "XDG_DATA_HOME set: its vornak folder, made" "$home" "$data" "$data/vornak"
check "XDG_DATA_HOME empty: the default" "$home" "" "$home/.local/share/vornak"
check "XDG_DATA_HOME relative: ignored, the default" "$home" "relative/data" "$home/.local/share/vornak"
check "folder exists already" "$home" "$data" "$data/vornak"
check "launcher called by a relative path" "$home" "$data" "$data/vornak" relative
check "folder cannot be made: the game starts where it was started" "$work/not-a-folder" - "$start"

if [ $failed -ne 0 ]; then
    echo "$failed case(s) failed"
    exit 1
fi
