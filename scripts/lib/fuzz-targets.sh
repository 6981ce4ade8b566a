# The fuzz targets are defined once, by the fuzz build (tests/fuzz/CMakeLists.txt): the
# executables its aggregate target "fuzz_targets" stands for. Source this file; it needs a
# configured fuzz build.
#   fuzz_target_names BUILD_DIR   prints the names, one a line (format, reader, ...)

source "$(dirname "${BASH_SOURCE[0]}")/build.sh"

fuzz_target_names() {
  local build=$1 input
  # CMake names the aggregate once at the top and once in its own folder.
  for input in $(ninja_inputs "$build" fuzz_targets); do
    if [ "$(basename "$input")" = fuzz_targets ]; then
      ninja_inputs "$build" "$input"
    else
      echo "$input"
    fi
  done | sed -n 's|^\(.*/\)\{0,1\}fuzz_\([A-Za-z0-9_]*\)$|\2|p'
}
