#!/bin/bash
# Desktop check of the splash: it comes up over the main window without
# taking the keyboard, a click on its picture leaves it and the keyboard
# where they were, and the user's first press in the main window, of a mouse
# button or a key, takes it away for the run while the press does its own
# work: a click on the Graph tool button brings up the chart window, and
# Alt+H, Enter opens Help, About. Keys typed at a splash that was given the
# keyboard go to the main window; on a screen scaled to 200 % it leaves room
# on the screen.
# Usage: check-splash.sh BUILD_DIR     (DESKTOP_WM names the window manager)
# Desktops: bare openbox icewm fluxbox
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
# Alt+H, Enter: the splash goes and Help, About opens.
help_about_by_keys() {
    open_menu h
    xdotool key Return
    wait_for "the splash still shows" splash_gone
    wait_for "Help, About did not open" window_shows "About Dotwright"
}
# The road passed; the program is ended.
road_passed() {
    PASSED=$((PASSED + 1))
    kill -TERM "$APP_PID"
    wait_for_exit "SIGTERM"
}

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
road_passed

# ---- the first press is a key --------------------------------------------------
start_dotwright
STEP="start-up"
splash_shows || fail "no splash over the main window at start-up"
# Under a window manager the main window has the keyboard once the manager
# has framed it; a bare server gives it to no window until one is named.
[[ -n "${DESKTOP_WM:-}" ]] || focus_main_window
wait_for "the main window did not get the keyboard" has_keyboard "$MAIN_WINDOW"
STEP="Alt+H, Enter"
help_about_by_keys
road_passed

# ---- a click on the splash's picture ------------------------------------------
# In a run of its own: a click that activated the splash would hide it at its
# loss of the focus whatever the fault. The click leaves the splash up and the
# keyboard with the main window.
start_dotwright
[[ -n "${DESKTOP_WM:-}" ]] || focus_main_window
STEP="start-up"
wait_for "the main window did not get the keyboard" has_keyboard "$MAIN_WINDOW"
STEP="a click on the splash's picture"
SPLASH=$(dotwright_windows | grep -vx "$MAIN_WINDOW" | head -1)
xdotool mousemove --window "$SPLASH" 150 60 click 1
sleep 0.5
splash_shows || fail "a click on the splash's picture hid it"
STEP="a click on the splash's picture, then Alt+H, Enter"
help_about_by_keys
road_passed

# ---- a splash given the keyboard all the same -----------------------------------
# The keyboard put on the splash by force, as a desktop may: the keys go on
# to the main window, and the splash hides once they are let go.
start_dotwright
STEP="the keyboard given to the splash, then Alt+H, Enter"
SPLASH=$(dotwright_windows | grep -vx "$MAIN_WINDOW" | head -1)
xdotool windowfocus "$SPLASH"
wait_until 20 has_keyboard "$SPLASH" || fail "the splash could not be given the keyboard"
help_about_by_keys
road_passed

# ---- a screen scaled to 200 % -----------------------------------------------------
# The splash leaves the screen room: at most three quarters of its width and
# three fifths of its height.
start_dotwright QT_SCALE_FACTOR=2
STEP="start-up at 200 %"
SPLASH=$(dotwright_windows | grep -vx "$MAIN_WINDOW" | head -1)
read -r SCREEN_W SCREEN_H < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
read -r _ _ SPLASH_W SPLASH_H < <(geometry_of "$(frame_of "$SPLASH")")
(( SPLASH_W * 4 <= SCREEN_W * 3 && SPLASH_H * 5 <= SCREEN_H * 3 )) ||
    fail "the splash is $SPLASH_W x $SPLASH_H on a screen of $SCREEN_W x $SCREEN_H"
road_passed

echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: $PASSED passed, 0 failed"
