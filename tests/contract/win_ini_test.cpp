// Saving the settings into WIN.INI files of every encoding and line end, with [Zarvo] first,
// in the middle, last or absent, its keys there or not: after the save the file is exactly
// the one expected, byte for byte, and what is read is what was saved. The same table runs
// on the stand-in and under Wine (the real file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "platform/profile.h"
#include "settings/settings.h"

namespace zarvo {
namespace {

using Lines = std::vector<std::string>;

struct Encoding {
  const char* name;
  const char* e;  // "é" as the file holds it, before any UTF-16 conversion
  const char* mark;
  int utf16;  // 0 bytes, 1 little-endian, 2 big-endian
};

// The UTF-16 of ASCII and two-byte UTF-8, in the byte order asked.
std::string utf16(const std::string& text, bool little) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    unsigned unit = c;
    if (c >= 0xC0) unit = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    out += little ? std::string{low, high} : std::string{high, low};
  }
  return out;
}

std::string fileOf(const Lines& lines, const Encoding& encoding, const std::string& lineEnd) {
  std::string text;
  for (std::string line : lines) {
    for (size_t at; (at = line.find("{e}")) != std::string::npos;) line.replace(at, 3, encoding.e);
    text += line + lineEnd;
  }
  if (encoding.utf16 == 0) return encoding.mark + text;
  return std::string(encoding.mark) + utf16(text, encoding.utf16 == 1);
}

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(WinIniSave, ChangesOnlyTheKeysInEveryEncodingAndLineEnd) {
  fixture::KeepWinIni keep;
  const Encoding encodings[] = {
      {"ASCII", "e", "", 0},
      {"UTF-8", "\xC3\xA9", "", 0},
      {"UTF-8 with its mark", "\xC3\xA9", "\xEF\xBB\xBF", 0},
      {"legacy bytes", "\xE9", "", 0},
      {"UTF-16 LE", "\xC3\xA9", "\xFF\xFE", 1},
      {"UTF-16 BE", "\xC3\xA9", "\xFE\xFF", 2},
  };
  const char* const lineEnds[] = {"\r\n", "\n", "\r"};
  const Lines mail = {"[mail]", "MAPI=1", "Name=Caf{e}", ""};
  const Lines fonts = {"[fonts]", "Arial=arial.ttf"};
  const Lines config = {"[Zarvo]", "Config File=C:\\menus\\zarvo.ini"};
  const Lines oldKeys = {"Minimize Zarvo=0", "Minimize Secondary=1", "StartApps=2", "Icons=1", "Hotkey="};
  const Lines newKeys = {"Minimize Zarvo=1", "Minimize Secondary=0", "StartApps=3", "Icons=0",
                         "Hotkey=Ctrl+Alt+Z"};
  const Settings saved{1, 0, 3, {kHotkeyCtrl | kHotkeyAlt, 'Z'}, 0};
  // [Zarvo] as it stands before and after, and where.
  struct Place {
    const char* name;
    Lines before, after;
  };
  const Lines zarvoWithKeys = join({config, oldKeys, {""}}), zarvoSaved = join({config, newKeys, {""}});
  const Lines zarvoWithout = join({config, {""}});
  const Place places[] = {
      {"first, with its keys", join({zarvoWithKeys, mail, fonts}), join({zarvoSaved, mail, fonts})},
      {"first, without them", join({zarvoWithout, mail, fonts}), join({zarvoSaved, mail, fonts})},
      {"in the middle, with its keys", join({mail, zarvoWithKeys, fonts}), join({mail, zarvoSaved, fonts})},
      {"in the middle, without them", join({mail, zarvoWithout, fonts}), join({mail, zarvoSaved, fonts})},
      {"last, with its keys", join({mail, fonts, zarvoWithKeys}), join({mail, fonts, zarvoSaved})},
      {"last, without them", join({mail, fonts, zarvoWithout}), join({mail, fonts, zarvoSaved})},
      {"absent", join({mail, fonts}), join({mail, fonts, {"[Zarvo]"}, newKeys})},
  };
  for (const Encoding& encoding : encodings) {
    for (const char* lineEnd : lineEnds) {
      for (const Place& place : places) {
        SCOPED_TRACE(std::string(encoding.name) + ", line end " + (lineEnd[0] == '\n' ? "LF" : lineEnd[1] ? "CR LF" : "CR") +
                     ", [Zarvo] " + place.name);
        fixture::setWinIni(fileOf(place.before, encoding, lineEnd));
        const Settings read = readSettings();
        if (std::string(place.name).find("with its keys") != std::string::npos) {
          EXPECT_EQ(read.minimizeSelf, 0);
          EXPECT_EQ(read.minimizeSecondary, 1);
          EXPECT_EQ(read.configuredMode, 2) << "the keys before the save are read";
        } else {
          EXPECT_EQ(read.configuredMode, kShowNormal) << "a missing key reads as its default";
        }

        ASSERT_TRUE(writeSettings(saved));
        EXPECT_EQ(fixture::winIni(), fileOf(place.after, encoding, lineEnd)) << "only Zarvo's keys changed";
        const Settings back = readSettings();
        EXPECT_EQ(back.minimizeSelf, 1);
        EXPECT_EQ(back.minimizeSecondary, 0);
        EXPECT_EQ(back.configuredMode, 3) << "what was saved is what is read";
        EXPECT_EQ(back.showIcons, 0);
        EXPECT_EQ(back.hotkey, saved.hotkey);
        if (std::string(place.name) != "absent") {
          char name[64];
          readProfileString(kProfileSection, "Config File", "", name, sizeof name);
          EXPECT_STREQ(name, "C:\\menus\\zarvo.ini") << "another key of the section read as it stands";
        }
      }
    }
  }
}

// What a save cannot write as one key's line is refused, and nothing of the file changes:
// another program's section must never be made by a value.
TEST(WinIniSave, AKeyOrValueThatIsNotOneLineIsRefused) {
  fixture::KeepWinIni keep;
  struct Row {
    const char* key;
    const char* value;
  };
  const Row rows[] = {
      {"Hotkey", "1\r\n[mail]\r\nMAPI=0"}, {"Hotkey", "1\rX=2"}, {"Hotkey", "1\nX=2"},
      {"", "1"},                              {"A=B", "1"},        {"[mail]", "1"},
  };
  const std::string before = "[mail]\r\nMAPI=1\r\n[Zarvo]\r\nStartApps=2\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " = " + row.value);
    fixture::setWinIni(before);
    EXPECT_FALSE(writeProfileString(kProfileSection, row.key, row.value));
    EXPECT_EQ(fixture::winIni(), before);
  }
  const ProfileKey good{"StartApps", "3"}, bad{"Hotkey", "1\r\n"};
  const ProfileKey both[] = {good, bad};
  EXPECT_FALSE(writeProfileKeys(kProfileSection, both, 2)) << "a save with one bad key";
  EXPECT_EQ(fixture::winIni(), before) << "saves none of them";
}

}  // namespace
}  // namespace zarvo
