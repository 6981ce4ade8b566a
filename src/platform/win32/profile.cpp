#include "platform/profile.h"

#include <windows.h>

#include <optional>
#include <string>

#include "path/path.h"
#include "platform/codepage.h"
#include "text/text.h"
#include "text/utf8.h"

// Under the UTF-8 code page the profile calls decode a WIN.INI without a byte-order mark as
// UTF-8: a write rewrites the whole file, turning another program's bytes in the legacy
// code page into U+FFFD, and a value written in that code page reads as U+FFFD too. So the
// calls are used only while the file's bytes are UTF-8 (ASCII among them) or UTF-16; in any
// other file the [section]'s lines are read and changed here, in place, and not a byte
// outside the key written changes.

namespace zarvo {

namespace {

std::wstring winIniPath() {
  wchar_t folder[kMaxPath + 1];  // the longest name Zarvo takes
  const UINT n = GetWindowsDirectoryW(folder, kMaxPath + 1);
  if (n == 0 || n > kMaxPath) return {};
  return std::wstring(folder, n) + L"\\win.ini";
}

// The file's bytes; nullopt when it cannot be read ("" when there is none).
std::optional<std::string> readWinIni(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != FALSE) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

// Whether the profile calls read and write the file without loss: always in a process that
// runs in the legacy code page (the manifest not honoured), as they always did.
bool callsKeepIt(const std::string& bytes) {
  if (GetACP() != CP_UTF8) return true;
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    return true;
  return utf8::isValid(bytes.data(), bytes.size());
}

bool sameAscii(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One line of the file: [start, end) its text, `next` where the following line begins.
struct Line {
  size_t start, end, next;
};

Line lineAt(const std::string& bytes, size_t start) {
  size_t end = bytes.find('\n', start);
  const size_t next = end == std::string::npos ? bytes.size() : end + 1;
  if (end == std::string::npos) end = bytes.size();
  if (end > start && bytes[end - 1] == '\r') --end;
  return {start, end, next};
}

// The name of a section header line, or nullopt for any other line.
std::optional<std::string> headerName(const std::string& text) {
  const std::string bare = trimmed(text);
  if (bare.empty() || bare[0] != '[') return std::nullopt;
  const size_t close = bare.find(']');
  return trimmed(bare.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// Where `key` of `section` stands: the line, and the offset of its value's first byte.
struct Place {
  bool section = false;   // the section is there
  size_t insertAt = 0;    // after the section's last line that is not blank (or the file's end)
  bool key = false;       // the key is there
  Line line{0, 0, 0};
  size_t valueStart = 0;
};

Place find(const std::string& bytes, const char* section, const char* key) {
  Place place;
  place.insertAt = bytes.size();
  bool inside = false;
  for (size_t at = 0; at < bytes.size();) {
    const Line line = lineAt(bytes, at);
    at = line.next;
    const std::string text = bytes.substr(line.start, line.end - line.start);
    if (const auto name = headerName(text)) {
      if (inside) break;  // the section ends; the first one of its name is the one
      inside = sameAscii(*name, section);
      if (inside) {
        place.section = true;
        place.insertAt = line.next;
      }
      continue;
    }
    if (!inside) continue;
    if (!trimmed(text).empty()) place.insertAt = line.next;
    const size_t equals = text.find('=');
    if (equals == std::string::npos || trimmed(text)[0] == ';') continue;
    if (sameAscii(trimmed(text.substr(0, equals)), key)) {
      place.key = true;
      place.line = line;
      place.valueStart = line.start + equals + 1;
      return place;
    }
  }
  return place;
}

// Writes `bytes` over the file from `from` on (the bytes before it are unchanged) and
// cuts it there; false, the file as it was, when it cannot be opened for writing.
bool rewriteFrom(const std::wstring& path, const std::string& bytes, size_t from) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER offset;
  offset.QuadPart = static_cast<LONGLONG>(from);
  DWORD written = 0;
  const DWORD count = static_cast<DWORD>(bytes.size() - from);
  bool ok = SetFilePointerEx(file, offset, nullptr, FILE_BEGIN) != FALSE &&
            (count == 0 || WriteFile(file, bytes.data() + from, count, &written, nullptr) != FALSE) &&
            written == count && SetEndOfFile(file) != FALSE;
  ok = CloseHandle(file) != FALSE && ok;
  // The profile calls keep the file cached: they must read it afresh.
  WriteProfileStringW(nullptr, nullptr, nullptr);
  return ok;
}

}  // namespace

int readProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                      int size) {
  if (size <= 0) return 0;
  const std::wstring path = winIniPath();
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : readWinIni(path);
  if (section == nullptr || key == nullptr || !bytes || callsKeepIt(*bytes))
    return static_cast<int>(GetProfileStringA(section, key, fallback, buffer, static_cast<DWORD>(size)));

  const Place place = find(*bytes, section, key);
  if (!place.key) {
    copyBounded(buffer, static_cast<size_t>(size), fallback);
    return static_cast<int>(textLength(buffer));
  }
  std::string value = trimmed(bytes->substr(place.valueStart, place.line.end - place.valueStart));
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
    value = value.substr(1, value.size() - 2);
  // A value written in the legacy code page names what it named there.
  const int codePage = legacyCodePage();
  if (!utf8::isValid(value.data(), value.size()) && codePage != kUtf8CodePage) {
    std::string converted(3 * value.size() + 1, '\0');
    const int n = legacyToUtf8(codePage, value.data(), static_cast<int>(value.size()), converted.data(),
                               static_cast<int>(converted.size()));
    if (n >= 0) value = converted.substr(0, static_cast<size_t>(n));
  }
  copyBounded(buffer, static_cast<size_t>(size), value.c_str());
  return static_cast<int>(textLength(buffer));
}

int readProfileInt(const char* section, const char* key, int fallback) {
  return static_cast<int>(GetProfileIntA(section, key, fallback));
}

bool writeProfileString(const char* section, const char* key, const char* value) {
  const std::wstring path = winIniPath();
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : readWinIni(path);
  if (section == nullptr || key == nullptr || value == nullptr || !bytes || callsKeepIt(*bytes))
    return WriteProfileStringA(section, key, value) != FALSE;

  const Place place = find(*bytes, section, key);
  std::string out;
  size_t from;
  if (place.key) {
    // Only the value's bytes change.
    from = place.valueStart;
    out.assign(*bytes, 0, from);
    out.append(value);
    out.append(*bytes, place.line.end, std::string::npos);
  } else {
    // A new key after the section's last line, or a new section at the end of the file.
    from = place.insertAt;
    out.assign(*bytes, 0, from);
    if (!out.empty() && out.back() != '\n') out.append("\r\n");
    if (!place.section) out.append("[").append(section).append("]\r\n");
    out.append(key).append("=").append(value).append("\r\n");
    out.append(*bytes, from, std::string::npos);
  }
  return rewriteFrom(path, out, from);
}

}  // namespace zarvo
