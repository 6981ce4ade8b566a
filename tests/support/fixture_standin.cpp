#include "fixture.h"

#include "platform/dos.h"
#include "platform/message_box.h"
#include "standin/standin.h"

namespace zarvo::fixture {

std::string freshDirectory(const std::string& name) {
  std::string path = "C:\\zarvo-tests\\" + name;
  standin::removePath(path);
  standin::makeDirectory(path);
  return path;
}

std::string freshDirectoryOnSecondDrive(const std::string& name) {
  standin::addDrive('Z');
  std::string path = "Z:\\tmp\\zarvo-tests-" + name;
  standin::removePath(path);
  standin::makeDirectory(path);
  return path;
}

void makeDirectory(const std::string& path) { standin::makeDirectory(path); }
std::string makeShare(const std::string& server, const std::string& share) {
  return standin::addShare(server, share);
}
void writeFile(const std::string& path, const std::string& bytes) { standin::writeFile(path, bytes); }
std::string readFile(const std::string& path) { return standin::fileBytes(path); }
void removeFile(const std::string& path) { standin::removePath(path); }
std::string winIni() { return standin::winIni(); }
void setWinIni(const std::string& bytes) { standin::winIni() = bytes; }

std::string programFolder() {
  // Made on each request, so the folder exists even on a machine just reset.
  standin::makeDirectory(standin::programFolder());
  return standin::programFolder();
}
bool exists(const std::string& path) { return standin::exists(path); }
std::string programBytes() { return "MZ"; }
void setAttributes(const std::string& path, uint32_t attributes) { standin::setAttributes(path, attributes); }

// The stand-in does not follow links: a link is a directory of its own that reports what
// Win32 reports for one, the directory bit and the reparse-point bit.
bool makeFolderLink(const std::string& link, const std::string& target) {
  // The target only has to exist; it is not recorded in the link.
  if (!standin::exists(target)) return false;
  standin::makeDirectory(link, kAttrDirectory | 0x400);
  return true;
}

bool setFolderWritable(const std::string& path, bool writable) {
  // The current attributes are read first so that only the read-only bit changes: a folder at 0x10
  // becomes 0x11 and goes back to 0x10. A path that is no folder is left alone.
  const int32_t attributes = fileAttributes(path.c_str());
  if (!isDirectoryAttributes(attributes)) return false;
  const uint32_t word = static_cast<uint32_t>(attributes);
  standin::setAttributes(path, writable ? word & ~uint32_t{kAttrReadOnly} : word | kAttrReadOnly);
  return true;
}

void setFileKind(const std::string& ending, const std::string& verb, const std::string& program) {
  if (program.empty()) {
    // Removing a kind ignores `verb` and clears both verbs.
    for (const char* each : {"open", "runas"}) standin::setAssociation(ending, each, "");
    return;
  }
  standin::setAssociation(ending, verb, program);
}

void setEnvironment(const std::string& name, const std::string& value) {
  standin::setEnvironment(name, value);
}
void removeEnvironment(const std::string& name) { standin::removeEnvironment(name); }

ListHandle newList() { return standin::newList(); }
void destroyList(ListHandle) {}

void answerNextBox(int button) {
  standin::answerNext(button);
}

Box lastBox() {
  Box box;
  auto& boxes = standin::shownBoxes();
  if (boxes.empty()) return box;
  const auto& b = boxes.back();
  box.shown = true;
  box.caption = b.caption;
  box.text = b.text;
  // The low four bits of the style choose the buttons and the next four the icon: 0x31 splits into
  // buttons 1, which sets hasOk, and icon 0x30, the exclamation mark. Buttons 3 is Yes, No and
  // Cancel, so it counts as having Yes and No.
  uint16_t buttons = b.style & 0x0f, icon = b.style & 0xf0;
  box.hasOk = buttons == 0 || buttons == 1;
  box.hasYes = box.hasNo = buttons == kMbYesNo || buttons == 3;
  box.exclamationIcon = icon == kMbIconExclamation;
  box.handIcon = icon == kMbIconHand;
  return box;
}

int boxesShown() { return static_cast<int>(standin::shownBoxes().size()); }

}  // namespace zarvo::fixture

// Every host test starts on a fresh stand-in machine.
#include <gtest/gtest.h>

namespace {
class FreshMachine : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { zarvo::standin::reset(); }
};
// Initializing this constant registers the listener before main runs the tests. Append takes
// ownership of the object, so nothing here deletes it.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMachine);
  return true;
}();
}  // namespace
