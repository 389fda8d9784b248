#include "conversation/qt/EmoticonPictures.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace parlox::conversation {
namespace {

// Share of pixels that are not fully transparent.
double coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    return double(opaque) / (image.width() * image.height());
}

TEST(EmoticonPictures, SizesAndNumbers) {
    for (int number = 1; number <= 20; ++number) {
        const bool small = number == 15 || number == 16 || number == 18 || number == 19;
        const QImage picture = emoticonPicture(number);
        EXPECT_EQ(picture.size(), small ? QSize(19, 19) : QSize(22, 22)) << number;
        EXPECT_GT(coverage(picture), 0.4) << number;
    }
    EXPECT_TRUE(emoticonPicture(0).isNull());
    EXPECT_TRUE(emoticonPicture(21).isNull());
}

TEST(EmoticonPictures, EveryPictureDiffersFromEveryOther) {
    for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b) {
            const QImage first = emoticonPicture(a);
            const QImage second = emoticonPicture(b);
            if (first.size() != second.size())
                continue;
            int differing = 0;
            for (int y = 0; y < first.height(); ++y)
                for (int x = 0; x < first.width(); ++x)
                    differing += first.pixel(x, y) != second.pixel(x, y);
            // More than a stray pixel: the faces must tell apart at a glance.
            EXPECT_GT(differing, 20) << a << " and " << b;
        }
}

TEST(EmoticonPictures, DrawnOnce) {
    EXPECT_EQ(emoticonPicture(7).cacheKey(), emoticonPicture(7).cacheKey());
}

// With PARLOX_EMOTICON_SHEET set to a file name, writes all pictures at four times their size
// into one PNG, to look at the artwork.
TEST(EmoticonPictures, ContactSheetOnRequest) {
    const QString path = qEnvironmentVariable("PARLOX_EMOTICON_SHEET");
    if (path.isEmpty())
        GTEST_SKIP() << "PARLOX_EMOTICON_SHEET not set";
    const int scale = 4, cell = 24 * scale;
    QImage sheet(10 * cell, 2 * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int number = 1; number <= 20; ++number) {
        const QImage picture = emoticonPicture(number);
        const QRect target((number - 1) % 10 * cell + scale, (number - 1) / 10 * cell + scale,
                           picture.width() * scale, picture.height() * scale);
        painter.drawImage(target, picture);
    }
    painter.end();
    EXPECT_TRUE(sheet.save(path));
}

} // namespace
} // namespace parlox::conversation
