/*
 * Checks the emoticon pictures that the picker draws. Numbers 1 to 20 each give a picture, 19 by
 * 19 for 15, 16, 18 and 19 and 22 by 22 for the rest, and 0 and 21 give a null image. Any two
 * pictures of the same size must differ in more than 20 pixels. Asking twice for one number must
 * return the same cached image.
 */
#include "conversation/qt/EmoticonPictures.h"


#include <gtest/gtest.h>

namespace parlox::conversation {
namespace {

// Share of pixels that are not fully transparent.
double coverage(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0;
    // Any alpha above zero counts as covered. A 22-by-22 picture has 484 pixels, so passing the
    // 0.4 bar below needs at least 194 of them.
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
            // Pictures of different sizes already tell apart, so only same-size pairs are compared
            // pixel by pixel.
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
    // Equal cache keys mean the second call returned the image already drawn, not a new drawing.
    EXPECT_EQ(emoticonPicture(7).cacheKey(), emoticonPicture(7).cacheKey());
}

} // namespace
} // namespace parlox::conversation
