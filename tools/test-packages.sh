#!/usr/bin/env bash
# Tries the three release files in dist/ (tools/package.sh) the way a player gets them:
#   the .deb        lintian; installed with apt-get: its desktop entry and AppStream file
#                   validated, its command line against the build tree's, its window on a
#                   virtual display (screenshot), its manual pages; purged, nothing of it left
#   the zip         exactly its files; its karvelo-cli.exe under Wine
#   the installer   under Wine: a silent install, the programs, shortcut and uninstall entry;
#                   the uninstaller, after which nothing of it is left
# and that none of them holds a path of the machine that built it. Needs root (or sudo) for
# apt-get; installs the Debian packages it needs that are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

bash tools/deps.sh lintian desktop-file-utils appstream man-db unzip binutils xvfb xauth xdotool \
    imagemagick wine64 wine libwine fonts-wine fonts-wqy-microhei locales

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# expect WHAT ACTUAL EXPECTED
expect() {
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

tmp=$(mktemp -d)
installed_deb=""
cleanup() {
    if [ -n "$installed_deb" ]; then
        $sudo apt-get purge -y -q karvelo >/dev/null 2>&1 || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# No file under DIR names the source folder or the home folder of the machine that built it.
no_build_paths() {
    local what=$1 dir=$2 found
    local patterns=(-e "$here")
    [ -n "${HOME:-}" ] && [ "$HOME" != / ] && patterns+=(-e "$HOME/")
    found=$(grep -rlaF "${patterns[@]}" "$dir" || true)
    if [ -z "$found" ]; then pass "$what: no path of the build machine"; else
        fail "$what: paths of the build machine in ${found//$'\n'/ }"; fi
}

debs=(dist/karvelo_*_amd64.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "not one .deb in dist/: run tools/package.sh first" >&2
    exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
zip=dist/karvelo-$version-win64.zip
setup=dist/karvelo-$version-win64-setup.exe
for f in "$zip" "$setup"; do
    [ -f "$f" ] && pass "$f is there, with the .deb's version" || fail "$f is missing"
done

echo "== $deb"
lintian_out=$(lintian --fail-on error "$deb" 2>&1) && pass "lintian: no error" ||
    fail "lintian found errors"
grep -v 'running with root privileges' <<<"$lintian_out" || true
dpkg-deb -x "$deb" "$tmp/deb"
no_build_paths "$deb" "$tmp/deb"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$here/$deb" >/dev/null
installed_deb=yes
mapfile -t owned < <(dpkg -L karvelo)

desktop-file-validate /usr/share/applications/karvelo.desktop && pass "desktop-file-validate" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/org.example.karvelo.metainfo.xml >/dev/null &&
    pass "appstreamcli validate" || fail "appstreamcli validate"
expect "karvelo-cli --version" "$(/usr/bin/karvelo-cli --version)" "karvelo-cli $version"
# The installed program makes the same puzzles from the same seed as the build trees' programs:
# the package's own (build-dist/) and, where it is there, the one the tests ran (build/).
for tree in build-dist build; do
    [ -x "$tree/cli/karvelo-cli" ] || continue
    args=(generate --seed 7 --count 3 --level 3)
    expect "generate --seed 7, installed and $tree/" "$(/usr/bin/karvelo-cli "${args[@]}")" \
        "$("$tree/cli/karvelo-cli" "${args[@]}")"
done
for page in karvelo-cli karvelo; do
    man -w "$page" >/dev/null 2>&1 && pass "man -w $page: $(man -w "$page")" ||
        fail "man -w $page finds no page"
done

# The window, on a virtual display: one window of about the main dialog's size, not blank.
shot="$here/build-dist/karvelo-installed.png"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    QT_QPA_PLATFORM=xcb /usr/bin/karvelo &
    for _ in $(seq 60); do
        xdotool search --name "^Sudoku$" >/dev/null 2>&1 && break
        sleep 0.5
    done
    sleep 1
    import -window root "$1"
    kill $! && wait $!
' bash "$shot" >/dev/null 2>&1 || true
if [ -s "$shot" ]; then
    read -r width height colours < <(convert "$shot" -trim -format '%w %h %k\n' info:)
    if [ "$width" -ge 700 ] && [ "$width" -le 1000 ] && [ "$height" -ge 450 ] &&
       [ "$height" -le 700 ] && [ "$colours" -ge 200 ]; then
        pass "the installed karvelo's window: ${width}x${height}, $colours colours, $shot"
    else
        fail "$shot does not show the main window (${width}x${height}, $colours colours)"
    fi
else
    fail "no screenshot of the installed karvelo"
fi

$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q karvelo >/dev/null
installed_deb=""
# Directories the package shared with others may stay; nothing else of it.
left=()
for f in "${owned[@]}"; do
    if [ -e "$f" ] || [ -L "$f" ]; then
        [ -d "$f" ] && dpkg -S "$f" >/dev/null 2>&1 && continue
        left+=("$f")
    fi
done
left+=($(find /usr -iname '*karvelo*' 2>/dev/null))
expect "left under /usr after apt-get purge" "${left[*]}" ""

echo "== Windows: $zip and $setup under Wine"
prefix="$here/build-dist-win/wine-prefix-packages"
rm -rf "$prefix"
tools/wine/setup-prefix.sh "$prefix" null
wine() { tools/wine/wine-run.sh --prefix "$prefix" "$@" | tr -d '\r'; }
drive_c="$prefix/drive_c"

top=karvelo-$version-win64
expect "the zip's files" "$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')" \
    "$top/LICENSE.txt $top/README.txt $top/karvelo-cli.exe $top/karvelo.exe "
unzip -q "$zip" -d "$tmp/zip"
no_build_paths "$zip" "$tmp/zip"
expect "the zip's karvelo-cli.exe --version" "$(wine "$tmp/zip/$top/karvelo-cli.exe" --version)" \
    "karvelo-cli $version"
line=$(wine "$tmp/zip/$top/karvelo-cli.exe" generate --seed 7)
[[ $line =~ ^[0-9]{81}\ [1-9]{81}$ ]] && pass "the zip's karvelo-cli.exe generates: $line" ||
    fail "the zip's karvelo-cli.exe generate: '$line'"

find "$drive_c" | sort >"$tmp/before-install"
wine "$here/$setup" /S && pass "$setup /S" || fail "$setup /S"
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w
folder="$drive_c/Program Files/Karvelo"
expect "installed under Program Files" "$(ls "$folder" 2>/dev/null | sort | tr '\n' ' ')" \
    "LICENSE.txt README.txt karvelo-cli.exe karvelo.exe uninstall.exe "
no_build_paths "the installed files" "$folder"
expect "the installed karvelo-cli.exe --version" \
    "$(wine 'C:\Program Files\Karvelo\karvelo-cli.exe' --version)" "karvelo-cli $version"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Karvelo.lnk"
strings -a "$shortcut" 2>/dev/null | grep -qxF 'C:\Program Files\Karvelo\karvelo.exe' &&
    pass "Start-menu shortcut to karvelo.exe" || fail "no Start-menu shortcut to karvelo.exe"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvelo'
reg_value() { wine reg query "$key" /v "$1" | sed -n "s/^ *$1 *REG_SZ *//p"; }
expect "uninstall entry's version" "$(reg_value DisplayVersion)" "$version"
uninstall=$(reg_value UninstallString)
expect "uninstall entry's command" "$uninstall" '"C:\Program Files\Karvelo\uninstall.exe"'

wine "${uninstall//\"/}" /S && pass "the uninstaller /S" || fail "the uninstaller /S"
# The uninstaller runs from a copy in the temporary folder and goes on after its exit; that copy
# and its folder are deleted at the next start of the system.
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w
wine wineboot --restart
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w
find "$drive_c" | sort >"$tmp/after-uninstall"
expect "files left or made by install and uninstall" \
    "$(diff "$tmp/before-install" "$tmp/after-uninstall" | grep '^[<>]' | tr '\n' ' ')" ""
expect "registry entries left that name Karvelo" "$(grep -il karvelo "$prefix"/*.reg || true)" ""

if [ $failures -ne 0 ]; then
    echo "== $failures check(s) failed" >&2
    exit 1
fi
echo "== All checks passed"
