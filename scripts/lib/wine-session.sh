# Shell functions to run Windows programs under Wine on a virtual X display.
# Source it; then:  wine_session_start PREFIX [WIDTHxHEIGHT]  ...  wine_session_stop
# The prefix is created once (about 6 s) and reused. Nothing touches ~/.wine.

wine_session_start() {
  export WINEPREFIX="$1"
  local screen="${2:-640x350}"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export ZARVO_WINEPREFIX="$WINEPREFIX"

  # A display of our own: Xvfb picks a free number and writes it to the pipe.
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  WINE_SESSION_XVFB=$!
  local number
  read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$number"

  if [ ! -e "$WINEPREFIX/.zarvo-ready" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1
    wineserver -w
    # Each window is its own X window with Wine's frame (no window manager here), so
    # hiding a window is instant and keys reach the focused window.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # Debian's Wine looks for its fonts elsewhere; without them caption buttons are letters.
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    for font in /usr/share/wine/fonts/*; do
      ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    done
    wineserver -w
    touch "$WINEPREFIX/.zarvo-ready"
  fi

  # A persistent wineserver and one long-lived program keep Wine's helper processes up,
  # with their output away from our pipes (otherwise each run waits on them).
  wineserver -p >/dev/null 2>&1
  if [ -n "${WINE_SESSION_KEEPALIVE:-}" ]; then
    wine "$WINE_SESSION_KEEPALIVE" >/dev/null 2>&1 </dev/null &
    WINE_SESSION_KEEPALIVE_PID=$!
  fi
  # Wait until Wine's helper processes are up (started here, with no pipes of ours).
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

wine_session_stop() {
  [ -n "${WINE_SESSION_KEEPALIVE_PID:-}" ] && kill "$WINE_SESSION_KEEPALIVE_PID" 2>/dev/null
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  [ -n "${WINE_SESSION_XVFB:-}" ] && kill "$WINE_SESSION_XVFB" 2>/dev/null
  WINE_SESSION_XVFB=
  WINE_SESSION_KEEPALIVE_PID=
  return 0
}
