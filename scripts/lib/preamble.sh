# What every script under scripts/ starts with. Source it first:
#   source "$(dirname "$0")/lib/preamble.sh"
# Stops at the first failure (and at an unset variable or a failing pipe), moves to the
# checkout's top folder, and sets ROOT (that folder) and BUILD (the build root:
# $ZARVO_BUILD_ROOT, default build/), exporting ZARVO_BUILD_ROOT for the scripts it starts.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
ROOT=$PWD
BUILD=${ZARVO_BUILD_ROOT:-$ROOT/build}
export ZARVO_BUILD_ROOT=$BUILD
