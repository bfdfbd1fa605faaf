#!/usr/bin/env bash
# Installs the Debian packages Vornak needs, only those that are missing.
# Usage: scripts/install-deps.sh run|package|test
#   run      building the game (help2man makes the commands' manual pages)
#   package  and making its Debian package (CPack's dependency search uses
#            dpkg-shlibdeps from dpkg-dev, and file)
#   test     and the tests, with the package checks (lintian, appstreamcli,
#            desktop-file-validate)
set -euo pipefail

mode=${1:-test}
case $mode in
  run|package|test) ;;
  *) echo "usage: $0 run|package|test" >&2; exit 2 ;;
esac
packages=(build-essential cmake ninja-build pkg-config
          libboost-dev libboost-filesystem-dev libboost-thread-dev
          libexpat1-dev qt6-base-dev libgl-dev help2man)
if [ "$mode" = package ] || [ "$mode" = test ]; then
  packages+=(dpkg-dev file)
fi
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev
             clang libclang-rt-14-dev valgrind
             lintian appstream desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "error: missing packages and not root; run as root or install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
