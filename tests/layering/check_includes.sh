#!/usr/bin/env bash
# The dependency arrows between the folders of src/ point down only: windows -> logic ->
# platform. Every #include "folder/..." of a file in src/ is checked against the folders its
# own folder (or the file's own row) may use in cmake/Layers.txt, the table the CMake targets
# follow too; an include outside that list fails the test and is named.
# Usage: check_includes.sh <src folder> <layers table>
set -euo pipefail
SRC=${1:?usage: check_includes.sh <src folder> <layers table>}
TABLE=${2:?usage: check_includes.sh <src folder> <layers table>}

# folder or file: the folders its files may include from (its own first).
declare -A ALLOWED=()
while read -r name _target uses; do
    case $name in '' | '#'*) continue ;; esac
    [ "$uses" = "-" ] && uses=""
    own=$name
    case $name in *.cpp | *.h) own=$(dirname "$name") ;; esac
    ALLOWED[$name]="$own $uses"
done <"$TABLE"

failed=0
checked=0
while IFS= read -r -d '' file; do
    rel=${file#"$SRC"/}
    folder=$(dirname "$rel")
    allowed=${ALLOWED[$rel]:-${ALLOWED[$folder]:-}}
    if [ -z "$allowed" ]; then
        echo "no rule for folder $folder ($rel)"
        failed=1
        continue
    fi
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
