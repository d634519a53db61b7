# Sourced by the real-window checks: a work folder with fresh XDG folders, a
# private Xvfb on a display of its own, with DESKTOP_WM set a window manager
# on it (openbox, icewm, fluxbox or xfwm4), on request a private session bus
# with the desktop's accessibility bus, Dotwright started and ended by PID,
# and everything removed at exit. The caller sets CHECK (its name) and BUILD.
#
# DESKTOP_SCREEN gives the screen's size (1280x1024 unless set: 1366x768 is a
# laptop's).
#
# Bare Xvfb never activates a window; under a window manager windows are
# framed, placed and activated as on a desktop, so pointer positions are
# given relative to the main window's client area (click_at, point_at).

WORK=$(mktemp -d "/tmp/dotwright-$CHECK-XXXXXX")
XVFB_PID=""
WM_PID=""
BUS_PID=""
A11Y_PID=""
APP_PID=""
MAIN_WINDOW=""
cleanup() {
    [[ -n "$APP_PID" ]] && kill -9 "$APP_PID" 2>/dev/null
    [[ -n "$A11Y_PID" ]] && kill "$A11Y_PID" 2>/dev/null
    [[ -n "$BUS_PID" ]] && kill "$BUS_PID" 2>/dev/null
    # fluxbox can hang in its own handling of SIGTERM: the window manager
    # has a moment to end, and is then killed.
    if [[ -n "$WM_PID" ]]; then
        kill "$WM_PID" 2>/dev/null
        for _ in $(seq 1 40); do
            [[ "$(ps -o stat= -p "$WM_PID" 2>/dev/null)" == [^Z]* ]] || break  # gone, or ended unreaped
            sleep 0.05
        done
        kill -9 "$WM_PID" 2>/dev/null
    fi
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: $*" >&2
    [[ -n "${DISPLAY:-}" && -n "$XVFB_PID" ]] && import -window root "$BUILD/$CHECK-failed.png" 2>/dev/null &&
        echo "$CHECK: the screen is in $BUILD/$CHECK-failed.png" >&2
    tail -n 20 "$WORK"/*.log >"$BUILD/$CHECK-failed.log" 2>/dev/null &&
        echo "$CHECK: the logs are in $BUILD/$CHECK-failed.log" >&2
    exit 1
}

# Runs COMMAND until it succeeds; false when it still fails after SECONDS, a
# limit that guards against a hang only: the state a step waits for comes
# well within it however busy the machine is.
wait_until() {  # SECONDS COMMAND [ARGUMENTS...]
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        (( SECONDS < deadline )) || return 1
        sleep 0.05
    done
}

mkdir -p "$WORK"/{config/Dotwright,state,runtime}
chmod 700 "$WORK/runtime"

# The display number is drawn at random from 100 to 999 and held, for as long
# as this check and its X server live, by a lock of our own (fd 9, which the
# server inherits): two checks never try one number at once, since an X server
# that tries a display another one is starting on can take that one's socket
# away. A number that another server holds (its lock or socket is there) is
# passed over. Xvfb writes the number to the pipe once it listens, and must
# then answer on it; otherwise another number is drawn. It never resets: a
# server that resets when its last client leaves refuses the next one for a
# moment (the window manager or the program, right after a check's xprop).
exec 3<> <(:)
DISPLAY_NUMBER=""
for _ in $(seq 1 50); do
    candidate=$(( RANDOM % 900 + 100 ))
    exec 9>"/tmp/.dotwright-display-$candidate.lock"
    flock -n 9 || continue
    [[ -e "/tmp/.X$candidate-lock" || -e "/tmp/.X11-unix/X$candidate" ]] && continue
    Xvfb ":$candidate" -displayfd 3 -screen 0 "${DESKTOP_SCREEN:-1280x1024}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 50); do
        read -r -t 0.2 DISPLAY_NUMBER <&3 && break
        DISPLAY_NUMBER=""
        kill -0 "$XVFB_PID" 2>/dev/null || break
    done
    if [[ "$DISPLAY_NUMBER" == "$candidate" ]]; then
        for _ in $(seq 1 50); do
            DISPLAY=":$DISPLAY_NUMBER" xprop -root _NET_SUPPORTED >/dev/null 2>&1 && break 2
            sleep 0.1
        done
    fi
    DISPLAY_NUMBER=""
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
done
[[ -n "$DISPLAY_NUMBER" ]] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$DISPLAY_NUMBER"

# The window manager is ready once it has announced itself on the root window.
# Each runs with its own home folder in the work folder, where those that
# keep settings (icewm, fluxbox) write their first-run files.
case "${DESKTOP_WM:-}" in
    "") WM_COMMAND=() ;;
    openbox) WM_COMMAND=(openbox --sm-disable) ;;
    icewm) WM_COMMAND=(icewm) ;;
    fluxbox) WM_COMMAND=(fluxbox) ;;
    # xfwm4 reads its settings over a session bus: one of its own, without
    # the accessibility bridge, which would announce a bus of its own too.
    xfwm4) WM_COMMAND=(env NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
    *) fail "unknown window manager DESKTOP_WM=$DESKTOP_WM (known: openbox icewm fluxbox xfwm4)" ;;
esac
if (( ${#WM_COMMAND[@]} > 0 )); then
    command -v "$DESKTOP_WM" >/dev/null || fail "$DESKTOP_WM is not installed (scripts/install-deps.sh)"
    mkdir -p "$WORK/home"
    HOME="$WORK/home" "${WM_COMMAND[@]}" >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$WM_PID" 2>/dev/null || fail "$DESKTOP_WM ended at start-up: $(cat "$WORK/wm.log")"
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "$DESKTOP_WM did not start"
fi

# A private session bus and the accessibility bus on it, so that the checks
# can read the program's controls by their accessible names (desktop_access).
start_accessibility() {
    exec 4<> <(:)
    exec 5<> <(:)
    dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 >"$WORK/bus.log" 2>&1 ||
        fail "no session bus: $(cat "$WORK/bus.log")"
    read -r -t 5 DBUS_SESSION_BUS_ADDRESS <&4 || fail "the session bus gave no address"
    read -r -t 5 BUS_PID <&5 || fail "the session bus gave no process id"
    export DBUS_SESSION_BUS_ADDRESS
    XDG_RUNTIME_DIR="$WORK/runtime" /usr/libexec/at-spi-bus-launcher --launch-immediately \
        >"$WORK/a11y.log" 2>&1 &
    A11Y_PID=$!
    export XDG_RUNTIME_DIR="$WORK/runtime"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # The bus is there once its address is on the root window, where the
    # program and the checks look for it.
    wait_until 30 accessibility_bus_up || fail "the accessibility bus did not start: $(cat "$WORK/a11y.log")"
}
accessibility_bus_up() {
    local address
    address=$(xprop -root AT_SPI_BUS 2>/dev/null | sed -n 's/.*"unix:path=\([^,"]*\).*/\1/p')
    [[ -n "$address" && -S "$address" ]]
}

# Reads or works the running program's controls by accessible name: see
# desktop-access.py for the commands. On a busy machine the accessibility bus
# can refuse a connection, which ends the reader at once: it is tried again
# for up to 10 s.
desktop_access() {
    local errors status deadline=$((SECONDS + 10))
    errors=$(mktemp "$WORK/desktop-access-XXXXXX")
    while :; do
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/desktop-access.py" "$@" 2>"$errors"
        status=$?
        (( status != 0 && SECONDS < deadline )) && grep -q "Couldn't connect to accessibility bus" "$errors" || break
        echo "$CHECK: $(grep -m1 -o "Couldn't connect to accessibility bus.*" "$errors"); tried again" >&2
        sleep 0.2
    done
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
}

# The shown windows named "Dotwright" of the copy of the program started
# last (APP_PID): the main window and the splash, and no other copy's.
dotwright_windows() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Dotwright$' 2>/dev/null
}

# Starts Dotwright (extra environment as arguments: NAME=value ...) and waits
# for its main window and the splash that follows it (two windows of its name);
# fails when they do not come.
# MAIN_WINDOW is the main window's X window: the widest one of that name (the
# splash is 600 pixels wide, 900 on a screen scaled by 1.5).
start_dotwright() {
    env "$@" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" XDG_RUNTIME_DIR="$WORK/runtime" \
        QT_QPA_PLATFORM=xcb "$BUILD/bin/dotwright" >>"$WORK/dotwright.log" 2>&1 &
    APP_PID=$!
    # Up to 30 s: a machine busy with other work starts programs slowly.
    for _ in $(seq 1 300); do
        [[ $(dotwright_windows | wc -l) -ge 2 ]] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright ended at start-up: $(cat "$WORK/dotwright.log")"
        sleep 0.1
    done
    sleep 0.7
    MAIN_WINDOW=""
    local candidate width widest=600
    for candidate in $(dotwright_windows); do
        width=$(xdotool getwindowgeometry "$candidate" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
        [[ -n "$width" && "$width" -gt "$widest" ]] && MAIN_WINDOW=$candidate && widest=$width
    done
    [[ -n "$MAIN_WINDOW" ]] || fail "no Dotwright window appeared: $(cat "$WORK/dotwright.log")"
}

# Moves the pointer to a place given in pixels from the main window's client
# area's top-left corner (where it is under a window manager's frame too).
point_at() { xdotool mousemove --window "$MAIN_WINDOW" "$1" "$2"; }
# A left click there.
click_at() {
    point_at "$1" "$2"
    xdotool click 1
}

# Dismisses the splash by a click on its own surface (its top-left corner)
# and waits until only the main window is left, so that the next click
# reaches it however loaded the machine is.
dismiss_splash() {
    local splash
    splash=$(dotwright_windows | grep -vx "$MAIN_WINDOW" | head -1)
    [[ -n "$splash" ]] && xdotool mousemove --window "$splash" 5 5 click 1
    wait_until 20 only_main_window || fail "the splash did not go"
}
only_main_window() { (( $(dotwright_windows | wc -l) <= 1 )); }

# How many windows of that title show.
windows_titled() {  # TITLE
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}
window_shows() { (( $(windows_titled "$1") > 0 )); }
window_gone() { ! window_shows "$1"; }
# Waits until a window of that title shows; fails when none does or
# Dotwright ends first.
wait_for_window() {  # TITLE
    wait_until 20 window_shows_while_running "$1" || fail "no \"$1\" window showed"
}
window_shows_while_running() {
    window_shows "$1" && return 0
    [[ -z "$APP_PID" ]] || kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright ended before \"$1\" showed"
    return 1
}
# Waits until no window of that title shows.
wait_for_no_window() {  # TITLE
    wait_until 20 window_gone "$1" || fail "\"$1\" did not go"
}

# Opens a menu of the main window by its key (f: File) and waits until it
# shows, so that the keys that follow reach it. MENU_WINDOW is its window.
open_menu() {  # KEY
    local before
    before=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null)
    xdotool key "alt+$1"
    MENU_WINDOW=""
    wait_until 20 new_window "$before" || fail "${STEP:+after $STEP, }Alt+$1 opened no menu"
}
new_window() {  # WINDOWS: MENU_WINDOW is a window of Dotwright's that shows, not one of those
    local window
    for window in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        grep -qx "$window" <<<"$1" || { MENU_WINDOW=$window; return 0; }
    done
    return 1
}
# The menu last opened has closed: the item chosen in it has begun its work.
menu_closed() { ! xwininfo -id "$MENU_WINDOW" 2>/dev/null | grep -q IsViewable; }

# The page the program shows, into its recovery file FILE (recover.vim for
# the first copy on the backup folder): a right-button press and release on
# an empty cell near the page's bottom right takes an undo snapshot, which
# writes the page there. FILE is removed first, and the new one waited for.
recovery_snapshot() {  # FILE
    rm -f "$1"
    point_at 700 600
    xdotool mousedown 3 mouseup 3
    wait_until 10 test -s "$1" || fail "no recovery file ${1##*/} was written"
}

# Gives the main window the keyboard: under a window manager it is activated,
# on a bare server it is given the input focus.
focus_main_window() {
    if [[ -n "${DESKTOP_WM:-}" ]]; then
        xdotool windowactivate --sync "$MAIN_WINDOW" 2>/dev/null || xdotool windowactivate "$MAIN_WINDOW"
    else
        xdotool windowfocus "$MAIN_WINDOW"
    fi
    wait_until 20 has_keyboard "$MAIN_WINDOW" || fail "the main window did not get the keyboard"
}
has_keyboard() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

# Sizes the main window and waits until the X server has it at that size, so
# that the program has the new size before the keys and clicks that follow.
size_main_window() {  # WIDTH HEIGHT
    xdotool windowsize "$MAIN_WINDOW" "$1" "$2"
    wait_until 20 main_window_sized "$1" "$2" || fail "the main window did not take the size $1 x $2"
}
main_window_sized() {  # WIDTH HEIGHT
    [[ "$(xwininfo -id "$MAIN_WINDOW" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')" == "$1 $2" ]]
}

# Waits up to 10 s for Dotwright to end; fails unless it ended with status 0.
wait_for_exit() {
    for _ in $(seq 1 100); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "Dotwright did not end ($1)"
    wait "$APP_PID"
    local status=$?
    APP_PID=""
    [[ $status -eq 0 ]] || fail "Dotwright ended with status $status ($1)"
}

# Closes Dotwright by the command given (kill -TERM "$APP_PID",
# click_close_box, ...) and fails unless it ended with status 0 within the
# limit, counted from the close: CLOSE_LIMIT_MS, unless the environment says
# otherwise 5000, or 30000 for a build with the address sanitizer, whose leak
# check reads the whole heap at the end. The limit guards against a program
# that does not end: it is many times what a close takes on a quiet machine
# (about 200 ms, and about 2 s with the sanitizer; the check prints each), so
# a machine busy with other work passes too.
close_within_limit() {  # WHAT COMMAND [ARGUMENTS...]
    local what=$1 limit=${CLOSE_LIMIT_MS:-} start now took status
    if [[ -z "$limit" ]]; then
        limit=5000
        ldd "$BUILD/bin/dotwright" 2>/dev/null | grep -q libasan && limit=30000
    fi
    shift
    start=$(date +%s%N)
    "$@"
    while kill -0 "$APP_PID" 2>/dev/null; do
        now=$(date +%s%N)
        (( (now - start) / 1000000 > limit + 10000 )) && break
        sleep 0.02
    done
    now=$(date +%s%N)
    took=$(( (now - start) / 1000000 ))
    kill -0 "$APP_PID" 2>/dev/null && fail "Dotwright did not end ($what)"
    wait "$APP_PID"
    status=$?
    APP_PID=""
    [[ $status -eq 0 ]] || fail "Dotwright ended with status $status ($what)"
    (( took <= limit )) || fail "Dotwright took $took ms to end, more than $limit ms ($what)"
    echo "$CHECK: ended $took ms after $what"
}

# The window's frame: the window manager's window around it, or the window
# itself on a bare server.
frame_of() {  # WINDOW
    local window=$1 parent
    while :; do
        parent=$(xwininfo -tree -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [[ -z "$parent" ]] && break
        xwininfo -id "$parent" | grep -q '(the root window)' && break
        window=$parent
    done
    echo "$window"
}
# A window's left, top, width and height on the screen, its border included.
geometry_of() {  # WINDOW
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} /Border width:/{b=$3} END{print x, y, w + 2 * b, h + 2 * b}'
}

# Clicks the main window's close box: the last button at the right end of
# the title bar the window manager put around it, a button as wide as the
# bar is high (openbox, icewm and fluxbox draw it so).
click_close_box() {
    local fy cx cy cw
    [[ -n "${DESKTOP_WM:-}" ]] || fail "a bare X server draws no close box"
    read -r _ fy _ _ < <(geometry_of "$(frame_of "$MAIN_WINDOW")")
    read -r cx cy cw _ < <(geometry_of "$MAIN_WINDOW")
    xdotool mousemove $((cx + cw - (cy - fy) / 2)) $(((fy + cy) / 2)) click 1
}

# Clicks the control of that accessible name (and role) in the window. The
# program takes the click in turn with the keys and clicks that follow; a
# step that reads what the click did, or that needs the window the click
# shows or closes, waits for that.
click_control() {  # WINDOW NAME [ROLE]
    local place
    place=$(desktop_access where "$@") || fail "cannot click \"$2\" in \"$1\""
    # shellcheck disable=SC2086
    xdotool mousemove $place click 1
}

# Chooses a menu item of the main window by pointer: the menu, then each
# item of the path (a submenu, then its item).
choose_menu() {  # MENU ITEM [ITEM ...]
    local item
    for item in "$@"; do click_control Dotwright "$item" "menu item"; done
}
