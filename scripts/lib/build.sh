# Configuring a build folder from a preset, and asking a configured one about its targets.
# Source it (from the checkout's top folder).

# configure_preset PRESET DIR [cmake arguments...]: configures DIR from PRESET, quietly. A
# toolchain file under cmake/ that is newer than DIR's cache is read afresh (--fresh): CMake
# takes a toolchain's initial flags only when it first makes the cache.
configure_preset() {
  local preset=$1 dir=$2 fresh=()
  shift 2
  if [ -f "$dir/CMakeCache.txt" ] &&
     [ -n "$(find cmake -name '*.cmake' -newer "$dir/CMakeCache.txt" 2>/dev/null)" ]; then
    fresh=(--fresh)
  fi
  cmake --preset "$preset" -B "$dir" "${fresh[@]}" "$@" >/dev/null
}

# ninja_inputs DIR TARGET: the inputs of a Ninja target of DIR, one a line.
ninja_inputs() {
  ninja -C "$1" -t query "$2" 2>/dev/null |
    awk '/^  input:/ { inside = 1; next } /^  outputs:/ { inside = 0 } inside { print $1 }'
}
