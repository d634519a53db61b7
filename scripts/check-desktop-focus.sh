#!/bin/bash
# Desktop check of where the keyboard goes, under a window manager (a bare X
# server never activates a window, so these faults only show on a desktop):
# every window the user works in takes the keyboard when it appears, the
# splash never does, and labels read as the text they show. Controls are
# found, clicked and read by their accessible names, as a screen reader and a
# user see them. The page and the boxes are read back the same way.
# Usage: check-desktop-focus.sh BUILD_DIR     (DESKTOP_WM names the manager)
# Desktops: openbox
set -uo pipefail
CHECK=check-desktop-focus
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"
[[ -n "${DESKTOP_WM:-}" ]] || fail "needs a window manager (DESKTOP_WM=openbox)"
start_accessibility

PASSED=0
passed() { PASSED=$((PASSED + 1)); }
expect_focus() {  # WINDOW NAME: that control has the keyboard
    desktop_access wait-focus "$1" "$2" || fail "after $STEP"
}
expect_text() {  # WINDOW NAME ROLE WANTED
    local got
    got=$(desktop_access text "$1" "$2" "$3") || fail "after $STEP"
    [[ "$got" == "$4" ]] || fail "after $STEP, \"$2\" in \"$1\" holds \"$got\", not \"$4\""
}
expect_label() {  # WINDOW TEXT: a label of the window reads as that text
    local labels
    labels=$(desktop_access names "$1" label) || fail "after $STEP"
    grep -qxF -- "$2" <<<"$labels" || fail "after $STEP, no label of \"$1\" reads \"$2\" (labels: ${labels//$'\n'/|})"
}
expect_active() {  # WINDOW: a control of that window has the keyboard
    local now
    now=$(desktop_access focus)
    [[ "$now" == "$1"$'\t'* ]] || fail "after $STEP, ${now:-nothing} has the keyboard, not \"$1\""
}

# ---- a first run: no embosser chosen, a page of 100 x 100 -------------------
start_dotwright
STEP="start-up"
ACTIVE=$(xdotool getactivewindow 2>/dev/null)
[[ "$ACTIVE" == "$MAIN_WINDOW" ]] || fail "the splash (or another window, $ACTIVE) took the keyboard at start-up"
passed
dismiss_splash

STEP="the Graph tool button, then 42 and Enter"
click_control Dotwright Graph "push button"
expect_focus Graph Value
# No program owns the clipboard on this fresh display: a paste brings data of
# no format, which must leave the box as it was and the program running.
xdotool key ctrl+v
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || fail "after $STEP, Ctrl+V with an empty clipboard ended Dotwright"
xdotool type 42
xdotool key Return
sleep 0.3
grep -qx 42 <<<"$(desktop_access names Graph "list item")" || fail "after $STEP, the chart window lists no 42"
expect_label Graph 1
passed

STEP="the chart window's Equation Editor, then +1 and Solve!"
click_control Graph "Equation Editor" "push button"
expect_focus "Equation Editor" Equation
xdotool type +1
expect_text "Equation Editor" Equation text "X+1"
click_control "Equation Editor" "Solve!" "push button"
expect_label "Equation Editor" "Equation: y=X+1"
passed

STEP="Tools, Text Editor with the text tool on"
click_control Dotwright "Braille, Moon & Text Label" "push button"
choose_menu Tools "Text Editor"
expect_focus "Text Editor" Text
xdotool key ctrl+v
xdotool type abc
expect_text "Text Editor" Text text "abc"
click_control "Text Editor" Cancel "push button"
passed

STEP="Setup, Embosser on a first run"
choose_menu Setup Embosser
expect_active "Embosser Setup"
[[ -z "$(desktop_access selected "Embosser Setup" "Embosser Type")" ]] ||
    fail "after $STEP, \"$(desktop_access selected "Embosser Setup" "Embosser Type")\" is chosen in the list"
expect_text "Embosser Setup" "Horizontal Dots:" text 100
expect_text "Embosser Setup" "Vertical Dots:" text 100
passed

STEP="the embosser setup's Advanced"
click_control "Embosser Setup" Advanced "push button"
expect_active "Advanced Embosser Setup"
click_control "Advanced Embosser Setup" Cancel "push button"
click_control "Embosser Setup" Cancel "push button"
STEP="Cancel, then File, New"
choose_menu File New
LABELS=$(desktop_access names Dotwright label)
grep -q "PageWidth: *100 *PageHeight: *100" <<<"$LABELS" || fail "after $STEP, the page is not 100 x 100: ${LABELS//$'\n'/|}"
expect_label Dotwright "No Embosser Selected"
passed

STEP="Options, Contrast, then 50 and Enter"
choose_menu Options Contrast
expect_focus Contrast Contrast
xdotool type 50
xdotool key Return
sleep 0.3
[[ "$(desktop_access value Dotwright Contrast slider)" == 50* ]] || fail "after $STEP, the slider is not at 50"
passed

STEP="Help, About, then Enter"
choose_menu Help About
expect_focus "About Dotwright" OK
xdotool key Return
sleep 0.3
[[ -z "$(xdotool search --onlyvisible --name '^About Dotwright$' 2>/dev/null)" ]] || fail "after $STEP, the about box stays"
passed

focus_main_window
xdotool key alt+f
sleep 0.3
xdotool key x
wait_for_exit "File, Exit"

# ---- the picture fit wherever the keyboard was ------------------------------
# A page of 100 x 150 and a picture of 384 x 240 pixels: the target is 99 by
# 61 whatever the width box held when the file dialog took the keyboard.
mkdir -p "$WORK/app/Embossers"
cp "$BUILD"/share/dotwright/brlkey.tbl "$BUILD"/share/dotwright/*.ttf "$WORK/app/"
printf '[FORMAT]\r\nHORIZONTAL=100\r\nVERTICAL=150\r\n' >"$WORK/app/Embossers/Tall.EDF"
printf '[SETTINGS]\r\nEMBOSSER=Tall\r\n' >"$WORK/config/Dotwright/Dotwright.ini"
convert -size 384x240 xc:black "bmp3:$WORK/wide.bmp" || fail "no picture for the fit"
start_dotwright DOTWRIGHT_APPDIR="$WORK/app"
dismiss_splash
for typed in 40 ab; do
    STEP="$typed in Width, then File, Open, Image"
    click_control Dotwright "Width:" text
    xdotool key ctrl+a
    xdotool type "$typed"
    choose_menu File Open Image
    for _ in $(seq 1 50); do
        [[ -n "$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null)" ]] && break
        sleep 0.1
    done
    sleep 0.3
    xdotool type "$WORK/wide.bmp"
    xdotool key Return
    sleep 1
    expect_text Dotwright "Width:" text 99
    expect_text Dotwright "Height:" text 61
    passed
done
focus_main_window
xdotool key alt+f
sleep 0.3
xdotool key x
wait_for_exit "File, Exit"
echo "$CHECK (under $DESKTOP_WM): $PASSED passed, 0 failed"
