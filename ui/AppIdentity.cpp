#include "AppIdentity.h"

#include <QPixmap>

#include "MAINICON.xpm"

namespace identity {

QImage IconImage(int size) {
    const QImage picture = QImage(MAINICON).convertToFormat(QImage::Format_ARGB32);
    const int drawn = picture.width();
    const int factor = (size + drawn - 1) / drawn;
    QImage enlarged = factor <= 1 ? picture
                                  : picture.scaled(drawn * factor, drawn * factor, Qt::IgnoreAspectRatio,
                                                   Qt::FastTransformation);
    if (enlarged.width() == size) return enlarged;
    return enlarged.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon Icon() {
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addPixmap(QPixmap::fromImage(IconImage(size)));
    return icon;
}

}  // namespace identity
