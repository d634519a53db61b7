#!/bin/bash
# Two copies of Dotwright on one backup folder, each in a real window: no copy
# restores, overwrites or deletes the recovery file of a copy that still runs.
#   1. A draws; its recover.vim holds the stroke.
#   2. B starts while A runs: B's page is blank, and B's work goes to a file of
#      its own (recover-2.vim); A's file keeps its bytes.
#   3. B ends with File, Exit: its own file goes, A's stays.
#   4. A is killed and started again: it restores its stroke.
#   5. B' starts beside it, draws and is killed; A ends with File, Exit; the
#      next copy to start takes B''s file over and restores B''s stroke.
# The page a run shows is read back through its recovery file
# (recovery_snapshot).
# Usage: check-two-copies.sh BUILD_DIR
# Desktops: bare openbox
set -uo pipefail
CHECK=check-two-copies
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"
# The copy that does not run in APP_PID goes with the check too.
OTHER_PID=""
trap '[[ -n "$OTHER_PID" ]] && kill -9 "$OTHER_PID" 2>/dev/null; cleanup' EXIT

FOLDER="$WORK/state/Dotwright"
DRAW_BUTTON="40 218"
start() {
    start_dotwright
    dismiss_splash
}
has_dots() { grep -q '[^ [:cntrl:]1]' "$1"; }
# A freehand stroke across a row of the page, in the copy started last.
stroke() {  # Y
    click_at $DRAW_BUTTON
    point_at 160 "$1"
    xdotool mousedown 1
    point_at 230 "$1"
    point_at 300 "$1"
    xdotool mouseup 1
}
# A stroke, which the copy's recovery file FILE then holds.
drawn() {  # Y FILE WHO
    stroke "$1"
    recovery_snapshot "$2"
    has_dots "$2" || fail "$3's stroke is not in ${2##*/}"
}
file_exit() {  # WHAT
    focus_main_window
    xdotool key alt+f
    sleep 0.3
    xdotool key x
    wait_for_exit "$1"
}
kill_copy() {
    kill -9 "$APP_PID"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}
# The copy started last steps aside for the other one, and back.
swap_copies() {
    local pid=$APP_PID window=$MAIN_WINDOW
    APP_PID=$OTHER_PID MAIN_WINDOW=$OTHER_WINDOW
    OTHER_PID=$pid OTHER_WINDOW=$window
}

# 1. A draws.
start
drawn 100 "$FOLDER/recover.vim" A
cp "$FOLDER/recover.vim" "$WORK/a.vim"
OTHER_PID="" OTHER_WINDOW=""
swap_copies

# 2. B starts beside A: a blank page and a file of its own.
start
recovery_snapshot "$FOLDER/recover-2.vim"
has_dots "$FOLDER/recover-2.vim" && fail "B started on A's page"
cmp -s "$FOLDER/recover.vim" "$WORK/a.vim" || fail "B's start changed A's recover.vim"
drawn 300 "$FOLDER/recover-2.vim" B
cmp -s "$FOLDER/recover.vim" "$WORK/a.vim" || fail "B's stroke changed A's recover.vim"

# 3. B's File, Exit takes only B's file.
file_exit "B's File, Exit"
[[ -e "$FOLDER/recover-2.vim" ]] && fail "B's File, Exit left recover-2.vim"
cmp -s "$FOLDER/recover.vim" "$WORK/a.vim" || fail "B's File, Exit took A's recover.vim"

# 4. A is killed and comes back with its stroke.
swap_copies
kill_copy
start
recovery_snapshot "$FOLDER/recover.vim"
cmp -s "$FOLDER/recover.vim" "$WORK/a.vim" || fail "A started again without its stroke"

# 5. B' draws beside A and is killed; after A's File, Exit the next copy
# restores B''s stroke from its file.
swap_copies
start
drawn 300 "$FOLDER/recover-2.vim" "B'"
cp "$FOLDER/recover-2.vim" "$WORK/b.vim"
kill_copy
swap_copies
file_exit "A's File, Exit"
[[ -e "$FOLDER/recover.vim" ]] && fail "A's File, Exit left recover.vim"
start
recovery_snapshot "$FOLDER/recover.vim"
cmp -s "$FOLDER/recover.vim" "$WORK/b.vim" || fail "the next copy did not restore the killed copy's stroke"
[[ -e "$FOLDER/recover-2.vim" ]] && fail "the killed copy's recover-2.vim is still there after it was restored"
file_exit "File, Exit"
echo "$CHECK: 5 passed, 0 failed"
