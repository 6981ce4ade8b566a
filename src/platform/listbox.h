// The list box operations the menu reader and navigation use.
#pragma once
#include "platform/handles.h"

namespace zarvo {

constexpr int kNoSelection = -1;

void listClear(ListHandle list);
// Appends at the end (the list is not sorted). Returns the new item's index, or -1.
int listAppend(ListHandle list, const char* text);
// Inserts before `index`. Returns the new item's index, or -1.
int listInsert(ListHandle list, int index, const char* text);
void listDelete(ListHandle list, int index);
int listCount(ListHandle list);
// Copies item `index` into `buffer`, cut to size - 1 characters, NUL-terminated.
// Returns the characters copied, or -1 for no such item (buffer then empty).
int listText(ListHandle list, int index, char* buffer, int size);
// The selected index, or kNoSelection.
int listSelection(ListHandle list);
void listSelect(ListHandle list, int index);
void listSetRedraw(ListHandle list, bool on);
// Has the list repaint itself now.
void listRepaint(ListHandle list);

}  // namespace zarvo
