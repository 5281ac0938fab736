#!/bin/sh
# Runs a program under a locale that writes decimals with a comma (German, de_DE.UTF-8), made with
# localedef in DIR the first time.
#   with-comma-locale.sh DIR PROGRAM [ARGUMENTS...]
# If localedef cannot make it (no locale sources on this machine), the program still runs and its
# locale tests say why they skip.
set -u
dir=$1
shift
name=de_DE.UTF-8
if [ ! -f "$dir/$name/LC_NUMERIC" ]; then
    mkdir -p "$dir"
    localedef -i de_DE -f UTF-8 "$dir/$name" >"$dir/localedef.log" 2>&1
    [ -f "$dir/$name/LC_NUMERIC" ] ||
        echo "with-comma-locale.sh: localedef could not make $name: $(cat "$dir/localedef.log")" >&2
fi
LOCPATH=$dir LC_ALL=$name exec "$@"
