# Zarvo in the Linux desktop's menu: `run.sh --install` and `run.sh --uninstall`. Source it
# from the checkout's top folder; needs ROOT (the checkout) and BUILD_ROOT (the build root).
#
# --install writes, following the freedesktop conventions:
#   ~/.local/bin/zarvo                                  a command that runs scripts/run.sh
#   $DATA/applications/zarvo.desktop                     the menu entry
#   $DATA/icons/hicolor/<W>x<H>/apps/zarvo.png          the icon, in each size zarvo.ico has
#                                                       that hicolor has a folder for
# with DATA = ${XDG_DATA_HOME:-~/.local/share}, and records each file (with its checksum) and
# each folder it made in $DATA/zarvo/installed-files. --uninstall removes exactly those:
# files still as written, then the folders it made once they are empty, then the record.

desktop_paths() {
  DATA=${XDG_DATA_HOME:-$HOME/.local/share}
  BIN_DIR=$HOME/.local/bin
  COMMAND=$BIN_DIR/zarvo
  DESKTOP_FILE=$DATA/applications/zarvo.desktop
  ICON_ROOT=$DATA/icons/hicolor
  RECORD=$DATA/zarvo/installed-files
}

# The checksum the record keeps of each file.
_checksum() { sha256sum "$1" | cut -d' ' -f1; }

# True when PATH is a file the record lists with its present checksum.
_recorded_as_is() {
  [ -f "$RECORD" ] && [ -f "$1" ] &&
    grep -qxF "file $(_checksum "$1") $1" "$RECORD"
}

# A value for the desktop entry's Exec key: the command's path, quoted as the desktop entry
# format asks when it holds anything but plain path characters.
_exec_value() {
  local path=$1
  if [[ "$path" =~ ^[A-Za-z0-9/._+,:=@-]+$ ]]; then
    printf '%s' "$path"
  else
    path=${path//\\/\\\\}; path=${path//\"/\\\"}; path=${path//\`/\\\`}; path=${path//\$/\\\$}
    path=${path//%/%%}
    # The key's value is a string, in which a backslash is written twice again.
    path=${path//\\/\\\\}
    printf '"%s"' "$path"
  fi
}

# Makes each missing folder of PATH (a folder) and records it, outermost first.
_make_dirs() {
  local dir=$1 missing=()
  while [ ! -d "$dir" ]; do
    missing=("$dir" "${missing[@]}")
    dir=$(dirname "$dir")
  done
  for dir in "${missing[@]}"; do
    mkdir "$dir"
    MADE_DIRS+=("$dir")
  done
}

desktop_install() {
  desktop_paths
  local work=$BUILD_ROOT/desktop-install sizes=() line width height index target
  rm -rf "$work"
  mkdir -p "$work"

  # The icon's sizes, as PNG files.
  while read -r index width height; do
    # Only the sizes the hicolor theme has folders for (Debian's has no 20 or 40): an icon
    # in any other folder is never looked at.
    case " 16 22 24 32 36 48 64 72 96 128 192 256 512 " in *" $width "*) ;; *) continue ;; esac
    /usr/bin/convert "$ROOT/resources/zarvo.ico[$index]" -strip "PNG32:$work/$width.png"
    sizes+=("${width}x${height}")
  done < <(/usr/bin/identify -format '%p %w %h\n' "$ROOT/resources/zarvo.ico")
  [ ${#sizes[@]} -gt 0 ] || { echo "run.sh --install: no images in resources/zarvo.ico" >&2; return 1; }

  local targets=("$COMMAND" "$DESKTOP_FILE")
  for line in "${sizes[@]}"; do targets+=("$ICON_ROOT/$line/apps/zarvo.png"); done
  # Never overwrite a file that is not one this install wrote.
  for target in "${targets[@]}"; do
    if [ -e "$target" ] && ! _recorded_as_is "$target"; then
      echo "run.sh --install: $target exists and is not Zarvo's (or was changed since it" \
           "was installed); move it away first. Nothing was installed." >&2
      return 1
    fi
  done

  # What the command and the entry point at.
  {
    echo '#!/usr/bin/env bash'
    echo '# Zarvo under Wine: runs the checkout'"'"'s scripts/run.sh, which rebuilds zarvo.exe only'
    echo '# when its sources changed. Written by "scripts/run.sh --install"; "--uninstall" removes it.'
    printf 'export ZARVO_BUILD_ROOT=${ZARVO_BUILD_ROOT:-%q}\n' "$BUILD_ROOT"
    printf 'exec %q "$@"\n' "$ROOT/scripts/run.sh"
  } >"$work/zarvo"
  cat >"$work/zarvo.desktop" <<EOF
[Desktop Entry]
Type=Application
Version=1.4
Name=Zarvo
GenericName=Program Launcher
Comment=Start programs from menus of your own (a Windows program, run under Wine)
Exec=$(_exec_value "$COMMAND")
Icon=zarvo
Terminal=false
Categories=Utility;
StartupWMClass=zarvo.exe
EOF
  if command -v desktop-file-validate >/dev/null &&
     ! desktop-file-validate "$work/zarvo.desktop" >&2; then
    echo "run.sh --install: the desktop entry does not validate. Nothing was installed." >&2
    return 1
  fi

  # Keep the folders a previous install made on the record.
  MADE_DIRS=()
  [ -f "$RECORD" ] && mapfile -t MADE_DIRS < <(sed -n 's/^dir //p' "$RECORD")
  _make_dirs "$(dirname "$RECORD")"
  _make_dirs "$BIN_DIR"
  _make_dirs "$(dirname "$DESKTOP_FILE")"
  for line in "${sizes[@]}"; do _make_dirs "$ICON_ROOT/$line/apps"; done

  install -m 755 "$work/zarvo" "$COMMAND"
  install -m 644 "$work/zarvo.desktop" "$DESKTOP_FILE"
  for line in "${sizes[@]}"; do
    install -m 644 "$work/${line%%x*}.png" "$ICON_ROOT/$line/apps/zarvo.png"
  done

  {
    for target in "${MADE_DIRS[@]}"; do echo "dir $target"; done
    for target in "${targets[@]}"; do echo "file $(_checksum "$target") $target"; done
  } >"$RECORD.new"
  mv "$RECORD.new" "$RECORD"

  echo "Installed Zarvo:"
  for target in "${targets[@]}"; do echo "  $target"; done
  echo "  (recorded in $RECORD, for run.sh --uninstall)"
  case ":$PATH:" in
    *":$BIN_DIR:"*) ;;
    *) echo "$BIN_DIR is not on your PATH: start Zarvo from the desktop's menu, or as $COMMAND." ;;
  esac
}

desktop_uninstall() {
  desktop_paths
  if [ ! -f "$RECORD" ]; then
    echo "Nothing to remove: Zarvo is not installed here (no $RECORD)."
    return 0
  fi
  local line kind sum path dirs=()
  while IFS= read -r line; do
    kind=${line%% *}
    path=${line#* }
    case "$kind" in
      file)
        sum=${path%% *}
        path=${path#* }
        if [ ! -e "$path" ]; then
          echo "already gone: $path"
        elif [ "$(_checksum "$path")" = "$sum" ]; then
          rm -f "$path"
          echo "removed $path"
        else
          echo "kept $path: it was changed after it was installed"
        fi
        ;;
      dir) dirs+=("$path") ;;
    esac
  done <"$RECORD"
  rm -f "$RECORD"
  echo "removed $RECORD"
  # Innermost first; a folder that holds anything else now stays.
  local i
  for ((i = ${#dirs[@]} - 1; i >= 0; i--)); do
    if rmdir "${dirs[$i]}" 2>/dev/null; then
      echo "removed the folder ${dirs[$i]}"
    elif [ -d "${dirs[$i]}" ]; then
      echo "kept the folder ${dirs[$i]}: it holds other files"
    fi
  done
}
