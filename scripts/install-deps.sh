#!/usr/bin/env bash
# Installs the Debian packages Zarvo's builds and tests need, if any are missing, and says
# which. 32-bit Wine (for the windows32 build) comes from Debian's i386 architecture, which
# is added first when it is not there yet.
source "$(dirname "$0")/lib/preamble.sh"

need=()
have() { command -v "$1" >/dev/null 2>&1; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
have cmake || need+=(cmake)
have ninja || need+=(ninja-build)
have g++ || need+=(g++)
have x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64-posix)
have i686-w64-mingw32-g++-posix || need+=(g++-mingw-w64-i686-posix)
installed wine64 || need+=(wine64)
installed wine || need+=(wine)
installed wine32:i386 || need+=(wine32:i386)
have Xvfb || need+=(xvfb)
have xdpyinfo || need+=(x11-utils)
have xdotool || need+=(xdotool)
have xwd || need+=(x11-apps)
# ImageMagick turns screenshots and the icon into PNG files; a stand-in 'convert' may sit
# earlier on PATH.
[ -x /usr/bin/convert ] || need+=(imagemagick)
# A font with Japanese characters for Wine's UI font to fall back on (scripts/lib/wine.sh).
fc-list :lang=ja 2>/dev/null | grep -q . || installed fonts-wqy-microhei || need+=(fonts-wqy-microhei)
have desktop-file-validate || need+=(desktop-file-utils)
have zip || need+=(zip)
have clang-14 || need+=(clang-14)
[ -e /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
ls /usr/lib/llvm-14/lib/clang/14*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)

[ ${#need[@]} -gt 0 ] || exit 0
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
if [[ " ${need[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "Adding Debian's i386 architecture (dpkg --add-architecture i386), for 32-bit Wine"
  $SUDO dpkg --add-architecture i386
fi
echo "Installing missing packages with apt-get: ${need[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
if [[ " ${need[*]} " == *" wine32:i386 "* ]]; then
  echo "32-bit Wine is installed now. Wine prefixes made before it no longer start programs;"
  echo "Zarvo's scripts make their own again when they meet one, and say so."
fi
