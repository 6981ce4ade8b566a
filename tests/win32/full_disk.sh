#!/usr/bin/env bash
# A save of WIN.INI on a full disk, under Wine: mounts a 16 KiB tmpfs, puts a WIN.INI file on it
# and fills the rest, links the prefix's win.ini to that file, and runs the disabled
# WinIniOnAFullDisk test of the test program there. Everything is put back afterwards.
# Usage: full_disk.sh WINE_RUN TEST_EXE DEFAULT_PREFIX. Exit 77 (skipped) where no file
# system can be mounted (not root); the host test Settings.ASaveOnAFullDiskLeavesTheFileAsItWas
# runs the same save on the stand-in's full disk everywhere.
set -euo pipefail
wine_run=$1 tests_exe=$2
prefix=${ZARVO_WINEPREFIX:-$3}
winini="$prefix/drive_c/windows/win.ini"
aside="$winini.zarvo-full-disk"
disk=$(mktemp -d)

if ! mount -t tmpfs -o size=16k zarvo-full-disk "$disk" 2>/dev/null; then
  rmdir "$disk"
  echo "SKIPPED: a 16 KiB tmpfs cannot be mounted here (mount needs root); the stand-in's full disk" \
       "(host test Settings.ASaveOnAFullDiskLeavesTheFileAsItWas) covers the same save"
  exit 77
fi
put_back() {
  rm -f "$winini"
  [ -e "$aside" ] && mv "$aside" "$winini"
  umount "$disk" && rmdir "$disk"
}
trap put_back EXIT

[ -e "$winini" ] && mv "$winini" "$aside"
head -c 8180 /dev/zero > "$disk/win.ini"
# Fill what is left: the file can be rewritten in the room it has, never grow.
dd if=/dev/zero of="$disk/filler" bs=512 2>/dev/null || true
[ "$(df --output=avail -B1 "$disk" | tail -1 | tr -d ' ')" -eq 0 ] || { echo "the disk is not full"; exit 1; }
ln -s "$disk/win.ini" "$winini"

"$wine_run" "$tests_exe" --gtest_also_run_disabled_tests --gtest_filter='WinIniOnAFullDisk.*'
