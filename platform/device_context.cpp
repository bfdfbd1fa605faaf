#include "platform/device_context.h"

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
    const bitmap_t* picture = source.selected();
    if (!picture || picture->is_null() || width <= 0 || height <= 0) return;
    if (picture == bitmap_) return;  // copying a picture onto itself is never needed here
    if (QPainter* target = painter())
        target->drawImage(QPoint(x, y), picture->image(), QRect(sx, sy, width, height));
}

}  // namespace Platform
