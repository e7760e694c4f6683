#!/usr/bin/env bash
# The busy pointer of a launch: a desktop that starts the program from its desktop entry
# (StartupNotify=true) shows it from the launch on, and the program ends it when its window
# shows, by sending "remove:" with the DESKTOP_STARTUP_ID it was given. The program puts up
# no pointer of its own while it starts.
# Usage: startup_notification.sh <meridola> <wm_ready> <startup_info>
set -euo pipefail
BIN=$1
WM_READY=$2
LISTEN=$3
. "$(dirname "$0")/x11-session.sh"
APID=""
LPID=""
trap 'for p in $APID $LPID; do kill "$p" 2>/dev/null || true; done; end_session' EXIT
start_session "$WM_READY"
touch "$XDG_CONFIG_HOME/MERIDOLA.INI"

"$LISTEN" 20 > "$WORK/info" &
LPID=$!
for _ in $(seq 100); do grep -q '^ready$' "$WORK/info" 2>/dev/null && break; sleep 0.05; done
grep -q '^ready$' "$WORK/info" || { echo "FAIL: the listener did not start"; exit 1; }

ID="meridola-test-$$_TIME0"
DESKTOP_STARTUP_ID=$ID "${NOCAP[@]}" "$BIN" \
    2> "$WORK/program.log" &
APID=$!
status=0
wait "$LPID" || status=$?
LPID=""
cat "$WORK/info"
[ "$status" -eq 0 ] || { echo "FAIL: no start-up notification ended"; cat "$WORK/program.log"; exit 1; }
grep -Eq "^remove: ID=\"?$ID\"?( |$)" "$WORK/info" ||
    { echo "FAIL: the end of the launch does not name $ID"; exit 1; }
xdotool search --name '^Meridola!$' > /dev/null 2>&1 || { echo "FAIL: no window"; exit 1; }
echo "PASS: the launch's busy pointer ends when the window shows"
