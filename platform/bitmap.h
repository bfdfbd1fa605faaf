// bitmap_t: a picture held in memory, to draw into and copy from.
//
// Loaded from the application's resources by numeric id (the resource
// ":/bitmaps/<id>.png", compiled in by the user interface), or made blank
// to match a window's pixels for off-screen drawing, at the window's scale
// on a high-density screen (its width and height stay in logical pixels,
// its picture holds scale times as many in each direction). A bitmap is a value
// (copies share pixels until written). An unloaded bitmap is null and draws
// nothing.
//
// User-interface thread only, like the rest of the window layer.
#pragma once

#include <QImage>
#include <QString>

namespace Platform {

class bitmap_t {
public:
    bitmap_t() = default;

    // Replaces the picture by resource `id`; false (and null) when there is
    // no such resource.
    bool load(int id);
    // A blank (black) bitmap of the given size in the window's pixel format,
    // `scale` device pixels to a logical one (at least 1).
    static bitmap_t compatible(int width, int height, double scale = 1.0);

    void reset() { image_ = QImage(); }
    bool is_null() const { return image_.isNull(); }
    // Logical size; scale() device pixels to each.
    int width() const;
    int height() const;
    double scale() const { return image_.isNull() ? 1.0 : image_.devicePixelRatio(); }

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    static QString resource_path(int id);

private:
    QImage image_;
};

}  // namespace Platform
