#!/usr/bin/env bash
# Builds the host build and both Windows builds (windows: 64-bit, windows32: 32-bit) and runs
# every test tier:
#   host          the core on Linux against the stand-in, under ASan + UBSan
#   wine, wine32  each Windows build's in-process tests under Wine, on a virtual display
#   e2e, e2e32    each build's real zarvo.exe driven with keys and clicks (scripts/e2e.sh)
#   dpi           the windows build at 96, 120, 144 and 192 DPI, photographed (scripts/dpi.sh)
#   scripts       the exes' imports and manifest, run.sh --install (scripts/script-tests.sh)
#   fuzz          a short run of every fuzz target (scripts/fuzz-smoke.sh)
# Installs missing Debian packages first (apt-get; it says which).
# Build folders: $ZARVO_BUILD_ROOT; another root lets several people test one checkout side by side.
source "$(dirname "$0")/lib/preamble.sh"
JOBS=$(nproc)

scripts/install-deps.sh

declare -A PASSED FAILED
TIERS=()

# Runs ctest for one tier and records its counts from the JUnit report.
run_tier() {
  local name="$1"; shift
  local report="$BUILD/$name-results.xml"
  rm -f "$report"
  local status=0
  ctest "$@" --output-junit "$report" || status=$?
  local tests=0 failures=0
  if [ -f "$report" ]; then
    # The suite's attributes come first, one a line: tests="N" then failures="N".
    tests=$(grep -m1 -o 'tests="[0-9]*"' "$report" | tr -dc '0-9' || true)
    failures=$(grep -m1 -o 'failures="[0-9]*"' "$report" | tr -dc '0-9' || true)
  fi
  tests=${tests:-0}; failures=${failures:-0}
  if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then failures=1; fi
  PASSED[$name]=$((tests - failures))
  FAILED[$name]=$failures
  TIERS+=("$name")
}

source scripts/lib/build.sh
echo "== host build (ASan + UBSan)"
configure_preset host "$BUILD/host"
cmake --build "$BUILD/host" -j "$JOBS"
run_tier host --test-dir "$BUILD/host" --output-on-failure -j "$JOBS"

# The Wine tiers' names, by build.
declare -A WINE_TIER=([windows]=wine [windows32]=wine32)
for build in windows windows32; do
  echo "== $build build (MinGW-w64)"
  configure_preset "$build" "$BUILD/$build"
  cmake --build "$BUILD/$build" -j "$JOBS"
done

source scripts/lib/wine-session.sh
trap wine_session_stop EXIT
for build in windows windows32; do
  WINE_SESSION_KEEPALIVE="$BUILD/$build/tests/win32/keepalive.exe"
  wine_session_start "$BUILD/$build/wineprefix" 640x350
  echo "== ${WINE_TIER[$build]} tier: the $build build (display $DISPLAY, prefix $WINEPREFIX)"
  run_tier "${WINE_TIER[$build]}" --test-dir "$BUILD/$build" --output-on-failure --timeout 120
  wine_session_stop
done
trap - EXIT

# Runs a tier that is a script of its own (with the arguments after the counts file). The
# script writes "<passed> <failed>" to its counts file; a script that is missing or cannot
# run counts as a failure, never as nothing.
run_script_tier() {
  local name=$1 script=$2 counts=$3
  shift 3
  local p=0 f=1 status=0
  if [ ! -f "$script" ] || [ ! -x "$script" ]; then
    echo "$name: $script is missing or not executable" >&2
  else
    rm -f "$counts"
    "$script" "$@" || status=$?
    { [ -f "$counts" ] && read -r p f < "$counts"; } || { p=0; f=1; }
    [ "$status" -ne 0 ] && [ "$f" -eq 0 ] && f=1
  fi
  PASSED[$name]=$p; FAILED[$name]=$f; TIERS+=("$name")
}

# The real zarvo.exe driven from outside, on a display and prefix of its own.
echo "== e2e tier: the windows build"
run_script_tier e2e scripts/e2e.sh "$BUILD/e2e-counts" --build windows
echo "== e2e32 tier: the windows32 build"
run_script_tier e2e32 scripts/e2e.sh "$BUILD/e2e32-counts" --build windows32

# The 64-bit build at 96, 120, 144 and 192 DPI, with screenshots (scripts/dpi.sh).
echo "== dpi tier: the windows build"
run_script_tier dpi scripts/dpi.sh "$BUILD/dpi-counts"

echo "== scripts tier"
run_script_tier scripts scripts/script-tests.sh "$BUILD/scripts-counts"

# A short run of every fuzz target (about 30 s each).
echo "== fuzz smoke"
run_script_tier fuzz scripts/fuzz-smoke.sh "$BUILD/fuzz-counts"

echo
echo "== summary"
total_passed=0; total_failed=0
for tier in "${TIERS[@]}"; do
  echo "$tier: ${PASSED[$tier]} passed, ${FAILED[$tier]} failed"
  total_passed=$((total_passed + PASSED[$tier])); total_failed=$((total_failed + FAILED[$tier]))
done
echo "total: $total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
