#!/usr/bin/env bash
# The remembered position through three start/Exit cycles of the real program under Xvfb
# and openbox, for each combination of "ON_TOP" "Float" and "POSITION" "Centre": the outer
# window (frame included) opens at the same place every time, and each Exit writes the
# position it opened at, so that the settings file's bytes do not change from one Exit to
# the next. Positions are read with xwininfo (the client area's absolute upper-left) less
# the frame openbox reports in _NET_FRAME_EXTENTS.
# Usage: placement_cycles.sh <meridola> <wm_ready>
set -euo pipefail
BIN=$1
WM_READY=$2
. "$(dirname "$0")/x11-session.sh"
trap end_session EXIT
start_session "$WM_READY"
for tool in xdotool xwininfo xprop "${NOCAP[0]}"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done
INI="$XDG_CONFIG_HOME/MERIDOLA.INI"
failed=0

# The one window titled "Meridola!" once it is mapped and framed; empty when none comes.
find_framed() {
    local id
    id=$(find_window '^Meridola!$')
    [ -n "$id" ] || return 0
    for _ in $(seq 200); do
        xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && { echo "$id"; return; }
        sleep 0.05
    done
}

# "x y" of the outer window's upper-left corner.
outer_position() { outer_geometry "$1" | cut -d' ' -f1,2; }

# The position once it has stopped changing (a centred window is centred again as soon as
# its frame is known).
settled_position() { until_stable 100 0.2 outer_position "$1"; }

# One start/Exit cycle; prints the position the window opened at.
cycle() {
    local float=$1 id pos
    start_program
    id=$(find_framed)
    if [ -z "$id" ]; then
        stop_program
        echo "no window"; cat "$WORK/program.log" >&2; return
    fi
    pos=$(settled_position "$id")
    if [ "$float" = 1 ] && ! xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then
        pos="$pos (not on top)"
    fi
    # Exit, as the user clicks it: cmdExit at 3960, 4275 twips, 1335 x 320.
    xdotool mousemove --window "$id" 308 295 click 1
    if ! program_ends 200; then
        kill "$PID"; pos="$pos (Exit did not end the program)"
    fi
    local status=0
    wait "$PID" || status=$?
    PID=""
    [ "$status" = 0 ] || { pos="$pos (exit status $status)"; cat "$WORK/program.log" >&2; }
    echo "$pos"
}

for combination in "0 0" "1 0" "0 1" "1 1"; do
    read -r float centre <<< "$combination"
    # Written as the program itself writes the position, so that an Exit that saves the
    # position the window opened at leaves the bytes as they are.
    printf '[ON_TOP]\r\nFloat=%s\r\n[POSITION]\r\nCentre=%s\r\nLeft=" 1500"\r\nTop=" 3000"\r\n' \
        "$float" "$centre" > "$INI"
    expected="100 200" # 1500 x 3000 twips
    saved=$(md5sum < "$INI")
    results=""
    ok=1
    for round in 1 2 3; do
        pos=$(cycle "$float")
        results="$results [$pos]"
        if [ "$centre" = 1 ] && [ "$round" = 1 ] && [[ $pos =~ ^-?[0-9]+\ -?[0-9]+$ ]]; then
            expected=$pos # centred: wherever that is, then the same every time
            saved=$(md5sum < "$INI")
        fi
        [ "$pos" = "$expected" ] || ok=""
        [ "$(md5sum < "$INI")" = "$saved" ] || ok=""
    done
    label="Float=$float Centre=$centre:$results; file:$(tr -d '\r' < "$INI" | tr '\n' ' ')"
    if [ -n "$ok" ]; then echo "ok   $label"; else echo "FAIL $label (expected $expected)"; failed=1; fi
done
exit $failed
