#!/usr/bin/env bash
# Builds Zarvo and runs it under Wine on your display.
#
#   scripts/run.sh              build, then start zarvo.exe on $DISPLAY
#   scripts/run.sh --virtual    no display needed: run it on a virtual one (Xvfb), save a
#                               screenshot of the window, print its path and stop
#                               (also what happens when there is no display)
#   scripts/run.sh --install    build, then put Zarvo in the desktop's menu: a `zarvo`
#                               command in ~/.local/bin, a desktop entry and the icon
#   scripts/run.sh --uninstall  remove exactly what --install wrote, and say what
#   scripts/run.sh --check [--explain] [FILE]
#                               check a menu file with zarvocheck.exe, as Zarvo here would
#                               read it: FILE (a Linux path), or the one Zarvo uses; the
#                               exit code is the checker's (0 clean, 1 problems, 2 unreadable)
#
# Zarvo runs from a folder of its own, ${XDG_DATA_HOME:-~/.local/share}/zarvo, so its menu
# file (zarvo.ini, offered on the first start) is kept there and never in this checkout.
# It uses a Wine prefix of its own in that folder unless you name one with WINEPREFIX.
source "$(dirname "$0")/lib/preamble.sh"
BUILD_ROOT=$BUILD

usage() { sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; }

MODE=run
VIRTUAL=0
CHECK=0
CHECK_ARGS=()  # with --check: everything after it, for the checker
for arg in "$@"; do
  if [ "$CHECK" -eq 1 ]; then CHECK_ARGS+=("$arg"); continue; fi
  case "$arg" in
    --virtual) VIRTUAL=1 ;;
    --install) MODE=install ;;
    --uninstall) MODE=uninstall ;;
    --check) CHECK=1 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "run.sh: unknown option '$arg'" >&2; usage >&2; exit 2 ;;
  esac
done
if [ "$MODE" != run ] && { [ "$VIRTUAL" -eq 1 ] || [ $# -ne 1 ]; }; then
  echo "run.sh: --install and --uninstall go alone" >&2
  exit 2
fi

if [ "$MODE" = uninstall ]; then
  source scripts/lib/desktop-install.sh
  desktop_uninstall
  exit 0
fi

if [ "$CHECK" -eq 1 ]; then
  CALLER_DIR=$OLDPWD  # where run.sh was started (the cd above): FILE is relative to it
  # The checker's findings alone on standard output; the build's words go to the error stream.
  exec 3>&1 1>&2
fi

# Decide about the display before the long steps, so a missing one is told at once.
# The checker is a console program and needs none.
if [ "$MODE" = run ] && [ "$VIRTUAL" -eq 0 ] && [ "$CHECK" -eq 0 ]; then
  if [ -z "${DISPLAY:-}" ]; then
    reason="DISPLAY is not set"
  elif ! command -v xdpyinfo >/dev/null 2>&1; then
    reason=""  # cannot check without xdpyinfo; install-deps.sh brings it, check again below
  elif ! xdpyinfo >/dev/null 2>&1; then
    reason="the display '$DISPLAY' cannot be opened"
  else
    reason=""
  fi
  if [ -n "$reason" ]; then
    echo "Zarvo is a windowed program and needs an X display, but $reason." >&2
    echo "Running it on a virtual display instead (as '$0 --virtual' does): a screenshot of" >&2
    echo "its window is saved and its path printed. Set DISPLAY to see the window itself." >&2
    VIRTUAL=1
  fi
fi

scripts/install-deps.sh

BUILD=$BUILD_ROOT/windows
echo "== building zarvo.exe and zarvocheck.exe (windows preset, $BUILD)"
source scripts/lib/build.sh
configure_preset windows "$BUILD"
cmake --build "$BUILD" --target zarvo zarvocheck -j "$(nproc)"

if [ "$MODE" = install ]; then
  source scripts/lib/desktop-install.sh
  desktop_install
  exit 0
fi

RUNTIME=${XDG_DATA_HOME:-$HOME/.local/share}/zarvo
mkdir -p "$RUNTIME"
cp "$BUILD/src/ui/zarvo.exe" "$RUNTIME/zarvo.exe"
cp "$BUILD/src/check/zarvocheck.exe" "$RUNTIME/zarvocheck.exe"

OWN_PREFIX=0
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX="$RUNTIME/wineprefix"
  OWN_PREFIX=1
fi
source scripts/lib/wine.sh
wine_environment user

ZARVO_PID=
MANAGED_BEFORE=   # "none", or the prefix's own Managed value while ours is set
cleanup() {
  [ -n "$ZARVO_PID" ] && kill "$ZARVO_PID" 2>/dev/null || true
  [ -n "$MANAGED_BEFORE" ] && wine_managed_set "$MANAGED_BEFORE"
  if [ -n "${VIRTUAL_DISPLAY_PID:-}" ]; then
    # Wine's own helpers of this prefix live on the virtual display: end them with it, but
    # only in Zarvo's own prefix; a prefix the user named may be serving other programs.
    [ "$OWN_PREFIX" -eq 1 ] && wineserver -k >/dev/null 2>&1 || true
    virtual_display_stop
  fi
}
trap cleanup EXIT

if [ "$VIRTUAL" -eq 1 ]; then
  virtual_display_start 640x480
  echo "== virtual display $DISPLAY"
fi

if [ "$OWN_PREFIX" -eq 1 ]; then wine_prefix_prepare own; else wine_prefix_prepare user; fi
# Started by its own loader, so that the process is Zarvo's even with 32-bit Wine installed.
wine_command_for "$RUNTIME/zarvo.exe"

cd "$RUNTIME"
if [ "$CHECK" -eq 1 ]; then
  # In Zarvo's folder and prefix, as zarvo.exe runs. A FILE is handed over as the Windows
  # path of where it is, and named in the findings as it was written.
  trap - EXIT
  args=()
  after_name=0
  for arg in "${CHECK_ARGS[@]}"; do
    if [ "$after_name" -eq 1 ] || [ "${arg#-}" != "$arg" ]; then
      args+=("$arg")
      [ "$arg" = --name ] && after_name=1 || after_name=0
      continue
    fi
    full=$(cd "$CALLER_DIR" && realpath -m -- "$arg")
    args+=(--name "$arg" "$(winepath -w "$full" 2>/dev/null </dev/null)")
  done
  wine_command_for "$RUNTIME/zarvocheck.exe"
  set +e
  "${WINE_COMMAND[@]}" "$RUNTIME/zarvocheck.exe" "${args[@]}" </dev/null 2> >(tr -d '\r' >&2) |
    tr -d '\r' >&3
  exit "${PIPESTATUS[0]}"
fi
if [ "$VIRTUAL" -eq 0 ]; then
  echo "== starting Zarvo in $RUNTIME (prefix $WINEPREFIX)"
  trap - EXIT
  exec "${WINE_COMMAND[@]}" "$RUNTIME/zarvo.exe"
fi

# Virtual display: no window manager, so Wine draws the frames itself while this runs; the
# prefix's own setting comes back afterwards.
MANAGED_BEFORE=$(wine_managed_get)
wine_managed_set N
"${WINE_COMMAND[@]}" "$RUNTIME/zarvo.exe" >/dev/null 2>&1 </dev/null &
ZARVO_PID=$!

window_named() { xdotool search --name "$1" 2>/dev/null | head -1; }
main=
answered=0
for _ in $(seq 1 150); do
  main=$(window_named '^Zarvo Programs$' || true)
  [ -n "$main" ] && break
  # First start: Zarvo asks whether to create its menu file; answer Yes, as a user would:
  # once the question has the keyboard focus, press Y (a key the list would ignore).
  box=$(window_named '^Zarvo$' || true)
  if [ "$answered" -eq 0 ] && [ -n "$box" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ]; then
    echo "== first start: answering Yes to creating $RUNTIME/zarvo.ini"
    xdotool key y
    answered=1
  fi
  kill -0 "$ZARVO_PID" 2>/dev/null || break
  sleep 0.2
done
sleep 0.5

mkdir -p "$RUNTIME/screenshots"
shot="$RUNTIME/screenshots/zarvo-$(date +%Y%m%d-%H%M%S).png"
xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$shot"
if [ -z "$main" ]; then
  echo "Zarvo's window did not appear; the screenshot shows what the display held." >&2
  echo "$shot"
  exit 1
fi
echo "== screenshot of Zarvo's window:"
echo "$shot"
