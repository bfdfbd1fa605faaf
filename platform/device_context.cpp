/*
 * Draws into a selected bitmap and copies pictures between contexts. Drawing methods ask painter()
 * for a QPainter, which is opened at the first drawing after a select() and kept until the next
 * one; a null answer makes them return without drawing. Between calls the painter stays in source
 * composition, which replaces pixels, and methods that need other settings change them inside a
 * save and restore. Coordinates are logical pixels: source rectangles are multiplied by the
 * picture's scale here, while QPainter scales the target itself.
 */
#include "platform/device_context.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPen>

namespace Platform {

std::unique_ptr<device_context_t> device_context_t::compatible(const device_context_t&) { return memory(); }

std::unique_ptr<device_context_t> device_context_t::memory() {
    return std::unique_ptr<device_context_t>(new device_context_t());
}

// Ends an open painter, which still refers to its picture: a bitmap that has been drawn on must
// outlive the context or be deselected first.
device_context_t::~device_context_t() { select(nullptr); }

void device_context_t::select(bitmap_t* bitmap) {
    if (bitmap_painter_) {
        // Qt allows one active painter on an image, so the old picture is free for another context
        // only after this.
        bitmap_painter_->end();
        bitmap_painter_.reset();
    }
    bitmap_ = bitmap;
}

QPainter* device_context_t::painter() {
    if (!bitmap_ || bitmap_->is_null()) return nullptr;
    // Opened on first drawing only: a context used as a copy source never
    // holds a painter on its picture.
    if (!bitmap_painter_) {
        bitmap_painter_ = std::make_unique<QPainter>(&bitmap_->image());
        bitmap_painter_->setCompositionMode(QPainter::CompositionMode_Source);
    }
    return bitmap_painter_.get();
}

void device_context_t::fill_solid(const rect& area, unsigned rgb) {
    if (QPainter* target = painter()) target->fillRect(area.to_qt(), QColor::fromRgb(rgb & 0xFFFFFFu));
}

void device_context_t::copy(int x, int y, int width, int height, const device_context_t& source, int sx,
                            int sy) {
    // Opacity 100 takes the replacing path of blend(), so a copy shares its checks and scaling.
    blend(x, y, width, height, source, sx, sy, 100);
}

void device_context_t::blend(int x, int y, int width, int height, const device_context_t& source, int sx, int sy,
                             int opacity) {
    const bitmap_t* picture = source.selected();
    if (!picture || picture->is_null() || width <= 0 || height <= 0 || opacity <= 0) return;
    if (picture == bitmap_) return;  // copying a picture onto itself is never needed here
    QPainter* target = painter();
    if (!target) return;
    // The source rectangle is in the picture's own pixels, which a picture
    // for a high-density screen holds more of.
    const double s = picture->scale();
    // At scale 1.5, a 20 by 10 area at (10, 4) is read from (15, 6) as 30 by 15 picture pixels;
    // the target stays 20 by 10.
    const QRectF from(sx * s, sy * s, width * s, height * s);
    const QRectF to(x, y, width, height);
    if (opacity >= 100) {
        target->drawImage(to, picture->image(), from);
        return;
    }
    target->save();
    target->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Opacity 25 becomes 0.25: a quarter of the picture over three quarters of what was there.
    target->setOpacity(opacity / 100.0);
    target->drawImage(to, picture->image(), from);
    // The painter is kept for later calls, which would otherwise inherit this opacity.
    target->restore();
}

namespace {

// Shapes are laid over what is there, smoothed; the state is restored after.
class shape_scope {
public:
    // Methods can set pen, brush, clip or opacity after this and return at any point, since the
    // destructor undoes it all. A null painter is ignored.
    explicit shape_scope(QPainter* painter) : painter_(painter) {
        if (!painter_) return;
        painter_->save();
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    ~shape_scope() {
        if (painter_) painter_->restore();
    }
    // A copy would call restore() twice for one save().
    shape_scope(const shape_scope&) = delete;
    shape_scope& operator=(const shape_scope&) = delete;

private:
    QPainter* painter_;
};

QColor colour_of(unsigned rgb) { return QColor::fromRgb(rgb & 0xFFFFFFu); }

QFont font_of(int pixel_size, bool bold) {
    QFont font;
    // QFont takes pixel sizes above zero only, so 0 and negative sizes become 1.
    font.setPixelSize(std::max(1, pixel_size));
    font.setBold(bold);
    return font;
}

}  // namespace

void device_context_t::fill_blend(const rect& area, unsigned rgb, int opacity) {
    QPainter* target = painter();
    if (!target || opacity <= 0 || area.width() <= 0 || area.height() <= 0) return;
    const shape_scope scope(target);
    // setOpacity() expects 0.0 to 1.0, hence the cap: 40 gives 0.4 and 250 gives 1.0.
    target->setOpacity(std::min(opacity, 100) / 100.0);
    target->fillRect(area.to_qt(), colour_of(rgb));
}

void device_context_t::stretch(const rect& area, const device_context_t& source, int sx, int sy, int width,
                               int height, bool smooth) {
    const bitmap_t* picture = source.selected();
    if (!picture || picture->is_null() || picture == bitmap_ || width <= 0 || height <= 0) return;
    QPainter* target = painter();
    if (!target || area.width() <= 0 || area.height() <= 0) return;
    const double s = picture->scale();
    target->save();
    // Chooses between interpolated and nearest-pixel scaling when the area and the source differ
    // in size.
    target->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    target->drawImage(QRectF(area.to_qt()), picture->image(), QRectF(sx * s, sy * s, width * s, height * s));
    target->restore();
}

void device_context_t::draw_line(double x1, double y1, double x2, double y2, unsigned rgb, double width,
                                 bool round_caps) {
    QPainter* target = painter();
    // Written this way round, the test also refuses a NaN width, which `width <= 0` would let
    // through. Zero must stop here because QPen draws width 0 as a one-pixel line.
    if (!target || !(width > 0)) return;
    const shape_scope scope(target);
    QPen pen(colour_of(rgb), width);
    // Round caps reach half the width past each end: a line from x 10 to 20 of width 4 covers 8 to
    // 22, with flat caps 10 to 20.
    pen.setCapStyle(round_caps ? Qt::RoundCap : Qt::FlatCap);
    target->setPen(pen);
    target->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void device_context_t::draw_ellipse(double x, double y, double width, double height, std::optional<unsigned> fill,
                                    unsigned outline, double outline_width) {
    QPainter* target = painter();
    if (!target || !(width > 0) || !(height > 0)) return;
    const shape_scope scope(target);
    if (outline_width > 0)
        target->setPen(QPen(colour_of(outline), outline_width));
    else
        target->setPen(Qt::NoPen);
    if (fill)
        target->setBrush(colour_of(*fill));
    else
        target->setBrush(Qt::NoBrush);
    // The outline is centred on the ellipse's edge, so an outline 2 wide reaches 1 beyond the
    // given rectangle.
    target->drawEllipse(QRectF(x, y, width, height));
}

void device_context_t::draw_text(const rect& area, const QString& text, unsigned rgb, int pixel_size, bool bold) {
    QPainter* target = painter();
    if (!target || text.isEmpty() || area.width() <= 0 || area.height() <= 0) return;
    const shape_scope scope(target);
    target->setFont(font_of(pixel_size, bold));
    target->setPen(colour_of(rgb));
    // Text too large for the area is cut at its edges; intersecting keeps a clip that was already
    // set in force.
    target->setClipRect(area.to_qt(), Qt::IntersectClip);
    target->drawText(area.to_qt(), Qt::AlignCenter | Qt::TextSingleLine, text);
}

int device_context_t::text_width(const QString& text, int pixel_size, bool bold) {
    // Uses the same font_of() as draw_text(), so the measured width belongs to the font that is
    // drawn. No bitmap need be selected.
    return QFontMetrics(font_of(pixel_size, bold)).horizontalAdvance(text);
}

void device_context_t::frame_rect(const rect& area, unsigned rgb, int thickness) {
    QPainter* target = painter();
    if (!target || thickness <= 0) return;
    const QColor colour = QColor::fromRgb(rgb & 0xFFFFFFu);
    // Capped by the shorter side: a 10 by 4 area with thickness 6 gets t = 4 and is filled whole.
    // An empty area gives zero and draws nothing.
    const int t = std::min({thickness, area.width(), area.height()});
    if (t <= 0) return;
    target->fillRect(QRect(area.left, area.top, area.width(), t), colour);
    // The bar ends just above `bottom`: with bottom 10 and t 2 it covers rows 8 and 9.
    target->fillRect(QRect(area.left, area.bottom - t, area.width(), t), colour);
    target->fillRect(QRect(area.left, area.top, t, area.height()), colour);
    target->fillRect(QRect(area.right - t, area.top, t, area.height()), colour);
}

}  // namespace Platform
