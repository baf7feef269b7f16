#pragma once

#include <windows.h>

// Pixels at a resolution: the window was drawn at 96 dpi, and every size and position is given at that
// resolution and scaled. The per-monitor calls of Windows 10 are looked up at run time, so the program still
// starts where they are missing (older Windows, Wine), falling back on the system's one resolution.
namespace dpi {

inline constexpr UINT kDesign = 96;

constexpr int Scaled(int designPixels, UINT dpi) {
    // MulDiv's rounding, halves away from zero, without the call: 13 at 144 dpi is 19.5, drawn as 20.
    const long long product = static_cast<long long>(designPixels) * dpi;
    const long long half = kDesign / 2;
    return static_cast<int>(product >= 0 ? (product + half) / kDesign : -((-product + half) / kDesign));
}

// The resolution the window is shown at.
UINT ForWindow(HWND window);
// The system's resolution: that of the primary monitor.
UINT ForSystem();
// The outer size of a window with this style whose client area is `client` pixels.
SIZE WindowSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi);
// GetSystemMetrics at a resolution.
int SystemMetric(int index, UINT dpi);

}  // namespace dpi
