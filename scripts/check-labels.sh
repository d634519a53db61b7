#!/bin/bash
# Real-window check of six-key entry on the canvas with the desktop's own
# keyboard (its auto-repeat included): with Six Key on and the text tool at
# the page's first cell, the chord F+D+K (D let go early) stamps one cell,
# the right arrow moves the cursor a cell on, and F held until it repeats
# stamps one more; the page, read back through the recovery file, begins
# "H  A".
# Usage: check-labels.sh BUILD_DIR
# Desktops: bare openbox
set -uo pipefail
CHECK=check-labels
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"

printf '[SETTINGS]\r\nSIXKEY=True\r\n' >"$WORK/config/Dotwright/Dotwright.ini"
RECOVERY="$WORK/state/Dotwright/recover.vim"
# Positions (pixels) in the main window's client area.
TEXT_BUTTON="40 314"
DRAW_BUTTON="40 218"
FIRST_CELL="149 50"

start_dotwright
dismiss_splash
click_at $TEXT_BUTTON
sleep 0.2
click_at $FIRST_CELL
sleep 0.2
xdotool keydown f keydown d keyup d keydown k
sleep 0.1
xdotool keyup f keyup k
xdotool key Right
xdotool keydown f
sleep 1.0  # long enough for the desktop's auto-repeat
xdotool keyup f
sleep 0.2

# A right press with the draw tool takes an undo snapshot: recover.vim then
# holds the page as the run shows it.
rm -f "$RECOVERY"
click_at $DRAW_BUTTON
sleep 0.2
point_at 700 600
xdotool mousedown 3 mouseup 3
for _ in $(seq 1 50); do
    [[ -s "$RECOVERY" ]] && break
    sleep 0.1
done
[[ -s "$RECOVERY" ]] || fail "no recovery file was written"
sleep 0.2
FIRST_ROW=$(sed -n 2p "$RECOVERY" | tr -d '\r')
[[ "$FIRST_ROW" == "H  A"* && "${FIRST_ROW:4}" =~ ^\ *$ ]] || fail "the page's first row of cells is \"$FIRST_ROW\""
grep -q '^SIXKEY=True' "$WORK/config/Dotwright/Dotwright.ini" || fail "SIXKEY changed"
echo "$CHECK: 1 passed, 0 failed"
