// A plain model of the program-list rules the fuzzers check the code against: quoted
// tokens and %NAME% expansion over the machine's variables (drive_map.h).
#pragma once
#include <string>
#include <vector>

#include "drive_map.h"

namespace zarvo::fuzz {

inline std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A token that begins with '"' runs to the next '"', which must be followed by ',', ' ' or
// the end; any other token runs to the next ',' or ' '. Appends the tokens to `tokens`;
// false at a quote out of place. `stopAfterFirst` ends after one token, with `next` the
// text after the separator that ended it.
inline bool splitQuoted(const std::string& text, std::vector<std::string>& tokens,
                        bool stopAfterFirst = false, size_t* next = nullptr) {
  for (size_t i = 0;;) {
    i = text.find_first_not_of(", ", i);
    if (i == std::string::npos) {
      if (next != nullptr) *next = text.size();
      return true;
    }
    size_t after;
    if (text[i] != '"') {
      size_t end = text.find_first_of(", ", i);
      tokens.push_back(text.substr(i, end == std::string::npos ? end : end - i));
      after = end == std::string::npos ? text.size() : end + 1;
    } else {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) return false;
      if (close + 1 < text.size() && text[close + 1] != ',' && text[close + 1] != ' ') return false;
      tokens.push_back(text.substr(i + 1, close - i - 1));
      after = close + 1 < text.size() ? close + 2 : text.size();
    }
    if (stopAfterFirst) {
      if (next != nullptr) *next = after;
      return true;
    }
    i = after;
  }
}

// %NAME% with a defined NAME (not empty, no '=') gives its value; any other reference
// stays whole, both '%' included; a '%' with no closing one is a character.
inline std::string expand(const std::string& token) {
  std::string out;
  for (size_t i = 0; i < token.size();) {
    size_t close = token[i] == '%' ? token.find('%', i + 1) : std::string::npos;
    if (close == std::string::npos) {
      out += token[i++];
      continue;
    }
    const std::string name = token.substr(i + 1, close - i - 1);
    const std::string* value = nullptr;
    if (!name.empty() && name.find('=') == std::string::npos)
      for (const auto& v : variables())
        if (v.first == upper(name)) value = &v.second;
    out += value != nullptr ? *value : token.substr(i, close - i + 1);
    i = close + 1;
  }
  return out;
}

}  // namespace zarvo::fuzz
