# Sourced by the program-level tests: a private Xvfb (-displayfd) with openbox, and temporary
# XDG folders. Sets DISPLAY, WORK, XDG_CONFIG_HOME, XDG_RUNTIME_DIR; `end_session` stops what
# it started, by pid. Exits 77 (skip) only when no X server can start.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/meridola-program-XXXXXX")
XPID=""; WMPID=""
end_session() {
    for p in $WMPID $XPID; do kill "$p" 2>/dev/null || true; done
    for p in $WMPID $XPID; do wait "$p" 2>/dev/null || true; done
    rm -rf "$WORK"
}
start_session() {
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
    openbox >/dev/null 2>&1 &
    WMPID=$!
    sleep 0.5
}
export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
