#!/usr/bin/env bash
# A short run of every fuzz target (ZARVO_FUZZ_SMOKE_SECONDS each, default 30), started
# side by side (ZARVO_FUZZ_SMOKE_JOBS at once, default all). Writes "<passed> <failed>"
# (targets) to $ZARVO_BUILD_ROOT/fuzz-counts; exits non-zero on any finding.
source "$(dirname "$0")/lib/preamble.sh"
# A target with a finding is counted, not the end of the run.
set +e
seconds=${ZARVO_FUZZ_SMOKE_SECONDS:-30}
mkdir -p "$BUILD"
echo "0 1" >"$BUILD/fuzz-counts"   # until the targets say otherwise

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz smoke: clang++-14 not found" >&2
  exit 1
fi
source scripts/lib/build.sh
if ! { configure_preset fuzz "$BUILD/fuzz" &&
       cmake --build "$BUILD/fuzz" --target fuzz_targets >/dev/null; }; then
  echo "fuzz smoke: build failed" >&2
  exit 1
fi
# The build says which targets there are.
source scripts/lib/fuzz-targets.sh
mapfile -t targets < <(fuzz_target_names "$BUILD/fuzz")
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz smoke: the fuzz build defines no targets (fuzz_targets is empty or missing)" >&2
  exit 1
fi
parallel=${ZARVO_FUZZ_SMOKE_JOBS:-${#targets[@]}}
echo "0 ${#targets[@]}" >"$BUILD/fuzz-counts"

mkdir -p "$BUILD/fuzz-smoke"
passed=0; failed=0
declare -A pids
run() {
  # A corpus and logs of their own, so that each smoke run starts from the seeds alone.
  local dir="$BUILD/fuzz-smoke/$1"
  rm -rf "$dir"
  ZARVO_FUZZ_NO_BUILD=1 ZARVO_FUZZ_CORPUS="$dir/corpus" ZARVO_FUZZ_LOGS="$dir/logs" \
    scripts/fuzz.sh "$1" "$seconds" >/dev/null 2>"$dir.err"
}
collect() {
  local t=$1
  if wait "${pids[$t]}"; then
    passed=$((passed + 1)); echo "fuzz $t: ok"
  else
    failed=$((failed + 1)); echo "fuzz $t: FINDING"; cat "$BUILD/fuzz-smoke/$t.err"
  fi
}
running=()
for t in "${targets[@]}"; do
  run "$t" & pids[$t]=$!
  running+=("$t")
  if [ "${#running[@]}" -ge "$parallel" ]; then collect "${running[0]}"; running=("${running[@]:1}"); fi
done
for t in "${running[@]}"; do collect "$t"; done
echo "$passed $failed" >"$BUILD/fuzz-counts"
[ "$failed" -eq 0 ]
