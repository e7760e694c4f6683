# Sourced by the program-level tests: a private Xvfb (-displayfd) with a window manager
# (openbox, or the one MERIDOLA_TEST_WM names: window-manager.sh), and temporary XDG folders.
# Sets DISPLAY, WORK, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, WM; `start_session <wm_ready>` returns
# once the manager manages windows (wm_ready, built in tests/support), `end_session` stops
# what it started, by pid. Exits 77 (skip) only when no X server can start; a manager that
# does not start fails. start_program, stop_program, wait_exit and find_window run and find the
# program under test ($BIN); client_geometry, frame_extents and outer_geometry measure a window.
# How a program is started without the right to set the clock, keeping the pid of
# `"${NOCAP[@]}" program &`: root drops CAP_SYS_TIME from the bounding set (capsh, in /sbin,
# which the PATH of an ordinary user on Debian leaves out); an ordinary user, who may not change
# the bounding set, starts it with no capability and no_new_privs, so that no exec gains one.
export PATH="$PATH:/usr/sbin:/sbin"
if [ "$(id -u)" -eq 0 ]; then
    NOCAP=(capsh --drop=cap_sys_time -- -c 'exec "$@"' nocap)
else
    NOCAP=(setpriv --no-new-privs --inh-caps=-all --ambient-caps=-all --)
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/meridola-program-XXXXXX")
XPID=""; WMPID=""
WM=${MERIDOLA_TEST_WM:-openbox}
. "$(dirname "${BASH_SOURCE[0]}")/window-manager.sh"
# Runs "$@" every $2 seconds, up to $1 times, until it prints the same twice in a row, and
# prints that (or its last output): where a window settles once the manager has placed it.
until_stable() {
    local tries=$1 pause=$2 last="" now
    shift 2
    for _ in $(seq "$tries"); do
        now=$("$@")
        [ "$now" = "$last" ] && { echo "$now"; return; }
        last=$now
        sleep "$pause"
    done
    echo "$last"
}
# The program under test ($BIN) started without the right to set the clock, its output in
# $WORK/program.log, its pid in PID; stop_program ends it by that pid, and wait_exit gives it
# 5 s to end by itself first (after an Exit).
PID=""
start_program() {
    "${NOCAP[@]}" "$BIN" >"$WORK/program.log" 2>&1 &
    PID=$!
}
stop_program() {
    [ -n "$PID" ] || return 0
    kill -TERM "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    PID=""
}
# Whether the program ends by itself within $1 polls of 0.05 s.
program_ends() {
    for _ in $(seq "$1"); do kill -0 "$PID" 2>/dev/null || return 0; sleep 0.05; done
    return 1
}
wait_exit() {
    program_ends 100 || true
    stop_program
}
# Client geometry "x y w h" (the client area's absolute upper-left and its size).
client_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}
# The frame "left right top bottom" the manager reports (0 0 0 0 where it reports none).
frame_extents() {
    local e
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    echo "${e:-0 0 0 0}"
}
# "x y w h" of the outer frame.
outer_geometry() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry "$1")
    read -r l r t b < <(frame_extents "$1")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# The visible window whose title matches $1 and whose client width is $2 (any when empty);
# empty when none comes within 10 s, or sooner when the program started ends.
find_window() {
    local id w
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
            w=$(client_geometry "$id" | cut -d' ' -f3)
            if [ -z "${2:-}" ] || [ "$w" = "$2" ]; then echo "$id"; return; fi
        done
        [ -z "$PID" ] || kill -0 "$PID" 2>/dev/null || return 0
        sleep 0.05
    done
}
end_session() {
    stop_window_manager
    kill "$XPID" 2>/dev/null || true
    wait "$XPID" 2>/dev/null || true
    rm -rf "$WORK"
}
start_session() {
    local wm_ready=${1:-}
    [ -x "$wm_ready" ] || { echo "FAIL: start_session needs the wm_ready program"; exit 1; }
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
    exec 9<> "$WORK/displayfd"
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    local n=""
    for _ in $(seq 100); do
        n=$(head -n1 "$WORK/displayfd" 2>/dev/null || true)
        [ -n "$n" ] && break
        sleep 0.05
    done
    [ -n "$n" ] || { echo "SKIP: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 77; }
    export DISPLAY=":$n"
    command -v "$(window_manager_program "$WM")" >/dev/null ||
        { echo "FAIL: the window manager $WM is not installed (scripts/setup test)"; exit 1; }
    start_window_manager "$WM" || exit 1
    # A manager announces itself before its start-up is over, and a window mapped in between
    # is never managed: wm_ready maps a probe window until the manager takes it on.
    "$wm_ready" || { echo "FAIL: $WM does not manage windows"; cat "$WORK/$WM.log"; exit 1; }
}
export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
