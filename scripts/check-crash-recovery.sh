#!/bin/bash
# Crash check, on a page of 101 x 100 dots (no multiple of a braille cell) in
# a real window. Each edit reaches recover.vim when it ends, so a run killed
# with SIGKILL right after it (once the file holds it) comes back with it:
# one row for each kind of edit's end (a freehand stroke's release, a line's
# release, a pause in typing). A request to end (SIGTERM, SIGHUP, SIGINT)
# leaves recover.vim with the page as it stood, and the next start restores
# it; File, Exit deletes it, and the next start begins with a blank page.
# The page a run shows is read back through the recovery file
# (recovery_snapshot).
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
# The page as the run last showed it, read back from its recovery file.
SHOWN="$WORK/shown.vim"
: >"$SHOWN"

start() {
    start_dotwright DOTWRIGHT_APPDIR="$WORK/app"
    dismiss_splash
    kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright did not start ($(cat "$WORK/dotwright.log"))"
}
# The next start shows the page the last run showed.
restarts_as_shown() {  # WHAT
    start
    recovery_snapshot "$RECOVERY"
    cmp -s "$RECOVERY" "$SHOWN" || fail "the start after $1 did not bring back the page as it was"
}
# Waits until recover.vim holds an edit just ended: a page with dots, other
# than the one shown before the edit; that page becomes the one shown.
edit_reaches_the_file() {  # WHAT
    for _ in $(seq 1 100); do
        if [[ -s "$RECOVERY" ]] && grep -q '[^ [:cntrl:]1]' "$RECOVERY" && ! cmp -s "$RECOVERY" "$SHOWN"; then
            cp "$RECOVERY" "$SHOWN"
            return 0
        fi
        sleep 0.1
    done
    fail "$1 did not reach recover.vim when it ended"
}
# Tool and canvas positions (pixels) in the main window's client area.
DRAW_BUTTON="40 218"
LINE_BUTTON="96 218"
TEXT_BUTTON="40 314"
drag() {  # x0 y0 x1 y1
    point_at "$1" "$2"
    xdotool mousedown 1
    point_at $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
    point_at "$3" "$4"
    xdotool mouseup 1
}
# The edits, one row each: the row's name, then what it does.
EDITS=(
    "a freehand stroke's release|click_at $DRAW_BUTTON; drag 160 100 300 100"
    "a line's release|click_at $LINE_BUTTON; drag 160 300 400 380"
    "a pause in typing|click_at $TEXT_BUTTON; click_at 200 200; xdotool type ab"
)
PASSED=0
start
for row in "${EDITS[@]}"; do
    what=${row%%|*}
    eval "${row#*|}"
    edit_reaches_the_file "$what"
    kill -9 "$APP_PID"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
    restarts_as_shown "a kill right after $what"
    PASSED=$((PASSED + 1))
done

# Each request to end after a stroke: the run ends with status 0, and the
# file holds the page as it stood.
y=450
for signal in TERM HUP INT; do
    click_at $DRAW_BUTTON
    drag 160 $y 400 $y
    edit_reaches_the_file "a stroke before SIG$signal"
    kill -"$signal" "$APP_PID"
    wait_for_exit "SIG$signal"
    cmp -s "$RECOVERY" "$SHOWN" || fail "SIG$signal did not leave recover.vim with the page as it stood"
    restarts_as_shown "SIG$signal"
    PASSED=$((PASSED + 1))
    y=$((y + 40))
done

# The user's own closing: nothing to restore.
focus_main_window
xdotool key alt+f
sleep 0.3
xdotool key x
wait_for_exit "File, Exit"
[[ -e "$RECOVERY" ]] && fail "File, Exit left recover.vim"
start
recovery_snapshot "$RECOVERY"
grep -q '[^ [:cntrl:]1]' "$RECOVERY" && fail "the start after File, Exit restored a page"
echo "$CHECK: $((PASSED + 1)) passed, 0 failed"
