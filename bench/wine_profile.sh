#!/usr/bin/env bash
# Holds the settings file's reader and writer against a real implementation of the Windows
# profile functions: Wine's GetPrivateProfileString, GetPrivateProfileInt and
# WritePrivateProfileString, driven by bench/wine/profile.c built with MinGW, in a Wine prefix of
# its own in a temporary folder. Not part of the tests (Wine is large and slow to start): run it
# by hand after `scripts/setup wine`.
#   - reads: the same file read by both, for line ends (CR, LF, CR LF, a lone CR), Windows-1252
#     and UTF-8 text, flags and long values;
#   - writes: a file written by this program read back by Wine (the changed key and the others),
#     and a file written by Wine read back by this program.
# Prints one line per case: "same" or what each side read.
# Usage: bench/wine_profile.sh <bench_profile_tool>
set -euo pipefail
TOOL=$(readlink -f "$1")
WINE=/usr/lib/wine/wine64
command -v x86_64-w64-mingw32-gcc >/dev/null && [ -x "$WINE" ] ||
    { echo "SKIP: needs Wine and MinGW (scripts/setup wine)"; exit 77; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/meridola-wine-XXXXXX")
cleanup() {
    WINEPREFIX="$WORK/prefix" wineserver64 -k 2>/dev/null || /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
x86_64-w64-mingw32-gcc -O1 -o "$WORK/profile.exe" "$(dirname "$0")/wine/profile.c"
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=en_US.UTF-8
wine() { "$WINE" "$WORK/profile.exe" "$1" "Z:${2//\//\\}" "${@:3}" | tr -d '\r'; }
"$WINE" "$WORK/profile.exe" int 'Z:\nothing' S k >/dev/null 2>&1 || true # makes the prefix

differences=0
report() { # name, wine's answer, ours
    if [ "$2" = "$3" ]; then
        printf '%-58s same (%s)\n' "$1" "$2"
    else
        printf '%-58s DIFFERS: Wine %s, Meridola %s\n' "$1" "$2" "$3"
        differences=$((differences + 1))
    fi
}
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

echo "== reads"
read_case() { # name, file bytes (printf format), section, key, kind (read|int)
    printf "$2" >"$WORK/r.ini"
    report "$1" "$(wine "$5" "$WORK/r.ini" "$3" "$4")" "$("$TOOL" "$5" "$WORK/r.ini" "$3" "$4")"
}
read_case "LF line ends" '[S]\nj=0\nk=1\n' S k read
read_case "CR LF line ends" '[S]\r\nj=0\r\nk=2\r\n' S k read
read_case "CR line ends" '[S]\rj=0\rk=3\r' S k read
read_case "a lone CR inside a CR LF file" '[S]\r\nj=0\rk=4\r\n' S k read
read_case "CR CR LF" '[S]\r\r\nk=5\r\r\n' S k read
read_case "a section after a lone CR" '; note\r[S]\nk=6\n' S k read
read_case "Windows-1252 text" '[S]\r\nk=Cr\xe8me br\xfbl\xe9e \x80\r\n' S k read
read_case "UTF-8 text" '[S]\r\nk=Cr\xc3\xa8me\r\n' S k read
read_case "quotes and blanks" '[S]\r\nk =  " x y "  \r\n' S k read
read_case "a value of 200 characters" "[S]\r\nk=$(printf 'v%.0s' $(seq 200))\r\n" S k read
read_case "names in another case" '[s]\r\nK=7\r\n' S k read
read_case "Centre=-1 (GetPrivateProfileInt)" '[POSITION]\r\nCentre=-1\r\n' POSITION Centre int
read_case "Centre= -1" '[POSITION]\r\nCentre= -1\r\n' POSITION Centre int
read_case "Show=+1" '[DIGITAL]\r\nShow=+1\r\n' DIGITAL Show int

echo "== this program writes, Wine reads back"
write_case() { # name, file bytes, section, key, value (UTF-8), another section and key to read
    printf "$2" >"$WORK/w.ini"
    "$TOOL" write "$WORK/w.ini" "$3" "$4" "$(hex "$5")"
    report "$1: the key" "$(wine read "$WORK/w.ini" "$3" "$4")" "$(hex "$5")"
    report "$1: $6/$7" "$(wine read "$WORK/w.ini" "$6" "$7")" "$("$TOOL" read "$WORK/w.ini" "$6" "$7")"
    cp "$WORK/w.ini" "$WORK/w2.ini"
}
write_case "CR file, a changed key" '[DIGITAL]\rShow=0\r[PUNCTUATION]\rMark=.\r' PUNCTUATION Mark '!' DIGITAL Show
write_case "CR file, an added key" '[S]\ra=1\r[T]\rb=2\r' S k 'v' T b
write_case "CR file, an added section" '[S]\ra=1\r' T k 'v' S a
write_case "a lone CR in a CR LF file" '[S]\r\na=1\rk=1\r\n[T]\r\nb=2\r\n' S k '2' S a
write_case "Windows-1252 file, accented text" '[EXCLAM]\r\n0=Cr\xe8me\r\n' EXCLAM 1 'Crème brûlée €' EXCLAM 0
write_case "Windows-1252 file, replaced value" '[EXCLAM]\r\n0=Cr\xe8me\r\n' EXCLAM 0 'Brûlée' EXCLAM 0

echo "== Wine writes, this program reads back"
wine_write_case() { # name, file bytes, section, key, value (UTF-8), another section and key
    printf "$2" >"$WORK/v.ini"
    wine write "$WORK/v.ini" "$3" "$4" "$(hex "$5")" >/dev/null
    report "$1: the key" "$(hex "$5")" "$("$TOOL" read "$WORK/v.ini" "$3" "$4")"
    report "$1: $6/$7" "$(wine read "$WORK/v.ini" "$6" "$7")" "$("$TOOL" read "$WORK/v.ini" "$6" "$7")"
    printf '%-58s the file Wine wrote: %s\n' "$1" "$(od -An -c "$WORK/v.ini" | tr -s ' ' | tr -d '\n')"
}
wine_write_case "CR file, an added key" '[S]\ra=1\r[T]\rb=2\r' S k 'v' T b
wine_write_case "Windows-1252 file, accented text" '[EXCLAM]\r\n0=Cr\xe8me\r\n' EXCLAM 1 'Crème' EXCLAM 0
echo "differences: $differences"
