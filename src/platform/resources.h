// The program's own resources: the message table and raw "TEXT" resources.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zarvo {

// Copies the message table text `id` into `buffer` (at most size - 1 characters and a
// NUL). Returns the number of characters copied; 0 (and an empty buffer) if there is none.
int loadMessageText(uint16_t id, char* buffer, int size);

// A loaded raw resource of type "TEXT". The bytes are read-only and stay valid until
// releaseTextResource.
struct TextResource {
  const char* data = nullptr;
  size_t size = 0;
  void* handle = nullptr;
};

// Finds, loads and locks the "TEXT" resource `name`. false if it is missing.
bool loadTextResource(const char* name, TextResource& resource);

// Unlocks and frees a resource from loadTextResource; harmless on an empty one.
void releaseTextResource(TextResource& resource);

}  // namespace zarvo
