#!/usr/bin/env bash
# The real program under one window manager (MERIDOLA_TEST_WM, openbox by default; see
# window-manager.sh) on Xvfb, each behaviour that window managers differ in, measured from
# outside as the user sees it:
#   warning box   the missing-settings warning centred on the screen by its outer frame (2 px)
#   on top        three rounds of Options with "Float" on: the same X window every time, its
#                 outer frame moved by at most 1 px, _NET_WM_STATE_ABOVE kept; the options
#                 dialog centred (2 px)
#   restart       Exit and a new start at the saved place come back within 1 px
#   fixed size    the Motif hints offer no resizing and no maximising, and a maximise request
#                 and a _NET_MOVERESIZE_WINDOW of another program leave the client size as it is
#   title bar     minimised, the message goes on another program's window (xterm) and on no
#                 window of the manager's own; a manager without a minimised state (i3) keeps
#                 the main window shown, and then no window carries the message
# Each line starts with "ok" or "FAIL" and names the behaviour and its figures; a line
# "RESULT|<behaviour>|ok or FAIL|<the figure in short>" follows each, for scripts/wm-matrix.
# Usage: window_manager.sh <meridola> <wm_ready>
set -euo pipefail
BIN=$1
WM_READY=$2
. "$(dirname "$0")/x11-session.sh"
trap end_session EXIT
start_session "$WM_READY"
for tool in xdotool xwininfo xprop wmctrl xterm "${NOCAP[0]}"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done
INI="$XDG_CONFIG_HOME/MERIDOLA.INI"
SCREEN_W=1024 SCREEN_H=768
MAIN_W=362 MAIN_H=313 # the main window's client area, 5435 x 4700 twips
failed=0

report() { # behaviour ok|FAIL short text...
    local what=$1 verdict=$2 short=$3; shift 3
    if [ "$verdict" = ok ]; then echo "ok   $what: $*"; else echo "FAIL $what: $*"; failed=1; fi
    echo "RESULT|$what|$verdict|$short"
}

trap 'stop_program; end_session' EXIT

# The outer geometry once it has not changed for 0.3 s (a window is centred again as soon as
# its frame is known).
settled() { until_stable 60 0.3 outer_geometry "$1"; }
# Offset "dx dy" of the outer frame's centre from the screen's.
centre_offset() {
    local x y w h
    read -r x y w h <<< "$1"
    echo "$((x + w / 2 - SCREEN_W / 2)) $((y + h / 2 - SCREEN_H / 2))"
}
within() { # limit dx dy
    local d
    for d in "$2" "$3"; do [ "${d#-}" -le "$1" ] || return 1; done
}
has_above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true; }
# The buttons, at their centres: Options and Exit of the main window, Finished of the options
# dialog.
click_options() { click "$1" 308 273; }
click_exit() { click "$1" 308 295; }
click_finished() { click "$1" 512 400; }
wait_gone() { # the window is no longer viewable
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.05
    done
    return 1
}

# ---- the missing-settings warning
rm -f "$INI"
start_program
# (.+ for the copyright sign: a shell without a UTF-8 locale matches it byte by byte)
box=$(find_window '^Meridola! .+: WARNING! WARNING!$')
if [ -z "$box" ]; then
    report "warning box" FAIL "no box" "no box"
else
    geometry=$(settled "$box")
    read -r dx dy < <(centre_offset "$geometry")
    if within 2 "$dx" "$dy"; then v=ok; else v=FAIL; fi
    report "warning box" $v "$dx,$dy px" "frame centre off the screen's by $dx,$dy px (frame $(frame_extents "$box"))"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
fi
main=$(find_window '^Meridola!$' $MAIN_W)
[ -n "$main" ] && click_exit "$main"
wait_exit

# ---- always on top through three rounds of Options, centred
printf '[ON_TOP]\r\nFloat=1\r\n[POSITION]\r\nCentre=1\r\n' > "$INI"
start_program
main=$(find_window '^Meridola!$' $MAIN_W)
if [ -z "$main" ]; then
    report "on top" FAIL "no window" "no main window"; cat "$WORK/program.log"; exit 1
fi
first=$(settled "$main")
read -r fx fy _ _ <<< "$first"
above=0; has_above "$main" && above=1
same=1 moved=0 kept=$above dialog="" places="$fx,$fy"
cur=$main # the window shown now: a new one where the program re-created it
for round in 1 2 3; do
    click_options "$cur"
    opts=$(find_window '^Meridola!$' 593)
    if [ -z "$opts" ]; then same=0; break; fi
    if [ "$round" = 1 ]; then
        read -r dx dy < <(centre_offset "$(settled "$opts")")
        dialog="$dx,$dy"
    fi
    wait_gone "$cur" || true
    click_finished "$opts"
    now=$(find_window '^Meridola!$' $MAIN_W)
    [ "$now" = "$main" ] || same=0
    [ -n "$now" ] || break
    cur=$now
    read -r x y _ _ < <(settled "$now")
    places="$places $x,$y"
    for d in $((x - fx)) $((y - fy)); do [ "${d#-}" -le "$moved" ] || moved=${d#-}; done
    has_above "$now" || kept=0
done
v=ok
[ "$same" = 1 ] && [ "$moved" -le 1 ] && [ "$kept" = 1 ] || v=FAIL
report "on top" $v "$( [ $same = 1 ] && echo same || echo new) id, $moved px, $( [ $kept = 1 ] && echo above || echo "not above")" "same window $( [ $same = 1 ] && echo yes || echo no), frame moved up to $moved px" \
    "(at $places), above $( [ $kept = 1 ] && echo kept || echo lost)"
if [ -n "$dialog" ] && within 2 ${dialog/,/ }; then v=ok; else v=FAIL; fi
report "dialog" $v "${dialog:-none} px" "options dialog centre off by ${dialog:-none} px"

# ---- Exit at a place, and a new start there
main=$(find_window '^Meridola!$' $MAIN_W)
xdotool windowmove "$main" 150 120 2>/dev/null || true
sleep 0.5
before=$(settled "$main")
click_exit "$main"
wait_exit
sed -i 's/^Centre=1/Centre=0/' "$INI"
start_program
main=$(find_window '^Meridola!$' $MAIN_W)
after=$( [ -n "$main" ] && settled "$main" || echo "-9999 -9999 0 0")
read -r bx by _ _ <<< "$before"
read -r ax ay _ _ <<< "$after"
if within 1 $((ax - bx)) $((ay - by)); then v=ok; else v=FAIL; fi
report "restart" $v "$((ax - bx)),$((ay - by)) px" "outer frame at $bx,$by before Exit, $ax,$ay after the new start"

# ---- the fixed size against maximising and resizing
motif=$(xprop -id "$main" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p')
functions=$(echo "$motif" | cut -d, -f2 | tr -d ' ')
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz 2>/dev/null || true
sleep 1
read -r _ _ mw mh < <(client_geometry "$main")
wmctrl -i -r "$main" -e 0,-1,-1,800,600 2>/dev/null || true
sleep 1
read -r _ _ rw rh < <(client_geometry "$main")
v=ok
[ "$mw x $mh" = "$MAIN_W x $MAIN_H" ] && [ "$rw x $rh" = "$MAIN_W x $MAIN_H" ] || v=FAIL
[ $((functions & 0x12)) = 0 ] || v=FAIL # MWM_FUNC_RESIZE, MWM_FUNC_MAXIMIZE
report "fixed size" $v "${mw}x$mh, ${rw}x$rh" "client ${mw}x$mh after maximise, ${rw}x$rh after a resize request" \
    "(Motif functions $functions)"
click_exit "$main"
wait_exit

# ---- the title-bar message while minimised
printf '[TITLEBAR]\r\nOn=1\r\n[POSITION]\r\nCentre=1\r\n' > "$INI"
xterm -T "Work" -geometry 40x5+10+10 &
XTERM=$!
work=$(find_window '^Work$')
start_program
main=$(find_window '^Meridola!$' $MAIN_W)
xdotool windowminimize "$main" 2>/dev/null || true
iconic=0
for _ in $(seq 20); do
    xprop -id "$main" WM_STATE 2>/dev/null | grep -q 'Iconic' && { iconic=1; break; }
    sleep 0.1
done
xdotool windowactivate "$work" 2>/dev/null || true
marked=""
for _ in $(seq 40); do
    title=$(xprop -id "$work" WM_NAME 2>/dev/null | sed -n 's/.*= //p')
    [[ $title == *"< It's"* ]] && { marked=1; break; }
    sleep 0.1
done
# Every window on the display whose title carries the message, but the xterm's.
others=$(xwininfo -root -tree 2>/dev/null | grep -c "< It's" || true)
[ -n "$marked" ] && others=$((others - 1))
if [ "$iconic" = 1 ]; then
    [ -n "$marked" ] && [ "$others" = 0 ] && v=ok || v=FAIL
    report "title bar" $v "$( [ -n "$marked" ] && echo marked || echo "not marked"), $others others" "xterm $( [ -n "$marked" ] && echo marked || echo "not marked"), $others other windows marked"
else
    # No minimised state: nothing to follow, and nothing marked.
    [ -z "$marked" ] && [ "$others" = 0 ] && v=ok || v=FAIL
    report "title bar" $v "no iconic state, none marked" "no minimised state: the window stays shown, no window marked"
fi
stop_program
kill "$XTERM" 2>/dev/null || true
wait "$XTERM" 2>/dev/null || true
exit $failed
