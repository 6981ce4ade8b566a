/*
 * Works a Windows list box through synchronous messages, all but the repaint going through send.
 * Items are numbered from 0. The box's negative error results become -1, a count of 0 or
 * kNoSelection; the calls that return nothing drop them.
 */
#include "platform/listbox.h"

#include <windows.h>

#include <string>

#include "text/text.h"

namespace zarvo {

namespace {
LRESULT send(ListHandle list, UINT message, WPARAM w = 0, LPARAM l = 0) {
  return SendMessageA(static_cast<HWND>(list), message, w, l);
}
}  // namespace

void listClear(ListHandle list) { send(list, LB_RESETCONTENT); }

// In a box with LBS_SORT the string goes to its sorted place, so the index returned need not be
// the last.
int listAppend(ListHandle list, const char* text) {
  LRESULT r = send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  return r < 0 ? -1 : static_cast<int>(r);
}

// Never sorts, even with LBS_SORT; index -1 adds at the end.
int listInsert(ListHandle list, int index, const char* text) {
  LRESULT r = send(list, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return r < 0 ? -1 : static_cast<int>(r);
}

void listDelete(ListHandle list, int index) { send(list, LB_DELETESTRING, static_cast<WPARAM>(index)); }

int listCount(ListHandle list) {
  LRESULT r = send(list, LB_GETCOUNT);
  return r < 0 ? 0 : static_cast<int>(r);
}

int listText(ListHandle list, int index, char* buffer, int size) {
  if (size <= 0) return -1;
  buffer[0] = '\0';
  // LB_GETTEXT has no size argument: fetch into a buffer of the item's own length first.
  LRESULT length = send(list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length < 0) return -1;
  // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes: a text of 5 bytes needs 6.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  if (send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())) < 0)
    return -1;
  copyBounded(buffer, static_cast<size_t>(size), text.c_str());
  return static_cast<int>(textLength(buffer));
}

int listSelection(ListHandle list) {
  LRESULT r = send(list, LB_GETCURSEL);
  return r < 0 ? kNoSelection : static_cast<int>(r);
}

// Index -1 clears the selection.
void listSelect(ListHandle list, int index) { send(list, LB_SETCURSEL, static_cast<WPARAM>(index)); }

void listSetRedraw(ListHandle list, bool on) { send(list, WM_SETREDRAW, on ? TRUE : FALSE); }

void listRepaint(ListHandle list) { InvalidateRect(static_cast<HWND>(list), nullptr, TRUE); }

}  // namespace zarvo
