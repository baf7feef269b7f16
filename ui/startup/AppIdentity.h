#pragma once

#include <QIcon>
#include <QImage>

class QWidget;

#include <array>

// One name for the program wherever a desktop looks for it: the desktop file is org.halvrin.Halvrin.desktop,
// the Wayland app id and the _KDE_NET_WM_DESKTOP_FILE hint are the same id, and the X11 WM_CLASS is
// ("halvrin", "halvrin"), which the desktop file names in StartupWMClass.
namespace identity {

inline constexpr const char* kDesktopId = "org.halvrin.Halvrin";
inline constexpr const char* kProgramName = "halvrin";

// The sizes desktops ask for, from a 16 px task list entry to a 256 px launcher tile.
inline constexpr std::array<int, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The one picture (MAINICON, 32 x 32) at `size` pixels: whole multiples enlarge pixel for pixel so the
// drawing stays crisp, other sizes are smoothed from the nearest whole multiple above.
QImage IconImage(int size);

// The picture at every size of kIconSizes.
QIcon Icon();

// Gives the program its icon once `window` has drawn its first frame: on X11 every size is converted and
// sent when the icon is set, work the first frame does not need (the window manager shows the icon a
// moment later).
void SetIconOnceShown(QWidget& window);

}  // namespace identity
