/*
 * Reads strings and "TEXT" resources out of the running program's own module. A text is used in
 * place rather than copied: loadTextResource fills in its pointer, size and handle, and
 * releaseTextResource empties them again.
 */
#include "platform/resources.h"

#include <windows.h>

namespace zarvo {

namespace {
HINSTANCE instance() { return GetModuleHandleA(nullptr); }
}  // namespace

int loadMessageText(uint16_t id, char* buffer, int size) {
  if (size <= 0) return 0;
  int n = LoadStringA(instance(), id, buffer, size);
  // A missing id gives 0 and leaves an empty string, so the buffer can be read without checking
  // the result.
  if (n <= 0) buffer[0] = '\0';
  return n > 0 ? n : 0;
}

bool loadTextResource(const char* name, TextResource& resource) {
  resource = {};
  HRSRC found = FindResourceA(instance(), name, "TEXT");
  if (found == nullptr) return false;
  HGLOBAL loaded = LoadResource(instance(), found);
  if (loaded == nullptr) return false;
  const void* data = LockResource(loaded);
  if (data == nullptr) return false;
  resource.data = static_cast<const char*>(data);
  // No NUL is added after the text, so readers must stop at this size.
  resource.size = SizeofResource(instance(), found);
  resource.handle = loaded;
  return true;
}

void releaseTextResource(TextResource& resource) {
  // Win32 resources need no unlocking or freeing; the calls remain for their meaning.
  if (resource.handle != nullptr) {
    UnlockResource(resource.handle);
    FreeResource(resource.handle);
  }
  resource = {};
}

}  // namespace zarvo
