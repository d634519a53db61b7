#!/bin/bash
# Keeps the floors of src/: every #include "…" of a source file names a file
# on a floor below its own, or on its own floor where that floor is one
# folder (ground, page, platform) or where the folder was given to it; a
# core/ folder includes no ui/ folder. Prints each wrong include with its file
# and line and fails when there is one.
#
# The floors, from the bottom (the order is written here and nowhere else):
#   0 ground     plain utilities, value types and the widget kit
#   1 page       the grid of dots, the page, its picture, undo, the canvas
#   2 platform   the layer over the operating system and its libraries
#   3 documents text tools image charts    the subsystems
#   4 app scanner                          the main window; the scanner program
#   5 main.cpp                             the only file that includes app/
set -euo pipefail

SRC=${CHECK_FLOORS_SRC:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../src" && pwd)}

declare -A FLOOR=([ground]=0 [page]=1 [platform]=2 [documents]=3 [text]=3 [tools]=3 [image]=3 [charts]=3
                  [app]=4 [scanner]=4 [main.cpp]=5)
# The subsystems each subsystem may include, beside the floors below.
declare -A GIVEN=([documents]="tools" [text]="" [tools]="text" [image]="tools" [charts]="tools documents")
wrong=0
tell() {
    echo "$1:$2: $3" >&2
    wrong=$((wrong + 1))
}

while IFS= read -r -d '' file; do
    rel=${file#"$SRC"/}
    own=${rel%%/*}
    [[ -n "${FLOOR[$own]+x}" ]] || { tell "$rel" 1 "lies in no floor (the floors are: ${!FLOOR[*]})"; continue; }
    ownSide=""
    [[ "$rel" == */core/* ]] && ownSide=core
    lineNo=0
    while IFS= read -r line; do
        lineNo=$((lineNo + 1))
        [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        target=${BASH_REMATCH[1]}
        other=${target%%/*}
        if [[ "$target" != */* ]]; then
            continue  # a file of its own folder, named without one
        fi
        if [[ -z "${FLOOR[$other]+x}" ]]; then
            tell "$rel" "$lineNo" "includes \"$target\", which lies in no floor"
            continue
        fi
        if [[ "$ownSide" == core && "$target" == */ui/* ]]; then
            tell "$rel" "$lineNo" "includes \"$target\": model code (core/) includes no window code (ui/)"
        fi
        [[ "$other" == "$own" ]] && continue
        if ((FLOOR[$other] > FLOOR[$own])); then
            tell "$rel" "$lineNo" "includes \"$target\" from the floor of $other, above its own ($own)"
        elif ((FLOOR[$other] == FLOOR[$own])); then
            given=" ${GIVEN[$own]:-} "
            if [[ "$given" != *" $other "* ]]; then
                tell "$rel" "$lineNo" "includes \"$target\": $own was not given $other"
            fi
        fi
    done <"$file"
done < <(find "$SRC" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -print0 | sort -z)

if ((wrong > 0)); then
    echo "$wrong include(s) break the floors" >&2
    exit 1
fi
echo "every include keeps the floors"
