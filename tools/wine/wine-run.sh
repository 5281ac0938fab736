#!/bin/sh
# CTest's emulator for the Windows build: runs a Windows program under Wine, headless.
#   wine-run.sh --prefix DIR PROGRAM [ARGUMENTS...]
# DIR is made on first use (setup-prefix.sh, null display driver), under a lock, so tests that
# start together share one prefix. The program runs with a Chinese (PRC) locale: Wine then gives
# it the ANSI code page 936, as on a Chinese Windows.
#
# Output goes through a file: wineserver and the services it starts inherit the program's stdout
# and stderr and stay for a while, and CTest would wait for them to close its pipe.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --prefix ]; then
    WINEPREFIX=$2
    shift 2
fi
: "${WINEPREFIX:?set WINEPREFIX or pass --prefix DIR}"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

if [ ! -f "$WINEPREFIX/.karvelo-ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.karvelo-ready" ] || "$here/setup-prefix.sh" "$WINEPREFIX" null >&2
    ) 9>"$WINEPREFIX.lock" || exit 1
fi
. "$WINEPREFIX/.karvelo-ready"

unset DISPLAY
out=$(mktemp)
# Three failures of Wine's own, not the program's, end in a second run (at most two more runs):
# - the Linux loader under wine64 now and then trips its own exit-time assertion ("Inconsistency
#   detected by ld.so: dl-fini.c ...") after the Windows program has finished, racing a Wine
#   thread that still loads or unloads a library;
# - rarely, under load, wine64 fails within a moment having written nothing at all, or nothing
#   but its own complaint that it lost the wineserver ("wine client error:0: recvmsg: ..."): the
#   program never started, since every program run here writes something first (a test program
#   its header);
# - rarely, the wineserver stops answering: every wine64 started then waits for it for ever, and
#   uses no processor time while it waits. A run that after KARVELO_WINE_STALL seconds (60) has
#   written nothing and used under a second of processor time is stopped, the prefix's wineserver
#   with it, and run again (every program run here either writes at once or computes).
wine64=${KARVELO_WINE64:-/usr/lib/wine/wine64}
stall=${KARVELO_WINE_STALL:-60}
second=$(getconf CLK_TCK 2>/dev/null || echo 100) # clock ticks
# The processes started by the one with PID $1, and the processor time (in clock ticks) they have
# used so far; read from /proc, which every Linux machine has.
# (cat reads on past a process that ends meanwhile.)
children() {
    cat /proc/[0-9]*/stat 2>/dev/null | awk -v p="$1" '$4 == p { print $1 }'
}
ticks() {
    cat /proc/[0-9]*/stat 2>/dev/null | awk -v p="$1" '$4 == p { t += $14 + $15 + $16 + $17 } END { print t + 0 }'
}
attempt=1
while :; do
    timeout -k 10 "${KARVELO_WINE_TIMEOUT:-900}" "$wine64" "$@" >"$out" 2>&1 </dev/null &
    runner=$!
    waited=0
    stalled=0
    # Looked at five times a second: most runs end within a second.
    while kill -0 "$runner" 2>/dev/null; do
        sleep 0.2
        waited=$((waited + 1))
        if [ $waited -ge $((stall * 5)) ] && [ ! -s "$out" ] && [ "$(ticks "$runner")" -lt "$second" ]; then
            stalled=1
            kill -KILL $(children "$runner") "$runner" 2>/dev/null
            timeout 20 wineserver -k 2>/dev/null
            break
        fi
    done
    wait "$runner"
    rc=$?
    if [ $stalled -eq 1 ] && [ $attempt -lt 3 ]; then
        echo "wine-run.sh: Wine wrote nothing and computed nothing for ${stall} s (attempt $attempt); its server stopped, running again" >&2
        attempt=$((attempt + 1))
        continue
    fi
    if [ $rc -ne 0 ] && [ $rc -ne 124 ] && [ $attempt -lt 3 ]; then
        if grep -q '^Inconsistency detected by ld.so' "$out"; then
            echo "wine-run.sh: Wine's loader failed at exit (attempt $attempt, status $rc); running again" >&2
            attempt=$((attempt + 1))
            continue
        fi
        if ! grep -qv '^wine client error:' "$out"; then
            echo "wine-run.sh: Wine ended with status $rc before the program wrote anything (attempt $attempt); running again" >&2
            attempt=$((attempt + 1))
            continue
        fi
    fi
    break
done
cat "$out"
rm -f "$out"
exit $rc
