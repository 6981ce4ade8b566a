#!/usr/bin/env bash
# End-to-end tier: the real zarvo.exe of one Windows build, under Wine on an Xvfb display and
# in a prefix of its own, driven with real keys and clicks (tests/e2e/journeys.py).
#   scripts/e2e.sh [--build windows|windows32] [journey ...]
# The 64-bit build (windows, the default) keeps its files under the names "e2e", the 32-bit
# one under "e2e32", in $ZARVO_BUILD_ROOT: the prefix (e2e-prefix), the screenshots
# (e2e-screenshots) and "<passed> <failed>" journeys (e2e-counts). Exits non-zero if any
# journey failed.
source "$(dirname "$0")/lib/preamble.sh"
set -E
# Say where a setup step failed (a wineserver of an earlier run still on the prefix, say).
trap 'echo "e2e: setup failed at line $LINENO: $BASH_COMMAND" >&2' ERR

build=windows
if [ "${1:-}" = --build ]; then
  build=${2:?usage: scripts/e2e.sh [--build windows|windows32] [journey ...]}
  shift 2
fi
case "$build" in
  windows) tag=e2e ;;
  windows32) tag=e2e32 ;;
  *) echo "e2e: no build '$build' (windows or windows32)" >&2; exit 2 ;;
esac
COUNTS="$BUILD/$tag-counts"
export ZARVO_E2E_COUNTS=$COUNTS
export ZARVO_E2E_SCREENSHOTS="$BUILD/$tag-screenshots"
mkdir -p "$BUILD"
echo "0 1" >"$COUNTS"   # until the journeys say otherwise

WINDOWS="$BUILD/$build"
export ZARVO_E2E_EXE="$WINDOWS/src/ui/zarvo.exe"
export ZARVO_E2E_RECORDER="$WINDOWS/tests/win32/recorder.exe"
export ZARVO_E2E_LIST_PROBE="$WINDOWS/tests/win32/list_probe.exe"
KEEPALIVE="$WINDOWS/tests/win32/keepalive.exe"
for f in "$ZARVO_E2E_EXE" "$ZARVO_E2E_RECORDER" "$KEEPALIVE"; do
  if [ ! -f "$f" ]; then
    echo "e2e: $f is missing; build the $build preset first (scripts/test.sh does)" >&2
    exit 1
  fi
done
for tool in xdotool xwininfo /usr/bin/import python3; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing" >&2; exit 1; }
done

rm -rf "$ZARVO_E2E_SCREENSHOTS"
mkdir -p "$ZARVO_E2E_SCREENSHOTS"

source scripts/lib/wine-session.sh
WINE_SESSION_KEEPALIVE="$KEEPALIVE"
trap wine_session_stop EXIT
# Larger than the program's minimum so Notepad and the help window fit beside it.
wine_session_start "$BUILD/$tag-prefix" 800x600
export ZARVO_E2E_KEEPALIVE_PID="${WINE_SESSION_KEEPALIVE_PID:-}"
# The journeys start zarvo.exe with the loader its kind needs (scripts/lib/wine.sh); a 64-bit
# one names itself in WINELOADER for the programs Zarvo starts.
wine_loader_export "$ZARVO_E2E_EXE"
echo "e2e: $build build ($(wine_exe_bits "$ZARVO_E2E_EXE")-bit, started by $ZARVO_WINE)," \
     "display $DISPLAY, prefix $WINEPREFIX"

trap - ERR
status=0
timeout 270 python3 -B tests/e2e/journeys.py "$@" || status=$?
exit "$status"
