#!/usr/bin/env bash
# The real program in a Wayland session that also has X11 (WAYLAND_DISPLAY and
# XDG_SESSION_TYPE say Wayland, DISPLAY names a private Xvfb, QT_QPA_PLATFORM is unset), with
# no icon theme anywhere: it comes up as an X11 client, and its window carries the icon built
# into it, 16 to 128 pixels, and not the 256-pixel copy the theme gets (read from the window's
# _NET_WM_ICON).
# Usage: window_icon.sh <meridola> <wm_ready>
set -euo pipefail
BIN=$1
WM_READY=$2
. "$(dirname "$0")/x11-session.sh"
trap 'stop_program; end_session' EXIT
start_session "$WM_READY"
touch "$XDG_CONFIG_HOME/MERIDOLA.INI"
mkdir -p "$WORK/no-icons"
export XDG_DATA_DIRS="$WORK/no-icons" XDG_DATA_HOME="$WORK/no-icons" HOME="$WORK"
export WAYLAND_DISPLAY=wayland-meridola-none XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
start_program

wid=$(find_window '^Meridola!$')
[ -n "$wid" ] || { echo "FAIL: no X11 window appeared"; cat "$WORK/program.log"; exit 1; }

# The icon is set once the window is on the screen, and may be set again while the program
# starts (a slow start can see a first, smaller set): wait for the whole set, then check it.
# icon_sizes reads the property and leaves "WxH WxH …" in $sizes; it fails on a nearly empty
# picture.
icon_sizes() {
    local icon w h opaque p i=0
    icon=$(xprop -len 4000000 -id "$wid" -notype 32c _NET_WM_ICON 2>/dev/null || true)
    sizes=""
    case $icon in *" = "*) ;; *) return 0 ;; esac
    # width, height, width * height pixels, and again for the next size.
    read -r -a v <<< "$(echo "${icon#*= }" | tr -d ',')"
    while [ "$i" -lt "${#v[@]}" ]; do
        w=${v[$i]}; h=${v[$((i + 1))]}
        sizes="$sizes ${w}x${h}"
        opaque=0
        for ((p = i + 2; p < i + 2 + w * h; p++)); do
            [ "${v[$p]}" -ge 4278190080 ] && opaque=$((opaque + 1)) # alpha 0xFF
        done
        [ "$opaque" -gt $((w * h / 8)) ] || { echo "FAIL: the ${w}x${h} icon is nearly empty"; exit 1; }
        i=$((i + 2 + w * h))
    done
}
WANTED="16x16 24x24 32x32 48x48 64x64 128x128"
whole() {
    local want
    for want in $WANTED; do
        case " $sizes " in *" $want "*) ;; *) return 1 ;; esac
    done
}
seen=""
for _ in $(seq 100); do
    icon_sizes
    [ -n "$sizes" ] && case " $seen " in *" [$sizes ] "*) ;; *) seen="$seen [$sizes ]" ;; esac
    whole && break
    sleep 0.1
done
[ -n "$sizes" ] || { echo "FAIL: the window has no _NET_WM_ICON"; exit 1; }
echo "icon sets seen:$seen"
whole || { echo "FAIL: not every size of $WANTED in the window's icon"; exit 1; }
case " $sizes " in *" 256x256 "*) echo "FAIL: a 256x256 window icon"; exit 1 ;; esac
echo "PASS: an X11 client in a Wayland session with XWayland, with the built-in icon"
