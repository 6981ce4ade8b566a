# The fuzz targets are defined once, by the fuzz build (tests/fuzz/CMakeLists.txt): the
# executables its aggregate target "fuzz_targets" stands for. Source this file; it needs a
# configured fuzz build.
#   fuzz_target_names BUILD_DIR   prints the names, one a line (format, reader, ...)

# Inputs of one Ninja target, one a line.
_ninja_inputs() {
  ninja -C "$1" -t query "$2" 2>/dev/null |
    awk '/^  input:/ { inside = 1; next } /^  outputs:/ { inside = 0 } inside { print $1 }'
}

fuzz_target_names() {
  local build=$1 input
  # CMake names the aggregate once at the top and once in its own folder.
  for input in $(_ninja_inputs "$build" fuzz_targets); do
    if [ "$(basename "$input")" = fuzz_targets ]; then
      _ninja_inputs "$build" "$input"
    else
      echo "$input"
    fi
  done | sed -n 's|^\(.*/\)\{0,1\}fuzz_\([A-Za-z0-9_]*\)$|\2|p'
}
