#pragma once

#include <QIcon>
#include <QImage>

#include <array>
#include <string>
#include <vector>

class QWidget;

// One name for the program wherever a desktop looks for it: the desktop file is org.halvrin.Halvrin.desktop,
// the Wayland app id and the _KDE_NET_WM_DESKTOP_FILE hint are the same id, and the X11 WM_CLASS is
// ("halvrin", "halvrin"), which the desktop file names in StartupWMClass.
namespace identity {

inline constexpr const char* kDesktopId = "org.halvrin.Halvrin";
inline constexpr const char* kProgramName = "halvrin";

// The arguments the application object is given. Qt names the X11 window's instance (the first half of
// WM_CLASS) after the base name of argv[0] and sets no WM_CLASS at all when that is empty (started as
// `exec -a ''`, by a path ending in "/", or with no arguments), so desktops cannot match the window to its
// desktop file; kProgramName stands in for such an argv[0]. Any other argv[0] is kept, as X11 programs
// keep it.
class QtArguments {
public:
    QtArguments(int argc, char* argv[]);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;
    QtArguments(QtArguments&&) = delete;
    QtArguments& operator=(QtArguments&&) = delete;
    ~QtArguments() = default;

    // For QApplication, which keeps both and may take its own options out: they live as long as this object.
    int& count() { return count_; }
    char** values() { return values_.data(); }

private:
    std::string name_{kProgramName};
    std::vector<char*> values_;
    int count_ = 0;
};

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
