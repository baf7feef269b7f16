// Writes the program's icon, drawn once as a 16-colour XPM, in the forms desktops look for: a PNG at every
// size the window offers (16 to 256 px) and a scalable SVG of the same picture.
// Usage: icon_export OUTPUT_DIR   (writes SIZE.png for each size, and scalable.svg)
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

#include "AppIdentity.h"

namespace {

bool WriteSvg(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << R"(<?xml version="1.0" encoding="UTF-8"?>)" << '\n'
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << image.width() << R"(" height=")"
        << image.height() << R"(" viewBox="0 0 )" << image.width() << ' ' << image.height()
        << R"(" shape-rendering="crispEdges">)" << '\n';
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb pixel = image.pixel(x, y);
            int run = 1;
            while (x + run < image.width() && image.pixel(x + run, y) == pixel)
                ++run;
            if (qAlpha(pixel) != 0) {
                out << R"(<rect x=")" << x << R"(" y=")" << y << R"(" width=")" << run
                    << R"(" height="1" fill=")" << QColor(pixel).name() << R"("/>)" << '\n';
            }
            x += run;
        }
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        static_cast<void>(std::fputs("usage: icon_export OUTPUT_DIR\n", stderr));
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const int size : identity::kIconSizes) {
        const QImage image = identity::IconImage(size);
        ok = ok && !image.isNull() && image.save(dir.filePath(QStringLiteral("%1.png").arg(size)));
    }
    ok = ok && WriteSvg(identity::IconImage(32), dir.filePath(QStringLiteral("scalable.svg")));
    if (!ok) static_cast<void>(std::fputs("icon_export: could not write the icons\n", stderr));
    return ok ? 0 : 1;
}
