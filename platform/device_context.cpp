#include "platform/device_context.h"

#include <algorithm>

namespace Platform {

std::unique_ptr<device_context_t> device_context_t::compatible(const device_context_t&) { return memory(); }

std::unique_ptr<device_context_t> device_context_t::memory() {
    return std::unique_ptr<device_context_t>(new device_context_t());
}

device_context_t::~device_context_t() { select(nullptr); }

void device_context_t::select(bitmap_t* bitmap) {
    if (bitmap_painter_) {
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
    blend(x, y, width, height, source, sx, sy, 100);
}

void device_context_t::blend(int x, int y, int width, int height, const device_context_t& source, int sx, int sy,
                             int opacity) {
    const bitmap_t* picture = source.selected();
    if (!picture || picture->is_null() || width <= 0 || height <= 0 || opacity <= 0) return;
    if (picture == bitmap_) return;  // copying a picture onto itself is never needed here
    QPainter* target = painter();
    if (!target) return;
    if (opacity >= 100) {
        target->drawImage(QPoint(x, y), picture->image(), QRect(sx, sy, width, height));
        return;
    }
    target->save();
    target->setCompositionMode(QPainter::CompositionMode_SourceOver);
    target->setOpacity(opacity / 100.0);
    target->drawImage(QPoint(x, y), picture->image(), QRect(sx, sy, width, height));
    target->restore();
}

void device_context_t::frame_rect(const rect& area, unsigned rgb, int thickness) {
    QPainter* target = painter();
    if (!target || thickness <= 0) return;
    const QColor colour = QColor::fromRgb(rgb & 0xFFFFFFu);
    const int t = std::min({thickness, area.width(), area.height()});
    if (t <= 0) return;
    target->fillRect(QRect(area.left, area.top, area.width(), t), colour);
    target->fillRect(QRect(area.left, area.bottom - t, area.width(), t), colour);
    target->fillRect(QRect(area.left, area.top, t, area.height()), colour);
    target->fillRect(QRect(area.right - t, area.top, t, area.height()), colour);
}

}  // namespace Platform
