#include "ui/dpi.h"

#include "platform/late_bound.h"

namespace zarvo {

namespace {

// The per-DPI calls came with Windows 10 1607; linking them would keep the program from
// starting on anything older, so they are looked up once, at first use.
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

struct DpiCalls {
  GetDpiForWindowFn dpiForWindow = nullptr;
  GetSystemMetricsForDpiFn metricsForDpi = nullptr;
  SystemParametersInfoForDpiFn parametersForDpi = nullptr;
};

const DpiCalls& dpiCalls() {
  static const DpiCalls calls = [] {
    DpiCalls c;
    c.dpiForWindow = lateBound<GetDpiForWindowFn>("user32.dll", "GetDpiForWindow");
    c.metricsForDpi = lateBound<GetSystemMetricsForDpiFn>("user32.dll", "GetSystemMetricsForDpi");
    c.parametersForDpi = lateBound<SystemParametersInfoForDpiFn>("user32.dll", "SystemParametersInfoForDpi");
    return c;
  }();
  return calls;
}

// The DPI the system's own metrics are given in where no per-DPI call exists.
UINT systemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

UINT dpiOfWindow(HWND window) {
  const DpiCalls& calls = dpiCalls();
  if (calls.dpiForWindow != nullptr && window != nullptr) {
    UINT dpi = calls.dpiForWindow(window);
    if (dpi != 0) return dpi;
  }
  return systemDpi();
}

int metricForDpi(int index, UINT dpi) {
  const DpiCalls& calls = dpiCalls();
  if (calls.metricsForDpi != nullptr) return calls.metricsForDpi(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(systemDpi()));
}

int scaleForDpi(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), kBaseDpi); }

HFONT createUiFont(UINT dpi, bool bold) {
  // The per-DPI call has one form only, which fills the wide structure.
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  const DpiCalls& calls = dpiCalls();
  bool read = false;
  if (calls.parametersForDpi != nullptr)
    read = calls.parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi) != FALSE;
  if (!read) {
    read = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
    // Given at the system's DPI: scaled to the one asked for.
    if (read) {
      LONG& height = metrics.lfMessageFont.lfHeight;
      height = MulDiv(height, static_cast<int>(dpi), static_cast<int>(systemDpi()));
    }
  }
  HFONT font = nullptr;
  if (read) {
    LOGFONTW face = metrics.lfMessageFont;
    if (bold) face.lfWeight = FW_BOLD;
    font = CreateFontIndirectW(&face);
  }
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void deleteUiFont(HFONT font) {
  if (font != nullptr && font != static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))
    DeleteObject(font);
}

TEXTMETRICW fontMetrics(HFONT font, HWND window) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics;
}

int fontHeight(HWND window, HFONT font) { return static_cast<int>(fontMetrics(font, window).tmHeight); }

}  // namespace zarvo
