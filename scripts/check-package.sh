#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made:
#
#     scripts/check-package.sh [build folder]      (default build/release)
#
# - its files are exactly those the install rules install (a DESTDIR
#   install of the same build under /usr, compared name by name);
# - its version is the project's, and its dependencies cover the shared
#   libraries its programs need;
# - lintian reports no error and no warning;
# - appstreamcli validates the AppStream metadata and the installed tree
#   without the network, desktop-file-validate the desktop entry, and what
#   the entry starts and shows (launcher, icon) is in the package;
# - the screenshot the metadata names was made beside the package.
# The package is not installed into this machine. Any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=$build/package
debs=("$out"/vornak_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "error: no package in $out; make it with scripts/package.sh $build" >&2
  exit 1
fi
deb=${debs[0]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

echo "-- package: $deb, $(stat -c %s "$deb") bytes"
dpkg-deb --info "$deb"
echo "-- contents"
dpkg-deb --contents "$deb"

echo "-- contents against the install rules"
DESTDIR=$work/rules cmake --install "$build" --prefix /usr >"$work/install.log"
(cd "$work/rules" && find . ! -type d | sort) >"$work/rules.list"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/package.list"
if [ ! -s "$work/rules.list" ]; then
  fail "the install rules installed nothing"
elif diff -u --label "install rules" --label package "$work/rules.list" "$work/package.list"; then
  echo "the package holds the $(wc -l <"$work/rules.list") files the install rules install, and no other"
else
  fail "the package's files differ from the install rules' (- only installed, + only packaged)"
fi

dpkg-deb --extract "$deb" "$work/root"
root=$work/root

echo "-- version and dependencies"
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package_version=$(dpkg-deb --field "$deb" Version)
if [ "$package_version" = "$project_version" ]; then
  echo "version $package_version, the project's"
else
  fail "package version \"$package_version\" is not the project's \"$project_version\""
fi
depends=$(dpkg-deb --field "$deb" Depends)
depended_on=" $(sed -E 's/ *\([^)]*\)//g; s/ *[|,] */ /g' <<<"$depends") "  # the package names alone
for program in $(find "$root" -type f -perm -u+x); do
  file -b "$program" | grep -q '^ELF' || continue
  # The libraries the program names, where this machine's loader finds them
  # (the build's programs run here: the tests ran them).
  for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(ldd "$program" | awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }')
    owner=
    for candidate in "$path" "${path#/usr}" "/usr$path"; do  # /lib is /usr/lib
      [ -n "$path" ] || break
      owner=$(dpkg-query --search "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
    done
    if [ -z "$owner" ]; then
      fail "${program#"$root"} needs $library (${path:-not found}), which no installed package holds"
    elif [[ $depended_on != *" $owner "* ]]; then
      fail "${program#"$root"} needs $library from $owner, which the package does not depend on"
    fi
  done
done
echo "Depends: $depends"

echo "-- lintian"
status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
if [ "$status" -ne 0 ] || grep -Eq '^[EW]: ' "$work/lintian.log"; then
  fail "lintian reports errors or warnings (status $status)"
else
  echo "lintian: no error, no warning"
fi

echo "-- AppStream"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
if [ ! -f "${metainfo[0]}" ]; then
  fail "no AppStream metadata in the package"
else
  appstreamcli validate --no-net --pedantic "${metainfo[@]}" || fail "appstreamcli validate"
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
fi

echo "-- desktop entry"
entries=("$root"/usr/share/applications/*.desktop)
if [ ! -f "${entries[0]}" ]; then
  fail "no desktop entry in the package"
else
  for entry in "${entries[@]}"; do
    messages=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate ${entry#"$root"}"
    [ -z "$messages" ] || { echo "$messages"; fail "desktop-file-validate has remarks on ${entry#"$root"}"; }
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    program=${exec_line%% *}
    program=${program//\"/}
    if [ -x "$root$program" ]; then
      echo "${entry#"$root"}: starts $program, in the package"
    else
      fail "${entry#"$root"} starts $program, which is not an executable file of the package"
    fi
    icon=$(sed -n 's/^Icon=//p' "$entry")
    if compgen -G "$root/usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null; then
      echo "${entry#"$root"}: icon \"$icon\" in the package"
    else
      fail "${entry#"$root"} shows icon \"$icon\", which the package does not hold"
    fi
  done
fi

echo "-- screenshot"
if file -b "$out/vornak_window.png" 2>/dev/null | grep -q '^PNG image data'; then
  echo "$(file -b "$out/vornak_window.png"), made from the window: to be published at the metadata's screenshot address"
else
  fail "no screenshot beside the package (scripts/package.sh makes it)"
fi

if [ "$failures" -ne 0 ]; then
  echo "package checks: $failures failed"
  exit 1
fi
echo "package checks passed"
