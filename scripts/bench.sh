#!/usr/bin/env bash
# Measures Zarvo against its floors and prints a table (not part of the tests):
#   start-up under Wine      zarvo.exe vs a bare window with a six-item list box
#   launching under Wine     Enter on an item vs CreateProcess on the same command line
#   memory under Wine        peak working set, loaded and after 100 open/Back cycles
#   checking under Wine      zarvocheck on 10,000 items with an argument vs without, from Z: and C:
#   block loading            loadBlock/findEntry vs one sequential read, host and Wine
#   icons under Wine         a 100-item menu's icons all drawn, and the window's longest answer
#   following the menu file  a save from outside until the list shows it (within 1 s)
#   finding                  the first find vs a read and a fold of the names; each keystroke
#                            vs a plain scan of the folded names; host and Wine
# Usage: scripts/bench.sh [--runs N] [--skip startup,launch,memory,follow,check,reader,icons,find]
# Builds what it needs under $ZARVO_BUILD_ROOT (default build/): bench-host (Release, no
# sanitizers; the bench-host preset) and bench-windows (the windows preset with -DZARVO_BENCH=ON).
source "$(dirname "$0")/lib/preamble.sh"
HOST=$BUILD/bench-host
WIN=$BUILD/bench-windows

scripts/install-deps.sh >/dev/null

echo "== building" >&2
source scripts/lib/build.sh
configure_preset bench-host "$HOST"
cmake --build "$HOST" --target block_bench find_bench >/dev/null
configure_preset windows "$WIN" -DZARVO_BENCH=ON
cmake --build "$WIN" --target zarvo zarvocheck recorder keepalive baseline_window watch_window \
  reader_bench icons_bench find_bench >/dev/null

echo "== block loading on the host" >&2
"$HOST/bench/block_bench" --benchmark_min_time=0.3 --benchmark_out_format=json \
  --benchmark_out="$HOST/block_bench.json" >&2

source scripts/lib/wine-session.sh
WINE_SESSION_KEEPALIVE="$WIN/tests/win32/keepalive.exe"
trap wine_session_stop EXIT
wine_session_start "$WIN/wineprefix" 640x350
echo "== under Wine (display $DISPLAY, prefix $WINEPREFIX)" >&2
# The bench's programs are 64-bit: started by their own loader, which names itself in
# WINELOADER for the programs they start (scripts/lib/wine.sh).
wine_loader_export "$WIN/src/ui/zarvo.exe"

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); $(uptime | sed 's/.*load/load/')"
python3 bench/bench.py \
  --zarvo "$WIN/src/ui/zarvo.exe" --baseline "$WIN/bench/baseline_window.exe" \
  --watch "$WIN/bench/watch_window.exe" --recorder "$WIN/tests/win32/recorder.exe" \
  --reader-bench "$WIN/bench/reader_bench.exe" --icons-bench "$WIN/bench/icons_bench.exe" \
  --checker "$WIN/src/check/zarvocheck.exe" \
  --default-menu resources/default_menu.txt --host-json "$HOST/block_bench.json" \
  --find-bench-host "$HOST/bench/find_bench" --find-bench-wine "$WIN/bench/find_bench.exe" \
  --work "$WIN/bench-run" "$@"
