#!/usr/bin/env bash
# Opens every shipped level in the tile-map editor (Debian's tiled package) from the command line
# and saves it again beside the original, so relative image paths stay as they are. Reports a level
# the editor cannot open, or one it would save differently (the shipped files are kept exactly as
# the editor writes them, so an edit shows up as a plain diff). With --save the editor's form
# replaces each level, for a level written or changed by hand.
# Needs: apt-get install tiled. Then run the session tests: they pin what the game reads.
set -uo pipefail
save=0
[ "${1:-}" = "--save" ] && save=1
cd "$(dirname "$0")/../../content/levels" || exit 1
command -v tiled >/dev/null || { echo "tiled is not installed (apt-get install tiled)"; exit 2; }
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status=0
for level in *.json; do
    saved=".$level.saved.json"
    if ! tiled --export-map json "$level" "$saved" >"$XDG_RUNTIME_DIR/out" 2>&1; then
        echo "$level: the editor cannot open it: $(grep -v XDG_RUNTIME "$XDG_RUNTIME_DIR/out")"
        status=1
    elif ! cmp -s "$level" "$saved"; then
        if [ "$save" = 1 ]; then
            mv "$saved" "$level"
            echo "$level: saved in the editor's form"
        else
            echo "$level: the editor would save it differently:"
            diff "$level" "$saved" | head -20
            status=1
        fi
    fi
    rm -f "$saved"
done
[ "$status" = 0 ] && echo "every level opens in the editor and saves unchanged"
exit "$status"
