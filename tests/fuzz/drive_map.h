// The stand-in machine the launcher fuzzers run on: two drives holding files, plain
// directories, directories with further attributes (a link among them) and a volume label,
// the current directory of C: below its root so that a restore has something to do.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos.h"
#include "standin/standin.h"

namespace zarvo::fuzz {

// The environment variables of the machine, names upper-cased: folders and files with and
// without spaces, a program, an empty value, a value with a quote, values too long for a
// command line and for a token, and one that names another variable.
inline const std::vector<std::pair<std::string, std::string>>& variables() {
  static const std::vector<std::pair<std::string, std::string>> all = {
      {"A", "C:\\WINDOWS"},          {"F", "D:\\DATA\\X.TXT"},
      {"S", "C:\\MY FILES"},          {"T", "C:\\MY FILES\\A B.TXT"},
      {"PF", "C:\\PROGRAM FILES\\APP\\APP.EXE"}, {"X", "notes.exe"},
      {"E", ""},                       {"Q", "a\" b"},
      {"L", std::string(100, 'l')},    {"M", std::string(130, 'm')},
      {"P", "%A%"}};
  return all;
}

inline void buildDrives() {
  standin::reset();
  standin::addDrive('D');
  standin::makeDirectory("C:\\WINDOWS\\PIF");
  standin::makeDirectory("C:\\WINDOWS\\SYSTEM");
  standin::writeFile("C:\\WINDOWS\\WIN.INI", "[windows]\r\n");
  standin::writeFile("C:\\AUTOEXEC.BAT", "");
  standin::writeFile("C:\\WINDOWS\\NOTES.EXERCISE", "");
  standin::makeDirectory("C:\\RO", kAttrDirectory | kAttrReadOnly);
  standin::makeDirectory("C:\\WINDOWS\\HID", kAttrDirectory | kAttrHidden);
  standin::makeDirectory("C:\\ARC", kAttrDirectory | kAttrArchive);
  standin::makeDirectory("C:\\LINK", kAttrDirectory | 0x400);  // a symbolic link
  standin::writeFile("C:\\LABEL", "", kAttrVolumeLabel);
  standin::writeFile("C:\\RO\\INSIDE.TXT", "");
  standin::makeDirectory("D:\\DATA\\SUB");
  standin::writeFile("D:\\DATA\\X.TXT", "x");
  standin::writeFile("D:\\ROOT.TXT", "");
  // Names with spaces, reached through quotes or variables.
  standin::writeFile("C:\\MY FILES\\A B.TXT", "");
  standin::makeDirectory("C:\\MY FILES\\SUB DIR");
  standin::writeFile("C:\\PROGRAM FILES\\APP\\APP.EXE", "MZ");
  // Programs where the system keeps them, one only beside data, one that the system
  // refuses (FAIL.EXE) and a folder named like a program.
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\NOTEPAD.EXE", "MZ");
  standin::writeFile("C:\\WINDOWS\\SYSTEM\\FAIL.EXE", "MZ");
  standin::writeFile("C:\\WINDOWS\\CLOCK.EXE", "MZ");
  standin::writeFile("D:\\DATA\\TOOL.EXE", "MZ");
  standin::makeDirectory("C:\\WINDOWS\\SYSTEM\\DIR.EXE");
  // Folders and a person named like sites.
  standin::writeFile("C:\\SITES\\EXAMPLE.COM\\INDEX.HTML", "");
  standin::writeFile("C:\\USERS\\JANE.COMPTON\\NOTES\\TODO.TXT", "");
  for (const auto& variable : variables()) standin::setEnvironment(variable.first, variable.second);
  changeDirectory("D:\\DATA");
  changeDirectory("C:\\WINDOWS");
}

// The current drive and every drive's current directory.
struct Place {
  int drive = 0;
  std::string directories[6];  // A: to E:, more than the map holds
  bool operator==(const Place&) const = default;
};

inline Place currentPlace() {
  Place place;
  place.drive = currentDrive();
  for (int d = 1; d <= 5; ++d) {
    char buffer[300];
    if (currentDirectory(d, buffer, sizeof buffer)) place.directories[d] = buffer;
  }
  return place;
}

inline void restorePlace(const Place& place) {
  for (int d = 1; d <= 5; ++d)
    if (!place.directories[d].empty()) changeDirectory(place.directories[d].c_str());
  selectDrive(place.drive);
}

}  // namespace zarvo::fuzz

namespace zarvo::fuzz {

// The records one input leaves in the stand-in (launches, messages, window calls).
inline void clearRecords() {
  standin::launches().clear();
  standin::shownBoxes().clear();
  standin::showCalls().clear();
  standin::focusGiven().clear();
  standin::setFocus(nullptr);
}

// The map is built once; later inputs only get the drives' places back and empty records,
// since nothing under test creates or removes files.
inline void standInDrives() {
  static bool built = false;
  static Place start;
  if (!built) {
    buildDrives();
    start = currentPlace();
    built = true;
  }
  restorePlace(start);
  clearRecords();
}

// Clears the records when the input is done, so that every input frees what it allocates:
// libFuzzer runs an input a second time, looking for a leak, whenever it ends with more
// allocations than frees, as one does that leaves its records to the next.
struct RecordsCleared {
  RecordsCleared() = default;
  RecordsCleared(const RecordsCleared&) = delete;
  RecordsCleared& operator=(const RecordsCleared&) = delete;
  ~RecordsCleared() { clearRecords(); }
};

}  // namespace zarvo::fuzz
