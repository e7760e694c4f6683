#!/usr/bin/env bash
# The real program's icon name under Xvfb and openbox: docks and task bars that show a
# window's icon name must read the same text as its caption: "Meridola!" while it is
# shown, the digital time while it is minimised; never an empty one.
# Usage: icon_name.sh <meridola> <wm_ready>
set -euo pipefail
BIN=$1
WM_READY=$2
. "$(dirname "$0")/x11-session.sh"
trap end_session EXIT
start_session "$WM_READY"
command -v xdotool >/dev/null && command -v xprop >/dev/null ||
    { echo "FAIL: xdotool and xprop are needed (scripts/setup installs them)"; exit 1; }
printf '[DIGITAL]\nShow=1\n' > "$XDG_CONFIG_HOME/MERIDOLA.INI"

start_program
trap 'stop_program; end_session' EXIT

W=$(find_window '^Meridola!$')
[ -n "$W" ] || { echo "FAIL: the main window did not appear"; cat "$WORK/program.log"; exit 1; }

# The value of one property as xprop prints it (with its type), or "not set".
value() { xprop -id "$W" "$1" | sed -n "s/^$1(\([A-Z_0-9]*\)) = \(.*\)$/\1 \2/p"; }
# Waits until caption and icon names agree on a caption matching $1; prints them.
expect_names() {
    local pattern=$1 net name icon wmicon
    for _ in $(seq 100); do
        net=$(value _NET_WM_NAME); name=$(value WM_NAME)
        icon=$(value _NET_WM_ICON_NAME); wmicon=$(value WM_ICON_NAME)
        if [[ "${net#* }" =~ $pattern ]] && [ "${icon#* }" = "${net#* }" ] &&
            [ "${wmicon#* }" = "${net#* }" ]; then
            echo "ok   _NET_WM_NAME $net, _NET_WM_ICON_NAME $icon, WM_ICON_NAME $wmicon"
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: caption and icon names differ (wanted a caption like $pattern)"
    echo "  _NET_WM_NAME=$net WM_NAME=$name _NET_WM_ICON_NAME=$icon WM_ICON_NAME=$wmicon"
    return 1
}

failed=0
expect_names '^"Meridola!"$' || failed=1
xdotool windowminimize "$W"
expect_names '^"[01][0-9]:[0-5][0-9] [AP]M"$' || failed=1
xdotool windowactivate "$W" 2>/dev/null || xdotool windowmap "$W"
expect_names '^"Meridola!"$' || failed=1
kill -0 "$PID" 2>/dev/null || { echo "FAIL: the program ended"; cat "$WORK/program.log"; exit 1; }
exit $failed
