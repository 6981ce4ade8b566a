/*
 * Finds and loads the list's icons in two trips to the worker. requestRowIcons queues one lookup
 * per row; its answer reaches takeDecision through collectRowIcons, which gives the row a key and,
 * for a picture neither loaded nor asked for, queues the loading. The second answer stores the
 * picture and redraws the rows with that key. Work on the worker uses copies, while rowKeys, asked
 * and loaded are changed in the functions handed back.
 */
#include "ui/row_icons.h"

#include <algorithm>
#include <string>
#include <utility>

#include "launch/row_icon.h"
#include "menufile/limits.h"
#include "platform/listbox.h"
#include "resource.h"

namespace zarvo {

namespace {

// Kind 2 at 16 pixels for C:\a.exe gives "2|16|C:\a.exe". A key is never empty, so "" in rowKeys
// can stand for no icon.
std::string keyOf(const RowIcon& icon, int size) {
  return std::to_string(static_cast<int>(icon.kind)) + "|" + std::to_string(size) + "|" + icon.path;
}

void redrawRow(HWND list, int row) {
  RECT rect;
  if (SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) !=
      LB_ERR)
    InvalidateRect(list, &rect, FALSE);
}

void redrawRowsOf(const RowIcons& icons, HWND list, const std::string& key) {
  for (size_t row = 0; row < icons.rowKeys.size(); ++row)
    if (icons.rowKeys[row] == key) redrawRow(list, static_cast<int>(row));
}

// Loads the picture of `icon` on the worker; the window's thread keeps it under `key`.
void askForImage(RowIcons& icons, HWND list, const RowIcon& icon, const std::string& key) {
  const int size = icons.size;
  // The program's own resource: nothing to wait for.
  if (icon.kind == IconKind::CannotOpen) {
    HICON own = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_CANNOT_OPEN),
                                              IMAGE_ICON, size, size, 0));
    // A failed load is kept as null, which counts as loaded and is not tried again.
    icons.loaded[key] = std::shared_ptr<IconImageTag>(reinterpret_cast<IconImage>(own), freeIcon);
    redrawRowsOf(icons, list, key);
    return;
  }
  // Marked before queueing, so ten rows with the same icon cause one load.
  icons.asked[key] = true;
  RowIcons* owner = &icons;
  queueWork(icons.worker, [icon, size, key, owner, list]() -> WorkDone {
    // Freed with the result when the window never takes it.
    std::shared_ptr<IconImageTag> image(loadIcon(icon.kind, icon.path, size), freeIcon);
    return [owner, list, key, image]() {
      owner->loaded[key] = image;
      owner->asked.erase(key);
      redrawRowsOf(*owner, list, key);
    };
  });
}

// What the worker decided for `row`: its icon, drawn at once when it is loaded already.
void takeDecision(RowIcons& icons, HWND list, unsigned generation, int row, const RowIcon& icon) {
  // The generation also vouches for the size: requestRowIcons changes both together, so icons.size
  // below is the size this row was asked at.
  if (generation != icons.generation || row >= static_cast<int>(icons.rowKeys.size())) return;
  if (icon.kind == IconKind::None) return;
  const std::string key = keyOf(icon, icons.size);
  // Set before any loading, because redrawRowsOf finds the rows to draw by their keys. A row whose
  // picture is already being loaded needs nothing more.
  icons.rowKeys[static_cast<size_t>(row)] = key;
  if (icons.loaded.count(key) != 0)
    redrawRow(list, row);
  else if (icons.asked.count(key) == 0)
    askForImage(icons, list, icon, key);
}

}  // namespace

void startRowIcons(RowIcons& icons, HWND window) { icons.worker = startWorker(window, kIconsArrived); }

void stopRowIcons(RowIcons& icons) {
  stopWorker(icons.worker);
  icons.worker = nullptr;
  icons.rowKeys.clear();
  icons.asked.clear();
  icons.loaded.clear();
}

void requestRowIcons(RowIcons& icons, HWND list, const Navigation& navigation, const std::vector<RowItem>& rows,
                     int size, bool show) {
  // What was asked before is for another list, or another size.
  dropWork(icons.worker);
  // Dropped loads never come back to erase their keys; left here, those keys would keep their
  // icons from being asked for again. Loaded pictures stay for reuse.
  icons.asked.clear();
  ++icons.generation;
  icons.size = size;
  const int listed = list != nullptr ? listCount(list) : 0;
  const int count = std::min(listed, static_cast<int>(rows.size()));
  // One key for each listed row, even without a matching item: with 5 listed and 3 in rows, 3 are
  // looked up and the last 2 stay empty.
  icons.rowKeys.assign(show && listed > 0 ? static_cast<size_t>(listed) : 0, std::string());
  if (list != nullptr) InvalidateRect(list, nullptr, FALSE);
  if (!show || icons.worker == nullptr) return;

  // The worker works on copies: the window may move on while it looks.
  const unsigned generation = icons.generation;
  RowIcons* owner = &icons;
  for (int row = 0; row < count; ++row) {
    const std::string& block = rows[static_cast<size_t>(row)].block;
    const std::string& item = rows[static_cast<size_t>(row)].item;
    queueWork(icons.worker, [menu = navigation.menu, block, item, settings = navigation.settings,
                             initial = navigation.initialDirectory, owner, list, generation,
                             row]() mutable -> WorkDone {
      const RowIcon icon = rowIconFor(menu, block.c_str(), item.c_str(), settings, initial);
      return [owner, list, generation, row, icon]() { takeDecision(*owner, list, generation, row, icon); };
    });
  }
}

void collectRowIcons(RowIcons& icons) { collectWork(icons.worker); }

// The icon still belongs to `loaded`, so the caller must not destroy it. Null also covers a
// picture still on its way and one that failed to load.
HICON rowIconImage(const RowIcons& icons, int row) {
  if (row < 0 || row >= static_cast<int>(icons.rowKeys.size())) return nullptr;
  const std::string& key = icons.rowKeys[static_cast<size_t>(row)];
  if (key.empty()) return nullptr;
  auto found = icons.loaded.find(key);
  return found == icons.loaded.end() ? nullptr : reinterpret_cast<HICON>(found->second.get());
}

}  // namespace zarvo
