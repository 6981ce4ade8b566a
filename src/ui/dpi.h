// The window's DPI and the one UI font made for it. Every window and dialog of Zarvo draws its
// text in the system's message font at the DPI of the monitor it is on.
#pragma once
#include <windows.h>

namespace zarvo {

constexpr UINT kBaseDpi = 96;

// The DPI `window` is drawn at: its own where the system tracks it per window (Windows 10
// 1607 on), otherwise the system's. Never 0.
UINT dpiOfWindow(HWND window);

// A system metric (GetSystemMetrics index) for `dpi`.
int metricForDpi(int index, UINT dpi);

// `value` at 96 DPI, scaled to `dpi`.
int scaleForDpi(int value, UINT dpi);

// The system's UI font, the message font of the non-client metrics, made for `dpi`; bold when
// asked. The caller owns it (DeleteObject). Falls back to the stock GUI font, which is not
// to be deleted: deleteUiFont tells the two apart.
HFONT createUiFont(UINT dpi, bool bold);
void deleteUiFont(HFONT font);

// The metrics of `font` as drawn in `window` (the screen for none), and their height.
TEXTMETRICW fontMetrics(HFONT font, HWND window = nullptr);
int fontHeight(HWND window, HFONT font);

}  // namespace zarvo
