#!/usr/bin/env bash
# Start -> main window mapped, with a large MERIDOLA.INI: every key of the program after
# <megabytes> of other lines, under a private Xvfb with openbox (tests/program/x11-session.sh)
# and a session bus of its own.
# Prints each run and the median in ms.
# Usage: bench/start_big_settings.sh <meridola binary> <wm_ready> [megabytes (20)] [runs (7)]
set -euo pipefail
BIN=$(readlink -f "$1")
WM_READY=$(readlink -f "$2")
MB=${3:-20}
RUNS=${4:-7}
. "$(dirname "$0")/../tests/program/x11-session.sh"
DBUSPID=""; APPPID=""
cleanup() {
    for p in $APPPID $DBUSPID; do kill "$p" 2>/dev/null || true; done
    end_session
}
trap cleanup EXIT
start_session "$WM_READY"
DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 3>"$WORK/dbus.pid" | head -n1)
export DBUS_SESSION_BUS_ADDRESS
DBUSPID=$(cat "$WORK/dbus.pid" 2>/dev/null || true)
sleep 0.5
python3 - "$XDG_CONFIG_HOME/MERIDOLA.INI" "$MB" <<'PY'
import sys
path, mb = sys.argv[1], int(sys.argv[2])
lines = ["; notes kept in the same file", "[NOTES]"]
size, i = 0, 0
while size < mb * 1024 * 1024:
    line = "note%d=%s" % (i, "n" * 60)
    lines.append(line); size += len(line) + 1; i += 1
lines += ["[POSITION]", "Centre=0", 'Left=" 4305"', 'Top=" 2910"',
          "[EXCLAM]"] + ["%d=Greeting %d" % (k, k) for k in range(10)] + \
         ["[PUNCTUATION]", "Mark=!", "[DESCRIPTION]"] + ["%d=bit" % k for k in range(4)] + \
         ["[MERIDOLA]"] + ["%d=about" % k for k in range(4)] + \
         ["[DIGITAL]", "Show=1", "Shade=0", "[ON_TOP]", "Float=0", "[TITLEBAR]", "On=0",
          "Style=0", "[CEDANT]", "pre=0", "ante=1"]
open(path, "w").write("\n".join(lines) + "\n")
PY
cat "$XDG_CONFIG_HOME/MERIDOLA.INI" > /dev/null # in the page cache, as on a second start

now_ms() { date +%s%3N; }
times=()
for _ in $(seq "$RUNS"); do
    t0=$(now_ms)
    "${NOCAP[@]}" "$BIN" >/dev/null 2>&1 &
    APPPID=$!
    mapped=-1
    for _ in $(seq 4000); do
        if xwininfo -name "Meridola!" 2>/dev/null | grep -q IsViewable; then
            mapped=$(( $(now_ms) - t0 )); break
        fi
        sleep 0.005
    done
    kill "$APPPID" 2>/dev/null || true; wait "$APPPID" 2>/dev/null || true; APPPID=""
    times+=("$mapped")
done
printf 'start -> mapped with a %d MB MERIDOLA.INI (ms): %s\n' "$MB" "${times[*]}"
printf 'median: %s ms\n' "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
