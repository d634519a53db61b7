# Sourced by the real-window checks: a work folder with fresh XDG folders, a
# private Xvfb on a display of its own, Dotwright started and ended by PID,
# and everything removed at exit. The caller sets CHECK (its name) and BUILD.

WORK=$(mktemp -d "/tmp/dotwright-$CHECK-XXXXXX")
XVFB_PID=""
APP_PID=""
cleanup() {
    [[ -n "$APP_PID" ]] && kill -9 "$APP_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "$CHECK: $*" >&2; exit 1; }

mkdir -p "$WORK"/{config/Dotwright,state,runtime}
chmod 700 "$WORK/runtime"

# Xvfb writes the display number to the pipe once it listens. The number is
# drawn at random from 100 to 999, not the lowest free one: checks run side
# by side, and a display that one check's server is just giving up must not
# be the next check's. A number in use makes Xvfb stop at once; another is
# drawn.
exec 3<> <(:)
DISPLAY_NUMBER=""
for _ in $(seq 1 20); do
    Xvfb ":$(( RANDOM % 900 + 100 ))" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 50); do
        read -r -t 0.2 DISPLAY_NUMBER <&3 && break
        DISPLAY_NUMBER=""
        kill -0 "$XVFB_PID" 2>/dev/null || break
    done
    [[ -n "$DISPLAY_NUMBER" ]] && break
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
done
[[ -n "$DISPLAY_NUMBER" ]] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$DISPLAY_NUMBER"

# Starts Dotwright (extra environment as arguments: NAME=value ...) and waits
# for its main window and the splash that follows it (two windows of its name).
start_dotwright() {
    env "$@" XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" XDG_RUNTIME_DIR="$WORK/runtime" \
        QT_QPA_PLATFORM=xcb "$BUILD/bin/dotwright" >>"$WORK/dotwright.log" 2>&1 &
    APP_PID=$!
    for _ in $(seq 1 100); do
        [[ $(xdotool search --onlyvisible --name '^Dotwright$' 2>/dev/null | wc -l) -ge 2 ]] && break
        kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright ended at start-up: $(cat "$WORK/dotwright.log")"
        sleep 0.1
    done
    sleep 0.7
}

# Dismisses the splash by a click on its own surface (the screen's corner) and
# waits until only the main window is left, so that the next click reaches it
# however loaded the machine is.
dismiss_splash() {
    xdotool mousemove 5 5 click 1
    for _ in $(seq 1 50); do
        [[ $(xdotool search --onlyvisible --name '^Dotwright$' 2>/dev/null | wc -l) -le 1 ]] && break
        sleep 0.1
    done
    sleep 0.1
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
