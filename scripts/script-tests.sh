#!/usr/bin/env bash
# The scripts tier: each module's includes against its row in docs/ARCHITECTURE.md
# (scripts/check-includes.py), what the Windows builds must be for people's machines (imports, manifest,
# version; scripts/check-exe.py), run.sh --install and --uninstall in a temporary home, and
# how the scripts treat Wine prefixes (tests/scripts/). Needs both Windows builds (test.sh
# makes them first). Writes "<passed> <failed>" to $ZARVO_BUILD_ROOT/scripts-counts.
source "$(dirname "$0")/lib/preamble.sh"
mkdir -p "$BUILD"
echo "0 1" >"$BUILD/scripts-counts"   # until the tests say otherwise
exec python3 -B tests/scripts/run_tests.py "$BUILD/scripts-counts"
