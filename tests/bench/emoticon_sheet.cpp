// Not a benchmark but a look at the artwork: writes all emoticon pictures at four times their
// size into one PNG.
//
//   emoticon_sheet OUT.png
#include "conversation/qt/EmoticonPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: emoticon_sheet OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int scale = 4, cell = 24 * scale;
    QImage sheet(10 * cell, 2 * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int number = 1; number <= 20; ++number) {
        const QImage picture = parlox::conversation::emoticonPicture(number);
        const QRect target((number - 1) % 10 * cell + scale, (number - 1) / 10 * cell + scale,
                           picture.width() * scale, picture.height() * scale);
        painter.drawImage(target, picture);
    }
    painter.end();
    return sheet.save(argv[1]) ? 0 : 1;
}
