#!/usr/bin/env bash
# End-to-end tier: the real zarvo.exe from the windows build, under Wine on an Xvfb display
# and in a prefix of its own, driven with real keys and clicks (tests/e2e/journeys.py).
# Writes "<passed> <failed>" journeys to $ZARVO_BUILD_ROOT/e2e-counts; exits non-zero if any
# journey failed. Screenshots go to $ZARVO_BUILD_ROOT/e2e-screenshots.
#   scripts/e2e.sh [journey ...]
set -Eeuo pipefail
# Say where a setup step failed (a wineserver of an earlier run still on the prefix, say).
trap 'echo "e2e: setup failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${ZARVO_BUILD_ROOT:-$ROOT/build}
export ZARVO_BUILD_ROOT=$BUILD
COUNTS="$BUILD/e2e-counts"
echo "0 1" >"$COUNTS"   # until the journeys say otherwise

WINDOWS="$BUILD/windows"
export ZARVO_E2E_EXE="$WINDOWS/src/ui/zarvo.exe"
export ZARVO_E2E_RECORDER="$WINDOWS/tests/win32/recorder.exe"
KEEPALIVE="$WINDOWS/tests/win32/keepalive.exe"
for f in "$ZARVO_E2E_EXE" "$ZARVO_E2E_RECORDER" "$KEEPALIVE"; do
  if [ ! -f "$f" ]; then
    echo "e2e: $f is missing; build the windows preset first (scripts/test.sh does)" >&2
    exit 1
  fi
done
for tool in xdotool xwininfo /usr/bin/import python3; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing" >&2; exit 1; }
done

rm -rf "$BUILD/e2e-screenshots"
mkdir -p "$BUILD/e2e-screenshots"

source scripts/lib/wine-session.sh
WINE_SESSION_KEEPALIVE="$KEEPALIVE"
trap wine_session_stop EXIT
# Larger than the program's minimum so Notepad and the help window fit beside it.
wine_session_start "$BUILD/e2e-prefix" 800x600
export ZARVO_E2E_KEEPALIVE_PID="${WINE_SESSION_KEEPALIVE_PID:-}"
echo "e2e: display $DISPLAY, prefix $WINEPREFIX"

trap - ERR
status=0
timeout 270 python3 -B tests/e2e/journeys.py "$@" || status=$?
exit "$status"
