#!/usr/bin/env bash
# Makes the release archive for Windows users:  scripts/package.sh
#
# Builds both Windows builds in Release, each in a clean folder of its own
# ($ZARVO_BUILD_ROOT/package/windows32 and .../windows), linked stripped, checks them
# (scripts/check-exe.py) and writes dist/zarvo-<version>-windows.zip holding
#   zarvo.exe       the 32-bit build: the one to use
#   zarvo64.exe     the 64-bit build
#   zarvocheck.exe  the menu file checker (32-bit)
#   README.txt      for Windows users (CR LF)
# The version is the CMake project version. The same sources give the same archive, byte for
# byte: the programs carry no link time stamp, and the archive's entries have a fixed order,
# fixed permissions and one time stamp (SOURCE_DATE_EPOCH if set, else the last commit's).
source "$(dirname "$0")/lib/preamble.sh"
BUILD=$BUILD/package
DIST=$ROOT/dist

scripts/install-deps.sh
source scripts/lib/build.sh

# Builds one preset from nothing; prints the build folder.
build() {
  local preset=$1 dir=$BUILD/$1
  rm -rf "$dir"
  echo "== building $preset (Release) in $dir" >&2
  # Stripped by the linker, which writes no time stamp (strip would put one in).
  configure_preset "$preset" "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s
  cmake --build "$dir" --target zarvo zarvocheck -j "$(nproc)" >/dev/null
}

build windows32
build windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/windows32/CMakeCache.txt")
[ -n "$version" ] || { echo "package: no project version in the CMake cache" >&2; exit 1; }

stage=$BUILD/stage
rm -rf "$stage"
mkdir -p "$stage"
cp "$BUILD/windows32/src/ui/zarvo.exe" "$stage/zarvo.exe"
cp "$BUILD/windows/src/ui/zarvo.exe" "$stage/zarvo64.exe"
cp "$BUILD/windows32/src/check/zarvocheck.exe" "$stage/zarvocheck.exe"
files=(zarvo.exe zarvo64.exe zarvocheck.exe)
scripts/check-exe.py "$stage/zarvo.exe" --bits 32 --version "$version"
scripts/check-exe.py "$stage/zarvo64.exe" --bits 64 --version "$version"
scripts/check-exe.py "$stage/zarvocheck.exe" --bits 32

sed "s/@VERSION@/$version/g" scripts/package-readme.txt | sed 's/$/\r/' >"$stage/README.txt"
files+=(README.txt)

# One time stamp and one mode for every entry; zip stores local time, so UTC throughout.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 946684800)}
for f in "${files[@]}"; do
  chmod 644 "$stage/$f"
  TZ=UTC touch -d "@$epoch" "$stage/$f"
done
mkdir -p "$DIST"
zip_file=$DIST/zarvo-$version-windows.zip
rm -f "$zip_file"
# -X: no extra fields (owners, extended time stamps); -D: no folder entries; names in order.
(cd "$stage" && TZ=UTC zip -q -X -D -9 "$zip_file" "${files[@]}")

echo
size() { printf '%9d bytes  %s' "$(stat -c %s "$1")" "$2"; echo; }
for f in "${files[@]}"; do size "$stage/$f" "$f"; done
size "$zip_file" "$zip_file"
echo "sha256 $(sha256sum "$zip_file" | cut -d' ' -f1)"
