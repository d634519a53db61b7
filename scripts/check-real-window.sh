#!/bin/bash
# Real-window check: starts Dotwright under a private Xvfb with fresh XDG
# folders, waits for its window, saves a screenshot, closes the window through
# File, Exit and checks what the run left behind: no recovery file, and a
# settings file holding exactly the three keys a first run writes.
# Usage: check-real-window.sh BUILD_DIR      (the screenshot goes to BUILD_DIR)
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
WORK=$(mktemp -d /tmp/dotwright-window-XXXXXX)
XVFB_PID=""
APP_PID=""
cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "check-real-window: $*" >&2; exit 1; }

mkdir -p "$WORK"/{config,state,runtime}
chmod 700 "$WORK/runtime"

# A display number of its own: Xvfb writes the one it took to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
read -r -t 10 DISPLAY_NUMBER <&3 || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$DISPLAY_NUMBER"

XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" XDG_RUNTIME_DIR="$WORK/runtime" \
    QT_QPA_PLATFORM=xcb "$BUILD/bin/dotwright" >"$WORK/dotwright.log" 2>&1 &
APP_PID=$!

WINDOW=""
for _ in $(seq 1 100); do
    # The main window is the widest visible window of that name (the splash
    # is 600 pixels wide).
    for candidate in $(xdotool search --onlyvisible --name '^Dotwright$' 2>/dev/null); do
        width=$(xdotool getwindowgeometry "$candidate" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
        [[ -n "$width" && "$width" -gt 600 ]] && WINDOW=$candidate
    done
    [[ -n "$WINDOW" ]] && break
    kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright ended at start-up: $(cat "$WORK/dotwright.log")"
    sleep 0.1
done
[[ -n "$WINDOW" ]] || fail "no Dotwright window appeared"
sleep 0.5
import -window root "$BUILD/real-window.png" || fail "no screenshot"

# Close it as a user would: File, Exit.
xdotool windowfocus "$WINDOW"
sleep 0.2
xdotool key --window "$WINDOW" alt+f
sleep 0.3
xdotool key x
for _ in $(seq 1 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "Dotwright did not end after File, Exit"
wait "$APP_PID"
STATUS=$?
APP_PID=""
[[ $STATUS -eq 0 ]] || fail "Dotwright ended with status $STATUS"

[[ -e "$WORK/state/Dotwright/recover.vim" ]] && fail "recover.vim was left behind"
SETTINGS="$WORK/config/Dotwright/Dotwright.ini"
[[ -f "$SETTINGS" ]] || fail "no settings file was written"
KEYS=$(grep -v '^\[' "$SETTINGS" | tr -d '\r' | cut -d= -f1 | sort | tr '\n' ' ')
[[ "$KEYS" == "DOTWRIGHTPATH EMBOSSER EMBOSSERPORT " ]] || fail "settings hold: $KEYS"
grep -q "^EMBOSSERPORT=LPT1:" "$SETTINGS" || fail "EMBOSSERPORT is not LPT1:"

# A request to end (SIGTERM, as a desktop logout sends) takes the same road:
# the recovery file of the run goes.
printf '\0331\r\n  \r\n' >"$WORK/state/Dotwright/recover.vim"
XDG_CONFIG_HOME="$WORK/config" XDG_STATE_HOME="$WORK/state" XDG_RUNTIME_DIR="$WORK/runtime" \
    QT_QPA_PLATFORM=xcb "$BUILD/bin/dotwright" >"$WORK/dotwright2.log" 2>&1 &
APP_PID=$!
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Dotwright$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5
kill -TERM "$APP_PID"
for _ in $(seq 1 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "Dotwright did not end on SIGTERM"
wait "$APP_PID"
STATUS=$?
APP_PID=""
[[ $STATUS -eq 0 ]] || fail "Dotwright ended with status $STATUS on SIGTERM"
[[ -e "$WORK/state/Dotwright/recover.vim" ]] && fail "recover.vim was left behind after SIGTERM"
echo "check-real-window: 2 passed, 0 failed (screenshot: $BUILD/real-window.png)"
