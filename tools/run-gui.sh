#!/bin/sh
# Builds and runs Karvelo. With no display, runs it on a virtual display (Xvfb), saves a
# screenshot after a moment, ends the program and prints the screenshot's path.
#
#   tools/run-gui.sh [build-folder]        (default: build, beside the sources)
#   KARVELO_SHOT_DELAY=seconds             wait before the screenshot (default 3)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}

if [ ! -x "$build/app/karvelo" ] || [ -n "${KARVELO_REBUILD:-}" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target karvelo -j2 >/dev/null
fi
program="$build/app/karvelo"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "no display and no xvfb-run: install xvfb and xauth" >&2
    exit 1
fi

shot=${KARVELO_SHOT:-"${TMPDIR:-/tmp}/karvelo-$(date +%Y%m%d-%H%M%S).png"}
delay=${KARVELO_SHOT_DELAY:-3}
# Inside the virtual display: start the program, wait, capture the screen, end the program.
xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
    QT_QPA_PLATFORM=xcb "$1" &
    pid=$!
    sleep "$2"
    import -window root "$3"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
' sh "$program" "$delay" "$shot" >/dev/null 2>&1 || true

if [ -s "$shot" ]; then
    echo "$shot"
else
    echo "no screenshot was taken" >&2
    exit 1
fi
