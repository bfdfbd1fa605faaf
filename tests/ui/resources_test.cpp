/*
 * Loads the cell bitmaps and the application icon by their numbers and checks sizes and a few
 * chosen pixels. The player and view tests compare rendered colours with the same centre values,
 * so a changed picture shows up here first.
 */
#include <QIcon>
#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/icon.h"
#include "tests/platform/qt_application.h"
#include "ui/mfc_field.h"

namespace {

// The pictures are compiled into the user interface library.
TEST(Resources, CellBitmapsAreSixteenPixelsWithTheRaisedBorder) {
    // Qt needs its application object before pixmaps and icons can be used, so this comes ahead of
    // loading.
    vornak_test::qt_application();
    for (int id : {IDB_EMPTY, IDB_KRESTIK, IDB_NOLIK, IDB_HOVER_NOLIK, IDB_HOVER_KRESTIK, IDB_NOLIK_LAST,
                   IDB_KRESTIK_LAST}) {
        Platform::bitmap_t bitmap;
        ASSERT_TRUE(bitmap.load(id)) << id;
        EXPECT_EQ(bitmap.width(), 16);
        EXPECT_EQ(bitmap.height(), 16);
        const QImage& image = bitmap.image();
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu) << id;
        // Column 1 is still white and row 14 below still dark, so the border is two pixels wide;
        // (2, 2) is the first pixel of the grey face.
        EXPECT_EQ(image.pixel(1, 8) & 0xFFFFFFu, 0xFFFFFFu) << id;
        EXPECT_EQ(image.pixel(15, 15) & 0xFFFFFFu, 0x808080u) << id;
        EXPECT_EQ(image.pixel(8, 14) & 0xFFFFFFu, 0x808080u) << id;
        EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFFu, 0xC0C0C0u) << id;
    }
    struct centre_case {
        int id;
        unsigned colour;
    };
    const centre_case centres[] = {
        {IDB_EMPTY, 0xC0C0C0},      {IDB_KRESTIK, 0x800000},       {IDB_NOLIK, 0x008080},
        {IDB_HOVER_NOLIK, 0x00FF00}, {IDB_HOVER_KRESTIK, 0xFF0000}, {IDB_NOLIK_LAST, 0x00E600},
        {IDB_KRESTIK_LAST, 0xE60000},
    };
    for (const centre_case& c : centres) {
        Platform::bitmap_t bitmap;
        ASSERT_TRUE(bitmap.load(c.id));
        // The mask drops the alpha byte, leaving plain red, green and blue.
        EXPECT_EQ(bitmap.image().pixel(7, 7) & 0xFFFFFFu, c.colour) << c.id;
    }
    // The discs have a blue rim.
    Platform::bitmap_t disc;
    ASSERT_TRUE(disc.load(IDB_NOLIK));
    EXPECT_EQ(disc.image().pixel(3, 7) & 0xFFFFFFu, 0x0000FFu);
}

TEST(Resources, ApplicationIconHasThreeSizes) {
    vornak_test::qt_application();
    const QIcon icon = Platform::load_icon(128);
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {48, 32, 16}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // An unknown number gives a null icon and no exception.
    EXPECT_TRUE(Platform::load_icon(999).isNull());
}

}  // namespace
