#!/usr/bin/env bash
# The real program over each damaged settings file of the corpus: it starts (offscreen),
# runs its first ticks, and leaves cleanly (exit 0) when SIGTERM closes it; the file is
# still there afterwards.
# Usage: corpus_start.sh <meridola> <corpus folder>
set -euo pipefail
BIN=$1
CORPUS=$2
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
WORK=$(mktemp -d "${TMPDIR:-/tmp}/meridola-corpus-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

run_one() {
    local file=$1 dir
    dir=$(mktemp -d "$WORK/run-XXXXXX")
    mkdir -p "$dir/config" && mkdir -m 700 "$dir/runtime"
    cp "$file" "$dir/config/MERIDOLA.INI"
    # The program never gets the right to set this machine's clock.
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime" \
        "${NOCAP[@]}" "$BIN" > "$dir/out.log" 2>&1 &
    local pid=$!
    sleep 1.5
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" || true
        echo "FAIL $(basename "$file"): ended by itself"; cat "$dir/out.log"; return 1
    fi
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL $(basename "$file"): exit status $status"; cat "$dir/out.log"; return 1
    fi
    [ -f "$dir/config/MERIDOLA.INI" ] || { echo "FAIL $(basename "$file"): file gone"; return 1; }
    echo "ok   $(basename "$file")"
}

failed=0
pids=()
for f in "$CORPUS"/*; do
    run_one "$f" > "$WORK/$(basename "$f").result" 2>&1 &
    pids+=($!)
    if [ ${#pids[@]} -ge 6 ]; then
        for p in "${pids[@]}"; do wait "$p" || failed=1; done
        pids=()
    fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
cat "$WORK"/*.result
exit $failed
