# A Wine session for tests and benchmarks: a prefix of Zarvo's own on a virtual X display.
# Source it; then:  wine_session_start PREFIX [WIDTHxHEIGHT]  ...  wine_session_stop
# The prefix is made once (wine.sh) and reused. Nothing touches ~/.wine or a prefix the user
# named: the session always runs in the PREFIX it is given.
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

wine_session_start() {
  export WINEPREFIX="$1"
  WINE_SESSION_PREFIX=$1
  local screen="${2:-640x350}"
  wine_environment tests
  export ZARVO_WINEPREFIX="$WINEPREFIX"

  virtual_display_start "$screen" || return 1
  wine_prefix_prepare own
  if [ ! -e "$WINEPREFIX/.zarvo-unmanaged" ]; then
    # Each window is its own X window with Wine's frame (no window manager here), so
    # hiding a window is instant and keys reach the focused window.
    wine_managed_set N
    wineserver -w
    touch "$WINEPREFIX/.zarvo-unmanaged"
  fi
  wine_prefix_link_cjk_font

  # A persistent wineserver and one long-lived program keep Wine's helper processes up,
  # with their output away from our pipes (otherwise each run waits on them).
  wineserver -p >/dev/null 2>&1
  if [ -n "${WINE_SESSION_KEEPALIVE:-}" ]; then
    # Its own loader, so that the pid is the program's (and ending it ends the program).
    wine_command_for "$WINE_SESSION_KEEPALIVE"
    "${WINE_COMMAND[@]}" "$WINE_SESSION_KEEPALIVE" >/dev/null 2>&1 </dev/null &
    WINE_SESSION_KEEPALIVE_PID=$!
  fi
  # Wait until Wine's helper processes are up (started here, with no pipes of ours).
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

wine_session_stop() {
  [ -n "${WINE_SESSION_KEEPALIVE_PID:-}" ] && kill "$WINE_SESSION_KEEPALIVE_PID" 2>/dev/null
  # Only the session's own prefix: never whatever WINEPREFIX held before the session began.
  if [ -n "${WINE_SESSION_PREFIX:-}" ]; then
    WINEPREFIX=$WINE_SESSION_PREFIX wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$WINE_SESSION_PREFIX wineserver -w >/dev/null 2>&1 || true
  fi
  virtual_display_stop
  WINE_SESSION_KEEPALIVE_PID=
  WINE_SESSION_PREFIX=
  return 0
}
