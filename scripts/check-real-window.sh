#!/bin/bash
# Real-window check: starts Dotwright under a private Xvfb with fresh XDG
# folders, waits for its window, saves a screenshot, closes the window through
# File, Exit and checks what the run left behind: no recovery file, and a
# settings file holding exactly the three keys a first run writes. Then a run
# ended with SIGTERM ends with status 0 and leaves its recovery file for the
# next start.
# Usage: check-real-window.sh BUILD_DIR      (the screenshot goes to BUILD_DIR)
# Desktops: bare openbox
set -uo pipefail
CHECK=check-real-window
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"

start_dotwright
import -window root "$BUILD/real-window${DESKTOP_WM:+-$DESKTOP_WM}.png" || fail "no screenshot"

# Close it as a user would: File, Exit.
dismiss_splash
focus_main_window
open_menu f
xdotool key x
wait_for_exit "File, Exit"

[[ -e "$WORK/state/Dotwright/recover.vim" ]] && fail "recover.vim was left behind"
SETTINGS="$WORK/config/Dotwright/Dotwright.ini"
[[ -f "$SETTINGS" ]] || fail "no settings file was written"
KEYS=$(grep -v '^\[' "$SETTINGS" | tr -d '\r' | cut -d= -f1 | sort | tr '\n' ' ')
[[ "$KEYS" == "DOTWRIGHTPATH EMBOSSER EMBOSSERPORT " ]] || fail "settings hold: $KEYS"
grep -q "^EMBOSSERPORT=LPT1:" "$SETTINGS" || fail "EMBOSSERPORT is not LPT1:"

# A request to end (SIGTERM, as a desktop logout sends) is no closing of the
# user's: the page stays in the recovery file.
printf '\0331\r\n  \r\n' >"$WORK/state/Dotwright/recover.vim"
cp "$WORK/state/Dotwright/recover.vim" "$WORK/restored.vim"
start_dotwright
kill -TERM "$APP_PID"
wait_for_exit "SIGTERM"
cmp -s "$WORK/state/Dotwright/recover.vim" "$WORK/restored.vim" || fail "SIGTERM did not leave recover.vim as it was"
echo "$CHECK: 2 passed, 0 failed (screenshot: $BUILD/real-window${DESKTOP_WM:+-$DESKTOP_WM}.png)"
