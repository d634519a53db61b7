#!/bin/bash
# check-scanner.sh BUILD_DIR - end-to-end checks of the scanner road.
#
# First on SANE's test backend: a private SANE configuration folder
# (SANE_CONFIG_DIR without the system folders, so only the backends it names
# load) for the ScannerEndToEnd* tests of BUILD_DIR/bin/dotwright_tests; each
# test writes dll.conf and test.conf there before it scans. Then under the
# system's own set-up: no SANE_CONFIG_DIR, so SANE reads /etc/sane.d and loads
# every backend its dll.conf names (about 80 on Debian, some searching the
# network; each device list takes a few seconds), for the ScannerSystemSetup*
# tests. Exits non-zero when SANE's backends are missing or a test fails or
# skips. KEEP_WORK=1 keeps the folder.
set -uo pipefail

BUILD=${1:?usage: check-scanner.sh BUILD_DIR}
TESTS="$BUILD/bin/dotwright_tests"

say() { echo "check-scanner: $*" >&2; }

if [[ ! -x "$TESTS" ]]; then say "no test program at $TESTS"; exit 1; fi
if ! ls /usr/lib/*/sane/libsane-test.so* >/dev/null 2>&1; then say "SANE's test backend is not installed"; exit 1; fi
if [[ ! -r /etc/sane.d/dll.conf ]]; then say "SANE's own set-up (/etc/sane.d/dll.conf) is not there"; exit 1; fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/dotwright-scanner-XXXXXX") || exit 1
cleanup() { [[ -n "${KEEP_WORK:-}" ]] || rm -rf "$WORK"; }
trap cleanup EXIT
mkdir -p "$WORK/sane"
echo test >"$WORK/sane/dll.conf"

run_tests() {  # SUITE [NAME=VALUE...]: the tests of SUITE with that environment
    local suite=$1 log="$WORK/$1.log"
    shift
    env -u SANE_CONFIG_DIR QT_QPA_PLATFORM=offscreen "$@" "$TESTS" --gtest_filter="$suite*" 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]}
    if [[ $rc -ne 0 ]]; then say "$suite tests failed (exit $rc)"; exit 1; fi
    if grep -q '^\[  SKIPPED \]' "$log" || ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$log"; then
        say "the $suite tests did not all run"
        exit 1
    fi
}
run_tests ScannerEndToEnd SANE_CONFIG_DIR="$WORK/sane" DW_E2E_SANE_DIR="$WORK/sane"
run_tests ScannerSystemSetup DW_E2E_SANE_SYSTEM=1
say "scanner road checked"
exit 0
