#include "AppIdentity.h"

#include <algorithm>
#include <string_view>

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "FirstFrame.h"
#include "MAINICON.xpm"

namespace identity {

namespace {

// The picture decoded once: parsing the XPM is the costly part, and the window icon wants every size.
const QImage& Picture() {
    static const QImage picture = QImage(MAINICON).convertToFormat(QImage::Format_ARGB32);
    return picture;
}

// Draws each size when it is asked for and keeps none: the program holds its icon for its whole run, and
// eight ready pixmaps (the 256 px one alone is 256 KiB) would be memory no window ever looks at again.
class PictureIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        return QPixmap::fromImage(IconImage(std::min(size.width(), size.height())));
    }
    // Drawn at the device's pixels: on a 1.5 screen a 32 px rectangle gets the 48 px picture, not the 32 px
    // one stretched.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() == nullptr ? 1.0 : painter->device()->devicePixelRatio();
        const QSize pixels(qRound(rect.width() * ratio), qRound(rect.height() * ratio));
        QPixmap drawn = pixmap(pixels, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int size : kIconSizes)
            sizes.push_back(QSize(size, size));
        return sizes;
    }
    [[nodiscard]] QIconEngine* clone() const override { return new PictureIconEngine; }
    [[nodiscard]] QString key() const override { return QStringLiteral("halvrin-picture"); }
};

}  // namespace

QtArguments::QtArguments(int argc, char* argv[]) {
    const std::string_view first =
        argc > 0 && argv[0] != nullptr ? std::string_view(argv[0]) : std::string_view();
    const bool namesNothing = first.empty() || first.back() == '/';
    values_.push_back(namesNothing ? name_.data() : argv[0]);
    for (int i = 1; i < argc; ++i)
        values_.push_back(argv[i]);
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr);  // as the system ends argv
}

QImage IconImage(int size) {
    const QImage& picture = Picture();
    const int drawn = picture.width();
    const int factor = (size + drawn - 1) / drawn;
    QImage enlarged = factor <= 1 ? picture
                                  : picture.scaled(drawn * factor, drawn * factor, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
    if (enlarged.width() == size) return enlarged;
    return enlarged.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon Icon() {
    return QIcon(new PictureIconEngine);  // the icon owns its engine
}

void SetIconOnceShown(QWidget& window) {
    OnFirstFrame(window, [] { QGuiApplication::setWindowIcon(Icon()); });
}

}  // namespace identity
