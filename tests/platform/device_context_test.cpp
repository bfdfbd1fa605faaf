/*
 * Draws through memory contexts into pictures and reads the pixels back, so that positions and
 * colours are checked exactly, or within 2 where halves are mixed. A test makes its bitmaps,
 * selects each into a context by address, draws or copies, and then reads the bitmap's own image.
 * The bitmap belongs to the test and is declared before its context, so it outlives it. Rectangles
 * are left, top, right, bottom with the last two exclusive, and colours are 0xRRGGBB.
 */
#include "platform/device_context.h"

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "tests/platform/qt_application.h"

namespace {

using Platform::bitmap_t;
using Platform::device_context_t;

// Drops the alpha byte, so an expectation holds whether or not the picture's format stores one.
// The coordinates are device pixels of the image, not logical ones; at scale 2 the logical point
// (5, 5) is read at (10, 10).
QRgb pixel(const bitmap_t& b, int x, int y) { return b.image().pixel(x, y) & 0xFFFFFFu; }

class DeviceContextTest : public ::testing::Test {
protected:
    // Fonts in Qt need an application object. Repeated calls return the same one, so each test can
    // ask for it.
    void SetUp() override { vornak_test::qt_application(); }
};

TEST_F(DeviceContextTest, FillAndPlainCopyBetweenMemoryContexts) {
    bitmap_t target = bitmap_t::compatible(40, 30);
    bitmap_t source = bitmap_t::compatible(16, 16);
    auto dst = device_context_t::memory();
    auto src = device_context_t::compatible(*dst);
    dst->select(&target);
    src->select(&source);
    dst->fill_solid(Platform::rect{0, 0, 40, 30}, 0xFFFFFF);
    src->fill_solid(Platform::rect{0, 0, 16, 16}, 0x102030);
    // The block lies off the source's corner so that a shifted or flipped copy shows: it has to
    // land at (10 + 4, 5 + 4) = (14, 9).
    src->fill_solid(Platform::rect{4, 4, 8, 8}, 0xC00000);

    // 16 pixels from (10, 5) cover x 10 to 25 and y 5 to 20, which gives the corner pixels checked
    // below.
    dst->copy(10, 5, 16, 16, *src, 0, 0);
    src->select(nullptr);
    dst->select(nullptr);

    EXPECT_EQ(pixel(target, 9, 5), 0xFFFFFFu);    // left of the copy
    EXPECT_EQ(pixel(target, 10, 5), 0x102030u);   // its first pixel
    EXPECT_EQ(pixel(target, 14, 9), 0xC00000u);   // source (4, 4)
    EXPECT_EQ(pixel(target, 25, 20), 0x102030u);  // its last pixel
    EXPECT_EQ(pixel(target, 26, 21), 0xFFFFFFu);  // past it
}

TEST_F(DeviceContextTest, CopyIsPlainEvenFromATranslucentPicture) {
    bitmap_t target = bitmap_t::compatible(4, 4);
    target.image().fill(QColor(0, 0, 255));
    bitmap_t source;
    // Assigned through image() so that the source surely has an alpha channel.
    source.image() = QImage(4, 4, QImage::Format_ARGB32);
    // Alpha 128 is about half: a blend would leave roughly 127 of the blue, while a plain copy
    // leaves none.
    source.image().fill(QColor(255, 0, 0, 128));
    auto dst = device_context_t::memory();
    auto src = device_context_t::memory();
    dst->select(&target);
    src->select(&source);
    dst->copy(0, 0, 4, 4, *src, 0, 0);
    dst->select(nullptr);
    // Replaced, not blended with the blue beneath.
    EXPECT_EQ(qBlue(target.image().pixel(1, 1)), 0);
    EXPECT_GT(qRed(target.image().pixel(1, 1)), 0);
}

TEST_F(DeviceContextTest, BlendLaysThePictureOverWhatIsThere) {
    bitmap_t target = bitmap_t::compatible(8, 4);
    target.image().fill(QColor(0, 0, 200));
    bitmap_t source = bitmap_t::compatible(4, 4);
    source.image().fill(QColor(200, 0, 0));
    auto dst = device_context_t::memory();
    auto src = device_context_t::memory();
    dst->select(&target);
    src->select(&source);
    // The last argument is a percentage: half of red 200 and half of blue 200 give about 100 each,
    // with 2 allowed for rounding. The second call covers x 4 to 7, apart from the first.
    dst->blend(0, 0, 4, 4, *src, 0, 0, 50);
    dst->blend(4, 0, 4, 4, *src, 0, 0, 0);
    dst->select(nullptr);
    // Half of each: neither the red alone nor the blue alone.
    const QRgb mixed = target.image().pixel(1, 1);
    EXPECT_NEAR(qRed(mixed), 100, 2);
    EXPECT_NEAR(qBlue(mixed), 100, 2);
    EXPECT_EQ(pixel(target, 5, 1), 0x0000C8u);  // opacity 0 draws nothing
}

TEST_F(DeviceContextTest, FrameRectDrawsTheOutlineInsideTheArea) {
    bitmap_t target = bitmap_t::compatible(10, 10);
    auto dst = device_context_t::memory();
    dst->select(&target);
    dst->fill_solid(Platform::rect{0, 0, 10, 10}, 0xFFFFFF);
    // The area covers pixels 2 to 7. An outline 2 thick takes 2 and 3 on one side and 6 and 7 on
    // the other, which leaves only 4 and 5 in the middle untouched.
    dst->frame_rect(Platform::rect{2, 2, 8, 8}, 0xFF8000, 2);
    dst->select(nullptr);
    EXPECT_EQ(pixel(target, 1, 1), 0xFFFFFFu);  // outside
    EXPECT_EQ(pixel(target, 2, 2), 0xFF8000u);  // the corner
    EXPECT_EQ(pixel(target, 3, 5), 0xFF8000u);  // second pixel of the left edge
    EXPECT_EQ(pixel(target, 7, 7), 0xFF8000u);  // last pixel inside
    EXPECT_EQ(pixel(target, 4, 4), 0xFFFFFFu);  // the middle stays
    EXPECT_EQ(pixel(target, 8, 8), 0xFFFFFFu);  // right and bottom are exclusive
}

TEST_F(DeviceContextTest, ContextsWithoutAPictureDrawNothing) {
    bitmap_t target = bitmap_t::compatible(4, 4);
    target.image().fill(Qt::white);
    auto dst = device_context_t::memory();
    auto empty_source = device_context_t::memory();
    dst->select(&target);
    // First way of having no picture: nothing was ever selected.
    dst->copy(0, 0, 4, 4, *empty_source, 0, 0);
    // Second way: a bitmap is selected but its image is null, so there is nothing to read from or
    // paint on. Both copies must leave the white target as it was.
    bitmap_t null_picture;
    empty_source->select(&null_picture);
    dst->copy(0, 0, 4, 4, *empty_source, 0, 0);
    empty_source->fill_solid(Platform::rect{0, 0, 4, 4}, 0);
    dst->select(nullptr);
    EXPECT_EQ(pixel(target, 2, 2), 0xFFFFFFu);
}

TEST_F(DeviceContextTest, UnknownResourceLoadsAsNull) {
    // Starts with a real picture, so is_null() afterwards shows that a failed load drops the old
    // picture instead of keeping it.
    bitmap_t b = bitmap_t::compatible(2, 2);
    EXPECT_FALSE(b.load(99999));
    EXPECT_TRUE(b.is_null());
    EXPECT_EQ(bitmap_t::resource_path(129), QString(":/bitmaps/129.png"));
}

}  // namespace

namespace {

// Pictures for a high-density screen keep their logical size; a copy
// between them keeps every device pixel, and a line a pixel wide through
// the pixels' centres is as many device pixels wide as the scale, sharp.
TEST_F(DeviceContextTest, HighDensityPicturesKeepTheirDetail) {
    struct density_case {
        double scale;
    };
    // The scale of 1000 is there for the upper limit; the other two are taken as they are.
    for (const density_case c : {density_case{1.0}, density_case{2.0}, density_case{1000.0}}) {
        SCOPED_TRACE(c.scale);
        bitmap_t board = bitmap_t::compatible(20, 10, c.scale);
        // Read from the board and not from the case, because a limited scale differs from the one
        // asked for. All pixel positions below are worked out from it.
        const int s = static_cast<int>(board.scale());
        EXPECT_LE(board.scale(), 8.0);  // no huge picture from a bad scale
        EXPECT_EQ(board.width(), 20);
        EXPECT_EQ(board.height(), 10);
        // width() is logical and image().width() counts device pixels: at scale 2 they are 20 and
        // 40.
        EXPECT_EQ(board.image().width(), 20 * s);
        auto dc = device_context_t::memory();
        dc->select(&board);
        dc->fill_solid(Platform::rect{0, 0, 20, 10}, 0xFFFFFF);
        // Centred on 5.5 and 1 wide, the line spans 5.0 to 6.0. At scale 2 that is device pixels
        // 10 and 11, with 9 and 12 still white; a smoothed edge would fail the exact comparison.
        dc->draw_line(5.5, 0, 5.5, 10, 0x000080, 1.0);
        for (int d = 0; d < s; ++d) EXPECT_EQ(pixel(board, 5 * s + d, 5 * s), 0x000080u) << d;
        EXPECT_EQ(pixel(board, 5 * s - 1, 5 * s), 0xFFFFFFu);
        EXPECT_EQ(pixel(board, 6 * s, 5 * s), 0xFFFFFFu);

        bitmap_t copy = bitmap_t::compatible(20, 10, c.scale);
        auto into = device_context_t::memory();
        into->select(&copy);
        into->copy(0, 0, 20, 10, *dc, 0, 0);
        into->select(nullptr);
        dc->select(nullptr);
        EXPECT_EQ(copy.image(), board.image());
    }
}

TEST_F(DeviceContextTest, ShapesTextAndStretchDrawWhereAsked) {
    bitmap_t target = bitmap_t::compatible(40, 40);
    auto dc = device_context_t::memory();
    dc->select(&target);
    dc->fill_solid(Platform::rect{0, 0, 40, 40}, 0xFFFFFF);
    // Position, then size: the centre is (20, 20) and the leftmost point (10, 20).
    dc->draw_ellipse(10, 10, 20, 20, 0x00C000u, 0x0000C0, 2);
    EXPECT_EQ(pixel(target, 20, 20), 0x00C000u);   // filled
    EXPECT_EQ(pixel(target, 10, 20), 0x0000C0u);   // on the outline
    EXPECT_EQ(pixel(target, 5, 5), 0xFFFFFFu);     // outside
    // Black at 50 per cent over white 255 gives about 128.
    dc->fill_blend(Platform::rect{0, 0, 4, 4}, 0x000000, 50);
    EXPECT_NEAR(qRed(target.image().pixel(1, 1)), 128, 2);
    // Text is clipped to its rectangle.
    dc->draw_text(Platform::rect{0, 32, 40, 40}, QStringLiteral("88888888"), 0x000000, 12, true);
    // The strip is 8 high and the text size 12, so unclipped digits could reach above row 32. Only
    // pure black counts as ink, so the half-grey patch and the ellipse do not disturb the count.
    int inked = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x) inked += pixel(target, x, y) == 0u;
    EXPECT_EQ(inked, 0);
    // Compared with each other, not with a number, since widths depend on the fonts installed.
    EXPECT_GT(device_context_t::text_width(QStringLiteral("888"), 12), device_context_t::text_width(QStringLiteral("8"), 12));
    // A 2 x 2 picture stretched to 8 x 8, unsmoothed: each pixel a block.
    bitmap_t small = bitmap_t::compatible(2, 2);
    small.image().setPixel(0, 0, 0xFFFF0000u);
    small.image().setPixel(1, 0, 0xFF00FF00u);
    small.image().setPixel(0, 1, 0xFF0000FFu);
    small.image().setPixel(1, 1, 0xFF000000u);
    auto src = device_context_t::memory();
    src->select(&small);
    // Each source pixel becomes 4 x 4, so the seams lie between 3 and 4. The checks sit right
    // beside them, where smoothing would mix the colours.
    dc->stretch(Platform::rect{0, 0, 8, 8}, *src, 0, 0, 2, 2, false);
    EXPECT_EQ(pixel(target, 3, 3), 0xFF0000u);
    EXPECT_EQ(pixel(target, 4, 3), 0x00FF00u);
    EXPECT_EQ(pixel(target, 3, 4), 0x0000FFu);
    src->select(nullptr);
    dc->select(nullptr);
}

}  // namespace
