#!/usr/bin/env bash
# The real program's command line: --help and --version print and end with 0, an unknown
# option or an argument ends with 2 and the usage on stderr (the session manager's
# "-session <id>" alone is let through), and without a display that answers the program ends
# with 1 and one line on stderr. When the help or the version cannot be written (a full disk),
# the program says so on stderr and ends with 1. None of them opens a display, writes a
# file (the settings folder stays empty) or ends by a signal (no core dump).
# Usage: command_line.sh <meridola>
set -uo pipefail
BIN=$1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/meridola-cmdline-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failed=0

# case <name> <status> <stdout pattern> <stderr pattern> <stderr lines or -> <env...> -- <args...>
# The patterns are grep -E over the whole output ("^$" for none at all). Standard output goes
# to $stdout when the case sets it (stdout=/dev/full case_ ...), else to a file that is checked.
case_() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4 want_lines=$5
    shift 5
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    local dir="$WORK/$name"
    mkdir -p "$dir/config" && mkdir -m 700 "$dir/runtime"
    # No DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM unless the case names them.
    env -i PATH="$PATH" HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
        UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "${envs[@]}" \
        timeout 20 "$BIN" "$@" >"${stdout:-$dir/out}" 2>"$dir/err"
    local status=$? problems=()
    [ "$status" -eq "$want_status" ] || problems+=("status $status, expected $want_status")
    if [ "$want_out" = '^$' ]; then [ -s "$dir/out" ] && problems+=("stdout not empty"); else
        grep -Eq "$want_out" "$dir/out" || problems+=("stdout lacks /$want_out/"); fi
    if [ "$want_err" = '^$' ]; then [ -s "$dir/err" ] && problems+=("stderr not empty"); else
        grep -Eq "$want_err" "$dir/err" || problems+=("stderr lacks /$want_err/"); fi
    if [ "$want_lines" != - ] && [ "$(wc -l <"$dir/err")" -ne "$want_lines" ]; then
        problems+=("stderr has $(wc -l <"$dir/err") lines, expected $want_lines")
    fi
    [ -z "$(ls -A "$dir/config")" ] || problems+=("wrote into the settings folder: $(ls -A "$dir/config")")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: ${problems[*]}"
        sed 's/^/    out: /' "$dir/out"
        sed 's/^/    err: /' "$dir/err"
        failed=1
    fi
}

usage='^Usage: meridola \[options\]'
# Options answer even where a display would be needed and none answers: they open none.
case_ help 0 "$usage" '^$' - QT_QPA_PLATFORM=xcb -- --help
case_ help-short 0 "$usage" '^$' - QT_QPA_PLATFORM=xcb -- -h
case_ version 0 '^meridola 1\.2\.0$' '^$' - QT_QPA_PLATFORM=xcb -- --version
case_ version-short 0 '^meridola 1\.2\.0$' '^$' - DISPLAY=:4711 -- -v
case_ help-before-version 0 "$usage" '^$' - -- --version --help
# An answer that cannot be written is an error, as in the GNU tools.
full='^meridola: write error: No space left on device$'
stdout=/dev/full case_ "help to a full disk" 1 '^$' "$full" 1 -- --help
stdout=/dev/full case_ "version to a full disk" 1 '^$' "$full" 1 -- -v
case_ unknown-option 2 '^$' "^meridola: Unknown option 'frobnicate'\.\$" - -- --frobnicate
case_ unknown-short-option 2 '^$' "$usage" - -- -x
case_ "Qt's -platform is not read" 2 '^$' "Unknown option 'platform'" - -- -platform offscreen
case_ "Qt's -display is not read" 2 '^$' "Unknown option 'display'" - DISPLAY=:4711 -- -display :0
case_ "a value after --help" 2 '^$' "Unexpected value after '--help'" - -- --help=all
case_ argument 2 '^$' "^meridola: Unexpected argument 'today'\.\$" - -- today
case_ "argument after --" 2 '^$' "Unexpected argument '--help'" - -- -- --help
# No display: one line, status 1, whatever Qt would have tried.
nodisplay='^meridola: no display can be reached \(tried .*\)$'
# The X session manager restarts a saved session's program as Qt saved it, "-session <id>";
# the program then starts as without it (here: as far as the missing display). Nothing else
# of Qt's is let through, and the id is one argument only.
case_ "session manager's restart" 1 '^$' "$nodisplay" 1 -- -session 10a1b2c3d4e5f6_1766572800_123456
case_ "session manager's restart, two dashes" 1 '^$' "$nodisplay" 1 -- --session 10a1b2c3d4
case_ "the session id may look like an option" 1 '^$' "$nodisplay" 1 -- -session --help
case_ "-session without an id" 2 '^$' "Unknown option 'session'" - -- -session
case_ "-session=id is not Qt's" 2 '^$' "Unknown option 'session'" - -- -session=10a1b2c3d4
case_ "Qt's -name after the session id" 2 '^$' "Unknown option 'name'" - -- -session 10a1 -name x
case_ "an argument after the session id" 2 '^$' "Unexpected argument 'today'" - -- -session 10a1 today
case_ "--help after the session id" 0 "$usage" '^$' - -- -session 10a1 --help
case_ "no DISPLAY" 1 '^$' "$nodisplay" 1 -- 
case_ "no DISPLAY, xcb chosen" 1 '^$' "$nodisplay" 1 QT_QPA_PLATFORM=xcb --
case_ "DISPLAY without a server" 1 '^$' 'X11 display ":4711"' 1 DISPLAY=:4711 --
case_ "wayland chosen, no compositor" 1 '^$' "$nodisplay" 1 QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=wayland-none --
# Qt's Wayland plugin is not installed here: a file of its name stands for it, so that the
# compositor's socket is what is asked.
mkdir -p "$WORK/plugins" && : >"$WORK/plugins/libqwayland-generic.so"
case_ "wayland plugin, no compositor" 1 '^$' '\(tried Wayland display "wayland-none"\)$' 1 \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-none QT_QPA_PLATFORM_PLUGIN_PATH="$WORK/plugins" --
case_ "wayland then xcb, neither there" 1 '^$' 'Wayland.*X11 display ":4711"' 1 \
    "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=:4711 --
case_ "wayland session, no compositor" 1 '^$' 'Wayland.*X11' 1 XDG_SESSION_TYPE=wayland --
# A platform plugin that does not exist: Qt's own message, then status 1 instead of abort().
case_ "unknown platform plugin" 1 '^$' '^meridola: .*platform plugin' - QT_QPA_PLATFORM=nosuch --

exit $failed
