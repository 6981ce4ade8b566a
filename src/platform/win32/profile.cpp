#include "platform/profile.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "path/path.h"
#include "platform/codepage.h"
#include "platform/profile_file.h"
#include "text/text.h"
#include "text/utf8.h"

// WIN.INI is read and written here, byte by byte, never through the system's profile calls:
// under the UTF-8 code page those decode a file without a byte-order mark as UTF-8 and
// rewrite all of it, turning another program's legacy bytes into U+FFFD and dropping blank
// lines, and they do not see a header after a UTF-8 mark. The sections and keys are found
// and changed by platform/profile_file.h, in the file's own encoding and line ends.
//
// A save takes the named mutex below (so the saves of several instances never overlap),
// opens the file once, shared with no one, for the whole read-change-write, and changes it in
// place: only from the first byte that differs, the original's bytes written back when any
// write fails. Sharing with no one means no other program sees it half-written: its open
// fails for those few milliseconds instead. Writing in place, through the one handle, is also
// what keeps the 32-bit build's per-user copy on current Windows: a 32-bit program without an
// execution level in its manifest has its write to the Windows folder redirected to the
// user's VirtualStore copy of WIN.INI, which the same handle then reads and writes (a file
// made beside it and renamed over it would not be redirected the same way).

namespace zarvo {

namespace {

// How long a save or a read waits for another instance's save, and for another program
// that holds the file open, before it gives up.
constexpr DWORD kLockWaitMs = 10000;
constexpr DWORD kHeldOpenWaitMs = 2000;
constexpr DWORD kHeldOpenStepMs = 50;

std::wstring winIniPath() {
  wchar_t folder[kMaxPath + 1];  // the longest name Zarvo takes
  const UINT n = GetWindowsDirectoryW(folder, kMaxPath + 1);
  if (n == 0 || n > kMaxPath) return {};
  return std::wstring(folder, n) + L"\\win.ini";
}

// The mutex every instance takes around its reads and saves of WIN.INI.
class ProfileLock {
 public:
  ProfileLock() : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\Zarvo.WinIni")) {
    if (mutex_ == nullptr) return;
    const DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
    // Abandoned: an instance ended while holding it. Its save was done or put back unless it
    // was killed between two writes; either way the file is read afresh here.
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  ~ProfileLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

// Opens WIN.INI, waiting a little while another program holds it open in a way that
// excludes `access` and `share`.
HANDLE openWinIni(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  for (DWORD waited = 0;; waited += kHeldOpenStepMs) {
    HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) || waited >= kHeldOpenWaitMs)
      return INVALID_HANDLE_VALUE;
    Sleep(kHeldOpenStepMs);
  }
}

// The bytes of the open file from its start; nullopt when a read fails.
std::optional<std::string> readAll(HANDLE file) {
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != FALSE) && got > 0) bytes.append(chunk, got);
  if (!ok) return std::nullopt;
  return bytes;
}

// The file's bytes for a read of a key; "" when there is none or it cannot be read (every
// key then reads as its fallback).
std::string winIniForReading() {
  const std::wstring path = winIniPath();
  if (path.empty()) return {};
  ProfileLock lock;  // another instance's save is never seen half done
  HANDLE file = openWinIni(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::optional<std::string> bytes = readAll(file);
  CloseHandle(file);
  return bytes ? *bytes : std::string();
}

// Text between the process's code page and UTF-8, for a UTF-16 file read or written by a
// process that does not run in UTF-8 (its manifest not honoured). nullopt when it cannot
// be converted.
std::optional<std::string> convert(UINT from, UINT to, const std::string& text) {
  if (text.empty()) return text;
  const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return std::nullopt;
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  const int n = WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(to, 0, wide.data(), units, out.data(), n, nullptr, nullptr);
  return out;
}

bool processRunsInUtf8() { return GetACP() == CP_UTF8; }

// The value of a key as program text (the process's code page); nullopt when it is missing.
std::optional<std::string> programValue(const char* section, const char* key) {
  const std::string bytes = winIniForReading();
  std::optional<std::string> value = profile_file::valueOf(bytes, section, key);
  if (!value) return std::nullopt;
  if (profile_file::encodingOf(bytes) != profile_file::Encoding::Bytes) {
    // UTF-16: given in UTF-8.
    if (!processRunsInUtf8()) value = convert(CP_UTF8, CP_ACP, *value).value_or(std::string());
    return value;
  }
  // A value written in the legacy code page names what it named there.
  const int codePage = legacyCodePage();
  if (processRunsInUtf8() && codePage != kUtf8CodePage && !utf8::isValid(value->data(), value->size())) {
    std::string converted(3 * value->size() + 1, '\0');
    const int n = legacyToUtf8(codePage, value->data(), static_cast<int>(value->size()), converted.data(),
                               static_cast<int>(converted.size()));
    if (n >= 0) value = converted.substr(0, static_cast<size_t>(n));
  }
  return value;
}

// The open file as a save writes it.
class HandleTarget final : public profile_file::Target {
 public:
  explicit HandleTarget(HANDLE file) : file_(file) {}
  bool writeAt(size_t offset, const char* data, size_t count) override {
    if (!seek(offset)) return false;
    while (count > 0) {
      const DWORD chunk = count > 0x10000 ? 0x10000 : static_cast<DWORD>(count);
      DWORD written = 0;
      if (WriteFile(file_, data, chunk, &written, nullptr) == FALSE || written == 0) return false;
      data += written;
      count -= written;
    }
    return true;
  }
  bool endAt(size_t size) override { return seek(size) && SetEndOfFile(file_) != FALSE; }
  bool flush() override { return FlushFileBuffers(file_) != FALSE; }

 private:
  bool seek(size_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file_, to, nullptr, FILE_BEGIN) != FALSE;
  }
  HANDLE file_;
};

}  // namespace

int readProfileString(const char* section, const char* key, const char* fallback, char* buffer,
                      int size) {
  if (size <= 0) return 0;
  const std::optional<std::string> value = programValue(section, key);
  copyBounded(buffer, static_cast<size_t>(size), value ? value->c_str() : fallback != nullptr ? fallback : "");
  return static_cast<int>(textLength(buffer));
}

int readProfileInt(const char* section, const char* key, int fallback) {
  const std::optional<std::string> value = programValue(section, key);
  return value ? profile_file::integerOf(value->c_str()) : fallback;
}

bool writeProfileKeys(const char* section, const ProfileKey* keys, size_t count) {
  const std::wstring path = winIniPath();
  if (path.empty()) return false;
  ProfileLock lock;
  if (!lock.held()) return false;
  // Read, change and write through one handle that no one else holds meanwhile.
  HANDLE file = openWinIni(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
  bool ok = false;
  if (const std::optional<std::string> before = readAll(file)) {
    // Program text goes into a UTF-16 file as UTF-8 (profile_file converts it on).
    std::vector<std::string> texts;
    std::vector<ProfileKey> given(keys, keys + count);
    bool converted = true;
    if (!processRunsInUtf8() && profile_file::encodingOf(*before) != profile_file::Encoding::Bytes) {
      texts.reserve(2 * count);
      for (ProfileKey& k : given) {
        const auto key = convert(CP_ACP, CP_UTF8, k.key != nullptr ? k.key : "");
        const auto value = convert(CP_ACP, CP_UTF8, k.value != nullptr ? k.value : "");
        if (!key || !value) converted = false;
        texts.push_back(key.value_or(""));
        texts.push_back(value.value_or(""));
        k = {texts[texts.size() - 2].c_str(), texts.back().c_str()};
      }
    }
    const std::optional<std::string> after =
        converted ? profile_file::withKeys(*before, section, given.data(), given.size()) : std::nullopt;
    if (after) {
      HandleTarget target(file);
      ok = profile_file::replaceInPlace(target, *before, *after);
    }
  }
  ok = CloseHandle(file) != FALSE && ok;
  // A file this save made and could not fill is not left behind.
  if (!ok && made) DeleteFileW(path.c_str());
  return ok;
}

bool writeProfileString(const char* section, const char* key, const char* value) {
  const ProfileKey one{key, value};
  return writeProfileKeys(section, &one, 1);
}

}  // namespace zarvo
