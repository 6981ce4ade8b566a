/*
 * Reads and edits the bytes of an INI-style profile without touching a disk: whatever is written
 * goes through a Target the caller supplies. Both reading and saving first split the bytes into a
 * byte-order mark, code units and a possible odd last byte, then let one search locate the section
 * and key, so both agree on what a name matches. A save edits the units, joins the parts again and
 * yields a whole new image of the file. Writing that image is a separate step, which needs the old
 * image too, to find the first difference and to restore it on failure.
 */
#include "platform/profile_file.h"

#include <cstdint>

#include "text/utf8.h"

namespace zarvo::profile_file {

namespace {

// The file as code units: a byte each in a file of bytes, a UTF-16 unit each in UTF-16. The
// byte-order mark and a last odd byte of a UTF-16 file are kept aside, as they stand.
struct Units {
  Encoding encoding = Encoding::Bytes;
  // A view into the caller's bytes, as is oddByte, so those bytes must outlive this struct; only
  // text is a copy that can be edited.
  std::string_view mark;
  std::u16string text;
  std::string_view oddByte;
};

Units unitsOf(std::string_view bytes) {
  Units u;
  u.encoding = encodingOf(bytes);
  if (u.encoding == Encoding::Bytes) {
    const size_t skip = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    u.mark = bytes.substr(0, skip);
    u.text.reserve(bytes.size() - skip);
    // The cast to unsigned char keeps a byte such as 0xE9 as unit 0x00E9; a signed char would
    // widen to 0xFFE9 and no longer compare equal to the same byte of a name.
    for (size_t i = skip; i < bytes.size(); ++i) u.text.push_back(static_cast<unsigned char>(bytes[i]));
    return u;
  }
  u.mark = bytes.substr(0, 2);
  // The subtraction cannot wrap: a UTF-16 encoding is reported only when both bytes of the mark
  // are there. A file of 7 bytes gives (7 - 2) / 2 = 2 units, and its last byte goes to oddByte.
  const size_t pairs = (bytes.size() - 2) / 2;
  u.text.reserve(pairs);
  const bool little = u.encoding == Encoding::Utf16Le;
  for (size_t i = 0; i < pairs; ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 + 2 * i]);
    const auto second = static_cast<unsigned char>(bytes[3 + 2 * i]);
    u.text.push_back(static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second));
  }
  u.oddByte = bytes.substr(2 + 2 * pairs);
  return u;
}

std::string bytesOf(const Units& u) {
  std::string out(u.mark);
  if (u.encoding == Encoding::Bytes) {
    // Nothing is lost in narrowing: in a file of bytes every unit came from one byte or is ASCII
    // added by a save.
    for (const char16_t c : u.text) out.push_back(static_cast<char>(c));
  } else {
    const bool little = u.encoding == Encoding::Utf16Le;
    for (const char16_t c : u.text) {
      const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
      out.push_back(little ? low : high);
      out.push_back(little ? high : low);
    }
  }
  out.append(u.oddByte);
  return out;
}

bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// One line: [start, end) its text, `next` where the following one begins. A line ends at
// CR LF, LF or CR.
struct Line {
  size_t start, end, next;
};

Line lineAt(const std::u16string& text, size_t start) {
  size_t end = start;
  while (end < text.size() && !isLineEnd(text[end])) ++end;
  size_t next = end;
  // Steps over the line end, so an empty line still moves on by one or two units and a loop over
  // lines finishes. Only the last line, when it has no line end, gets next equal to the text's
  // size.
  if (next < text.size()) next += (text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n') ? 2 : 1;
  return {start, end, next};
}

// [start, end) without the blanks around it.
void trim(const std::u16string& text, size_t& start, size_t& end) {
  while (start < end && isBlank(text[start])) ++start;
  while (end > start && isBlank(text[end - 1])) --end;
}

// Whether the units [start, end) spell `name`, ASCII letters in either case.
bool spells(const std::u16string& text, size_t start, size_t end, const char* name) {
  size_t i = 0;
  for (; start + i < end; ++i) {
    // The name ran out before the text did, so "Widths" does not match "Width"; the final test
    // catches the opposite case.
    if (name[i] == '\0') return false;
    char16_t a = text[start + i];
    char16_t b = static_cast<unsigned char>(name[i]);
    if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - u'a' + u'A');
    if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - u'a' + u'A');
    if (a != b) return false;
  }
  return name[i] == '\0';
}

// Where `key` of `section` stands.
struct Place {
  bool section = false;  // the section is there
  size_t insertAt = 0;   // after the section's last line that is not blank
  bool key = false;      // the key is there
  size_t valueStart = 0, valueEnd = 0;  // after its '=', to its line's end
};

// Walks the lines once, remembering whether the current one lies in the wanted section. When the
// key is missing, the result still tells whether the section exists and where a new line belongs.
Place find(const std::u16string& text, const char* section, const char* key) {
  Place place;
  bool inside = false;
  for (size_t at = 0; at < text.size();) {
    const Line line = lineAt(text, at);
    at = line.next;
    size_t start = line.start, end = line.end;
    trim(text, start, end);
    if (start < end && text[start] == u'[') {
      if (inside) break;  // the section ends: the first of its name is the one
      // A header without its ']' is taken to the end of the line, so "[Name" opens the section
      // too.
      size_t nameEnd = start + 1;
      while (nameEnd < end && text[nameEnd] != u']') ++nameEnd;
      size_t nameStart = start + 1;
      trim(text, nameStart, nameEnd);
      inside = spells(text, nameStart, nameEnd, section);
      if (inside) {
        place.section = true;
        place.insertAt = line.next;
      }
      continue;
    }
    if (!inside || start == end) continue;
    // Set before the comment test, so that a new key lands below a trailing comment line of the
    // section, yet above the blank lines that part it from the next header.
    place.insertAt = line.next;
    if (text[start] == u';') continue;
    size_t equals = start;
    while (equals < end && text[equals] != u'=') ++equals;
    if (equals == end) continue;
    size_t nameEnd = equals;
    trim(text, start, nameEnd);
    if (spells(text, start, nameEnd, key)) {
      place.key = true;
      place.valueStart = equals + 1;
      // The untrimmed end: a replaced value takes its trailing blanks with it but leaves the line
      // end alone.
      place.valueEnd = line.end;
      return place;
    }
  }
  return place;
}

// The file's own line end: its first one, CR LF where it has none.
std::u16string lineEndOf(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') return u"\n";
    if (text[i] == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? u"\r\n" : u"\r";
  }
  return u"\r\n";
}

// Program text (UTF-8) as the file's units; nullopt for text UTF-16 cannot hold.
std::optional<std::u16string> unitsFor(Encoding encoding, const char* value) {
  std::u16string out;
  const size_t length = std::string_view(value).size();
  if (encoding == Encoding::Bytes) {
    for (size_t i = 0; i < length; ++i) out.push_back(static_cast<unsigned char>(value[i]));
    return out;
  }
  for (size_t i = 0; i < length;) {
    const size_t n = utf8::sequenceLength(value + i, length - i);
    if (n == 0) return std::nullopt;
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(value[i + k])); };
    // Joins the payload bits of the sequence: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    uint32_t cp = n == 1 ? b(0)
                  : n == 2 ? ((b(0) & 0x1F) << 6) | (b(1) & 0x3F)
                  : n == 3 ? ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F)
                           : ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    if (cp >= 0x10000) {
      // Above 0xFFFF a character takes two units: 0x1F600 leaves 0xF600, whose upper bits give
      // 0xD83D and lower ten bits 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

// A line end would split the entry, an '=' would cut the key short when read back, and a leading
// '[' would read as a header. A value may be empty, a key may not.
bool writable(const char* text, bool isKey) {
  if (text == nullptr) return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\r' || *c == '\n') return false;
    if (isKey && (*c == '=' || *c == '[')) return false;
  }
  return !isKey || *text != '\0';
}

}  // namespace

Encoding encodingOf(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE") return Encoding::Utf16Le;
  if (bytes.substr(0, 2) == "\xFE\xFF") return Encoding::Utf16Be;
  return Encoding::Bytes;
}

std::optional<std::string> valueOf(std::string_view bytes, const char* section, const char* key) {
  if (section == nullptr || key == nullptr) return std::nullopt;
  const Units u = unitsOf(bytes);
  const Place place = find(u.text, section, key);
  if (!place.key) return std::nullopt;
  size_t start = place.valueStart, end = place.valueEnd;
  trim(u.text, start, end);
  // The length test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (end - start >= 2 && (u.text[start] == u'"' || u.text[start] == u'\'') && u.text[end - 1] == u.text[start]) {
    ++start;
    --end;
  }
  if (u.encoding == Encoding::Bytes) {
    std::string out;
    for (size_t i = start; i < end; ++i) out.push_back(static_cast<char>(u.text[i]));
    return out;
  }
  // One UTF-16 unit needs at most 3 bytes of UTF-8 (a surrogate pair takes 4 for its two), so this
  // is room enough, with one byte to spare.
  std::string out(3 * (end - start) + 1, '\0');
  const int n = utf8::fromUtf16(u.text.data() + start, end - start, out.data(), out.size());
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::optional<std::string> withKeys(std::string_view bytes, const char* section, const ProfileKey* keys,
                                    size_t count) {
  if (!writable(section, true) || std::string_view(section).find(']') != std::string_view::npos) return std::nullopt;
  Units u = unitsOf(bytes);
  const std::u16string lineEnd = lineEndOf(u.text);
  // The search runs anew for each key, because an earlier edit shifts the offsets and may have
  // just added the section. A refusal midway discards the edited copy, so no partial result gets
  // out.
  for (size_t k = 0; k < count; ++k) {
    if (!writable(keys[k].key, true) || !writable(keys[k].value, false)) return std::nullopt;
    const auto value = unitsFor(u.encoding, keys[k].value);
    const auto name = unitsFor(u.encoding, keys[k].key);
    if (!value || !name) return std::nullopt;
    const Place place = find(u.text, section, keys[k].key);
    if (place.key) {
      u.text.replace(place.valueStart, place.valueEnd - place.valueStart, *value);
      continue;
    }
    std::u16string added;
    const size_t at = place.section ? place.insertAt : u.text.size();
    // Ends an unfinished last line first: adding y=2 to "[a]", CR LF, "x=1" inserts at 8, the
    // text's end, and without this would give "x=1y=2".
    if (at > 0 && !isLineEnd(u.text[at - 1])) added += lineEnd;
    if (!place.section) added += u"[" + *unitsFor(u.encoding, section) + u"]" + lineEnd;
    added += *name + u"=" + *value + lineEnd;
    u.text.insert(at, added);
  }
  return bytesOf(u);
}

int integerOf(const char* text) {
  const char* v = text;
  while (*v == ' ' || *v == '\t') ++v;
  const bool negative = *v == '-';
  if (*v == '-' || *v == '+') ++v;
  // Unsigned, so that too many digits wrap instead of overflowing a signed int: "4294967295" comes
  // out as -1. Negation is done unsigned for the same reason.
  uint32_t value = 0;
  while (*v >= '0' && *v <= '9') value = value * 10 + static_cast<uint32_t>(*v++ - '0');
  return static_cast<int>(negative ? 0u - value : value);
}

bool replaceInPlace(Target& target, std::string_view before, std::string_view after) {
  if (before == after) return true;
  size_t from = 0;
  while (from < before.size() && from < after.size() && before[from] == after[from]) ++from;
  // The steps run in this order and stop at the first failure. When the new text is only a
  // shortened old one, the write has zero bytes and endAt does the cutting.
  if (target.writeAt(from, after.data() + from, after.size() - from) && target.endAt(after.size()) &&
      target.flush())
    return true;
  // Put back what was there (a second time if the first does not take); the save is told as
  // failed either way.
  for (int attempt = 0; attempt < 2; ++attempt)
    if (target.writeAt(from, before.data() + from, before.size() - from) && target.endAt(before.size()) &&
        target.flush())
      break;
  return false;
}

}  // namespace zarvo::profile_file
