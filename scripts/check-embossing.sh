#!/bin/bash
# check-embossing.sh BUILD_DIR - end-to-end check of the three embossing roads.
#
# Starts, all under one fresh temporary folder and stopped by PID at exit:
#   - a private cupsd (its own config, spool and unix socket, a random port)
#     with two queues: a raw queue whose socket device is a socat listener
#     that appends every byte to a file, and a queue with a file device and a
#     pass-through PPD that keeps the PDF Qt prints;
#   - a socat pty pair: one end is mapped as "COM1:", the tests read the other;
#   - a second pty pair whose far end nobody reads, an embosser that takes
#     nothing, for "COM2:";
#   - an existing empty file mapped as "LPT1:".
# Then runs the EmbossEndToEnd* tests of BUILD_DIR/bin/dotwright_tests with
# environment variables that tell them where everything is, and the program
# itself under a private Xvfb, embossing a large page to the port that takes
# nothing and ended meanwhile, within 5 s (the time printed), by SIGTERM, by File, Exit and under
# a window manager by the close box. Exits non-zero
# when a tool is missing, a service does not start, or a test fails or skips.
# KEEP_WORK=1 keeps the temporary folder (logs, captured bytes, the PDF).
# Desktops: bare openbox icewm
set -uo pipefail

BUILD=${1:?usage: check-embossing.sh BUILD_DIR}
TESTS="$BUILD/bin/dotwright_tests"
CUPSD=/usr/sbin/cupsd

say() { echo "check-embossing: $*" >&2; }

for tool in "$CUPSD" lpadmin lpstat socat pdffonts pdftotext Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then say "missing tool: $tool"; exit 1; fi
done
if [[ ! -x "$TESTS" ]]; then say "no test program at $TESTS"; exit 1; fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/dotwright-emboss-XXXXXX") || exit 1
PIDS=()

stop_all() {
    local pid i
    for pid in "${PIDS[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    for pid in "${PIDS[@]}"; do
        for i in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
        wait "$pid" 2>/dev/null
    done
    PIDS=()
    [[ -n "${KEEP_WORK:-}" ]] || rm -rf "$WORK"
}
trap stop_all EXIT
trap 'exit 130' INT TERM HUP

# The print system's filters run as another user: they must reach the folder.
chmod 755 "$WORK"

random_port() { echo $(( 20000 + (RANDOM * 32768 + RANDOM) % 40000 )); }

# ---- the private print system ---------------------------------------------
CUPS_BASE="$WORK/cups"
mkdir -p "$CUPS_BASE"/{etc/ppd,etc/ssl,spool/tmp,cache,run,log,out}
chmod 755 "$CUPS_BASE" "$CUPS_BASE"/*
chmod 1777 "$CUPS_BASE/out"
CUPS_PORT=$(random_port)
cat >"$CUPS_BASE/etc/cups-files.conf" <<EOF
SystemGroup root
FileDevice Yes
ServerRoot $CUPS_BASE/etc
RequestRoot $CUPS_BASE/spool
TempDir $CUPS_BASE/spool/tmp
CacheDir $CUPS_BASE/cache
StateDir $CUPS_BASE/run
ErrorLog $CUPS_BASE/log/error_log
AccessLog $CUPS_BASE/log/access_log
PageLog $CUPS_BASE/log/page_log
EOF
cat >"$CUPS_BASE/etc/cupsd.conf" <<EOF
LogLevel info
Listen 127.0.0.1:$CUPS_PORT
Listen $CUPS_BASE/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType Basic
IdleExitTimeout 0
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
chmod 644 "$CUPS_BASE"/etc/*.conf

"$CUPSD" -f -c "$CUPS_BASE/etc/cupsd.conf" -s "$CUPS_BASE/etc/cups-files.conf" \
    >"$CUPS_BASE/log/cupsd.out" 2>&1 &
PIDS+=($!)
CUPSD_PID=$!
export CUPS_SERVER="$CUPS_BASE/run/cups.sock"
ready=0
for i in $(seq 1 100); do
    if ! kill -0 "$CUPSD_PID" 2>/dev/null; then break; fi
    if lpstat -r 2>/dev/null | grep -q "is running"; then ready=1; break; fi
    sleep 0.05
done
if [[ $ready -ne 1 ]]; then
    say "the private cupsd did not start"; cat "$CUPS_BASE/log/cupsd.out" "$CUPS_BASE/log/error_log" >&2 2>/dev/null
    exit 1
fi

# ---- the raw queue: every byte to a socket, appended to a file -------------
RAW_OUT="$WORK/raw.out"
: >"$RAW_OUT"
started=0
for attempt in 1 2 3 4 5 6 7 8; do
    RAW_PORT=$(random_port)
    socat -u "TCP-LISTEN:$RAW_PORT,bind=127.0.0.1,reuseaddr,fork" "OPEN:$RAW_OUT,creat,append" \
        2>>"$WORK/socat-raw.log" &
    pid=$!
    for i in $(seq 1 40); do
        kill -0 "$pid" 2>/dev/null || break
        if socat -u /dev/null "TCP:127.0.0.1:$RAW_PORT" 2>/dev/null; then started=1; break; fi
        sleep 0.05
    done
    # Another program may own the port: only our own listener counts.
    if [[ $started -eq 1 ]] && kill -0 "$pid" 2>/dev/null; then PIDS+=("$pid"); break; fi
    started=0
    kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
done
if [[ $started -ne 1 ]]; then say "the socket listener did not start"; cat "$WORK/socat-raw.log" >&2; exit 1; fi
: >"$RAW_OUT"

RAW_QUEUE=DotwrightRaw
if ! lpadmin -p "$RAW_QUEUE" -E -v "socket://127.0.0.1:$RAW_PORT" -m raw 2>"$WORK/lpadmin.log"; then
    say "could not make the raw queue"; cat "$WORK/lpadmin.log" >&2; exit 1
fi

# ---- the printer queue: Qt's PDF passed unchanged into a file ---------------
PRINT_OUT="$CUPS_BASE/out/print.pdf"
cat >"$CUPS_BASE/passthru.ppd" <<'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASSTHRU.PPD"
*Manufacturer: "Generic"
*Product: "(Passthrough)"
*ModelName: "Generic passthrough to file"
*ShortNickName: "Passthrough"
*NickName: "Generic passthrough to file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF
PRINT_QUEUE=DotwrightPrint
if ! lpadmin -p "$PRINT_QUEUE" -E -v "file://$PRINT_OUT" -P "$CUPS_BASE/passthru.ppd" 2>"$WORK/lpadmin.log"; then
    say "could not make the printer queue"; cat "$WORK/lpadmin.log" >&2; exit 1
fi

# ---- the ports ------------------------------------------------------------
# start_pty_pair A B: a socat pty pair linked as $WORK/A and $WORK/B.
start_pty_pair() {
    socat "pty,raw,echo=0,link=$WORK/$1" "pty,raw,echo=0,link=$WORK/$2" 2>"$WORK/socat-$1.log" &
    PIDS+=($!)
    for i in $(seq 1 100); do
        [[ -e "$WORK/$1" && -e "$WORK/$2" ]] && return 0
        sleep 0.05
    done
    say "the pty pair $1 $2 did not start"; cat "$WORK/socat-$1.log" >&2; exit 1
}
start_pty_pair ttyA ttyB
# A second pair whose far end nobody reads: an embosser off line.
start_pty_pair ttyC ttyD
LPT_OUT="$WORK/lpt1.out"
: >"$LPT_OUT"

CONFIG_HOME="$WORK/config"
mkdir -p "$CONFIG_HOME/Dotwright"
printf '[PORTS]\nCOM1=%s\nLPT1=%s\n' "$WORK/ttyA" "$LPT_OUT" >"$CONFIG_HOME/Dotwright/Dotwright.ini"

# ---- the tests --------------------------------------------------------------
LOG="$WORK/tests.log"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$CONFIG_HOME" \
DW_E2E_CONFIG_HOME="$CONFIG_HOME" DW_E2E_PTY_READ="$WORK/ttyB" DW_E2E_LPT_OUT="$LPT_OUT" \
DW_E2E_PTY_STUCK="$WORK/ttyC" \
DW_E2E_RAW_QUEUE="$RAW_QUEUE" DW_E2E_RAW_OUT="$RAW_OUT" \
DW_E2E_PRINT_QUEUE="$PRINT_QUEUE" DW_E2E_PRINT_OUT="$PRINT_OUT" \
    "$TESTS" --gtest_filter='EmbossEndToEnd*' 2>&1 | tee "$LOG"
rc=${PIPESTATUS[0]}

if [[ $rc -ne 0 ]]; then
    say "tests failed (exit $rc); print system log:"
    tail -n 40 "$CUPS_BASE/log/error_log" >&2 2>/dev/null
    exit 1
fi
if grep -q '^\[  SKIPPED \]' "$LOG" || ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$LOG"; then
    say "the end-to-end tests did not all run"
    exit 1
fi
# ---- the program itself, embossing to the port that takes nothing ----------
# A 1000 x 1000 page is far more than the pty takes. While the job hangs on
# the port the program must answer: SIGTERM, and in further runs File, Exit
# and the close box, end it within the limit; File, Exit and the close box
# take its ordinary shutdown, which deletes recover.vim, and SIGTERM leaves
# recover.vim for the next start. It runs in a
# subshell: the desktop session has its own work folder, display and traps.
BUILD_ABS=$(cd "$BUILD" && pwd)
STUCK="$WORK/ttyC"
( CHECK=check-embossing-window
  BUILD=$BUILD_ABS
  source "$(dirname "$0")/desktop-session.sh"
  mkdir -p "$WORK/app/Embossers"
  cp "$BUILD"/share/dotwright/brlkey.tbl "$BUILD"/share/dotwright/*.ttf "$WORK/app/"
  printf '[FORMAT]\r\nHORIZONTAL=1000\r\nVERTICAL=1000\r\n' >"$WORK/app/Embossers/Big.EDF"
  RECOVERY="$WORK/state/Dotwright/recover.vim"
  emboss_then() {  # $1: how the run is ended while the job hangs
      printf '[SETTINGS]\r\nEMBOSSER=Big\r\nEMBOSSERPORT=COM2:\r\n[PORTS]\r\nCOM2=%s\r\n' "$STUCK" \
          >"$WORK/config/Dotwright/Dotwright.ini"
      start_dotwright DOTWRIGHT_APPDIR="$WORK/app"
      dismiss_splash
      rm -f "$RECOVERY"
      point_at 700 600
      xdotool mousedown 3 mouseup 3   # a snapshot writes recover.vim
      for _ in $(seq 1 50); do [[ -e "$RECOVERY" ]] && break; sleep 0.1; done
      [[ -e "$RECOVERY" ]] || fail "no recovery file was written"
      focus_main_window
      open_menu f
      xdotool key Down Down Down Return      # New, Open, Save, Emboss
      # The progress shows once the port is slow to take the job.
      wait_until 20 window_shows Embossing || fail "no progress window while embossing to the stuck port"
      import -window root "$BUILD/embossing-window.png" 2>/dev/null
      kill -0 "$APP_PID" 2>/dev/null || fail "Dotwright ended during the job"
      local what="$1 during a job to a port that takes nothing"
      case "$1" in
          SIGTERM) close_within_limit "$what" kill -TERM "$APP_PID" ;;
          exit)
              focus_main_window
              open_menu f
              close_within_limit "$what" xdotool key x ;;
          closebox) close_within_limit "$what" click_close_box ;;
      esac
      if [[ "$1" == SIGTERM ]]; then
          [[ -e "$RECOVERY" ]] || fail "SIGTERM during the job did not leave recover.vim"
      else
          [[ -e "$RECOVERY" ]] && fail "recover.vim was left behind ($1 during the job)"
      fi
      return 0
  }
  ROADS=(SIGTERM exit)
  [[ -n "${DESKTOP_WM:-}" ]] && ROADS+=(closebox)
  for road in "${ROADS[@]}"; do emboss_then "$road"; done
  echo "$CHECK: ${#ROADS[@]} passed, 0 failed"
) || { say "the program hung on the port that takes nothing"; exit 1; }

say "all roads checked"
exit 0
