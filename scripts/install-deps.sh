#!/bin/bash
# Installs the Debian 12 packages Dotwright needs to build, run and test.
# Usage: install-deps.sh [fuzz]     (fuzz: also what the fuzz build needs)
# Looks first: when every package is there it does nothing (not even
# apt-get update) and needs no privileges. Only what is missing is installed,
# as root or through passwordless sudo; otherwise it names the missing
# packages and the command that installs them. Runs without a TTY: no
# prompts, no recommended extras.
set -euo pipefail

BUILD=(g++ cmake make ninja-build pkgconf git)
QT=(qt6-base-dev qt6-image-formats-plugins qt6-svg-dev libfontconfig-dev libpng-dev)
TESTLIBS=(libgtest-dev libgmock-dev googletest libbenchmark-dev)
PRINT=(cups cups-client cups-daemon libcups2-dev poppler-utils)
SCAN=(libsane-dev libsane1 sane-utils)
EXPR=(libmuparser-dev)
METAFILE=(libemf2svg-dev)
KEYBOARD=(libx11-dev)
FONTBUILD=(python3 python3-fontforge)
# icewm and fluxbox give the keyboard to every window they show: the desktop
# checks run under them beside openbox.
DESKTOP_TEST=(xvfb xauth xdotool openbox icewm fluxbox x11-apps x11-utils dbus-daemon at-spi2-core python3-pyatspi
              imagemagick fontconfig fonts-dejavu-core socat libxcb1-dev)
# cjpeg writes the picture tests' JPEGs of any size, streaming rows from a
# PGM (ImageMagick refuses pictures past 16 000 pixels a side).
PICTURE_TEST=(libjpeg-turbo-progs)
PKGS=("${BUILD[@]}" "${QT[@]}" "${TESTLIBS[@]}" "${PRINT[@]}" "${SCAN[@]}" "${EXPR[@]}"
      "${METAFILE[@]}" "${KEYBOARD[@]}" "${FONTBUILD[@]}" "${DESKTOP_TEST[@]}" "${PICTURE_TEST[@]}")
# The fuzz build is clang's, with its libFuzzer runtime: only a
# recommendation of clang's own packages, so it is named here.
FUZZ=(clang libclang-rt-14-dev)

for group in "$@"; do
    case "$group" in
        fuzz) PKGS+=("${FUZZ[@]}") ;;
        *) echo "install-deps.sh: unknown group \"$group\" (known: fuzz)" >&2; exit 2 ;;
    esac
done

missing() {
    local p out=()
    for p in "$@"; do
        if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]]; then
            out+=("$p")
        fi
    done
    echo "${out[@]:-}"
}

read -r -a TODO <<<"$(missing "${PKGS[@]}")"
if [[ ${#TODO[@]} -eq 0 ]]; then
    exit 0
fi

export DEBIAN_FRONTEND=noninteractive
SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        SUDO=(sudo -n env DEBIAN_FRONTEND=noninteractive)
    else
        echo "install-deps.sh: ${#TODO[@]} package(s) are missing: ${TODO[*]}" >&2
        echo "install-deps.sh: install them as root, then run this again:" >&2
        echo "    apt-get install --no-install-recommends ${TODO[*]}" >&2
        exit 1
    fi
fi
echo "install-deps.sh: installing ${#TODO[@]} package(s): ${TODO[*]}"

APT_OPTS=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=300
          -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
for attempt in 1 2 3; do
    if "${SUDO[@]}" apt-get update -q </dev/null &&
       "${SUDO[@]}" apt-get install "${APT_OPTS[@]}" "${TODO[@]}" </dev/null; then
        break
    fi
    echo "install-deps.sh: attempt $attempt failed" >&2
    [[ $attempt -eq 3 ]] && exit 1
    sleep 5
done

read -r -a LEFT <<<"$(missing "${PKGS[@]}")"
if [[ ${#LEFT[@]} -ne 0 ]]; then
    echo "install-deps.sh: still missing: ${LEFT[*]}" >&2
    exit 1
fi
