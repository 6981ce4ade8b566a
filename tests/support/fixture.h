// What a test needs of the system around the code under test, in one interface with two
// implementations: the stand-in (host build) and the real system under Wine (windows
// build). Paths are Windows paths in both.
#pragma once
#include <cstdint>
#include <string>

#include "platform/handles.h"
#include "platform/resources.h"

namespace zarvo::fixture {

// The bytes of the program's "TEXT" resource `name` ("" when it is missing).
inline std::string textResource(const char* name) {
  TextResource text;
  if (!loadTextResource(name, text)) return {};
  std::string bytes(text.data, text.size);
  releaseTextResource(text);
  return bytes;
}

// A fresh, empty directory on drive C: for this test ("C:\zarvo-tests\<name>").
std::string freshDirectory(const std::string& name);
// A fresh, empty directory on a second drive (Z: under Wine).
std::string freshDirectoryOnSecondDrive(const std::string& name);

void makeDirectory(const std::string& path);
// A network share that holds nothing yet; its root (\\server\share) is returned, ""
// where there can be none (Wine keeps shares in its prefix: none without WINEPREFIX).
std::string makeShare(const std::string& server, const std::string& share);
void writeFile(const std::string& path, const std::string& bytes);
void removeFile(const std::string& path);
std::string readFile(const std::string& path);
bool exists(const std::string& path);
void setAttributes(const std::string& path, uint32_t attributes);
// Makes `link` a symbolic link to the folder `target` (under Wine a link of the file
// system underneath, as a user's own would be). false when it could not be made.
bool makeFolderLink(const std::string& link, const std::string& target);
// Takes the write permission of the folder `path` away, or gives it back (under Wine the
// file system's permission bits, which Wine reports as the read-only attribute).
bool setFolderWritable(const std::string& path, bool writable);

// WIN.INI's bytes (the prefix's C:\windows\win.ini under Wine), and setting them.
std::string winIni();
void setWinIni(const std::string& bytes);

// WIN.INI as it was at construction, put back by the destructor.
class KeepWinIni {
 public:
  KeepWinIni() : bytes_(winIni()) {}
  ~KeepWinIni() { setWinIni(bytes_); }
  KeepWinIni(const KeepWinIni&) = delete;
  KeepWinIni& operator=(const KeepWinIni&) = delete;

 private:
  std::string bytes_;
};

// Sets the environment variable `name` of this program to `value`; removeEnvironment
// takes it away.
void setEnvironment(const std::string& name, const std::string& value);
void removeEnvironment(const std::string& name);

// Sets the program that opens files ending in `ending` (".zzz") with `verb` ("open" or
// "runas"), as an installer registers a kind (under Wine: HKLM\Software\Classes, the only
// kinds it reads); "" for `program` removes the kind with every verb.
void setFileKind(const std::string& ending, const std::string& verb, const std::string& program);

// The folder of the running program (the test program under Wine), which a program
// started by name is looked for in first.
std::string programFolder();

// The bytes of a program this system runs: the running test program's own file under
// Wine, what the stand-in takes for a program on the host.
std::string programBytes();

// A list box to fill (a real one under Wine, in a hidden window).
ListHandle newList();
void destroyList(ListHandle list);

// Message boxes: the next one shown is answered with `button`; afterwards, what it showed.
struct Box {
  bool shown = false;
  std::string caption;
  std::string text;
  bool hasOk = false, hasYes = false, hasNo = false;
  bool exclamationIcon = false, handIcon = false;
};
void answerNextBox(int button);
Box lastBox();
int boxesShown();

// The current drive and directory, restored by the destructor.
class KeepDirectory {
 public:
  KeepDirectory();
  ~KeepDirectory();

 private:
  int drive_;
  std::string directory_;
};

}  // namespace zarvo::fixture
