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
# The password database, as getent shows it, with the home the test
# chooses ($STUB_PASSWD_HOME; empty: no entry for the user).
mkdir -p "$work/stub"
cat >"$work/stub/getent" <<'GETENT'
#!/bin/sh
[ "$1" = passwd ] && [ "$2" = "$(id -u)" ] && [ -n "$STUB_PASSWD_HOME" ] || exit 2
printf 'player:x:%s:%s:A Player:%s:/bin/sh\n' "$(id -u)" "$(id -g)" "$STUB_PASSWD_HOME"
GETENT
chmod +x "$work/stub/getent"
# mkdir makes folders inside the test's own folder only; any other is
# written down, so that a launcher aiming at / fails without touching it.
real_mkdir=$(command -v mkdir)
work_real=$(cd "$work" && pwd -P)
cat >"$work/stub/mkdir" <<MKDIR
#!/bin/sh
for last; do :; done
case \$last in
    "$work"/* | "$work_real"/*) exec "$real_mkdir" "\$@" ;;
    *) printf '%s\\n' "\$last" >>"$work/outside"; exit 1 ;;
esac
MKDIR
chmod +x "$work/stub/mkdir"
: >"$work/not-a-folder"
start=$(cd "$work/start" && pwd -P)

failed=0
# check NAME HOME XDG_DATA_HOME EXPECTED_FOLDER [how to call [home in the password database]]
# HOME or XDG_DATA_HOME "-": unset. (sh has no local variables: these
# names are the function's own.)
check() {
    name=$1 c_home=$2 c_data=$3 expected=$4 call=${5:-absolute} c_passwd=${6:-}
    rm -f "$work/record"
    case $call in
        absolute) path=$work/prefix/$libexec/vornak/start-in-data-folder ;;
        relative) path=../prefix/$libexec/vornak/start-in-data-folder ;;
    esac
    set -- env -u HOME -u XDG_DATA_HOME PATH="$work/stub:$PATH" STUB_PASSWD_HOME="$c_passwd" RECORD="$work/record"
    [ "$c_home" = - ] || set -- "$@" HOME="$c_home"
    [ "$c_data" = - ] || set -- "$@" XDG_DATA_HOME="$c_data"
    (cd "$work/start" && "$@" "$path" "two words" "")
    status=$?
    if [ -f "$work/outside" ]; then
        echo "FAIL $name: tried to make a folder outside the test's own: $(cat "$work/outside")"
        rm -f "$work/outside"
        failed=$((failed + 1))
        return
    fi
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
mkdir -p "$work/passwd-home"
passwd_home=$(cd "$work/passwd-home" && pwd -P)
check "HOME unset: the home of the password database" - - "$passwd_home/.local/share/vornak" absolute "$passwd_home"
check "HOME empty: the home of the password database" "" - "$passwd_home/.local/share/vornak" absolute "$passwd_home"
check "HOME relative: the home of the password database" "relative" - "$passwd_home/.local/share/vornak" absolute \
    "$passwd_home"
check "HOME unset, XDG_DATA_HOME set: its vornak folder" - "$data" "$data/vornak" absolute "$passwd_home"
check "HOME unset, no entry in the password database: where it was started" - - "$start"
check "HOME unset, the root as the database's home: where it was started" - - "$start" absolute /
check "HOME the root: where it was started, never /.local" / - "$start"

if [ $failed -ne 0 ]; then
    echo "$failed case(s) failed"
    exit 1
fi
