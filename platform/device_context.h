// device_context_t: a surface to draw on, either a window being painted or
// a memory context holding a bitmap.
//
// A memory context starts without a picture; select() puts a bitmap in it,
// and only then can it be drawn into or copied from. The selected bitmap
// must outlive the selection (deselect or destroy the context first).
// copy() is a plain copy of pixels (no blending): the source rectangle of
// the source context's picture replaces the destination rectangle; blend()
// lays it over what is there, at a given opacity; stretch() scales it.
//
// Drawn shapes (lines, ellipses, text, translucent fills) take coordinates
// in floating point and are smoothed (anti-aliased): a line 1 wide between
// two pixels' centres (x + 0.5) is one pixel sharp. All coordinates are
// logical pixels: on a picture made for a high-density screen
// (bitmap_t::compatible with a scale above 1) every shape is drawn with the
// screen's own detail, and copies between contexts keep it.
// A window's context exists only while the window paints (paint_context_t).
//
// User-interface thread only, like the windows it paints.
#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QPainter>
#include <QString>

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

    // Lays the colour 0xRRGGBB over `area` at `opacity` percent.
    void fill_blend(const rect& area, unsigned rgb, int opacity);
    // The width x height pixels at (sx, sy) of `source`, scaled into `area`
    // (smoothly unless `smooth` is false).
    void stretch(const rect& area, const device_context_t& source, int sx, int sy, int width, int height,
                 bool smooth = true);
    // A line `width` wide; round ends when `round_caps`, else flat.
    void draw_line(double x1, double y1, double x2, double y2, unsigned rgb, double width, bool round_caps = false);
    // The ellipse inside (x, y, width, height): filled with `fill` when
    // given, its outline `outline_width` wide in `outline` (none when 0).
    void draw_ellipse(double x, double y, double width, double height, std::optional<unsigned> fill,
                      unsigned outline, double outline_width);
    // `text` centred in `area` (clipped to it), `pixel_size` high, bold when asked.
    void draw_text(const rect& area, const QString& text, unsigned rgb, int pixel_size, bool bold = false);
    // The width of `text` drawn so.
    static int text_width(const QString& text, int pixel_size, bool bold = false);

protected:
    device_context_t() = default;
    // The painter drawing on this context's surface, or null.
    virtual QPainter* painter();

private:
    bitmap_t* bitmap_ = nullptr;
    std::unique_ptr<QPainter> bitmap_painter_;
};

}  // namespace Platform
