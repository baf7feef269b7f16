#include "AppIdentity.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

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
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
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

class IconAfterFirstFrame : public QObject {
public:
    explicit IconAfterFirstFrame(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Handled once the painted frame has gone out to the display.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        }
        return QObject::eventFilter(watched, event);
    }

    void customEvent(QEvent* /*event*/) override {
        QGuiApplication::setWindowIcon(Icon());
        deleteLater();
    }
};

}  // namespace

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
    new IconAfterFirstFrame(window);  // owned by the window
}

}  // namespace identity
