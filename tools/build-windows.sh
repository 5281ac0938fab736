#!/usr/bin/env bash
# Builds Karvelo as a native 64-bit Windows program with mingw-w64 and runs its tests under Wine:
# the engine and command-line tests, the GUI behaviour tests on real Win32 controls (headless,
# Wine's null display driver) and runs of karvelo.exe on a virtual display with a screenshot, one
# as the prefix's language asks and one in each of the window's languages.
#
#   tools/build-windows.sh [build-folder]      (default: build-win, beside the sources)
#
# Installs the Debian packages it needs that are missing (as root, or through sudo).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$here/build-win}")
jobs=$(nproc)

packages=(cmake ninja-build libgtest-dev gettext g++-mingw-w64-x86-64-posix
          binutils-mingw-w64-x86-64 wine64 wine libwine fonts-wine fonts-wqy-microhei locales xvfb
          xauth xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "== Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
fi

echo "== Wine prefix"
if [ ! -f "$build/wine-prefix/.karvelo-ready" ]; then
    mkdir -p "$build"
    "$here/tools/wine/setup-prefix.sh" "$build/wine-prefix" null
fi

echo "== Cross-build for Windows x64 into $build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-mingw64.cmake"
cmake --build "$build" -j "$jobs"

echo "== Tests under Wine"
# The GUI tests type and click through the one input queue of the shared Wine desktop: one at a
# time. Everything else runs side by side.
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE '^gui$' || status=1
ctest --test-dir "$build" --output-on-failure -L '^gui$' || status=1
WINEPREFIX="$build/wine-prefix" /usr/lib/wine/wineserver -w 2>/dev/null || true
echo "== $build/app/karvelo.exe; its window under Wine: $build/karvelo-screenshot.png, and in"
echo "   each language: $build/karvelo-screenshot-{zh_CN,zh_TW,en}.png"
exit $status
