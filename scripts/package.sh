#!/usr/bin/env bash
# Makes the Debian package of the game from the optimised build:
#
#     scripts/package.sh [build folder]      (default build/release)
#
# A folder that was never configured is configured and built first; a built
# one is only brought up to date (nothing is rebuilt when it is). CPack then
# packs what the install rules install, under /usr, into
# <build folder>/package/vornak_<version>_<arch>.deb. The window picture the
# UI tests write (after `ctest`) is put beside it: it is the screenshot the
# AppStream metadata names, to be published at VORNAK_SCREENSHOT_URL.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/install-deps.sh package
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_TESTS=OFF -DVORNAK_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "$(nproc)"

out=$build/package
rm -f "$out"/vornak_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$build/cpack.log" 2>&1 || {
  cat "$build/cpack.log" >&2
  echo "error: cpack failed (log: $build/cpack.log)" >&2
  exit 1
}
debs=("$out"/vornak_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "error: expected one vornak_*.deb in $out" >&2
  exit 1
fi
deb=${debs[0]}

screenshot=$build/tests/ui/vornak_window.png
if [ -f "$screenshot" ]; then
  cp "$screenshot" "$out/vornak_window.png"
else
  rm -f "$out/vornak_window.png"
  echo "note: no screenshot yet ($screenshot); run the tests (ctest --test-dir $build) to make it"
fi

echo "Package: $deb ($(stat -c %s "$deb") bytes)"
echo "Install it, with what it depends on:   sudo apt install ./$deb"
echo "Remove it again:                       sudo apt remove vornak"
