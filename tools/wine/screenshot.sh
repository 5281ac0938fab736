#!/bin/bash
# Runs the Windows program under Wine on a virtual X display (Xvfb), saves a screenshot of the
# screen once its window shows, ends the program and checks the picture: one window of about the
# main dialog's size that is not blank. Prints the screenshot's path.
#   screenshot.sh PROGRAM.exe OUTPUT.png [LANGUAGE]
# LANGUAGE (zh_CN, zh_TW, en) goes to the program as --lang; without it the program follows the
# Wine prefix's interface language, which Wine takes from LANG.
# The Wine prefix with the X display driver is made beside OUTPUT on first use.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
shot=$(realpath -m "$2")
language=${3:-}
prefix=${KARVELO_X11_WINEPREFIX:-$(dirname "$shot")/wine-prefix-x11}

mkdir -p "$(dirname "$shot")"
(
    flock 9
    [ -f "$prefix/.karvelo-ready" ] || "$here/setup-prefix.sh" "$prefix" >&2
) 9>"$prefix.lock"
. "$prefix/.karvelo-ready"
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -f "$shot"

# Inside the virtual display: start the program, wait for its window, capture the screen.
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    /usr/lib/wine/wine64 "$1" ${3:+--lang "$3"} >/dev/null 2>&1 &
    for _ in $(seq 120); do
        xdotool search --name "^Sudoku$" >/dev/null 2>&1 && break
        sleep 0.5
    done
    sleep 2
    import -window root "$2"
' bash "$program" "$shot" "$language" >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -k 2>/dev/null || true

if [ ! -s "$shot" ]; then
    echo "no screenshot was taken" >&2
    exit 1
fi
# The window without the empty screen around it: its size and how many colours it shows.
read -r width height colours < <(convert "$shot" -trim -format '%w %h %k\n' info:)
echo "$shot: window ${width}x${height}, ${colours} colours"
if [ "$width" -lt 700 ] || [ "$width" -gt 1000 ] || [ "$height" -lt 450 ] ||
   [ "$height" -gt 700 ] || [ "$colours" -lt 200 ]; then
    echo "the screenshot does not show the main window" >&2
    exit 1
fi
