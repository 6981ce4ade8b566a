// Splitting a program list (quotes) and expanding its tokens (%NAME%).
#include "menufile/program_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "menufile/limits.h"
#include "standin/standin.h"
#include "text/tokenizer.h"

namespace zarvo {
namespace {

using Tokens = std::vector<std::string>;
using Status = ProgramList::Status;

struct Split {
  Tokens tokens;
  std::string restAfterFirst;  // rest() right after the first token
  Status status = Status::Ok;
};

Split splitAll(const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  ProgramList list(buffer.data());
  Split split;
  for (const char* token; (token = list.next()) != nullptr;) {
    split.tokens.emplace_back(token);
    if (split.tokens.size() == 1) split.restAfterFirst = list.rest();
  }
  EXPECT_EQ(list.next(), nullptr) << "stays exhausted: " << text;
  split.status = list.status();
  return split;
}

TEST(ProgramList, SplitsQuotedAndPlainTokens) {
  struct Row {
    const char* text;
    Tokens tokens;
    const char* restAfterFirst;
    Status status;
  };
  const Row rows[] = {
      {"a.exe, b c", {"a.exe", "b", "c"}, " b c", Status::Ok},
      {"", {}, "", Status::Ok},
      {" ,, ", {}, "", Status::Ok},
      {"\"C:\\some folder\\rec.exe\", \"C:\\my files\\a b.txt\"",
       {"C:\\some folder\\rec.exe", "C:\\my files\\a b.txt"}, " \"C:\\my files\\a b.txt\"", Status::Ok},
      {"\"a, b\"", {"a, b"}, "", Status::Ok},
      {"\"a b\",,c", {"a b", "c"}, ",c", Status::Ok},
      {"p.exe \"\" q.exe", {"p.exe", "", "q.exe"}, "\"\" q.exe", Status::Ok},
      {"a\"b c\"d", {"a\"b", "c\"d"}, "c\"d", Status::Ok},  // not at a token's start: ordinary
      {"x \"y", {"x"}, "\"y", Status::Unclosed},
      {"\"unclosed, at the start", {}, "", Status::Unclosed},
      {"\"a b\"c d", {}, "", Status::TextAfterQuote},
      {"ok \"a\"\"b\"", {"ok"}, "\"a\"\"b\"", Status::TextAfterQuote},
      {"\"", {}, "", Status::Unclosed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Split split = splitAll(row.text);
    EXPECT_EQ(split.tokens, row.tokens);
    EXPECT_EQ(split.restAfterFirst, row.restAfterFirst);
    EXPECT_EQ(split.status, row.status);
  }
}

TEST(ProgramList, RestIsEmptyWithoutText) {
  ProgramList list(nullptr);
  EXPECT_EQ(list.next(), nullptr);
  EXPECT_STREQ(list.rest(), "");
  EXPECT_EQ(list.status(), Status::Ok);
}

// Text without '"' and '%' must split and expand exactly as the tokenizer alone did.
TEST(ProgramList, WithoutQuotesOrPercentItIsTheTokenizer) {
  std::mt19937 random(13);
  const char alphabet[] = ", ,a.EXE\\:\tb=;/";
  std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
  std::uniform_int_distribution<size_t> length(0, 40);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (size_t i = length(random); i > 0; --i) text += alphabet[pick(random)];
    SCOPED_TRACE("\"" + text + "\"");

    std::vector<char> ours(text.begin(), text.end()), theirs(ours);
    ours.push_back('\0');
    theirs.push_back('\0');
    ProgramList list(ours.data());
    Tokenizer tokens;
    const char* expected = tokens.next(theirs.data(), ", ");
    for (bool first = true;; first = false) {
      const char* got = list.next();
      ASSERT_EQ(got == nullptr, expected == nullptr);
      if (got == nullptr) break;
      ASSERT_STREQ(got, expected);
      char expanded[256];
      ASSERT_TRUE(expandVariables(got, expanded));
      ASSERT_STREQ(expanded, got) << "nothing to expand";
      if (first) {
        // What the reader keeps as the rest: the tokenizer's continuation with no delimiters.
        std::vector<char> copy(text.begin(), text.end());
        copy.push_back('\0');
        Tokenizer again;
        again.next(copy.data(), ", ");
        ASSERT_STREQ(list.rest(), again.nextOrEmpty(nullptr, ""));
      }
      expected = tokens.next(nullptr, ", ");
    }
    ASSERT_EQ(list.status(), Status::Ok);
  }
}

class Expand : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::setEnvironment("Home", "C:\\users\\me");
    standin::setEnvironment("SPACED", "C:\\my files");
    standin::setEnvironment("EMPTY", "");
    standin::setEnvironment("PERCENT", "%HOME%");
  }
};

TEST_F(Expand, ReplacesDefinedVariablesAndKeepsTheRestAsWritten) {
  struct Row {
    const char* token;
    const char* expanded;
    bool undefined;
  };
  const Row rows[] = {
      {"%HOME%\\notes.txt", "C:\\users\\me\\notes.txt", false},
      {"%home%", "C:\\users\\me", false},  // letter case ignored, as the system does
      {"%SPACED%\\a b.txt", "C:\\my files\\a b.txt", false},
      {"x%EMPTY%y", "xy", false},
      {"%PERCENT%", "%HOME%", false},  // a value is not expanded again
      {"%HOME%%HOME%", "C:\\users\\meC:\\users\\me", false},
      {"%NOPE%", "%NOPE%", true},
      {"%NOPE%HOME%", "%NOPE%HOME%", true},  // the scan goes on after the closing '%'
      {"%NOPE%%HOME%", "%NOPE%C:\\users\\me", true},
      {"50%%", "50%%", true},  // %% is no escape
      {"%%HOME%", "%%HOME%", true},
      {"100%", "100%", false},  // no closing '%': an ordinary character
      {"a%HOME", "a%HOME", false},
      {"%=C:%", "%=C:%", true},  // the per-drive directories are not variables here
      {"", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.token);
    char buffer[128];
    std::memset(buffer, 0xcc, sizeof buffer);
    bool undefined = !row.undefined;
    ASSERT_TRUE(expandVariables(row.token, buffer, &undefined));
    EXPECT_STREQ(buffer, row.expanded);
    EXPECT_EQ(undefined, row.undefined);
  }
}

// A 32-bit build on a 64-bit system expands the folders of programs as the 64-bit desktop
// does; the 32-bit folder keeps its own name, and a system without the 64-bit names gives
// what it has.
TEST_F(Expand, TheThirtyTwoBitViewReadsTheSixtyFourBitProgramFolders) {
  standin::setEnvironment("ProgramFiles", "C:\\Program Files (x86)");
  standin::setEnvironment("ProgramFiles(x86)", "C:\\Program Files (x86)");
  standin::setEnvironment("ProgramW6432", "C:\\Program Files");
  standin::setEnvironment("CommonProgramFiles", "C:\\Program Files (x86)\\Common Files");
  standin::setEnvironment("CommonProgramW6432", "C:\\Program Files\\Common Files");
  struct Row {
    const char* token;
    const char* native;    // with the view on
    const char* asItIs;    // with it off
  };
  const Row rows[] = {
      {"%ProgramFiles%\\a.exe", "C:\\Program Files\\a.exe", "C:\\Program Files (x86)\\a.exe"},
      {"%programfiles%", "C:\\Program Files", "C:\\Program Files (x86)"},
      {"%CommonProgramFiles%", "C:\\Program Files\\Common Files", "C:\\Program Files (x86)\\Common Files"},
      {"%ProgramFiles(x86)%", "C:\\Program Files (x86)", "C:\\Program Files (x86)"},
      {"%ProgramFilesX%", "%ProgramFilesX%", "%ProgramFilesX%"},
      {"%HOME%", "C:\\users\\me", "C:\\users\\me"},
  };
  for (bool on : {true, false}) {
    standin::setWow64View(on);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.token) + (on ? " (32-bit view)" : ""));
      char buffer[128];
      ASSERT_TRUE(expandVariables(row.token, buffer));
      EXPECT_STREQ(buffer, on ? row.native : row.asItIs);
    }
  }
  standin::setWow64View(true);
  standin::removeEnvironment("ProgramW6432");
  char buffer[128];
  ASSERT_TRUE(expandVariables("%ProgramFiles%", buffer));
  EXPECT_STREQ(buffer, "C:\\Program Files (x86)") << "no 64-bit name: the value there is";
  standin::setWow64View(false);
}

TEST_F(Expand, AResultThatDoesNotFitIsRefusedNeverCut) {
  // "C:\users\me" is 11 characters: "%HOME%\x" gives 13 and fits 14 bytes, not 13.
  struct Row {
    const char* token;
    size_t size;
    bool fits;
  };
  const Row rows[] = {
      {"%HOME%\\x", 14, true}, {"%HOME%\\x", 13, false},  // the value's end overruns
      {"x%HOME%", 13, true},   {"x%HOME%", 12, false},    // the value itself overruns
      {"%NOPE%", 7, true},     {"%NOPE%", 6, false},      // a reference kept as written
      {"abc", 4, true},        {"abc", 3, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.token) + " in " + std::to_string(row.size));
    char buffer[32];
    std::memset(buffer, 0xcc, sizeof buffer);
    EXPECT_EQ(expandVariables(row.token, buffer, row.size), row.fits);
    if (!row.fits) {
      EXPECT_STREQ(buffer, "");
    }
    EXPECT_EQ(static_cast<unsigned char>(buffer[row.size]), 0xcc) << "nothing past the buffer";
  }
  char none[1] = {'x'};
  EXPECT_FALSE(expandVariables("a", none, 0));
  EXPECT_EQ(none[0], 'x');
  char buffer[300];
  EXPECT_FALSE(expandVariables(std::string(300, 'a').c_str(), buffer)) << "longer than any line";

  // A line read in the legacy code page is longer once in UTF-8: 200 characters of it can
  // take 400 bytes, and such a token still expands whole.
  std::string converted;
  for (int i = 0; i < 200; ++i) converted += "\xC3\xBF";
  char wide[bufferFor(kMaxToken)];
  ASSERT_TRUE(expandVariables(converted.c_str(), wide));
  EXPECT_EQ(wide, converted);
  char name[16];
  EXPECT_TRUE(firstUndefinedVariable((converted + "%NOPE%").c_str(), name, sizeof name))
      << "a reference after 400 bytes is still seen";
  EXPECT_STREQ(name, "NOPE");
}

TEST_F(Expand, NamesTheFirstReferenceLeftAsWritten) {
  struct Row {
    const char* token;
    bool found;
    const char* name;
  };
  const Row rows[] = {
      {"%HOME%\\%NOPE%\\%ALSO%", true, "NOPE"},
      {"%HOME%", false, ""},
      {"%EMPTY%", false, ""},
      {"50%%", true, ""},
      {"100%", false, ""},
      {"%NOPE%HOME%", true, "NOPE"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.token);
    char name[16];
    EXPECT_EQ(firstUndefinedVariable(row.token, name, sizeof name), row.found);
    EXPECT_STREQ(name, row.name);
  }
}

}  // namespace
}  // namespace zarvo
