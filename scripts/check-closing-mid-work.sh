#!/bin/bash
# check-closing-mid-work.sh BUILD_DIR - closing Dotwright while it works.
#
# Dotwright runs under a private Xvfb with fresh XDG folders and SANE's test
# backend (a private SANE_CONFIG_DIR). Each run is closed while work is under
# way, and must end the work and itself within the limit (5 s from the close,
# CLOSE_LIMIT_MS to change it; the time it took is printed) with status 0; the
# close box's shutdown deletes recover.vim, and SIGTERM leaves it:
#   - the edge filter on a 1000 x 1000 page of random dots (it takes under a
#     tenth of a second now, so the close lands during it or just after it;
#     ImageCommandsTest closes the window during it step by step);
#   - a slow scan (every buffer of a large picture after 0.2 s);
# each closed by SIGTERM and, under a window manager, by the close box (the
# other windows take no input while these run, so File, Exit cannot be
# reached). Then a whole scan, and SIGTERM after it must still end the run
# as a request to end, not by its default action (the test backend's reader
# thread sets SIGTERM's handler back to its default, in the scanner program
# that ran the scan).
# Desktops: bare openbox icewm
set -uo pipefail
CHECK=check-closing-mid-work
BUILD=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/desktop-session.sh"

ls /usr/lib/*/sane/libsane-test.so* >/dev/null 2>&1 || fail "SANE's test backend is not installed"
mkdir -p "$WORK/app/Embossers" "$WORK/sane" "$WORK/state/Dotwright"
cp "$BUILD"/share/dotwright/brlkey.tbl "$BUILD"/share/dotwright/*.ttf "$WORK/app/"
printf '[FORMAT]\r\nHORIZONTAL=1000\r\nVERTICAL=1000\r\n' >"$WORK/app/Embossers/Big.EDF"
echo test >"$WORK/sane/dll.conf"
RECOVERY="$WORK/state/Dotwright/recover.vim"
SLOW_SCAN='resolution 600\nread-delay true\nread-delay-duration 200000\n'
WHOLE_SCAN='resolution 100\nread-delay true\nread-delay-duration 200000\n'

# A recovery file of random dots for the whole 1000 x 1000 page: 333 lines of
# 500 braille cells (999 rows, so the page keeps its size).
random_page() {
    /usr/bin/python3 - <<'EOF'
import random, sys
cells = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)="
random.seed(20)
line = lambda: "".join(random.choice(cells) for _ in range(500)) + "\r\n"
sys.stdout.buffer.write(("\x1b1\r\n" + "".join(line() for _ in range(333))).encode())
EOF
}

start() {  # test.conf's settings
    printf '[SETTINGS]\r\nEMBOSSER=Big\r\n' >"$WORK/config/Dotwright/Dotwright.ini"
    printf "mode Gray\ndepth 8\ntest-picture \"Solid black\"\n$1" >"$WORK/sane/test.conf"
    start_dotwright DOTWRIGHT_APPDIR="$WORK/app" SANE_CONFIG_DIR="$WORK/sane"
    dismiss_splash
    focus_main_window
}
# A right press and release on the page: an undo snapshot writes recover.vim.
snapshot() {
    rm -f "$RECOVERY"
    point_at 700 600
    xdotool mousedown 3 mouseup 3
    for _ in $(seq 1 50); do [[ -e "$RECOVERY" ]] && return 0; sleep 0.1; done
    fail "no recovery file was written"
}
# The menus by keyboard: Options, Edge Filter (four up from the first item),
# and File, Acquire Image (five down).
edge_filter() { open_menu o; xdotool key Up Up Up Up Return; }
acquire_image() { open_menu f; xdotool key Down Down Down Down Down Return; }
# The scanner program reads for the scan.
scanner_reads() { pgrep -P "$APP_PID" -f "dotwright-scanner scan" >/dev/null; }
closed() {  # sigterm|closebox WHAT: recover.vim was deleted by the shutdown, or left
    if [[ "$1" == sigterm ]]; then
        [[ -e "$RECOVERY" ]] || fail "recover.vim was not left ($2)"
    else
        [[ -e "$RECOVERY" ]] && fail "recover.vim was left behind ($2)"
    fi
    return 0
}

CLOSES=(sigterm)
[[ -n "${DESKTOP_WM:-}" ]] && CLOSES+=(closebox)
close_by() {  # sigterm|closebox WHAT
    case "$1" in
        sigterm) close_within_limit "SIGTERM during $2" kill -TERM "$APP_PID" ;;
        closebox) close_within_limit "the close box during $2" click_close_box ;;
    esac
    closed "$1" "$1 during $2"
}

PASSED=0
for road in "${CLOSES[@]}"; do
    random_page >"$RECOVERY"
    start "$WHOLE_SCAN"
    edge_filter
    # The menu closes as the filter begins.
    wait_until 20 menu_closed || fail "the Options menu stayed open"
    [[ -e "$RECOVERY" ]] || fail "no recovery file before the close"
    close_by "$road" "the edge filter"
    PASSED=$((PASSED + 1))

    start "$SLOW_SCAN"
    snapshot
    acquire_image
    wait_for_window Scanning
    wait_until 20 scanner_reads || fail "no scanner program ran for the scan"
    close_by "$road" "a slow scan"
    PASSED=$((PASSED + 1))
done

# A whole scan, then a request to end.
start "$WHOLE_SCAN"
acquire_image
wait_for_window Scanning
wait_for_no_window Scanning
snapshot
close_within_limit "SIGTERM after a whole scan" kill -TERM "$APP_PID"
closed sigterm "SIGTERM after a whole scan"
PASSED=$((PASSED + 1))
echo "$CHECK: $PASSED passed, 0 failed"
