// A command tail's bytes as the system is handed them: the count, the text and CR.
#pragma once
#include <string>

namespace zarvo {

inline std::string tailOf(const std::string& text) {
  return std::string(1, static_cast<char>(text.size())) + text + "\r";
}

}  // namespace zarvo
