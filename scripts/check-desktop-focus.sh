#!/bin/bash
# Desktop check of where the keyboard goes, under a window manager (a bare X
# server never activates a window, so these faults only show on a desktop):
# every window the user works in takes the keyboard when it appears, the
# splash and the tool palettes never do, and labels read as the text they
# show. Controls are
# found, clicked and read by their accessible names, as a screen reader and a
# user see them. The page and the boxes are read back the same way.
# Usage: check-desktop-focus.sh BUILD_DIR     (DESKTOP_WM names the manager)
# Desktops: openbox fluxbox icewm
set -uo pipefail
CHECK=check-desktop-focus
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"
[[ -n "${DESKTOP_WM:-}" ]] || fail "needs a window manager (DESKTOP_WM=openbox, icewm, ...)"
start_accessibility

PASSED=0
passed() { PASSED=$((PASSED + 1)); }
# Each expectation waits until the program shows what it expects, for up to
# 10 s; a step fails at the end of that, saying what it found instead.
fail_after() {  # WHAT
    kill -0 "$APP_PID" 2>/dev/null || fail "after $STEP, Dotwright ended"
    fail "after $STEP, $1"
}
expect_focus() {  # WINDOW NAME: that control has the keyboard
    desktop_access wait-focus "$1" "$2" || fail_after "the keyboard is elsewhere"
}
holds() {  # WINDOW NAME ROLE WANTED: GOT is what the control holds
    GOT=$(desktop_access text "$1" "$2" "$3") && [[ "$GOT" == "$4" ]]
}
expect_text() {  # WINDOW NAME ROLE WANTED
    wait_until 10 holds "$@" || fail_after "\"$2\" in \"$1\" holds \"$GOT\", not \"$4\""
}
labels_match() {  # WINDOW GREP-ARGUMENTS...: LABELS are the window's labels, one a line
    LABELS=$(desktop_access names "$1" label) && grep -q "${@:2}" <<<"$LABELS"
}
expect_label() {  # WINDOW TEXT: a label of the window reads as that text
    wait_until 10 labels_match "$1" -xF -- "$2" ||
        fail_after "no label of \"$1\" reads \"$2\" (labels: ${LABELS//$'\n'/|})"
}
active() {  # WINDOW: NOW is where the keyboard is
    NOW=$(desktop_access focus) && [[ "$NOW" == "$1"$'\t'* ]]
}
expect_active() {  # WINDOW: a control of that window has the keyboard
    wait_until 10 active "$1" || fail_after "${NOW:-nothing} has the keyboard, not \"$1\""
}
lists() {  # WINDOW ITEM: a list of the window holds that item
    grep -qxF -- "$2" <<<"$(desktop_access names "$1" "list item")"
}
slider_at() {  # VALUE: the contrast slider's value
    [[ "$(desktop_access value Dotwright Contrast slider)" == "$1"* ]]
}

# ---- a first run: no embosser chosen, a page of 100 x 100 -------------------
start_dotwright
STEP="start-up"
ACTIVE=$(xdotool getactivewindow 2>/dev/null)
[[ "$ACTIVE" == "$MAIN_WINDOW" ]] || fail "the splash (or another window, $ACTIVE) took the keyboard at start-up"
passed
dismiss_splash

STEP="the Graph tool button, then Ctrl+V with an empty clipboard, 42 and Enter"
click_control Dotwright Graph "push button"
expect_focus Graph Value
# No program owns the clipboard on this fresh display: a paste brings data of
# no format, which must leave the box as it was and the program running.
xdotool key ctrl+v
xdotool type 42
xdotool key Return
wait_until 10 lists Graph 42 || fail_after "the chart window lists no 42"
expect_label Graph 1
passed

STEP="the chart window's Equation Editor, then +1 and Solve!"
click_control Graph "Equation Editor" "push button"
expect_focus "Equation Editor" Equation
xdotool type +1
expect_text "Equation Editor" Equation text "X+1"
click_control "Equation Editor" "Solve!" "push button"
expect_label "Equation Editor" "Equation: y=X+1"
# It stays above the windows that open later: it goes, so that their buttons
# can be clicked.
click_control "Equation Editor" Exit "push button"
wait_for_no_window "Equation Editor"
passed

STEP="Tools, Text Editor with the text tool on"
click_control Dotwright "Braille, Moon & Text Label" "push button"
choose_menu Tools "Text Editor"
expect_focus "Text Editor" Text
xdotool key ctrl+v
xdotool type abc
expect_text "Text Editor" Text text "abc"
click_control "Text Editor" Cancel "push button"
wait_for_no_window "Text Editor"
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
wait_for_no_window "Advanced Embosser Setup"
click_control "Embosser Setup" Cancel "push button"
wait_for_no_window "Embosser Setup"
STEP="Cancel, then File, New"
choose_menu File New
wait_until 10 labels_match Dotwright "PageWidth: *100 *PageHeight: *100" ||
    fail_after "the page is not 100 x 100: ${LABELS//$'\n'/|}"
expect_label Dotwright "No Embosser Selected"
passed

STEP="Options, Contrast, then 50 and Enter"
choose_menu Options Contrast
expect_focus Contrast Contrast
xdotool type 50
xdotool key Return
wait_until 10 slider_at 50 || fail_after "the slider is not at 50"
passed

STEP="Help, About, then Enter"
choose_menu Help About
expect_focus "About Dotwright" OK
xdotool key Return
wait_for_no_window "About Dotwright"
passed

# The palettes show without taking the keyboard from the main window; the
# polygon palette's box takes typing once it is clicked.
for tool in Line Polygon; do
    STEP="Tools, $tool, then Alt+H and Enter"
    choose_menu Tools "$tool"
    [[ $tool == Line ]] && wait_for_window "Line Styles" || wait_for_window Polygon
    open_menu h
    xdotool key Return
    expect_focus "About Dotwright" OK
    xdotool key Return
    wait_for_no_window "About Dotwright"
    passed
done
STEP="a click into the polygon palette's Number of Sides?, then 5"
click_control Polygon "Number of Sides?" text
expect_focus Polygon "Number of Sides?"
xdotool type 5
expect_text Polygon "Number of Sides?" text 5
passed

focus_main_window
open_menu f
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
    wait_for_window Open
    expect_active Open
    xdotool type "$WORK/wide.bmp"
    xdotool key Return
    expect_text Dotwright "Width:" text 99
    expect_text Dotwright "Height:" text 61
    passed
done
focus_main_window
open_menu f
xdotool key x
wait_for_exit "File, Exit"
echo "$CHECK (under $DESKTOP_WM): $PASSED passed, 0 failed"
