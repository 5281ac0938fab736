#!/bin/sh
# Checks that a Windows executable imports only DLLs that every Windows system has, so that it
# runs without any runtime DLL shipped beside it.
#   check-imports.sh OBJDUMP PROGRAM.exe
set -eu
objdump=$1
program=$2
dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "$program imports:" $dlls
status=0
for dll in $dlls; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | shell32.dll | \
        advapi32.dll | msvcrt.dll | ole32.dll | oleacc.dll | oleaut32.dll | shlwapi.dll) ;;
    *)
        echo "not a system DLL: $dll" >&2
        status=1
        ;;
    esac
done
exit $status
