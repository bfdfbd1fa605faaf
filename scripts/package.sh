#!/usr/bin/env bash
# Makes the Debian package of the game from the optimised build:
#
#     scripts/package.sh [build folder]      (default build/release)
#
# A folder that was never configured is configured and built first; a built
# one is only brought up to date (nothing is rebuilt when it is). CPack then
# packs what the install rules install, under /usr, into
# <build folder>/package/vornak_<version>_<arch>.deb. Beside it go pictures
# of the window made by the build's vornak-screenshots from the real dialog
# under the offscreen platform: vornak_window.png, a game in progress, is
# the screenshot the AppStream metadata names, to be published at
# VORNAK_SCREENSHOT_URL.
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

rm -f "$out"/vornak_*.png
QT_QPA_PLATFORM=offscreen "$build/ui/vornak-screenshots" "$out" >/dev/null 2>"$build/screenshots.log" || {
  cat "$build/screenshots.log" >&2
  echo "error: the window's pictures could not be made (log: $build/screenshots.log)" >&2
  exit 1
}

echo "Package: $deb ($(stat -c %s "$deb") bytes)"
echo "Screenshot for the AppStream metadata: $out/vornak_window.png"
echo "Install it, with what it depends on:   sudo apt install ./$deb"
echo "Remove it again:                       sudo apt remove vornak"
