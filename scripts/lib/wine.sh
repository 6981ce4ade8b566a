# Shell functions shared by every script that runs Zarvo under Wine: making a prefix and
# starting a virtual X display. Source it. The test session (wine-session.sh) and the run
# command (run.sh) both build on these; what only tests want stays in wine-session.sh.

# Prepares the prefix $WINEPREFIX for Zarvo. The argument says whose it is:
#   own   a prefix of Zarvo's own (a build folder's, or the one in Zarvo's data folder): made
#         once, and marked as complete with .zarvo-prefix only when every step is done, so an
#         interrupted making is finished on the next run
#   user  a prefix the user named with WINEPREFIX: made if it does not exist yet, otherwise
#         left exactly as it is
wine_prefix_prepare() {
  local owner=$1
  case "$owner" in
    own) [ -e "$WINEPREFIX/.zarvo-prefix" ] && return 0 ;;
    user) [ -e "$WINEPREFIX/system.reg" ] && return 0 ;;
    *) echo "wine_prefix_prepare: 'own' or 'user', not '$owner'" >&2; return 2 ;;
  esac
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    echo "== creating the Wine prefix $WINEPREFIX (once; about ten seconds)" >&2
    mkdir -p "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1 </dev/null || true
    wineserver -w
  fi
  wine_prefix_link_fonts
  [ "$owner" = own ] && touch "$WINEPREFIX/.zarvo-prefix"
  return 0
}

# Debian's Wine looks for its own fonts where they are not; without them caption buttons show
# as letters. Links each one into the prefix, leaving any file already there alone.
wine_prefix_link_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font
  mkdir -p "$fonts"
  for font in /usr/share/wine/fonts/*; do
    [ -e "$font" ] || continue
    [ -e "$fonts/$(basename "$font")" ] || ln -s "$font" "$fonts/" 2>/dev/null || true
  done
}

# Starts Xvfb on a free display of the given size (WIDTHxHEIGHT) and exports DISPLAY;
# VIRTUAL_DISPLAY_PID names the server for virtual_display_stop.
virtual_display_start() {
  local screen=$1 fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # Xvfb picks the number itself and writes it to the pipe, so parallel runs never collide.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PID=$!
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    echo "The virtual display (Xvfb) did not start." >&2
    virtual_display_stop
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
}

virtual_display_stop() {
  [ -n "${VIRTUAL_DISPLAY_PID:-}" ] && kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
  VIRTUAL_DISPLAY_PID=
  return 0
}
