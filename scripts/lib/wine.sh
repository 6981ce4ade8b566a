# Shell functions shared by every script that runs Zarvo under Wine: choosing the loader for
# a program, making a prefix, and starting a virtual X display. Source it. The test session
# (wine-session.sh), the test programs' emulator (wine-run.sh.in) and the run command
# (run.sh) all build on these; what only tests want stays in wine-session.sh.

# ---- loaders ----------------------------------------------------------------------------
# /usr/bin/wine prefers the 32-bit loader whenever 32-bit Wine (wine32) is installed, and that
# loader starts a 64-bit program through "start.exe /exec": the process it gives back is then
# not the program, whose windows and exit code belong to another one. So a 64-bit program is
# started by the 64-bit loader itself (with WINELOADER naming it, for the processes it starts),
# and a 32-bit one by `wine`.

# An executable file that an installed Debian package put under this name.
_wine_package_file() {
  local path
  for path in $(dpkg -L "$1" 2>/dev/null | grep "/$2\$"); do
    [ -f "$path" ] && [ -x "$path" ] && { echo "$path"; return 0; }
  done
  return 1
}

wine_loader64() {
  _wine_package_file wine64 wine64 || command -v wine64 || return 1
}

wine_loader32() {
  _wine_package_file wine32 wine || return 1
}

# What this machine's Wine runs: "32+64", "64" or "32". A prefix is made for one of these.
wine_kind() {
  local kind=
  wine_loader32 >/dev/null && kind=32
  wine_loader64 >/dev/null && kind=${kind:+$kind+}64
  echo "${kind:-none}"
}

# 32 or 64: the machine type in EXE's PE header (nothing, and false, for any other file).
wine_exe_bits() {
  local offset machine
  offset=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$offset" ] || return 1
  machine=$(od -An -tx2 -j$((offset + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
  case "$machine" in
    014c) echo 32 ;;
    8664) echo 64 ;;
    *) return 1 ;;
  esac
}

# The loader that starts EXE as a process of its own: the 64-bit loader's path for a 64-bit
# program, otherwise "wine".
wine_loader_for() {
  if [ "$(wine_exe_bits "$1")" = 64 ] && wine_loader64; then return 0; fi
  echo wine
}

# Sets the array WINE_COMMAND to what starts EXE; append EXE and its arguments:
#   wine_command_for "$exe"; "${WINE_COMMAND[@]}" "$exe" args...
wine_command_for() {
  local loader
  loader=$(wine_loader_for "$1")
  if [ "$loader" = wine ]; then
    WINE_COMMAND=(env -u WINELOADER wine)
  else
    WINE_COMMAND=(env "WINELOADER=$loader" "$loader")
  fi
}

# Exports ZARVO_WINE, the loader that starts EXE as a process of its own (wine_loader_for),
# for the programs that start it themselves (the e2e journeys, the bench), and WINELOADER to
# go with it: a 64-bit loader names itself there for the programs EXE starts; "wine" wants
# none.
wine_loader_export() {
  ZARVO_WINE=$(wine_loader_for "$1")
  export ZARVO_WINE
  if [ "$ZARVO_WINE" = wine ]; then unset WINELOADER; else export WINELOADER=$ZARVO_WINE; fi
}

# ---- environment ------------------------------------------------------------------------

# Wine's settings for a run: WINEDEBUG quiet unless one is set, and no Mono or Gecko
# installer (WINEDLLOVERRIDES). "tests" sets the overrides whatever they were, so every test
# run is alike; "user" keeps a value the user set.
wine_environment() {
  export WINEDEBUG="${WINEDEBUG:--all}"
  case "$1" in
    tests) export WINEDLLOVERRIDES="mscoree,mshtml=" ;;
    user) export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}" ;;
    *) echo "wine_environment: 'tests' or 'user', not '$1'" >&2; return 2 ;;
  esac
}

# ---- the X11 driver's "Managed" setting -------------------------------------------------
# Managed N: no window manager's frames; Wine draws each window's frame itself (what a
# virtual display, which has no window manager, needs for keys to reach the focused window).

WINE_X11_KEY='HKCU\Software\Wine\X11 Driver'

# Prints the prefix's own Managed value, or "none" when it has none.
wine_managed_get() {
  local value
  value=$(wine reg query "$WINE_X11_KEY" /v Managed 2>/dev/null </dev/null |
          awk '$1 == "Managed" { print $3 }' | tr -d '\r') || true
  echo "${value:-none}"
}

# Sets Managed to VALUE (Y or N), or removes it for "none".
wine_managed_set() {
  if [ "$1" = none ]; then
    wine reg delete "$WINE_X11_KEY" /v Managed /f >/dev/null 2>&1 </dev/null || true
  else
    wine reg add "$WINE_X11_KEY" /v Managed /d "$1" /f >/dev/null 2>&1 </dev/null || true
  fi
}

# ---- prefixes ---------------------------------------------------------------------------

# Prepares the prefix $WINEPREFIX for Zarvo. The argument says whose it is:
#   own   a prefix of Zarvo's own (a build folder's, or the one in Zarvo's data folder). Made
#         once; .zarvo-prefix, written when every step is done, records the Wine it was made
#         for (wine_kind). When that Wine has changed, or there is no record, one program run
#         tells whether the prefix still works; one in which no program starts (made before
#         wine32 was installed) is made again, keeping its WIN.INI.
#   user  a prefix the user named with WINEPREFIX: made if it does not exist yet, otherwise
#         never changed. If no program can start in it, say why and how to mend it, and fail.
wine_prefix_prepare() {
  local owner=$1 kind
  kind=$(wine_kind)
  case "$owner" in
    own)
      if [ -e "$WINEPREFIX/.zarvo-prefix" ] &&
         [ "$(sed -n 's/^wine=//p' "$WINEPREFIX/.zarvo-prefix")" = "$kind" ]; then
        return 0
      fi
      if [ -e "$WINEPREFIX/system.reg" ] && wine_prefix_broken; then
        echo "== no program starts in the Wine prefix $WINEPREFIX (it was made before 32-bit" \
             "Wine was installed); making it again, keeping its WIN.INI" >&2
        _wine_prefix_remake || return 1
      fi
      ;;
    user)
      if [ -e "$WINEPREFIX/system.reg" ]; then
        wine_prefix_broken || return 0
        wine_prefix_explain_broken
        return 1
      fi
      ;;
    *) echo "wine_prefix_prepare: 'own' or 'user', not '$owner'" >&2; return 2 ;;
  esac
  if [ ! -e "$WINEPREFIX/system.reg" ]; then
    echo "== creating the Wine prefix $WINEPREFIX (once; about half a minute)" >&2
    mkdir -p "$WINEPREFIX"
    wine wineboot -i >/dev/null 2>&1 </dev/null || true
    wineserver -w
  fi
  wine_prefix_link_fonts
  [ "$owner" = own ] && echo "wine=$kind" >"$WINEPREFIX/.zarvo-prefix"
  return 0
}

# True when Wine cannot start a program in $WINEPREFIX at all, as happens to a prefix made
# before wine32 was installed: /usr/bin/wine then runs the 32-bit loader, which finds no
# 32-bit system there. Costs one short program run.
wine_prefix_broken() {
  local out
  out=$(WINEDEBUG=-all wine cmd /c exit 2>&1 </dev/null) || true
  case "$out" in
    *"could not load kernel32.dll"*) return 0 ;;
    *) return 1 ;;
  esac
}

wine_prefix_explain_broken() {
  cat >&2 <<EOF
Wine cannot start any program in the prefix you named, WINEPREFIX=$WINEPREFIX
("wine: could not load kernel32.dll"). A prefix made before 32-bit Wine (wine32) was
installed fails like this for every program. Zarvo never remakes a prefix you named.
To mend it, make it again: move it away (mv "$WINEPREFIX" "$WINEPREFIX.old"; your files are
in its drive_c) and run this again, which makes a new one in its place. Or unset WINEPREFIX
to run Zarvo in a prefix of its own.
EOF
}

# Makes a prefix of Zarvo's own again from nothing, keeping its WIN.INI (Zarvo's settings).
_wine_prefix_remake() {
  local saved=
  # Only ever a folder that holds a prefix.
  { [ -n "$WINEPREFIX" ] && [ -e "$WINEPREFIX/system.reg" ]; } || return 1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -f "$WINEPREFIX/drive_c/windows/win.ini" ]; then
    saved=$(mktemp)
    cp "$WINEPREFIX/drive_c/windows/win.ini" "$saved"
  fi
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wine wineboot -i >/dev/null 2>&1 </dev/null || true
  wineserver -w
  if [ -n "$saved" ]; then
    cp "$saved" "$WINEPREFIX/drive_c/windows/win.ini"
    rm -f "$saved"
  fi
}

# Wine's UI font (Tahoma) draws no Chinese, Japanese or Korean characters and its font links
# name Windows fonts that are not there: put a system font that has them (fonts-wqy-microhei,
# or any other fontconfig knows for Japanese) first in its links. Once per prefix, before the
# session's persistent wineserver starts.
wine_prefix_link_cjk_font() {
  [ -e "$WINEPREFIX/.zarvo-cjk-font" ] && return 0
  local line file family face old key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  line=$(fc-list :lang=ja file family 2>/dev/null | sort | head -1 || true)
  [ -n "$line" ] || { echo "no font with Japanese characters (scripts/install-deps.sh installs one)" >&2; return 0; }
  file=$(basename "${line%%:*}")
  family=${line#*: }; family=${family%%,*}
  # A face without links of its own yet (Tahoma Bold) gets this one alone.
  for face in Tahoma "Tahoma Bold"; do
    old=$(wine reg query "$key" /v "$face" 2>/dev/null </dev/null | sed -n 's/.*REG_MULTI_SZ *//p' | tr -d '\r' || true)
    wine reg add "$key" /v "$face" /t REG_MULTI_SZ /d "$file,$family\\0$old" /f >/dev/null 2>&1 </dev/null
  done
  # The server those calls started ends before the session starts its own persistent one.
  wineserver -w
  touch "$WINEPREFIX/.zarvo-cjk-font"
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
