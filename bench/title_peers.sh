#!/usr/bin/env bash
# The title-bar message against programs that keep their own title, under a private Xvfb with
# openbox (tests/program/x11-session.sh): Meridola minimised with the message on, the active
# window one that puts its own title back whenever it changes, then one that retitles itself
# 50 times a second (tests/support/title_peer). For each, over <seconds>: Meridola's title
# writes to that window (as the window's program counts them: the changes of its title
# properties it did not make), the shortest time between two of them (from `xprop -spy`
# lines stamped as they arrive), Meridola's CPU (from /proc/<pid>/task/*/schedstat) and the
# X server's, in % of one core.
# Goals: at most one write a second; at most 3 % of a core against the first, 2 % against the
# second.
# Usage: bench/title_peers.sh <meridola> <wm_ready> <title_peer> [seconds (30)]
set -euo pipefail
BIN=$(readlink -f "$1")
WM_READY=$(readlink -f "$2")
PEER=$(readlink -f "$3")
SECONDS_EACH=${4:-30}
. "$(dirname "$0")/../tests/program/x11-session.sh"
APPPID=""; PEERPID=""; SPYPID=""
cleanup() {
    for p in $SPYPID $PEERPID $APPPID; do kill "$p" 2>/dev/null || true; done
    for p in $SPYPID $PEERPID $APPPID; do wait "$p" 2>/dev/null || true; done
    end_session
}
trap cleanup EXIT
start_session "$WM_READY"
printf '[TITLEBAR]\nOn=1\nStyle=1\n' >"$XDG_CONFIG_HOME/MERIDOLA.INI"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }

"${NOCAP[@]}" "$BIN" >"$WORK/program.log" 2>&1 &
APPPID=$!
W=""
for _ in $(seq 400); do
    W=$(xdotool search --name '^Meridola!$' 2>/dev/null | head -n1 || true)
    [ -n "$W" ] && break
    sleep 0.05
done
[ -n "$W" ] || { echo "title_peers: the main window did not appear" >&2; exit 1; }
xdotool windowminimize "$W"
sleep 1

printf '%-34s | %7s | %12s | %12s | %10s\n' "the active window" "writes" "shortest gap" "Meridola CPU" \
    "X server"
for mode in puts-back retitles; do
    "$PEER" "$DISPLAY" "$mode" "$((SECONDS_EACH + 2))" >"$WORK/peer.$mode" &
    PEERPID=$!
    id=""
    for _ in $(seq 200); do
        id=$(sed -n 's/^window //p' "$WORK/peer.$mode")
        [ -n "$id" ] && break
        sleep 0.02
    done
    stdbuf -oL xprop -spy -id "$id" WM_NAME 2>/dev/null |
        while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$WORK/spy.$mode" &
    SPYPID=$!
    sleep 0.5
    xdotool windowactivate "$id" 2>/dev/null || true
    sleep 0.5
    m0=$(cpu_ns "$APPPID"); x0=$(cpu_ns "$XPID"); t0=$(date +%s%N)
    sleep "$SECONDS_EACH"
    m1=$(cpu_ns "$APPPID"); x1=$(cpu_ns "$XPID"); t1=$(date +%s%N)
    wait "$PEERPID" || true
    PEERPID=""
    kill "$SPYPID" 2>/dev/null || true
    writes=$(sed -n 's/.*others_writes \([0-9]*\).*/\1/p' "$WORK/peer.$mode")
    # xprop prints the title again at every property change: a write is a new marked title.
    gap=$(awk '{ t = $1; v = substr($0, length($1) + 2) } v != last && index(v, "  < ") {
            if (n++ && (min == "" || t - p < min)) min = t - p; p = t }
        { last = v } END { if (min == "") print "n/a"; else printf "%.3f s", min }' "$WORK/spy.$mode")
    case $mode in puts-back) what="puts its own title back" ;; *) what="retitles itself 50 times a second" ;; esac
    awk -v w="${writes:-0}" -v g="$gap" -v m=$((m1 - m0)) -v x=$((x1 - x0)) \
        -v t=$((t1 - t0)) -v what="$what" -v s=$((SECONDS_EACH + 2)) 'BEGIN {
        printf "%-34s | %3d in %ds | %12s | %10.2f %% | %8.2f %%\n", what, w, s, g, m / t * 100, x / t * 100 }'
done
