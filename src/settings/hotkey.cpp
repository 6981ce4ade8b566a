/*
 * Converts a hotkey between its text and a modifier mask with a key code. Parsing cuts the text at
 * each '+', looks the leading parts up in the modifier table and gives the last one to keyNamed;
 * formatting walks the same table and asks nameOfKey for the key. Both directions pass through
 * usable, so a hotkey that is refused in one is refused in the other.
 */
#include "settings/hotkey.h"

#include "text/format.h"

namespace zarvo {

namespace {

struct Modifier {
  uint8_t bit;
  const char* name;
};
// In the order they are written.
constexpr Modifier kModifiers[] = {
    {kHotkeyCtrl, "Ctrl"}, {kHotkeyAlt, "Alt"}, {kHotkeyShift, "Shift"}, {kHotkeyWin, "Win"}};

struct NamedKey {
  uint8_t key;
  const char* name;
};
// Keys whose virtual-key code is the same on every keyboard layout; letters, digits and
// the numbered keys are worked out below.
constexpr NamedKey kNamedKeys[] = {
    {0x13, "Pause"},     {0x20, "Space"}, {0x21, "Page Up"}, {0x22, "Page Down"},
    {0x23, "End"},       {0x24, "Home"},  {0x25, "Left"},    {0x26, "Up"},
    {0x27, "Right"},     {0x28, "Down"},  {0x2D, "Insert"},  {0x2E, "Delete"},
};
constexpr uint8_t kF1 = 0x70;
constexpr int kFunctionKeys = 24;
constexpr uint8_t kNumpad0 = 0x60;

bool isFunctionKey(uint8_t key) { return key >= kF1 && key < kF1 + kFunctionKeys; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `part` (of `length` bytes) equals `name`, ASCII letter case ignored.
bool samePart(const char* part, int length, const char* name) {
  int i = 0;
  for (; i < length; ++i)
    if (name[i] == '\0' || lowerAscii(part[i]) != lowerAscii(name[i])) return false;
  // The part ran out first, so the name must end here too: "Ct" agrees with the start of "Ctrl"
  // but name[2] is 'r', and it is refused.
  return name[i] == '\0';
}

// The key `part` names, 0 for none.
uint8_t keyNamed(const char* part, int length) {
  if (length == 1) {
    const char c = part[0];
    // Letters are keyed by their upper-case code; left as it is, 'a' (0x61) would be the code of
    // Num 1.
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint8_t>(c);
    return 0;
  }
  for (const NamedKey& named : kNamedKeys)
    if (samePart(part, length, named.name)) return named.key;
  char name[8];
  for (int n = 1; n <= kFunctionKeys; ++n) {
    format(name, "F%d", static_cast<int16_t>(n));
    // "f5" matches at n = 5 and gives 0x70 + 5 - 1 = 0x74. Comparing with the built name also
    // refuses "F05" and "F25".
    if (samePart(part, length, name)) return static_cast<uint8_t>(kF1 + n - 1);
  }
  for (int n = 0; n <= 9; ++n) {
    format(name, "Num %d", static_cast<int16_t>(n));
    if (samePart(part, length, name)) return static_cast<uint8_t>(kNumpad0 + n);
  }
  return 0;
}

// The name of `key` into `name`; false for a key without one.
bool nameOfKey(char (&name)[12], uint8_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name[0] = static_cast<char>(key);
    name[1] = '\0';
    return true;
  }
  if (isFunctionKey(key)) return format(name, "F%d", static_cast<int16_t>(key - kF1 + 1)) > 0;
  if (key >= kNumpad0 && key <= kNumpad0 + 9)
    return format(name, "Num %d", static_cast<int16_t>(key - kNumpad0)) > 0;
  for (const NamedKey& named : kNamedKeys)
    if (named.key == key) return format(name, "%s", named.name) > 0;
  return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool usable(Hotkey hotkey) {
  char name[12];
  // nameOfKey serves as the test for a known key; the name itself is dropped.
  if (hotkey.none() || !nameOfKey(name, hotkey.key)) return false;
  if ((hotkey.modifiers & ~(kHotkeyAlt | kHotkeyCtrl | kHotkeyShift | kHotkeyWin)) != 0) return false;
  return (hotkey.modifiers & (kHotkeyCtrl | kHotkeyAlt | kHotkeyWin)) != 0 || isFunctionKey(hotkey.key);
}

Hotkey parseHotkey(const char* text) {
  Hotkey hotkey;
  const char* p = text;
  for (;;) {
    while (isSpace(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && *p != '+') ++p;
    const char* end = p;
    while (end > start && isSpace(end[-1])) --end;
    const int length = static_cast<int>(end - start);
    if (length == 0) return {};  // an empty part: "", "Ctrl+", "Ctrl++Z"
    if (*p == '+') {
      // Every part before the last is a modifier, each named once.
      uint8_t bit = 0;
      for (const Modifier& m : kModifiers)
        if (samePart(start, length, m.name)) bit = m.bit;
      // Refuses an unknown modifier and a repeated one, as in "Ctrl+Ctrl+Z".
      if (bit == 0 || (hotkey.modifiers & bit) != 0) return {};
      hotkey.modifiers |= bit;
      ++p;
      continue;
    }
    hotkey.key = keyNamed(start, length);
    return usable(hotkey) ? hotkey : Hotkey{};
  }
}

void formatHotkey(char (&text)[kHotkeyTextSize], Hotkey hotkey) {
  // Emptied first, so that a refused hotkey leaves "".
  text[0] = '\0';
  char key[12];
  if (!usable(hotkey) || !nameOfKey(key, hotkey.key)) return;
  // Each piece starts on the NUL of the one before: "Ctrl+" ends at 5, "Alt+" at 9, then the key
  // follows. The longest text takes 28 characters and its NUL, within the 32 bytes.
  int length = 0;
  for (const Modifier& m : kModifiers)
    if ((hotkey.modifiers & m.bit) != 0)
      length += formatTo(text + length, sizeof text - length, "%s+", m.name);
  formatTo(text + length, sizeof text - length, "%s", key);
}

}  // namespace zarvo
