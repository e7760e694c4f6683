# Sourced by x11-session.sh and scripts/wm-matrix: starts one window manager on $DISPLAY with
# its state in $WORK, and says which ones there are. `start_window_manager <name>` sets WMPID
# (and BUSPID for the managers that want a session bus); the caller waits for it with
# wm_ready and ends both by pid. The managers: the tests run under the first four in CI, and
# scripts/wm-matrix under every one installed.
WINDOW_MANAGERS=(openbox xfwm4 fluxbox icewm kwin mutter i3)
BUSPID=""

# The program a manager is, for `command -v`.
window_manager_program() {
    case $1 in
    kwin) echo kwin_x11 ;;
    *) echo "$1" ;;
    esac
}

# A session bus of the session's own, for KWin and mutter (xfwm4 reads its settings over it
# when there is one, and works without).
start_session_bus() {
    command -v dbus-daemon >/dev/null || return 0
    local address=""
    exec 8<> "$WORK/bus-address"
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$WORK/bus" \
        --print-address=8 >/dev/null 2>&1 &
    BUSPID=$!
    for _ in $(seq 100); do
        address=$(head -n1 "$WORK/bus-address" 2>/dev/null || true)
        [ -n "$address" ] && break
        sleep 0.05
    done
    export DBUS_SESSION_BUS_ADDRESS="$address"
}

start_window_manager() {
    local name=$1 log="$WORK/$1.log"
    mkdir -p "$WORK/wm-home" "$WORK/wm-runtime" && chmod 700 "$WORK/wm-runtime"
    # Each manager keeps its settings, cache and log in the session's folder; the Qt and GTK
    # ones on this display's X11, whatever the tests chose for themselves.
    local env=(env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE HOME="$WORK/wm-home"
        XDG_CONFIG_HOME="$WORK/wm-home/config" XDG_CACHE_HOME="$WORK/wm-home/cache"
        XDG_DATA_HOME="$WORK/wm-home/data" XDG_RUNTIME_DIR="$WORK/wm-runtime"
        QT_QPA_PLATFORM=xcb GDK_BACKEND=x11)
    case $name in
    openbox) "${env[@]}" openbox --sm-disable >"$log" 2>&1 & ;;
    xfwm4)
        start_session_bus
        "${env[@]}" xfwm4 --compositor=off --sm-client-disable >"$log" 2>&1 &
        ;;
    fluxbox) "${env[@]}" fluxbox >"$log" 2>&1 & ;;
    icewm) "${env[@]}" icewm >"$log" 2>&1 & ;;
    kwin)
        start_session_bus
        "${env[@]}" kwin_x11 --replace >"$log" 2>&1 &
        ;;
    mutter)
        start_session_bus
        "${env[@]}" mutter --x11 --replace --sm-disable >"$log" 2>&1 &
        ;;
    i3)
        # A configuration of its own: without one i3 starts its configuration wizard.
        printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\n' > "$WORK/i3.config"
        "${env[@]}" i3 -c "$WORK/i3.config" >"$log" 2>&1 &
        ;;
    *)
        echo "FAIL: no such window manager: $name" >&2
        return 1
        ;;
    esac
    WMPID=$!
}

# SIGTERM, and SIGKILL to what is still there after two seconds (fluxbox may not end on
# SIGTERM).
stop_window_manager() {
    local p
    for p in $WMPID $BUSPID; do kill "$p" 2>/dev/null || true; done
    for _ in $(seq 40); do
        kill -0 $WMPID $BUSPID 2>/dev/null || break
        sleep 0.05
    done
    for p in $WMPID $BUSPID; do kill -KILL "$p" 2>/dev/null || true; done
    for p in $WMPID $BUSPID; do wait "$p" 2>/dev/null || true; done
    WMPID=""; BUSPID=""
}
