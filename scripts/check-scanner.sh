#!/bin/bash
# check-scanner.sh BUILD_DIR - end-to-end check of the scanner road on SANE's
# test backend.
#
# Makes a private SANE configuration folder (SANE_CONFIG_DIR without the
# system folders, so only the backends it names load) and runs the
# ScannerEndToEnd* tests of BUILD_DIR/bin/dotwright_tests; each test writes
# dll.conf and test.conf there before it scans. Exits non-zero when the test
# backend is missing or a test fails or skips. KEEP_WORK=1 keeps the folder.
set -uo pipefail

BUILD=${1:?usage: check-scanner.sh BUILD_DIR}
TESTS="$BUILD/bin/dotwright_tests"

say() { echo "check-scanner: $*" >&2; }

if [[ ! -x "$TESTS" ]]; then say "no test program at $TESTS"; exit 1; fi
if ! ls /usr/lib/*/sane/libsane-test.so* >/dev/null 2>&1; then say "SANE's test backend is not installed"; exit 1; fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/dotwright-scanner-XXXXXX") || exit 1
cleanup() { [[ -n "${KEEP_WORK:-}" ]] || rm -rf "$WORK"; }
trap cleanup EXIT
mkdir -p "$WORK/sane"
echo test >"$WORK/sane/dll.conf"

LOG="$WORK/tests.log"
QT_QPA_PLATFORM=offscreen SANE_CONFIG_DIR="$WORK/sane" DW_E2E_SANE_DIR="$WORK/sane" \
    "$TESTS" --gtest_filter='ScannerEndToEnd*' 2>&1 | tee "$LOG"
rc=${PIPESTATUS[0]}
if [[ $rc -ne 0 ]]; then say "tests failed (exit $rc)"; exit 1; fi
if grep -q '^\[  SKIPPED \]' "$LOG" || ! grep -Eq '^\[  PASSED  \] [1-9][0-9]* test' "$LOG"; then
    say "the end-to-end tests did not all run"
    exit 1
fi
say "scanner road checked"
exit 0
