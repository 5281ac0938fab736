#!/bin/bash
# Makes a 64-bit Wine prefix for Karvelo's Windows build.
#   setup-prefix.sh PREFIX [null]
# "null" selects Wine's null display driver, for tests without a display; without it, the prefix
# uses X (Xvfb for screenshots). Writes PREFIX/.karvelo-ready, a shell snippet with the locale
# settings programs in the prefix run with.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64

# A Chinese (PRC) locale for the programs: Wine maps it to the ANSI code page 936.
locale_env="export LANG=zh_CN.UTF-8; unset LC_ALL"
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then
    mkdir -p "$prefix.locale"
    localedef -i zh_CN -f UTF-8 "$prefix.locale/zh_CN.UTF-8" 2>/dev/null ||
        [ -d "$prefix.locale/zh_CN.UTF-8" ]
    locale_env="$locale_env; export LOCPATH='$prefix.locale'"
fi
eval "$locale_env"

rm -rf "$prefix"
echo "Making the Wine prefix $prefix" >&2
$wine wineboot --init >/dev/null 2>&1
# Debian's Wine looks for its own fonts (Tahoma, Marlett ...) outside the folder it ships them in.
ln -sf /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
$wine reg import "$here/prefix.reg" >/dev/null 2>&1
if [ "${2:-}" = null ]; then
    $wine reg import "$here/null-driver.reg" >/dev/null 2>&1
fi
/usr/lib/wine/wineserver -w
echo "$locale_env" >"$prefix/.karvelo-ready"
