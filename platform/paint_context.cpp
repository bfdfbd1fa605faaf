/*
 * Keeps a painter open on the window's client widget for the object's lifetime; painter() gives
 * null when painting could not begin, for instance without a client widget.
 */
#include "platform/paint_context.h"

#include "platform/window.h"

namespace Platform {

paint_context_t::paint_context_t(window_t& window) : client_(window.client_rect()) {
    QWidget* target = window.client().data();
    if (target && !target->paintingActive() && painter_.begin(target))
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
}

paint_context_t::~paint_context_t() {
    if (painter_.isActive()) painter_.end();
}

QPainter* paint_context_t::painter() { return painter_.isActive() ? &painter_ : nullptr; }

}  // namespace Platform
