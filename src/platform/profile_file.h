// The bytes of a profile file (WIN.INI): a section's keys found and changed in place, in
// the file's own encoding and line ends. The Win32 profile and the stand-in both read and
// write through these, so that what is read is what was written.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile.h"  // ProfileKey

namespace zarvo::profile_file {

// How the file's text is stored: bytes (ASCII, UTF-8 with or without its mark, or the
// legacy code page) or UTF-16 with its mark, little- or big-endian.
enum class Encoding { Bytes, Utf16Le, Utf16Be };
Encoding encodingOf(std::string_view bytes);

// The value of `key` in the first `section` of that name (names compared without regard to
// ASCII case, blanks around them ignored; a header is found after a byte-order mark and at
// any line end: CR LF, LF or CR), blanks around it and one pair of enclosing quotes taken
// off. In a file of bytes, the value's bytes as they stand; in UTF-16, in UTF-8. nullopt
// when the key is not there.
std::optional<std::string> valueOf(std::string_view bytes, const char* section, const char* key);

// The file with `keys` of `section` set, in that order: a key that is there gets its value's
// bytes replaced (its name and everything else stay), a missing one is added after the
// section's last line that is not blank, a missing section is added at the end, each in the
// file's own encoding and line end (CR LF in a file with none). Every other byte is as it
// was. Values are program text (UTF-8), written as they are into a file of bytes and as
// UTF-16 into a UTF-16 file. nullopt when a key or value cannot be written (a line end in
// it, an empty key, a '=' or '[' in a key or the section's name, a ']' in the section's name,
// text UTF-16 cannot hold).
std::optional<std::string> withKeys(std::string_view bytes, const char* section, const ProfileKey* keys,
                                    size_t count);

// A profile value read as an integer, as the system reads it: leading blanks, an optional
// sign, then the digits up to the first other character (none: 0), in 32 bits.
int integerOf(const char* text);

// Where a save writes: the one file, opened once for the whole save.
struct Target {
  virtual ~Target() = default;
  // Writes `count` bytes at `offset`; false when not all of them were written.
  virtual bool writeAt(size_t offset, const char* data, size_t count) = 0;
  // Makes the file end at `size`.
  virtual bool endAt(size_t size) = 0;
  // Makes what was written durable.
  virtual bool flush() = 0;
};

// Turns the file holding `before` into `after` in place: only from the first byte that
// differs on, then its end. When any step fails the bytes of `before` from that point are
// written back and its end set again, and the result is false.
bool replaceInPlace(Target& target, std::string_view before, std::string_view after);

}  // namespace zarvo::profile_file
