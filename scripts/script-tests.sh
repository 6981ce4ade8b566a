#!/usr/bin/env bash
# The scripts tier: each module's includes against its row in docs/ARCHITECTURE.md
# (scripts/check-includes.py), what the Windows builds must be for people's machines (imports, manifest,
# version; scripts/check-exe.py), run.sh --install and --uninstall in a temporary home, and
# how the scripts treat Wine prefixes (tests/scripts/). Needs both Windows builds (test.sh
# makes them first). Writes "<passed> <failed>" to $ZARVO_BUILD_ROOT/scripts-counts.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${ZARVO_BUILD_ROOT:-$ROOT/build}
export ZARVO_BUILD_ROOT=$BUILD
mkdir -p "$BUILD"
echo "0 1" >"$BUILD/scripts-counts"   # until the tests say otherwise
exec python3 -B tests/scripts/run_tests.py "$BUILD/scripts-counts"
