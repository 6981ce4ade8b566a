#!/usr/bin/env bash
# Installs the Debian packages Zarvo's builds and tests need, if any are missing.
set -euo pipefail

need=()
have() { command -v "$1" >/dev/null 2>&1; }
have cmake || need+=(cmake)
have ninja || need+=(ninja-build)
have g++ || need+=(g++)
have x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64)
have wine || need+=(wine64 wine)
have Xvfb || need+=(xvfb)
have xdpyinfo || need+=(x11-utils)
have xdotool || need+=(xdotool)
have xwd || need+=(x11-apps)
# ImageMagick turns screenshots into PNG files; a stand-in 'convert' may sit earlier on PATH.
[ -x /usr/bin/convert ] || need+=(imagemagick)
have clang-14 || need+=(clang-14)
[ -e /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
ls /usr/lib/llvm-14/lib/clang/14*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)

if [ ${#need[@]} -gt 0 ]; then
  echo "Installing missing packages with apt-get: ${need[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
