#!/bin/bash
# Crash check: on a page of 101 x 100 dots (no multiple of a braille cell),
# draw two freehand strokes in a real window, kill the program with SIGKILL
# and start it again: the page must come back as it was before the last
# stroke (the recovery file is written before each edit), and a second kill
# and restart must change nothing more.
# The page a run shows is read back through the recovery file: a right-button
# press on an empty cell takes an undo snapshot, which writes the page to it.
# Usage: check-crash-recovery.sh BUILD_DIR
# Desktops: bare openbox
set -uo pipefail
CHECK=check-crash-recovery
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"

mkdir -p "$WORK/app/Embossers"
cp "$BUILD"/share/dotwright/brlkey.tbl "$BUILD"/share/dotwright/*.ttf "$WORK/app/"
printf '[FORMAT]\r\nHORIZONTAL=101\r\nVERTICAL=100\r\n' >"$WORK/app/Embossers/Odd.EDF"
printf '[SETTINGS]\r\nEMBOSSER=Odd\r\n' >"$WORK/config/Dotwright/Dotwright.ini"
RECOVERY="$WORK/state/Dotwright/recover.vim"

start() {
    start_dotwright DOTWRIGHT_APPDIR="$WORK/app"
    dismiss_splash
}
crash() {
    kill -9 "$APP_PID"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}
# A right press and release on an empty cell near the bottom right of the
# page: an undo snapshot, so recover.vim holds the page as the run shows it.
# The run has restored its page at start-up already, so the file it read is
# removed first and the snapshot's new one waited for.
snapshot() {
    rm -f "$RECOVERY"
    point_at 700 600
    xdotool mousedown 3 mouseup 3
    wait_for_file "$RECOVERY"
}
wait_for_file() {
    for _ in $(seq 1 100); do
        [[ -s "$1" ]] && { sleep 0.2; return 0; }
        sleep 0.1
    done
    fail "no recovery file was written"
}
# Tool and canvas positions (pixels) in the main window's client area.
DRAW_BUTTON="40 218"
stroke() {  # x0 y0 x1 y1: a freehand drag on the canvas
    point_at "$1" "$2"
    xdotool mousedown 1
    point_at $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
    point_at "$3" "$4"
    xdotool mouseup 1
    sleep 0.3
}

start
click_at $DRAW_BUTTON
sleep 0.3
stroke 160 100 300 100
wait_for_file "$RECOVERY"
rm -f "$RECOVERY"
stroke 160 300 400 380     # its snapshot writes the page with the first stroke only
wait_for_file "$RECOVERY"
cp "$RECOVERY" "$WORK/before-last-stroke.vim"
grep -q '[^ [:cntrl:]1]' "$WORK/before-last-stroke.vim" || fail "the first stroke is not in the recovery file"
crash

for run in 1 2; do
    start
    kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright did not start again after the kill ($(cat "$WORK/dotwright.log"))"
    snapshot
    cmp -s "$RECOVERY" "$WORK/before-last-stroke.vim" ||
        fail "restart $run did not bring back the page as it was before the last stroke"
    crash
done
echo "$CHECK: 1 passed, 0 failed"
