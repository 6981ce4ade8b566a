#!/usr/bin/env bash
# Runs one fuzz target for a while:  scripts/fuzz.sh TARGET SECONDS [JOBS]
#   TARGET   one of the targets the fuzz build defines (scripts/fuzz.sh --list prints them)
#   SECONDS  how long to run (each job)
#   JOBS     parallel fuzzing processes sharing one corpus (default 1)
# ZARVO_FUZZ_RUNS=N stops each job after N executions instead (SECONDS still caps it).
# Builds the "fuzz" preset (clang-14, ASan + UBSan) into $ZARVO_BUILD_ROOT/fuzz. The corpus
# grows in $ZARVO_BUILD_ROOT/fuzz-corpus/TARGET, seeded from tests/fuzz/corpus/TARGET;
# logs and any crashing input go to $ZARVO_BUILD_ROOT/fuzz-logs/TARGET (ZARVO_FUZZ_CORPUS
# and ZARVO_FUZZ_LOGS move them). Exit status is non-zero when the fuzzer found something.
source "$(dirname "$0")/lib/preamble.sh"

source scripts/lib/build.sh
source scripts/lib/fuzz-targets.sh
configure() { configure_preset fuzz "$BUILD/fuzz"; }

if [ "${1:-}" = --list ]; then
  configure
  fuzz_target_names "$BUILD/fuzz"
  exit 0
fi
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS [JOBS]   (scripts/fuzz.sh --list: the targets)}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS [JOBS]}
jobs=${3:-1}

# Largest input worth trying: a menu file needs room for several lines of 253 characters.
case "$target" in
  reader|check) max_len=8192 ;;
  lines) max_len=4096 ;;
  format) max_len=2048 ;;
  sequence) max_len=600 ;;
  *) max_len=300 ;;
esac

[ -z "${ZARVO_FUZZ_NO_BUILD:-}" ] && configure
if ! fuzz_target_names "$BUILD/fuzz" | grep -qx -- "$target"; then
  echo "no fuzz target '$target'; the fuzz build has: $(fuzz_target_names "$BUILD/fuzz" | xargs)" >&2
  exit 2
fi
[ -z "${ZARVO_FUZZ_NO_BUILD:-}" ] && cmake --build "$BUILD/fuzz" --target "fuzz_$target" >/dev/null
binary="$BUILD/fuzz/tests/fuzz/fuzz_$target"
corpus=${ZARVO_FUZZ_CORPUS:-$BUILD/fuzz-corpus/$target}
logs=${ZARVO_FUZZ_LOGS:-$BUILD/fuzz-logs/$target}
mkdir -p "$corpus" "$logs"

args=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -print_final_stats=1
      -artifact_prefix="$logs/")
[ -n "${ZARVO_FUZZ_RUNS:-}" ] && args+=(-runs="$ZARVO_FUZZ_RUNS")
if [ "$jobs" -gt 1 ]; then
  # Each job logs to fuzz-N.log in the current directory.
  cd "$logs"
  args+=(-jobs="$jobs" -workers="$jobs")
fi
# ASan's settings for fuzzing, each unless ASAN_OPTIONS already gives it:
# - malloc_context_size=4: ASan keeps the stack of every allocation and free for the report
#   of a use after free; the first frames name the place, and unwinding thirty for each of
#   the check target's hundreds of allocations an input costs it about a tenth of its speed.
#   Nothing found changes: replay a crash input with ASAN_OPTIONS=malloc_context_size=30.
# - quarantine_size_mb=16: ASan holds freed memory back so that a use after free finds it
#   still poisoned. One execution allocates under 2 MB (the most of the check target's,
#   measured over 5,000 inputs), so 16 MB still holds back all that it frees until long after
#   it ends; the default 256 MB only makes every allocation land on memory long out of the cache.
for setting in malloc_context_size=4 quarantine_size_mb=16; do
  case ":${ASAN_OPTIONS:-}:" in
    *":${setting%%=*}="*) ;;
    *) export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$setting" ;;
  esac
done
dirs=("$corpus")
[ -d "$ROOT/tests/fuzz/corpus/$target" ] && dirs+=("$ROOT/tests/fuzz/corpus/$target")
status=0
"$binary" "${args[@]}" "${dirs[@]}" >"$logs/run.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz $target: finding (exit $status); see $logs" >&2
  ls "$logs"/crash-* "$logs"/leak-* "$logs"/timeout-* "$logs"/oom-* 2>/dev/null >&2 || true
fi
exit "$status"
