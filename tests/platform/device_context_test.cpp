#include "platform/device_context.h"

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "tests/platform/qt_application.h"

namespace {

using Platform::bitmap_t;
using Platform::device_context_t;

QRgb pixel(const bitmap_t& b, int x, int y) { return b.image().pixel(x, y) & 0xFFFFFFu; }

class DeviceContextTest : public ::testing::Test {
protected:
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
    src->fill_solid(Platform::rect{4, 4, 8, 8}, 0xC00000);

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
    source.image() = QImage(4, 4, QImage::Format_ARGB32);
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
    dst->copy(0, 0, 4, 4, *empty_source, 0, 0);
    bitmap_t null_picture;
    empty_source->select(&null_picture);
    dst->copy(0, 0, 4, 4, *empty_source, 0, 0);
    empty_source->fill_solid(Platform::rect{0, 0, 4, 4}, 0);
    dst->select(nullptr);
    EXPECT_EQ(pixel(target, 2, 2), 0xFFFFFFu);
}

TEST_F(DeviceContextTest, UnknownResourceLoadsAsNull) {
    bitmap_t b = bitmap_t::compatible(2, 2);
    EXPECT_FALSE(b.load(99999));
    EXPECT_TRUE(b.is_null());
    EXPECT_EQ(bitmap_t::resource_path(129), QString(":/bitmaps/129.png"));
}

}  // namespace
