#include "Dpi.h"

#include "Library.h"

namespace dpi {
namespace {

const Library& User32() {
    static const Library user32(L"user32.dll");
    return user32;
}

UINT SystemDpi() {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    if (const auto get = User32().Find<GetDpiForSystemFn>("GetDpiForSystem")) return get();
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesign;
}

}  // namespace

UINT ForWindow(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    if (const auto get = User32().Find<GetDpiForWindowFn>("GetDpiForWindow")) {
        if (const UINT dpi = get(window); dpi != 0) return dpi;
    }
    return SystemDpi();
}

UINT ForSystem() {
    return SystemDpi();
}

SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
    RECT rect{0, 0, client.cx, client.cy};
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    if (const auto adjust = User32().Find<AdjustForDpiFn>("AdjustWindowRectExForDpi")) {
        adjust(&rect, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

int SystemMetric(int index, UINT dpi) {
    using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
    if (const auto get = User32().Find<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi"))
        return get(index, dpi);
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace dpi
