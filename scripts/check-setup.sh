#!/bin/bash
# Set-up check: the package step looks before it asks for privileges. As a
# user who is not root, with every package there it succeeds and says
# nothing; with packages missing it names them and the command that installs
# them, and fails. The fuzz build's packages (clang and its libFuzzer
# runtime) are part of its own step, and `make clean` removes every build
# folder the Makefile makes.
# Usage: check-setup.sh BUILD_DIR
set -uo pipefail
CHECK=check-setup
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d "/tmp/dotwright-$CHECK-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() { echo "$CHECK: $*" >&2; exit 1; }
chmod 755 "$WORK"
cp "$SOURCE/scripts/install-deps.sh" "$WORK/"

# Runs the package step as a user who is not root (nobody, when this runs as
# root), with PATH as given.
as_user() {  # PATH ARGS...
    local path=$1
    shift
    if [[ $(id -u) -eq 0 ]]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$path" HOME="$WORK" \
            bash "$WORK/install-deps.sh" "$@"
    else
        env -i PATH="$path" HOME="$WORK" bash "$WORK/install-deps.sh" "$@"
    fi
}

# Every package there (the build that runs this check installed them).
OUT=$(as_user "$PATH" 2>&1) || fail "with every package installed, a user who is not root fails: $OUT"
[[ -z "$OUT" ]] || fail "with every package installed it says: $OUT"

# Packages missing: a dpkg-query that knows nothing of clang and its runtime.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/dpkg-query" <<'EOF'
#!/bin/bash
case "${!#}" in
    clang|libclang-rt-14-dev) exit 1 ;;
    *) printf installed ;;
esac
EOF
# No sudo for this user either.
printf '#!/bin/sh\nexit 1\n' >"$WORK/bin/sudo"
chmod 755 "$WORK/bin" "$WORK/bin/dpkg-query" "$WORK/bin/sudo"
OUT=$(as_user "$WORK/bin:$PATH" 2>&1) || fail "the ordinary packages were all there, yet: $OUT"
OUT=$(as_user "$WORK/bin:$PATH" fuzz 2>&1) && fail "with clang missing the fuzz step succeeded: $OUT"
grep -q "missing: clang libclang-rt-14-dev" <<<"$OUT" || fail "the missing packages are not named: $OUT"
grep -q "apt-get install --no-install-recommends clang libclang-rt-14-dev" <<<"$OUT" ||
    fail "the command that installs them is not given: $OUT"
grep -q "apt-get update\|installing" <<<"$OUT" && fail "a user who is not root tried to install: $OUT"

# The fuzz build runs that step; the sanitizer build and the others the
# ordinary one.
DRY=$(make -n -C "$SOURCE" fuzz-build 2>&1)
grep -q "install-deps.sh fuzz" <<<"$DRY" || fail "make fuzz-build does not install what it needs: $DRY"

# make clean takes every build folder away.
for dir in build build-release build-sanitize build-fuzz; do mkdir -p "$WORK/tree/$dir"; done
make -s -C "$SOURCE" clean BUILD_DIR="$WORK/tree/build" BENCH_DIR="$WORK/tree/build-release" \
    SANITIZE_DIR="$WORK/tree/build-sanitize" FUZZ_DIR="$WORK/tree/build-fuzz" >/dev/null ||
    fail "make clean failed"
LEFT=$(ls "$WORK/tree")
[[ -z "$LEFT" ]] || fail "make clean left: $LEFT"
echo "$CHECK: 4 passed, 0 failed"
