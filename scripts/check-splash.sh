#!/bin/bash
# Desktop check of the splash: it comes up over the main window without
# taking the keyboard, a click on its picture leaves it, and the user's first
# press in the main window, of a mouse button or a key, takes it away for the
# run while the press does its own work: a click on the Graph tool button
# brings up the chart window, and Alt+H, Enter opens Help, About.
# Usage: check-splash.sh BUILD_DIR     (DESKTOP_WM names the window manager)
# Desktops: bare openbox
set -uo pipefail
CHECK=check-splash
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"
start_accessibility

PASSED=0
# The splash and the main window carry the program's name; the splash is
# the narrower one.
splash_shows() { (( $(windows_titled Dotwright) >= 2 )); }
wait_for() {  # WHAT COMMAND...: until the command succeeds
    local what=$1
    shift
    wait_until 10 "$@" || fail "after $STEP, $what"
}
splash_gone() { ! splash_shows; }

# ---- the first press is a click ----------------------------------------------
start_dotwright
STEP="start-up"
splash_shows || fail "no splash over the main window at start-up"
STEP="a click on the Graph tool button"
read -r X Y < <(desktop_access where Dotwright Graph "push button") || fail "no Graph tool button"
if (( X < 600 && Y < 380 )); then
    # Under the splash: the main window is moved clear of it first, as a user
    # would see to it that the button shows.
    xdotool windowmove "$MAIN_WINDOW" 0 400
    sleep 0.5
    read -r X Y < <(desktop_access where Dotwright Graph "push button") || fail "no Graph tool button"
fi
splash_shows || fail "moving the main window hid the splash"
xdotool mousemove "$X" "$Y" click 1
wait_for "the splash still shows" splash_gone
wait_for "the chart window did not come up" window_shows Graph
PASSED=$((PASSED + 1))
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM"

# ---- the first press is a key --------------------------------------------------
start_dotwright
STEP="start-up"
splash_shows || fail "no splash over the main window at start-up"
# Under a window manager the main window has the keyboard; a bare server
# gives it to no window until one is named.
[[ -n "${DESKTOP_WM:-}" ]] || focus_main_window
STEP="Alt+H, Enter"
open_menu h
xdotool key Return
wait_for "the splash still shows" splash_gone
wait_for "Help, About did not open" window_shows "About Dotwright"
PASSED=$((PASSED + 1))
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM"

# ---- a click on the splash's picture ------------------------------------------
# Last, in a run of its own: under a window manager the click activates the
# splash, and its loss of the focus would then hide it whatever the fault.
start_dotwright
STEP="a click on the splash's picture"
xdotool mousemove 300 120 click 1
sleep 0.5
splash_shows || fail "a click on the splash's picture hid it"
PASSED=$((PASSED + 1))
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM"

echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: $PASSED passed, 0 failed"
