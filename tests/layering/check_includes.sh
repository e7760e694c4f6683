#!/usr/bin/env bash
# The dependency arrows between the folders of src/ point down only: windows -> logic ->
# platform. Every #include "folder/..." of a file in src/ is checked against the folders its
# own folder may use; an include outside that list fails the test and is named.
# Usage: check_includes.sh <src folder>
set -euo pipefail
SRC=${1:?usage: check_includes.sh <src folder>}

# folder: the folders its files may include from (its own first).
declare -A ALLOWED=(
    [platform]="platform"
    [platform/linux]="platform/linux platform"
    [platform/qt]="platform/qt platform"
    [platform/x11]="platform/x11 platform/linux platform"
    [platform/dbus]="platform/dbus platform"
    [settings]="settings platform"
    [phrase]="phrase settings platform"
    [widgets/core]="widgets/core settings phrase platform"
    [widgets]="widgets widgets/core settings phrase platform"
    [app/core]="app/core phrase platform"
    [options/core]="options/core settings phrase platform"
    [datetime/core]="datetime/core platform"
    [datetime]="datetime datetime/core widgets widgets/core settings phrase platform"
    [options]="options options/core datetime widgets widgets/core settings phrase platform"
    [app]="app app/core options datetime widgets widgets/core settings phrase platform"
)
# main() alone (with the command line it reads first) chooses the real adaptors.
MAIN_EXTRA="platform/linux platform/qt platform/x11 platform/dbus"

failed=0
checked=0
while IFS= read -r -d '' file; do
    rel=${file#"$SRC"/}
    folder=$(dirname "$rel")
    allowed=${ALLOWED[$folder]:-}
    if [ -z "$allowed" ]; then
        echo "no rule for folder $folder ($rel)"
        failed=1
        continue
    fi
    case $rel in
    app/main.cpp | app/CommandLine.cpp) allowed="$allowed $MAIN_EXTRA" ;;
    esac
    while IFS= read -r inc; do
        dir=$(dirname "$inc")
        checked=$((checked + 1))
        ok=0
        for a in $allowed; do
            [ "$dir" = "$a" ] && ok=1 && break
        done
        if [ $ok -eq 0 ]; then
            echo "upward or sideways: $rel includes $inc"
            failed=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find "$SRC" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

echo "$checked project includes checked"
exit $failed
