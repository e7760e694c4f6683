#!/usr/bin/env bash
# test_package.sh <build dir>
#
# Builds the Debian package from the given build tree (cpack into a temporary folder), unpacks
# it with dpkg -x into a temporary root and checks what it installs: the package's metadata and
# file list, lintian --pedantic (no tag at all), the desktop entry
# (desktop-file-validate), the AppStream metainfo (appstreamcli --pedantic, no issue at all),
# the icons, that removing the package or what `cmake --install` installed leaves no folder of
# ours behind, and that the installed binary starts and maps its window under an X server that
# this script starts itself. Exits 77 (skipped) only when that X server cannot start.
set -uo pipefail

readonly APP_ID=org.meridola.meridola
readonly ICON_SIZES=(16 24 32 48 64 128 256)

build=${1:?usage: test_package.sh <build dir>}
build=$(cd "$build" && pwd)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/meridola-install-XXXXXX")
xvfb_pid=""
app_pid=""

stop_process() { # pid: TERM, then KILL after 5 s
    local pid=$1
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

cleanup() {
    [ -n "$app_pid" ] && stop_process "$app_pid"
    [ -n "$xvfb_pid" ] && stop_process "$xvfb_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

show_log() { # file: print it, indented, for the failure report
    [ -s "$1" ] && sed 's/^/    /' "$1" >&2
    return 0
}

# --- Build the package ---

[ -f "$build/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $build"
# CPack runs the build tree's top-level install script, which ends by writing
# install_manifest.txt into the build tree. Run a copy of that script instead, with the
# manifest sent to the temporary folder; the scripts of the subfolders it includes write
# only below the staging prefix.
project=$tmp/project
mkdir -p "$project"
sed "s|^file(WRITE \"$build/|file(WRITE \"$project/|" "$build/cmake_install.cmake" >"$project/cmake_install.cmake"
grep -q "^file(WRITE \"$project/" "$project/cmake_install.cmake" ||
    fail "the install script's manifest line was not found; it would be written into $build"
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" \
    -D "CPACK_INSTALL_CMAKE_PROJECTS=$project;Meridola;ALL;/") >"$tmp/cpack.log" 2>&1 ||
    { show_log "$tmp/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$tmp"/pkg/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    show_log "$tmp/cpack.log"
    fail "cpack made no single .deb"
fi
deb=${debs[0]}

# --- lintian, as strict as it goes ---

# Every tag fails the test, information (I:) and pedantic (P:) ones too; the package overrides
# none. lintian warns once that it runs as root, which these machines do.
lintian --pedantic -I "$deb" >"$tmp/lintian.log" 2>&1
lintian_rc=$?
grep -v '^running with root privileges is not recommended!$' "$tmp/lintian.log" >"$tmp/lintian.tags"
if [ "$lintian_rc" -ne 0 ] || [ -s "$tmp/lintian.tags" ]; then
    show_log "$tmp/lintian.log"
    fail "lintian --pedantic -I: status $lintian_rc"
fi

# --- Its metadata and its files ---

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = meridola ] || fail "package name is '$(field Package)'"
for f in Version Architecture Maintainer Section Description; do
    [ -n "$(field "$f")" ] || fail "control field $f is empty"
done
depends=$(field Depends)
# fonts-dejavu-core is named by hand; the Qt and GLib libraries come only from dpkg-shlibdeps.
for dep in fonts-dejavu-core libqt6widgets6 libqt6gui6 libqt6core6 libglib2.0-0 libc6; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
# Qt's Wayland platform is recommended, for a Wayland session without XWayland.
grep -Eq '(^|, )qt6-wayland( |,|$)' <<<"$(field Recommends)" ||
    fail "Recommends lacks qt6-wayland: $(field Recommends)"

dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
stray=$(grep -Ev '^\./(usr/)?$|^\./usr/' "$tmp/files")
[ -z "$stray" ] || fail "files outside /usr: $stray"

# dpkg removes a folder at removal only when the package lists it: every folder a file of the
# package lies in must be an entry of its own.
missing_dirs=$(awk '!/\/$/' "$tmp/files" | while read -r f; do
    d=${f%/*}
    while [ "$d" != . ]; do
        grep -qxF "$d/" "$tmp/files" || echo "$d/"
        d=${d%/*}
    done
done | sort -u)
[ -z "$missing_dirs" ] || fail "folders not in the package, which its removal would leave: $missing_dirs"

# cmake --install, then the README's two commands that remove it again (with the folder made
# here in place of /): nothing of ours is left, and the folders that were there before stay.
dest=$tmp/dest
mkdir -p "$dest/usr/local/bin" "$dest/usr/local/share/man/man1"
DESTDIR=$dest cmake -DCMAKE_INSTALL_PREFIX=/usr/local -P "$project/cmake_install.cmake" >"$tmp/install.log" 2>&1 ||
    { show_log "$tmp/install.log"; fail "cmake --install failed"; }
[ -s "$project/install_manifest.txt" ] || fail "cmake --install wrote no install_manifest.txt"
# The manifest names the files without DESTDIR.
manifest=$tmp/install_manifest.txt
sed "s|^|$dest|" "$project/install_manifest.txt" >"$manifest"
xargs rm < "$manifest" || fail "removing the installed files failed"
grep -v -e /bin/ -e /man/ "$manifest" | xargs -n 1 dirname | sort -u |
    xargs rmdir -p --ignore-fail-on-non-empty 2>"$tmp/rmdir.log" || { show_log "$tmp/rmdir.log"; fail "rmdir -p failed"; }
left=$(cd "$dest" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./usr ./usr/local ./usr/local/bin ./usr/local/share ./usr/local/share/man ./usr/local/share/man/man1 " ] ||
    fail "after removing what cmake --install installed, left: $left"

root=$tmp/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
share=$root/usr/share
desktop=$share/applications/$APP_ID.desktop
metainfo=$share/metainfo/$APP_ID.metainfo.xml

[ -x "$root/usr/bin/meridola" ] || fail "usr/bin/meridola missing or not executable"
[ -f "$desktop" ] || fail "desktop entry missing: ${desktop#"$root"}"
[ -f "$metainfo" ] || fail "metainfo missing: ${metainfo#"$root"}"
for f in doc/meridola/copyright doc/meridola/changelog.Debian.gz man/man1/meridola.1.gz; do
    [ -f "$share/$f" ] || fail "usr/share/$f missing"
done
grep -q '^Copyright: [0-9]\{4\}' "$share/doc/meridola/copyright" || fail "copyright has no year"
# The changelog's newest entry is this package's version.
changelog_version=$(zcat "$share/doc/meridola/changelog.Debian.gz" | sed -n '1s/^meridola (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$(field Version)" ] ||
    fail "changelog.Debian.gz is for '$changelog_version', the package is $(field Version)"

# --- Desktop entry, metainfo and icons ---

desktop-file-validate "$desktop" >"$tmp/dfv.log" 2>&1 || { show_log "$tmp/dfv.log"; fail "desktop-file-validate"; }
# Success with pedantic notes still exits 0: any issue line fails the test.
appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/asv.log" 2>&1 ||
    { show_log "$tmp/asv.log"; fail "appstreamcli validate --pedantic --no-net"; }
if grep -Eq '^[EWIP]: ' "$tmp/asv.log"; then
    show_log "$tmp/asv.log"
    fail "appstreamcli validate --pedantic --no-net reports issues"
fi

entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
exec_word=$(entry Exec | awk '{print $1}')
[ -x "$root/usr/bin/$exec_word" ] || fail "Exec=$exec_word is not an installed program"
[ "$(entry Icon)" = "$APP_ID" ] || fail "Icon=$(entry Icon), expected $APP_ID"
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "metainfo id is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $APP_ID.desktop"

icons=$share/icons/hicolor
[ -s "$icons/scalable/apps/$APP_ID.svg" ] || fail "scalable icon missing"
png_dimension() { # file offset: the big-endian 32-bit number at offset
    od -An -tu1 -j"$2" -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'
}
for size in "${ICON_SIZES[@]}"; do
    png=$icons/${size}x${size}/apps/$APP_ID.png
    [ -f "$png" ] || fail "icon missing: ${png#"$root"}"
    [ "$(od -An -c -j1 -N3 "$png" | tr -d ' ')" = PNG ] || fail "${png#"$root"} is not a PNG"
    w=$(png_dimension "$png" 16)
    h=$(png_dimension "$png" 20)
    if [ "$w" != "$size" ] || [ "$h" != "$size" ]; then fail "${png#"$root"} is ${w}x$h"; fi
done

# The installed binary tells the package's upstream version, without a display.
version_line=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/meridola" --version 2>&1)
[ "$version_line" = "meridola $(field Version | sed 's/-[^-]*$//')" ] ||
    fail "meridola --version says '$version_line', the package is $(field Version)"

# --- The installed binary starts under an X server of our own ---

command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
display=$(tr -dc '0-9' <"$tmp/display")
if [ -z "$display" ]; then
    show_log "$tmp/xvfb.log"
    echo "SKIP: Xvfb did not start"
    exit 77
fi
export DISPLAY=:$display

# A fresh home: settings, runtime, caches and data all in the temporary folder. An empty
# MERIDOLA.INI keeps the missing-settings warning from holding up the start.
home=$tmp/home
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
: >"$home/config/MERIDOLA.INI"

env -i PATH="/usr/bin:/bin" HOME="$home" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$root/usr/bin/meridola" >"$tmp/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 300); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        rc=$?
        app_pid=""
        show_log "$tmp/app.log"
        fail "meridola ended with status $rc before its window was mapped"
    fi
    window=$(xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Meridola!\":" {print $1; exit}')
    if [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        break
    fi
    window=""
    sleep 0.1
done
if [ -z "$window" ]; then
    xwininfo -root -tree >"$tmp/tree.log" 2>&1
    show_log "$tmp/tree.log"
    show_log "$tmp/app.log"
    fail "the window \"Meridola!\" was not mapped within 30 s"
fi

# The taskbar finds the desktop entry through the window's class.
wm_class=$(xprop -id "$window" WM_CLASS)
startup_class=$(entry StartupWMClass)
if [ -n "$startup_class" ]; then
    grep -q "\"$startup_class\"" <<<"$wm_class" || fail "StartupWMClass=$startup_class, window has $wm_class"
fi

# Still running after its first ticks.
sleep 2
kill -0 "$app_pid" 2>/dev/null || { show_log "$tmp/app.log"; fail "meridola ended after mapping its window"; }

stop_process "$app_pid"
app_pid=""
echo "PASS: ${deb##*/}"
exit 0
