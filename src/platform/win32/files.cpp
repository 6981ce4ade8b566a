#include "platform/files.h"

#include <windows.h>

#include "text/text.h"

namespace zarvo {

int openFile(const char* name, FileRecord& record, uint16_t mode) {
  OFSTRUCT of = {};
  of.cBytes = sizeof of;
  if (mode & kOfReopen) copyBounded(of.szPathName, sizeof of.szPathName, record.path);
  HFILE file = OpenFile(name, &of, mode);
  record.errorCode = of.nErrCode;
  if (file == HFILE_ERROR) return kFileError;
  copyBounded(record.path, of.szPathName);
  return static_cast<int>(file);
}

int readFile(int file, void* buffer, int count) {
  UINT got = _lread(static_cast<HFILE>(file), buffer, static_cast<UINT>(count));
  return got == static_cast<UINT>(HFILE_ERROR) ? kFileError : static_cast<int>(got);
}

long seekFile(int file, long offset, int origin) {
  LONG position = _llseek(static_cast<HFILE>(file), offset, origin);
  return position == HFILE_ERROR ? -1 : position;
}

int writeFile(int file, const void* data, int count) {
  UINT put = _lwrite(static_cast<HFILE>(file), static_cast<LPCCH>(data), static_cast<UINT>(count));
  return put == static_cast<UINT>(HFILE_ERROR) ? kFileError : static_cast<int>(put);
}

void closeFile(int file) { _lclose(static_cast<HFILE>(file)); }

}  // namespace zarvo
