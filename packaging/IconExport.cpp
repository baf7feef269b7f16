// Writes the program's icon, drawn once as a 16-colour XPM, in the forms desktops look for: PNGs at
// 32, 64 and 128 pixels (the larger ones enlarged pixel for pixel) and a scalable SVG of the same picture.
// Usage: icon_export OUTPUT_DIR
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

#include "MAINICON.xpm"

namespace {

bool WriteSvg(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&file);
    out << R"(<?xml version="1.0" encoding="UTF-8"?>)" << '\n'
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << image.width() << R"(" height=")" << image.height()
        << R"(" viewBox="0 0 )" << image.width() << ' ' << image.height() << R"(" shape-rendering="crispEdges">)"
        << '\n';
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb pixel = image.pixel(x, y);
            int run = 1;
            while (x + run < image.width() && image.pixel(x + run, y) == pixel) ++run;
            if (qAlpha(pixel) != 0) {
                out << R"(<rect x=")" << x << R"(" y=")" << y << R"(" width=")" << run << R"(" height="1" fill=")"
                    << QColor(pixel).name() << R"("/>)" << '\n';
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
    const QImage icon = QImage(MAINICON).convertToFormat(QImage::Format_ARGB32);
    bool ok = !icon.isNull();
    for (const int size : {32, 64, 128}) {
        ok = ok && icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       .save(dir.filePath(QStringLiteral("halvrin-%1.png").arg(size)));
    }
    ok = ok && WriteSvg(icon, dir.filePath(QStringLiteral("halvrin.svg")));
    if (!ok) static_cast<void>(std::fputs("icon_export: could not write the icons\n", stderr));
    return ok ? 0 : 1;
}
