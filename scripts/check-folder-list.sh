#!/bin/bash
# Desktop check of the backup-folder dialog's folder list on the system's own
# folders: with the backup folder in the kernel's folder (/proc/sys/kernel),
# Setup, Default Folder shows the dialog with that folder chosen, and opening
# /proc and /dev in the list by keyboard leaves the window answering after
# each step. As root the kernel's /proc/kmsg blocks any reader for good: the
# list must never read a file. Each step may take up to 20 s on a busy
# machine, a guard against a hang only; the figures are printed.
# Usage: check-folder-list.sh BUILD_DIR
set -uo pipefail
CHECK=check-folder-list
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"
start_accessibility

# Waits until the program answers the accessibility bus (which it does on the
# window's thread) and prints how long that took.
answers() {  # STEP
    local start now
    start=$(date +%s%N)
    for _ in $(seq 1 4); do
        if timeout 5 /usr/bin/python3 "$(dirname "$0")/desktop-access.py" focus >"$WORK/focus" 2>&1; then
            now=$(date +%s%N)
            echo "$CHECK: answered $(( (now - start) / 1000000 )) ms after $1 ($(tr '\t' ' ' <"$WORK/focus"))"
            return 0
        fi
    done
    fail "the window did not answer within 20 s after $1"
}

printf '[SETTINGS]\r\nDOTWRIGHTPATH=/proc/sys/kernel\r\n' >"$WORK/config/Dotwright/Dotwright.ini"
start_dotwright
dismiss_splash
# The time one question over the bus takes with the window idle, to compare.
answers "nothing (the window idle)"
choose_menu Setup "Default Folder"
answers "Setup, Default Folder"
# The dialog, also named Dotwright, beside the main window.
dialog_shows() { (( $(windows_titled Dotwright) >= 2 )); }
wait_until 20 dialog_shows || fail "the backup-folder dialog does not show"
[[ "$(desktop_access focus)" == *Dotwright* ]] || fail "the dialog does not have the keyboard"
# From the drive list to the folder list, then to the top row and on to a
# folder by its first letters, opened with the right arrow key.
xdotool key Tab Home
for folder in proc dev sys; do
    xdotool type --delay 50 "$folder"
    xdotool key Right
    answers "opening /$folder"
    sleep 1.2  # the list's type-ahead forgets what was typed
done
[[ -n "${SHOT:-}" ]] && import -window root "$SHOT"
echo "$CHECK: 1 passed, 0 failed"
