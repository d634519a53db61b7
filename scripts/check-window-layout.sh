#!/bin/bash
# check-window-layout.sh BUILD_DIR - no text cut or run together in the
# desktop's fonts, and the windows Dotwright places lying wholly on the
# screen, on a real X server: bare, and under a window manager, which frames
# and places windows as a desktop does.
#   - The window-text tests (*/WindowTexts.*, tests/app/ui/WindowTextsTest.cpp:
#     every window opened, each text against the room Qt's size hints ask for
#     it, texts apart from their neighbours, boxes showing the beginning of
#     the texts the program gave them, windows of a fixed size keeping it,
#     placed windows on the screen) run
#     with the xcb platform on this display, in the desktop's style, at a KDE
#     desktop's font of 12 points and at 9, 11, 12 and 14 points.
#   - Dotwright itself, its main window as wide as the screen: the polygon
#     button's palettes (polygon, line styles), the fill palette, the chart
#     window and the equation editor lie wholly on the screen, frames and all.
#   - File, Acquire Image with SANE's test backend reading slowly and the
#     main window dragged partly below the screen: the Scanning window lies
#     wholly on the screen.
#   - Under a window manager: pictures of the line style palette, the
#     equation editor and the main window 700 pixels wide, framed, in
#     BUILD/window-layout-*.png.
#   - Dotwright at a KDE desktop's font of 12 points (Qt's own KDE theme, no
#     KDE needed): Embosser Setup, Contrast and the equation editor lie on
#     the screen; under a window manager the pictures of those and of the
#     main window are in BUILD/window-layout-12pt-*.png.
# Desktops: bare openbox
set -uo pipefail
CHECK=check-window-layout
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"
start_accessibility

# ---- the window-text tests in the desktop's fonts ---------------------------
# A KDE desktop's font of 12 points, as Qt's own KDE theme reads it (from the
# configuration folders: the tests keep a configuration home of their own);
# the tests check at that font and at 9, 11, 12 and 14 points.
mkdir -p "$WORK/kde"
printf '[General]\nfont=DejaVu Sans,12,-1,5,50,0,0,0,0,0\n' >"$WORK/kde/kdeglobals"
XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_DIRS="$WORK/kde:/etc/xdg" QT_QPA_PLATFORM=xcb \
    "$BUILD/bin/dotwright_tests" --gtest_filter='*/WindowTexts.*' >"$WORK/texts.log" 2>&1 ||
    fail "the window-text tests failed on the X server:
$(grep -v -e propagateSizeHints -e 'does not support' "$WORK/texts.log" | grep -A40 -m1 Failure)"
grep -q '\[  PASSED  \] 15 tests' "$WORK/texts.log" ||
    fail "the window-text tests did not run: $(tail -5 "$WORK/texts.log")"
grep -q "The desktop's font: DejaVu Sans, 12 pt" "$WORK/texts.log" ||
    fail "the tests did not get the desktop's font of 12 points: $(grep -m1 "desktop's font" "$WORK/texts.log")"
echo "$CHECK: every window's texts whole and apart at the desktop's 12 points and at 9, 11, 12 and 14"
PASSED=1

# ---- the windows Dotwright places -------------------------------------------
read -r SCREEN_W SCREEN_H < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
on_screen() {  # TITLE: the window of that title shows, its frame wholly on the screen
    local window
    wait_for_window "$1"
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    # The program places a window once the window manager has framed it.
    wait_until 10 frame_on_screen "$window" ||
        fail "\"$1\" lies partly off the $SCREEN_W x $SCREEN_H screen: $PLACE"
    echo "$CHECK: \"$1\" lies on the screen: $PLACE"
    PASSED=$((PASSED + 1))
}
frame_on_screen() {  # WINDOW: PLACE is where its frame lies
    local x y w h
    read -r x y w h < <(geometry_of "$(frame_of "$1")")
    PLACE="$w x $h at $x, $y"
    (( x >= 0 && y >= 0 && x + w <= SCREEN_W && y + h <= SCREEN_H ))
}
main_window_below() {  # Y: the main window's top is there or lower
    (( $(xwininfo -id "$MAIN_WINDOW" | awk '/Absolute upper-left Y/{print $4}') >= $1 ))
}
picture() {  # TITLE NAME: under a window manager, the window framed, in BUILD/window-layout-NAME.png
    [[ -n "${DESKTOP_WM:-}" ]] || return 0
    local window
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    import -window "$(frame_of "$window")" "$BUILD/window-layout-$2.png" 2>/dev/null ||
        fail "no picture of \"$1\""
}

start_dotwright
dismiss_splash
# As wide as the screen: the palettes' places, counted from the window's
# right edge, would put the line style palette past the screen's.
size_main_window "$SCREEN_W" 900
click_control Dotwright Polygon "push button"
on_screen Polygon
on_screen "Line Styles"
picture "Line Styles" line-styles
click_control Dotwright "Fill Area" "push button"
on_screen Fill
click_control Dotwright Graph "push button"
on_screen Graph
click_control Graph "Equation Editor" "push button"
on_screen "Equation Editor"
picture "Equation Editor" equation-editor
click_control "Equation Editor" Exit "push button"
wait_for_no_window "Equation Editor"
size_main_window 700 800
picture Dotwright main-window-700
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM"

# A scanner that reads slowly: the Scanning window shows while it reads.
mkdir -p "$WORK/sane"
echo test >"$WORK/sane/dll.conf"
printf 'mode Gray\ndepth 8\nresolution 600\nread-delay true\nread-delay-duration 200000\n' >"$WORK/sane/test.conf"
start_dotwright SANE_CONFIG_DIR="$WORK/sane"
dismiss_splash
# Dragged down past the screen's bottom edge: the middle of the main window,
# where the Scanning window goes, lies below the screen.
xdotool windowmove "$MAIN_WINDOW" 0 $((SCREEN_H - 300))
wait_until 20 main_window_below $((SCREEN_H - 300)) || fail "the main window was not moved down"
focus_main_window
open_menu f
xdotool key Down Down Down Down Down Return
on_screen Scanning
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM during a scan"

# ---- Dotwright at a desktop font of 12 points --------------------------------
# The windows whose texts were cut at this font (the tool panel's picture
# conversion group, Embosser Setup's name of the definition, Contrast, the
# equation editor); under a window manager their pictures are taken.
cp "$WORK/kde/kdeglobals" "$WORK/config/kdeglobals"
start_dotwright XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
dismiss_splash
size_main_window 1100 800
picture Dotwright 12pt-main-window
choose_menu Setup Embosser
on_screen "Embosser Setup"
picture "Embosser Setup" 12pt-embosser-setup
click_control "Embosser Setup" Cancel "push button"
wait_for_no_window "Embosser Setup"
choose_menu Options Contrast
on_screen Contrast
picture Contrast 12pt-contrast
click_control Dotwright Graph "push button"
click_control Graph "Equation Editor" "push button"
on_screen "Equation Editor"
picture "Equation Editor" 12pt-equation-editor
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM at 12 points"
echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: $PASSED passed, 0 failed"
