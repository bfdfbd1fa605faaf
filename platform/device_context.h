// device_context_t: a surface to draw on, either a window being painted or
// a memory context holding a bitmap.
//
// A memory context starts without a picture; select() puts a bitmap in it,
// and only then can it be drawn into or copied from. The selected bitmap
// must outlive the selection (deselect or destroy the context first).
// copy() is a plain copy of pixels (no blending): the source rectangle of
// the source context's picture replaces the destination rectangle; blend()
// lays it over what is there, at a given opacity.
// A window's context exists only while the window paints (paint_context_t).
//
// User-interface thread only, like the windows it paints.
#pragma once

#include <memory>

#include <QColor>
#include <QPainter>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace Platform {

class device_context_t {
public:
    // A memory context made to match `like` (all contexts of this layer
    // share one pixel format, so `like` only documents the intent).
    static std::unique_ptr<device_context_t> compatible(const device_context_t& like);
    // A memory context matching the screen.
    static std::unique_ptr<device_context_t> memory();

    device_context_t(const device_context_t&) = delete;
    device_context_t& operator=(const device_context_t&) = delete;
    virtual ~device_context_t();

    // Memory contexts: draw into `bitmap` from now on (null deselects).
    void select(bitmap_t* bitmap);
    bitmap_t* selected() const { return bitmap_; }

    // Fills `area` with the colour 0xRRGGBB.
    void fill_solid(const rect& area, unsigned rgb);
    // Copies width x height pixels from (sx, sy) of `source`'s picture to
    // (x, y) here. Does nothing when `source` holds no picture.
    void copy(int x, int y, int width, int height, const device_context_t& source, int sx, int sy);
    // The same, laid over the destination at `opacity` percent (0 to 100).
    void blend(int x, int y, int width, int height, const device_context_t& source, int sx, int sy,
               int opacity);
    // Draws the outline of `area`, `thickness` pixels wide inside it.
    void frame_rect(const rect& area, unsigned rgb, int thickness = 1);

protected:
    device_context_t() = default;
    // The painter drawing on this context's surface, or null.
    virtual QPainter* painter();

private:
    bitmap_t* bitmap_ = nullptr;
    std::unique_ptr<QPainter> bitmap_painter_;
};

}  // namespace Platform
