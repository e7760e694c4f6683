#!/usr/bin/env bash
# memcheck over one start, one minute turn and the exit of the real program under Xvfb.
# The clock starts 25 s before a minute turns (libfaketime); the program logs when its
# phrase changes (the meridola.timing logging category), then SIGTERM closes it as its window
# menu would.
# Usage: valgrind.sh <meridola built without sanitizers> <suppressions> <wm_ready>
set -euo pipefail
BIN=$1
SUPP=$2
WM_READY=$3
. "$(dirname "$0")/x11-session.sh"
trap end_session EXIT
KEEP_LOG=${KEEP_LOG:-}
start_session "$WM_READY"
printf '[DIGITAL]\nShow=1\n[TITLEBAR]\nOn=1\n' > "$XDG_CONFIG_HOME/MERIDOLA.INI"

FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
[ -n "$FAKETIME_LIB" ] || { echo "libfaketime is missing (scripts/setup installs faketime)"; exit 1; }
LOG="$WORK/program.log"
VLOG="$WORK/valgrind.log"
FAKETIME="@2026-12-22 10:14:35" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
LD_PRELOAD="$FAKETIME_LIB" QT_LOGGING_RULES="meridola.timing.debug=true" \
    "${NOCAP[@]}" \
    valgrind --tool=memcheck --error-exitcode=1 --leak-check=no --track-origins=no \
    --suppressions="$SUPP" --gen-suppressions=all --log-file="$VLOG" \
    "$BIN" 2> "$LOG" &
VPID=$! # valgrind's own: NOCAP's programs exec it in turn
ok=""
for _ in $(seq 240); do # two minutes at the most: start under memcheck is slow
    if grep -q "phrase at" "$LOG" 2>/dev/null; then ok=1; break; fi
    kill -0 "$VPID" 2>/dev/null || break
    sleep 0.5
done
kill -TERM "$VPID" 2>/dev/null || true
status=0
[ -n "$KEEP_LOG" ] && trap "cp $VLOG $KEEP_LOG; end_session" EXIT
wait "$VPID" || status=$?
# libfaketime's segment and semaphore, named by the pid: the exec chain skips the exit
# handlers that would remove them.
rm -f "/dev/shm/faketime_shm_$VPID" "/dev/shm/sem.faketime_sem_$VPID"
if [ -z "$ok" ]; then
    echo "FAIL: the phrase did not change within two minutes"; cat "$LOG"; tail -50 "$VLOG"; exit 1
fi
grep -E "ERROR SUMMARY" "$VLOG" || true
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit status $status"; cat "$VLOG"; exit 1
fi
echo "PASS: start, minute turn and exit under memcheck without errors"
