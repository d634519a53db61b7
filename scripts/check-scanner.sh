#!/bin/bash
# check-scanner.sh BUILD_DIR - end-to-end checks of the scanner road, on a
# real X server: bare, and under a window manager.
#
# First on SANE's test backend: a private SANE configuration folder
# (SANE_CONFIG_DIR without the system folders, so only the backends it names
# load) for the ScannerEndToEnd* tests of BUILD_DIR/bin/dotwright_tests; each
# test writes dll.conf and test.conf there before it scans. Then under the
# system's own set-up: no SANE_CONFIG_DIR, so SANE reads /etc/sane.d and loads
# every backend its dll.conf names (about 80 on Debian, some searching the
# network; each device list takes a few seconds), for the ScannerSystemSetup*
# tests, which print how long the window went without answering while the
# devices were searched for.
#
# Every scanner program the tests start must end well: the program logs each
# fault of the scanner program (one that crashed, hung, could not run or sent
# a damaged reply, before its reply or after it), and in the sanitizer build
# the scanner program ends with the sanitizer's report on a leak or any other
# error of its own; either fails the check. Exits non-zero when SANE's
# backends are missing or a test fails or skips.
# Desktops: bare openbox
set -uo pipefail
CHECK=check-scanner
BUILD=$(cd "${1:?usage: check-scanner.sh BUILD_DIR}" && pwd)
TESTS="$BUILD/bin/dotwright_tests"

if [[ ! -x "$TESTS" ]]; then echo "$CHECK: no test program at $TESTS" >&2; exit 1; fi
if ! ls /usr/lib/*/sane/libsane-test.so* >/dev/null 2>&1; then echo "$CHECK: SANE's test backend is not installed" >&2; exit 1; fi
if [[ ! -r /etc/sane.d/dll.conf ]]; then echo "$CHECK: SANE's own set-up (/etc/sane.d/dll.conf) is not there" >&2; exit 1; fi

source "$(dirname "$0")/desktop-session.sh"
mkdir -p "$WORK/sane"
echo test >"$WORK/sane/dll.conf"

run_tests() {  # SUITE [NAME=VALUE...]: the tests of SUITE with that environment
    local suite=$1 log="$WORK/$1.log"
    shift
    env -u SANE_CONFIG_DIR QT_QPA_PLATFORM=xcb "$@" "$TESTS" --gtest_filter="$suite*" >"$log" 2>&1
    local rc=$?
    grep -v -e propagateSizeHints -e 'does not support' "$log"
    [[ $rc -eq 0 ]] || fail "the $suite tests failed (exit $rc)"
    if grep -q '^\[  SKIPPED \]' "$log" || ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$log"; then
        fail "the $suite tests did not all run"
    fi
    local faults
    faults=$(grep -E -e '^dotwright: scanner command .*: the scanner program ' \
        -e 'ERROR: (AddressSanitizer|LeakSanitizer)' -e 'runtime error:' -e '^SUMMARY: [A-Za-z]*Sanitizer' "$log")
    [[ -z "$faults" ]] || fail "a scanner program of the $suite tests did not end well:
$faults"
}
run_tests ScannerEndToEnd SANE_CONFIG_DIR="$WORK/sane" DW_E2E_SANE_DIR="$WORK/sane"
run_tests ScannerSystemSetup DW_E2E_SANE_SYSTEM=1
echo "$CHECK${DESKTOP_WM:+ (under $DESKTOP_WM)}: scanner road checked"
exit 0
