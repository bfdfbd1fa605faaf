#!/usr/bin/env bash
# Installs the Debian packages Vornak needs, only those that are missing.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

mode=${1:-test}
packages=(build-essential cmake ninja-build pkg-config
          libboost-dev libboost-filesystem-dev libboost-thread-dev
          libexpat1-dev qt6-base-dev libgl-dev)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev
             clang libclang-rt-14-dev valgrind)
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
