#!/usr/bin/env bash
# DPI tier: the 64-bit build under Wine at 96, 120, 144 and 192 DPI (LogPixels), each in a
# wineserver of its own so that the setting takes. At each DPI the in-process DPI tests run
# (tests/win32/dpi_win32_test.cpp), then the real zarvo.exe is shown with a menu holding a
# Japanese name, and the main window, Options and help are photographed.
#   scripts/dpi.sh [dpi ...]
# Writes $ZARVO_BUILD_ROOT/dpi-screenshots/<dpi>-{main,options,help}.png and
# "<passed> <failed>" to $ZARVO_BUILD_ROOT/dpi-counts (one count per DPI and check).
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${ZARVO_BUILD_ROOT:-$ROOT/build}
export ZARVO_BUILD_ROOT=$BUILD
WINDOWS=$BUILD/windows
TESTS=$WINDOWS/tests/win32/win32_tests.exe
EXE=$WINDOWS/src/ui/zarvo.exe
SHOTS=$BUILD/dpi-screenshots
COUNTS=$BUILD/dpi-counts
DPIS=("$@")
[ ${#DPIS[@]} -gt 0 ] || DPIS=(96 120 144 192)
echo "0 1" >"$COUNTS"
for f in "$TESTS" "$EXE" "$WINDOWS/tests/win32/keepalive.exe"; do
  [ -f "$f" ] || { echo "dpi: $f is missing; build the windows preset first" >&2; exit 1; }
done
rm -rf "$SHOTS"
mkdir -p "$SHOTS"

source scripts/lib/wine-session.sh
WINE_SESSION_KEEPALIVE=$WINDOWS/tests/win32/keepalive.exe
trap wine_session_stop EXIT
PREFIX=$BUILD/dpi-prefix
passed=0 failed=0
declare -A ROWS
pass() { passed=$((passed + 1)); echo "  ok   $*"; }
fail() { failed=$((failed + 1)); echo "  FAIL $*"; }

# Waits for a visible X window named $1 and prints its id.
wait_window() {
  local id i
  for i in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits for the number of visible windows to change from $1, then prints the new number.
wait_more_windows() {
  local n i
  for i in $(seq 1 100); do
    n=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
    [ "$n" -gt "$1" ] && { echo "$n"; return 0; }
    sleep 0.1
  done
  return 1
}

visible_count() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }

for dpi in "${DPIS[@]}"; do
  echo "== $dpi DPI"
  # A screen big enough for the window, Options and help at this DPI.
  width=$((800 * dpi / 96)); height=$((600 * dpi / 96))
  wine_session_start "$PREFIX" "${width}x${height}" || { fail "$dpi: no Wine session"; continue; }
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1 </dev/null
  # The setting is read when a wineserver starts: this DPI gets a server of its own.
  wine_session_stop
  wine_session_start "$PREFIX" "${width}x${height}" || { fail "$dpi: no Wine session"; continue; }

  report=$BUILD/dpi-$dpi.xml
  rm -f "$report"
  (cd "$WINDOWS/tests/win32" && timeout 120 "$WINDOWS/wine-run.sh" "$TESTS" \
     --gtest_filter='*AtPrefixDpi*' --gtest_output="xml:$(winepath -w "$report" 2>/dev/null)" \
     >"$BUILD/dpi-$dpi.log" 2>&1 </dev/null)
  tests=$(grep -m1 -o 'tests="[0-9]*"' "$report" 2>/dev/null | tr -dc '0-9')
  failures=$(grep -m1 -o 'failures="[0-9]*"' "$report" 2>/dev/null | tr -dc '0-9')
  if [ -z "$tests" ] || [ "$tests" -eq 0 ]; then
    fail "$dpi: the DPI tests did not run (see $BUILD/dpi-$dpi.log)"
  else
    passed=$((passed + tests - failures)); failed=$((failed + failures))
    echo "  $((tests - failures)) of $tests DPI tests passed"
    [ "$failures" -eq 0 ] || grep -B3 -A8 'Failure' "$BUILD/dpi-$dpi.log" | head -60
  fi

  # The real program, photographed.
  dir=$PREFIX/drive_c/dpi
  rm -rf "$dir"; mkdir -p "$dir"
  cp "$EXE" "$dir/zarvo.exe"
  printf '[Zarvo]\r\nWindows Write=write.exe\r\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e=notepad.exe\r\nNot Installed=nothere.exe\r\nMore Applications=...\r\n[More Applications]\r\nClock=clock.exe\r\n' >"$dir/zarvo.ini"
  wine_command_for "$dir/zarvo.exe"
  (cd "$dir" && exec "${WINE_COMMAND[@]}" "$dir/zarvo.exe" >/dev/null 2>&1 </dev/null) &
  zarvo=$!
  if main=$(wait_window "Zarvo Programs"); then
    sleep 0.5
    # The rows as the program has them (left top width row-height).
    row=
    read -r _ _ _ row < <("${WINE_COMMAND[@]}" "$WINDOWS/tests/win32/list_probe.exe" \
                           "Zarvo Programs" 2>/dev/null </dev/null | tr -d '\r') || true
    ROWS[$dpi]=${row:-0}
    echo "  list rows ${ROWS[$dpi]} px"
    import -window root "$SHOTS/$dpi-main.png" && pass "$dpi: main window shown" ||
      fail "$dpi: no screenshot of the main window"
    before=$(visible_count)
    xdotool windowfocus --sync "$main" 2>/dev/null; xdotool key --clearmodifiers alt+o
    if wait_more_windows "$before" >/dev/null; then
      sleep 0.5
      import -window root "$SHOTS/$dpi-options.png"
      pass "$dpi: Options shown"
      xdotool key Escape
    else
      fail "$dpi: Options did not open"
    fi
    sleep 0.5
    xdotool windowfocus --sync "$main" 2>/dev/null; xdotool key F1
    if wait_window "Zarvo Help" >/dev/null; then
      sleep 0.5
      import -window root "$SHOTS/$dpi-help.png"
      pass "$dpi: help shown"
    else
      fail "$dpi: the help window did not open"
    fi
  else
    fail "$dpi: the main window did not appear"
  fi
  kill "$zarvo" 2>/dev/null
  wait "$zarvo" 2>/dev/null
  wine_session_stop
done
# At 144 DPI (150 %) the real program's rows are at least 1.4 times as tall as at 96.
if [ -n "${ROWS[96]:-}" ] && [ -n "${ROWS[144]:-}" ]; then
  if [ "${ROWS[96]}" -gt 0 ] && [ $((ROWS[144] * 10)) -ge $((ROWS[96] * 14)) ]; then
    pass "rows at 144 DPI (${ROWS[144]} px) at least 1.4 times those at 96 (${ROWS[96]} px)"
  else
    fail "rows at 144 DPI (${ROWS[144]} px) not 1.4 times those at 96 (${ROWS[96]} px)"
  fi
fi
echo "$passed $failed" >"$COUNTS"
echo "dpi: $passed passed, $failed failed; screenshots in $SHOTS"
[ "$failed" -eq 0 ]
