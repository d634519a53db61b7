#!/bin/bash
# check-window-fit.sh BUILD_DIR - the main window and its palettes on the
# screens people have, on a real X server: bare, and under a window manager,
# which frames, places and stacks windows as a desktop does.
#   - Screens: 1280 x 1024, a 1366 x 768 laptop, 1024 x 600, and 1280 x 1024
#     at QT_SCALE_FACTOR=1.5 and at QT_FONT_DPI=120 (the toolkit scales by
#     1.25). On each the main window's frame lies wholly on the screen, and
#     the window is 1100 x 800 where there is room for that, else as wide or
#     as tall as the screen lets it be.
#   - On a page of 100 x 150 dots the view reaches the status bar (no band
#     between them): at start, after File, New, narrowed to 700 pixels (the
#     status bar's panels on two rows) and widened again. Measured by the
#     desktop's accessibility bus, as a screen reader finds the controls.
#   - The tool panel's last controls come above the status bar where the
#     window is too short for the panel: by Tab from the width box to the
#     contrast slider, and by the wheel over the panel.
#   - Each pair of tool choices among Line, Circle, Polygon, Fill and Draw,
#     then a click on the canvas: every palette that shows stands above the
#     main window (the X server's stacking order), lies wholly on the screen,
#     over no other palette, and has its outer size (the line style palette
#     300 pixels high and the polygon palette 340, frames and title bars
#     included). All pairs on the first screen, Line then Polygon and Line
#     then Fill on the others.
#   - Setup, Embosser and its Advanced: each dialog's frame lies on the
#     screen with its OK and Cancel; Options, Contrast and Grid, Size show
#     over the middle of the main window. On the 1366 x 768 laptop at
#     QT_SCALE_FACTOR=1.5 and 2 these windows are all that is checked.
#   - Under a window manager: pictures of each screen with the polygon
#     button's palettes showing, BUILD/window-fit-<screen>.png.
# Frames are read with xwininfo (frame_of, geometry_of): the window manager's
# frame around a window, or the window itself on a bare server.
# Desktops: bare openbox
# Parts: 1280x1024 1366x768 1024x600 scaled-150 font-dpi-120 1366x768-150 1366x768-200
set -uo pipefail
CHECK=check-window-fit
BUILD=$(cd "${1:-build}" && pwd)

# One screen a run (CHECK_PART names it; ctest runs each as a test of its
# own): without one the script runs itself once for each.
# The screen, the toolkit's scale on it, the pairs of tools tried and what the
# program's environment sets for the scale.
declare -A SCREENS=(
    [1280x1024]="1280x1024 1 all"
    [1366x768]="1366x768 1 some"
    [1024x600]="1024x600 1 some"
    [scaled-150]="1280x1024 1.5 some QT_SCALE_FACTOR=1.5"
    [font-dpi-120]="1280x1024 1.25 some QT_FONT_DPI=120"
    [1366x768-150]="1366x768 1.5 dialogs QT_SCALE_FACTOR=1.5"
    [1366x768-200]="1366x768 2 dialogs QT_SCALE_FACTOR=2"
)
if [[ -z "${FIT_SCREEN:-}" ]]; then
    if [[ -n "${CHECK_PART:-}" ]]; then
        [[ -n "${SCREENS[$CHECK_PART]:-}" ]] || { echo "$CHECK: no screen $CHECK_PART" >&2; exit 1; }
        FIT_SCREEN=${SCREENS[$CHECK_PART]}
    else
        for part in 1280x1024 1366x768 1024x600 scaled-150 font-dpi-120 1366x768-150 1366x768-200; do
            FIT_SCREEN=${SCREENS[$part]} bash "$0" "$BUILD" || exit 1
        done
        exit 0
    fi
fi
read -r SIZE SCALE PAIRS EXTRA <<<"$FIT_SCREEN"
export DESKTOP_SCREEN=$SIZE DESKTOP_SCALE=$SCALE
NAME="$SIZE${EXTRA:+-${EXTRA%%=*}}"
# The laptop's scaled screens are told apart by their scale.
[[ "$PAIRS" == dialogs ]] && NAME="$SIZE-$SCALE"
source "$(dirname "$0")/desktop-session.sh"
CHECK="$CHECK-$NAME"
start_accessibility

# A page of 100 x 150 dots: taller than the view, so the vertical bar shows.
mkdir -p "$WORK/app/Embossers"
cp "$BUILD"/share/dotwright/brlkey.tbl "$BUILD"/share/dotwright/*.ttf "$WORK/app/"
printf '[FORMAT]\r\nHORIZONTAL=100\r\nVERTICAL=150\r\n' >"$WORK/app/Embossers/Tall.EDF"
printf '[SETTINGS]\r\nEMBOSSER=Tall\r\n' >"$WORK/config/Dotwright/Dotwright.ini"
PASSED=0
pass() { PASSED=$((PASSED + 1)); }
# Pixels of the toolkit in the screen's pixels.
scaled() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", v * s + 0.5 }'; }

read -r SCREEN_W SCREEN_H < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
window_of() {  # TITLE: the X window of that title that shows, or nothing
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}
# The X server's stacking order of its top windows, bottom first, in hex
# (xwininfo lists the topmost first).
stacking() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac; }
position_in() {  # WINDOW LIST: its place in the list, from 1
    grep -n -x "$(printf '0x%x' "$1")" <<<"$2" | cut -d: -f1
}

# ---- the main window on the screen ------------------------------------------
start_dotwright DOTWRIGHT_APPDIR="$WORK/app" ${EXTRA:+"$EXTRA"}
dismiss_splash
read -r MX MY MW MH < <(geometry_of "$(frame_of "$MAIN_WINDOW")")
read -r _ _ CW CH < <(geometry_of "$MAIN_WINDOW")
(( MX >= 0 && MY >= 0 && MX + MW <= SCREEN_W && MY + MH <= SCREEN_H )) ||
    fail "the main window lies partly off the $SCREEN_W x $SCREEN_H screen: $MW x $MH at $MX, $MY"
pass
# Its size, or the screen's less its frame (to a few pixels of rounding at a
# fractional scale).
fits() {  # SIZE FULL FRAME SCREEN
    (( $1 >= $2 - 1 && $1 <= $2 + 1 )) || (( $3 >= $4 - $(scaled 3) && $3 <= $4 ))
}
fits "$CW" "$(scaled 1100)" "$MW" "$SCREEN_W" && fits "$CH" "$(scaled 800)" "$MH" "$SCREEN_H" ||
    fail "the main window is $CW x $CH ($MW x $MH framed) on the $SCREEN_W x $SCREEN_H screen"
pass
echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: the main window is $CW x $CH, framed $MW x $MH at $MX, $MY"

# ---- the embosser dialogs on the screen ----------------------------------------
# Setup, Embosser, then its Advanced: each dialog's frame lies on the screen,
# and its OK and Cancel show whole on it (what a dialog holds scrolls where
# the screen is too short for it).
dialog_on_screen() {  # TITLE
    local window x y w h bx by bw bh button
    wait_for_window "$1"
    window=$(window_of "$1")
    sleep 0.5
    read -r x y w h < <(geometry_of "$(frame_of "$window")")
    (( x >= 0 && y >= 0 && x + w <= SCREEN_W && y + h <= SCREEN_H )) ||
        fail "\"$1\" lies partly off the $SCREEN_W x $SCREEN_H screen: $w x $h at $x, $y"
    for button in OK Cancel; do
        read -r bx by bw bh < <(desktop_access extents "$1" "$button" "push button") || fail "no $button in \"$1\""
        (( bx >= 0 && by >= 0 && bx + bw <= SCREEN_W && by + bh <= SCREEN_H )) ||
            fail "$button of \"$1\" lies partly off the screen: $bw x $bh at $bx, $by"
    done
    echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: \"$1\" is $w x $h at $x, $y, framed, OK and Cancel on the screen"
    pass
}
choose_menu Setup Embosser
dialog_on_screen "Embosser Setup"
click_control "Embosser Setup" Advanced "push button"
dialog_on_screen "Advanced Embosser Setup"
click_control "Advanced Embosser Setup" Cancel "push button"
click_control "Embosser Setup" Cancel "push button"
wait_for_no_window "Advanced Embosser Setup"
wait_for_no_window "Embosser Setup"
# Contrast and Grid Size show over the middle of the main window (to a few
# pixels: a window manager may frame them as tool windows, a little thinner
# than the main window).
over_main_window() {  # TITLE
    local window x y w h mx my mw mh
    wait_for_window "$1"
    window=$(window_of "$1")
    sleep 0.5
    read -r x y w h < <(geometry_of "$(frame_of "$window")")
    read -r mx my mw mh < <(geometry_of "$(frame_of "$MAIN_WINDOW")")
    local across=$((x + w / 2 - mx - mw / 2)) down=$((y + h / 2 - my - mh / 2))
    (( across >= -10 && across <= 10 && down >= -10 && down <= 10 )) ||
        fail "\"$1\" ($w x $h at $x, $y) has its middle $across, $down from the main window's ($mw x $mh at $mx, $my)"
    echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: \"$1\" is $w x $h at $x, $y, over the main window's middle"
    pass
}
choose_menu Options Contrast
over_main_window Contrast
xdotool key Escape
wait_for_no_window Contrast
choose_menu Grid "Size (Dots)"
over_main_window "Grid Size"
xdotool key Escape
wait_for_no_window "Grid Size"
finish() {
    kill -TERM "$APP_PID"
    wait_for_exit "SIGTERM"
    echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: $PASSED passed, 0 failed"
}
# The laptop's screen scaled by 150 % and 200 %: these windows only.
if [[ "$PAIRS" == dialogs ]]; then
    finish
    exit 0
fi

# ---- the view and the status bar ----------------------------------------------
view_reaches_status_bar() {  # WHEN
    local vx vy vw vh sx sy sw sh hx hy hw hh bottom
    sleep 0.5
    read -r vx vy vw vh < <(desktop_access extents Dotwright "Drawing area view") || fail "no view ($1)"
    read -r sx sy sw sh < <(desktop_access extents Dotwright "Status bar") || fail "no status bar ($1)"
    bottom=$((vy + vh))
    if desktop_access names Dotwright "scroll bar" | grep -x "Scroll across" >/dev/null; then
        # The view ends at the bar across, which leaves its own margin of a
        # few pixels above the status bar.
        read -r hx hy hw hh < <(desktop_access extents Dotwright "Scroll across" "scroll bar")
        (( hy >= bottom - 1 && hy <= bottom + 1 )) || fail "$1: the view ends at $bottom, the bar across begins at $hy"
        (( sy >= hy + hh && sy <= hy + hh + $(scaled 12) )) ||
            fail "$1: $((sy - hy - hh)) pixels lie between the bar across and the status bar"
        bottom=$sy
    fi
    (( sy >= bottom - 1 && sy <= bottom + 1 )) ||
        fail "$1: $((sy - bottom)) pixels lie between the view (down to $((vy + vh))) and the status bar (from $sy)"
    echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: $1: the view ends at $((vy + vh)), the status bar begins at $sy"
    pass
}
view_reaches_status_bar "at start"
choose_menu File New
view_reaches_status_bar "after File, New"
xdotool windowsize "$MAIN_WINDOW" "$(scaled 700)" "$CH"
view_reaches_status_bar "narrowed to 700"
xdotool windowsize "$MAIN_WINDOW" "$CW" "$CH"
view_reaches_status_bar "widened again"

# ---- the tool panel's controls within reach ---------------------------------------
# Where the window is too short for the tool panel, the panel scrolls: its
# last controls come above the status bar by the keyboard (Tab from the width
# box to the contrast slider, the panel scrolled to its top) and by the wheel
# over the panel's margin.
above_status_bar() {  # NAME ROLE WHEN: within 5 s, as the panel may still be scrolling
    local x y w h sx sy sw sh try
    for try in $(seq 1 10); do
        read -r x y w h < <(desktop_access extents Dotwright "$1" "$2") || fail "no \"$1\" ($3)"
        read -r sx sy sw sh < <(desktop_access extents Dotwright "Status bar") || fail "no status bar ($3)"
        (( y + h <= sy )) && { pass; return; }
        sleep 0.5
    done
    fail "$3: \"$1\" reaches down to $((y + h)), under the status bar from $sy"
}
read -r PX PY PW PH < <(desktop_access extents Dotwright "Tools") || fail "no tool panel"
wheel_over_panel() {  # BUTTON (4 up, 5 down)
    xdotool mousemove $((PX + 2)) $((PY + PH / 2)) click --repeat 15 "$1"
    sleep 0.5
}
wheel_over_panel 4
click_control Dotwright "Width:" text
for ((i = 0; i < 10; i++)); do
    [[ "$(desktop_access focus)" == *$'\t'slider$'\t'Contrast ]] && break
    xdotool key Tab
done
desktop_access wait-focus Dotwright Contrast || fail "Tab from the width box never reached the contrast slider"
above_status_bar Contrast slider "the contrast slider reached by Tab"
wheel_over_panel 4
wheel_over_panel 5
above_status_bar Contrast slider "the panel scrolled down by the wheel"
above_status_bar Convert "push button" "the panel scrolled down by the wheel"
echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: the tool panel's controls come above the status bar"

# ---- the palettes after each pair of tool choices -------------------------------
# Outer sizes: the line style palette 300 high, the polygon palette 340
# (their least heights are less in every desktop font we meet).
declare -A OUTER_HEIGHT=(["Line Styles"]=300 [Polygon]=340)
palettes_above_and_apart() {  # WHEN
    local order main title window x y w h shown=() places=() i j a b
    order=$(stacking)
    main=$(position_in "$(frame_of "$MAIN_WINDOW")" "$order")
    for title in Polygon "Line Styles" Fill; do
        window=$(window_of "$title")
        [[ -n "$window" ]] || continue
        read -r x y w h < <(geometry_of "$(frame_of "$window")")
        (( $(position_in "$(frame_of "$window")" "$order") > main )) ||
            fail "$1: \"$title\" lies behind the main window"
        (( x >= 0 && y >= 0 && x + w <= SCREEN_W && y + h <= SCREEN_H )) ||
            fail "$1: \"$title\" lies partly off the screen: $w x $h at $x, $y"
        if [[ -n "${OUTER_HEIGHT[$title]:-}" ]]; then
            (( h >= $(scaled "${OUTER_HEIGHT[$title]}") - 1 && h <= $(scaled "${OUTER_HEIGHT[$title]}") + 1 )) ||
                fail "$1: \"$title\" is $h high with its frame, not $(scaled "${OUTER_HEIGHT[$title]}")"
        fi
        shown+=("$title")
        places+=("$x $y $w $h")
    done
    for ((i = 0; i < ${#shown[@]}; i++)); do
        for ((j = i + 1; j < ${#shown[@]}; j++)); do
            read -r -a a <<<"${places[$i]}"
            read -r -a b <<<"${places[$j]}"
            (( a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1] )) ||
                fail "$1: \"${shown[$i]}\" (${places[$i]}) and \"${shown[$j]}\" (${places[$j]}) overlap"
        done
    done
    pass
}
# The tool buttons by their names as a screen reader reads them.
declare -A BUTTON=([Line]=Line [Circle]=Circle [Polygon]=Polygon [Fill]="Fill Area" [Draw]=Draw)
click_tool() { click_control Dotwright "${BUTTON[$1]}" "push button"; }
read -r VX VY VW VH < <(desktop_access extents Dotwright "Drawing area view")
click_canvas() {
    xdotool mousemove $((VX + VW / 2)) $((VY + VH / 2)) click 1
    sleep 0.5
}
pair() {  # FIRST SECOND
    click_tool "$1"
    click_tool "$2"
    click_canvas
    palettes_above_and_apart "$1, then $2, then a click on the canvas"
    # No tool on again.
    [[ "$1" == "$2" ]] || click_tool "$2"
}
if [[ "$PAIRS" == all ]]; then
    for first in Line Circle Polygon Fill Draw; do
        for second in Line Circle Polygon Fill Draw; do pair "$first" "$second"; done
    done
else
    pair Line Polygon
    pair Line Fill
fi
click_tool Polygon
sleep 0.5
palettes_above_and_apart "Polygon"
if [[ -n "${DESKTOP_WM:-}" ]]; then
    import -window root "$BUILD/window-fit-$NAME.png" 2>/dev/null || fail "no picture of the screen"
fi
finish
