// classifyToken over arbitrary tokens on a stand-in drive map. Checked against a model:
// the kind from the token's name (a program, a URL) or its attributes, the token's new
// text, and where the current drive and directories end up (nowhere new for programs,
// URLs and missing names).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "drive_map.h"
#include "launch/classify.h"
#include "text/text.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "classify fuzz: %s\n", what);
    std::abort();
  }
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zarvo;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0')).substr(0, kMaxToken);

  fuzz::standInDrives();
  const fuzz::RecordsCleared cleared;
  const fuzz::Place before = fuzz::currentPlace();

  // The model, worked out on the untouched machine.
  std::string expected = upper(text);
  TokenKind expectedKind = TokenKind::Program;
  fuzz::Place expectedPlace = before;
  // A URL ("scheme://", a scheme of two characters at least) is missing, kept as written.
  size_t scheme = 0;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!text.empty() && letter(text[0]))
    while (scheme < text.size() && (letter(text[scheme]) || (text[scheme] >= '0' && text[scheme] <= '9') ||
                                    text[scheme] == '+' || text[scheme] == '-' || text[scheme] == '.'))
      ++scheme;
  const bool url = scheme >= 2 && text.compare(scheme, 3, "://") == 0;
  // A program: the last part of the path, trailing separators aside, ends so.
  std::string trimmed = expected;
  while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
  const std::string last = trimmed.substr(trimmed.find_last_of("\\/:") == std::string::npos
                                              ? 0
                                              : trimmed.find_last_of("\\/:") + 1);
  const std::string ending = last.size() >= 4 ? last.substr(last.size() - 4) : std::string();
  const bool program = !url && (ending == ".EXE" || ending == ".COM" || ending == ".PIF");
  if (url) {
    expected = text;
    expectedKind = TokenKind::Missing;
  } else if (!program) {
    while (!expected.empty() && expected.back() == '\\') expected.pop_back();
    const int32_t attributes = expected.empty() ? -1 : fileAttributes(expected.c_str());
    if (attributes < 0) {
      expectedKind = TokenKind::Missing;
    } else {
      // The directory bit decides, whatever else is set; a volume label is a file.
      const bool isDirectory =
          (attributes & kAttrDirectory) != 0 && (attributes & kAttrVolumeLabel) == 0;
      expectedKind = isDirectory ? TokenKind::Directory : TokenKind::File;
      // A drive is a letter and a colon; "/:" or "1:" names no drive, so it is part of the path.
      const bool hasDrive = expected.size() >= 2 && expected[1] == ':' && letter(expected[0]);
      // A directory is changed to whole; a file's directory part follows its drive.
      std::string directory;
      if (expectedKind == TokenKind::Directory) {
        directory = expected;
      } else {
        std::string path = hasDrive ? expected.substr(2) : expected;
        size_t last = path.find_last_of("\\/");
        if (last != std::string::npos) directory = path.substr(0, last + 1);
      }
      if (!directory.empty() && directory.back() == '\\') directory.pop_back();
      if (hasDrive) selectDrive(expected[0] - 'A' + 1);
      if (!directory.empty()) changeDirectory(directory.c_str());
      expectedPlace = fuzz::currentPlace();
      fuzz::restorePlace(before);
      check(fuzz::currentPlace() == before, "the model could not put the machine back");
      if (expectedKind == TokenKind::Directory) expected.clear();
    }
  }

  char token[kTokenSize];
  std::memset(token, 0xcc, sizeof token);
  copyBounded(token, text.c_str());
  TokenKind kind = static_cast<TokenKind>(99);
  const bool exists = classifyToken(token, kind);

  check(std::memchr(token, '\0', sizeof token) != nullptr, "token not terminated");
  check(kind == expectedKind, "wrong kind");
  check(exists == (kind == TokenKind::Directory || kind == TokenKind::File), "result disagrees with kind");
  check(expected == token, "wrong token text");
  check(namesProgram(token) == (kind == TokenKind::Program), "program test disagrees with kind");
  check(fuzz::currentPlace() == expectedPlace, "wrong drive or directory afterwards");
  return 0;
}
