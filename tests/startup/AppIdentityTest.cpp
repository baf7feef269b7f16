// The program's icon at the sizes and device pixel ratios desktops ask for: whole multiples of the 32 px
// picture pixel for pixel, any size in between smoothed down from the next whole multiple above, so a
// 1.5 screen gets a 48 px icon made from the 64 px one, never the 32 px one stretched.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <string>
#include <utility>
#include <vector>

#include "AppIdentity.h"

namespace {

using identity::IconImage;

QImage Smoothed(const QImage& image, int size) {
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(AppIdentityTest, WholeMultiplesArePixelForPixel) {
    const QImage picture = IconImage(32);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    for (const int factor : {2, 4, 7, 8}) {
        const QImage image = IconImage(32 * factor);
        ASSERT_EQ(image.size(), QSize(32 * factor, 32 * factor)) << factor;
        int different = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                different += image.pixel(x, y) != picture.pixel(x / factor, y / factor) ? 1 : 0;
        }
        EXPECT_EQ(different, 0) << "x" << factor;
    }
}

TEST(AppIdentityTest, OtherSizesComeFromTheWholeMultipleAbove) {
    // size, the whole multiple it is drawn from
    const std::vector<std::pair<int, int>> sizes{{16, 32}, {22, 32}, {24, 32},  {33, 64},
                                                 {40, 64}, {48, 64}, {96, 128}, {200, 224}};
    for (const auto& [size, from] : sizes)
        EXPECT_EQ(IconImage(size), Smoothed(IconImage(from), size)) << size;
    // Drawn from the picture itself, 48 would differ: the check above can tell the two apart.
    EXPECT_NE(IconImage(48), Smoothed(IconImage(32), 48));
}

TEST(AppIdentityTest, FollowsTheDevicePixelRatio) {
    const QIcon icon = identity::Icon();
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        const int pixels = qRound(32 * ratio);
        const QImage wanted = IconImage(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);

        const QImage asked = icon.pixmap(QSize(32, 32), ratio).toImage();
        EXPECT_EQ(asked.convertToFormat(QImage::Format_ARGB32_Premultiplied), wanted) << ratio;

        QImage painted(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        painted.setDevicePixelRatio(ratio);
        {
            QPainter painter(&painted);
            icon.paint(&painter, QRect(0, 0, 32, 32));
        }
        painted.setDevicePixelRatio(1.0);
        EXPECT_EQ(painted, wanted) << ratio;
    }
}

// Qt takes the X11 instance name from argv[0]; one that names nothing gets the program's name, so the window
// always has a class. The rest is handed on as it came.
TEST(AppIdentityTest, QtIsGivenAnArgvZeroThatNamesSomething) {
    // argv, the argv[0] Qt is given
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "halvrin"},
        {{""}, "halvrin"},
        {{"", "-platform", "xcb"}, "halvrin"},
        {{"/"}, "halvrin"},
        {{"some/folder/"}, "halvrin"},
        {{"calc", "-style", "fusion"}, "calc"},
        {{"/usr/bin/halvrin"}, "/usr/bin/halvrin"},
    };
    for (const auto& [given, first] : cases) {
        std::vector<std::string> storage = given;
        std::vector<char*> argv;
        for (std::string& argument : storage)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        identity::QtArguments arguments(static_cast<int>(given.size()), argv.data());
        std::vector<std::string> handed;
        for (int i = 0; i < arguments.count(); ++i)
            handed.emplace_back(arguments.values()[i]);
        std::vector<std::string> wanted = given;
        if (wanted.empty()) wanted.emplace_back();
        wanted[0] = first;
        EXPECT_EQ(handed, wanted) << (given.empty() ? "no arguments" : given[0]);
        EXPECT_EQ(arguments.values()[arguments.count()], nullptr) << "argv ends with a null pointer";
    }
}

}  // namespace
