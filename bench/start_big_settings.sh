#!/usr/bin/env bash
# Start -> main window mapped with MERIDOLA.INI files of one size and different shapes
# (bench/settings_shapes.py: every key of the program after <megabytes> of one big section, of
# many small sections, with CR or CR LF line ends) against a file of the program's keys alone,
# under a private Xvfb with openbox (tests/program/x11-session.sh) and a session bus of its own.
# Each start is timed by bench_start_to_map (bench/start_to_map.cpp: the window manager's map
# of the frame, seen as an X event). The shapes take turns in each round. Prints each shape's
# runs, its median and its ratio to the tiny file's median beside the goal (x1.5).
# Usage: bench/start_big_settings.sh <meridola binary> <wm_ready> <bench_start_to_map>
#            [megabytes (20)] [runs (7)] [shapes folder]
#   shapes folder: the files settings_shapes.py made with these megabytes, to use instead of
#   making them here
set -euo pipefail
BIN=$(readlink -f "$1")
WM_READY=$(readlink -f "$2")
START_TO_MAP=$(readlink -f "$3")
MB=${4:-20}
RUNS=${5:-7}
SHAPES_DIR=${6:+$(readlink -f "$6")}
SHAPES=(tiny one many cr crlf)
. "$(dirname "$0")/../tests/program/x11-session.sh"
DBUSPID=""; APPPID=""
# Ends the program bench_start_to_map started (its child, not ours): by pid, then waits.
stop_app() {
    [ -n "$APPPID" ] || return 0
    kill "$APPPID" 2>/dev/null || true
    for _ in $(seq 200); do kill -0 "$APPPID" 2>/dev/null || { APPPID=""; return 0; }; sleep 0.01; done
    kill -9 "$APPPID" 2>/dev/null || true
    APPPID=""
}
cleanup() {
    stop_app
    [ -z "$DBUSPID" ] || kill "$DBUSPID" 2>/dev/null || true
    end_session
}
trap cleanup EXIT
start_session "$WM_READY"
DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 3>"$WORK/dbus.pid" | head -n1)
export DBUS_SESSION_BUS_ADDRESS
DBUSPID=$(cat "$WORK/dbus.pid" 2>/dev/null || true)
sleep 0.5
if [ -z "$SHAPES_DIR" ]; then
    SHAPES_DIR=$WORK/shapes
    python3 "$(dirname "$0")/settings_shapes.py" "$SHAPES_DIR" "$MB"
fi
cat "$SHAPES_DIR"/*/MERIDOLA.INI > /dev/null # in the page cache, as on a second start

declare -A times
for _ in $(seq "$RUNS"); do
    for shape in "${SHAPES[@]}"; do
        mapped=-1
        read -r mapped APPPID _ < <(XDG_CONFIG_HOME="$SHAPES_DIR/$shape" \
            "$START_TO_MAP" "${NOCAP[@]}" "$BIN" 2>/dev/null) || true
        stop_app
        times[$shape]="${times[$shape]:-} ${mapped:--1}"
    done
done
median() { printf '%s\n' $1 | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
tiny=$(median "${times[tiny]}")
for shape in "${SHAPES[@]}"; do
    m=$(median "${times[$shape]}")
    ratio=$(awk -v a="$m" -v b="$tiny" 'BEGIN {printf "%.2f", a / b}')
    printf 'start -> mapped, %-4s %2d MB file (ms):%s; median %s ms, x%s of the tiny file (goal <= x1.5: %s)\n' \
        "$shape" "$([ "$shape" = tiny ] && echo 0 || echo "$MB")" "${times[$shape]}" "$m" \
        "$ratio" "$(awk -v r="$ratio" 'BEGIN { print (r + 0 <= 1.5 ? "ok" : "OVER") }')"
done
