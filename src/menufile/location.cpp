#include "menufile/location.h"

#include "menufile/reader.h"
#include "path/path.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "report/report.h"
#include "resource.h"
#include "settings/settings.h"  // kProfileSection
#include "text/format.h"
#include "text/text.h"

namespace zarvo {

namespace {

constexpr const char* kKeyConfigFile = "Config File";
constexpr const char* kDefaultName = "zarvo.ini";
constexpr const char* kDefaultText = "INITEXT";
constexpr int kWriteChunk = 4096;
// A name too long to use, as the messages show it: its first 60 characters and "...". A
// path has no spaces to wrap at, so a longer one would make a message box wider than a
// small screen.
constexpr size_t kShownNameSize = 64;
static_assert(kShownNameSize <= kFileRecordPathCapacity + 1);

bool testForFile(MenuFile& mf) { return openFile(mf.configuredName, mf.record, kOfExist) != kFileError; }

// Where a missing file was looked for, in full: the name as the current drive and directory
// make it, which is where it would be created. IDS_CANNOT_OPEN shows it and the Edit command
// opens it, so the user can still make the file there. A name whose full form does not fit
// the record is kept as configured rather than cut into some other path.
void recordTriedPath(MenuFile& mf) {
  // The configured name always fits the record whole.
  static_assert(sizeof mf.configuredName <= sizeof mf.record.path);
  const char* name = mf.configuredName;
  // A network path (\\server\share\...) is full as written: no drive goes in front of it.
  if (isNetworkPath(name)) {
    copyBounded(mf.record.path, name);
    return;
  }
  const int named = driveOfPath(name);
  const char* path = named != 0 ? name + 2 : name;
  const int drive = named != 0 ? named : currentDrive();

  // What goes before `path`: "X:" before a rooted one, else the drive's current directory.
  char base[kPathSize];
  if (isPathSeparator(path[0])) {
    const char root[] = {driveLetter(drive), ':', '\0'};
    copyBounded(base, root);  // "X:" always fits
  } else if (!currentDirectory(drive, base, sizeof base)) {
    copyBounded(mf.record.path, name);
    return;
  }
  // Counted as the system counts a path; past its limit no file can be made there anyway.
  const std::string tried = joinPath(base, path);
  if (!pathFits(tried.c_str()) || !copyWhole(mf.record.path, tried.c_str())) copyBounded(mf.record.path, name);
}

// Writes the default menu text into a new file under the configured name. false after
// telling the user (IDS_CANNOT_CREATE); a file that could not be written in full is removed again,
// so no half-written menu file is ever left behind.
bool createDefaultFile(WindowHandle owner, MenuFile& mf) {
  TextResource text;
  if (!loadTextResource(kDefaultText, text)) {
    report(owner, IDS_CANNOT_CREATE, mf.configuredName, kStyleNotice);
    return false;
  }
  const size_t length = storedTextLength(text.data, text.size);

  FileRecord created;
  int file = openFile(mf.configuredName, created, kOfCreate | kOfWrite);
  if (file == kFileError) {
    releaseTextResource(text);
    report(owner, IDS_CANNOT_CREATE, mf.configuredName, kStyleNotice);
    return false;
  }
  bool written = true;
  for (size_t done = 0; written && done < length;) {
    int chunk = length - done < static_cast<size_t>(kWriteChunk) ? static_cast<int>(length - done)
                                                                   : kWriteChunk;
    written = writeFile(file, text.data + done, chunk) == chunk;
    done += static_cast<size_t>(chunk);
  }
  closeFile(file);
  releaseTextResource(text);
  if (!written) {
    // By the full path the creation recorded: a bare name could find some other file.
    FileRecord removed;
    openFile(created.path, removed, kOfDelete);
    report(owner, IDS_CANNOT_CREATE, mf.configuredName, kStyleNotice);
    return false;
  }
  return true;
}

}  // namespace

bool readConfiguredName(MenuFile& mf) {
  // Room for one character more than a name may have, so that a longer value shows.
  // Any value cut at this size is over the limit, since a unit takes at most four bytes.
  char value[bufferFor(kMaxConfiguredName) + utf8::kMaxBytesPerChar];
  readProfileString(kProfileSection, kKeyConfigFile, kDefaultName, value, sizeof value);
  // "Config File=" with nothing after it names no file: the default holds, as without the key.
  if (value[0] == '\0') copyBounded(value, kDefaultName);
  mf.nameTooLong = false;
  if (!withinLimit(value, kMaxConfiguredName) || !copyWhole(mf.configuredName, value)) {
    // Never used cut: a cut name is some other file, which a first run would even create.
    mf.nameTooLong = true;
    char shown[kShownNameSize];
    shortenForDisplay(shown, value);
    copyBounded(mf.record.path, shown);  // always fits
    return false;
  }
  return true;
}

bool findMenuFile(MenuFile& mf) {
  if (testForFile(mf)) return true;
  recordTriedPath(mf);
  return false;
}

void locateMenuFile(WindowHandle owner, MenuFile& mf) {
  if (!readConfiguredName(mf)) {
    report(owner, IDS_NAME_TOO_LONG, mf.record.path, kStyleNotice);
    return;
  }
  if (findMenuFile(mf)) return;

  // Something under that name that the test could not use (a directory, a locked file) is
  // not missing: it is never offered for creation, which would overwrite it.
  if (fileAttributes(mf.configuredName) >= 0) return;

  if (report(owner, IDS_ASK_CREATE, mf.configuredName, kStyleAskYesNo) != kIdYes) {
    defaultBeep();
    return;
  }
  // The answer may have taken a while: look again just before creating.
  if (fileAttributes(mf.configuredName) >= 0) return;
  if (!createDefaultFile(owner, mf)) return;
  if (!testForFile(mf)) recordTriedPath(mf);
}

}  // namespace zarvo
