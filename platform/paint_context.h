// paint_context_t: the device context of a window while it paints.
//
// Made at the start of the window's OnPaint and destroyed at its end (the
// begin and end of painting); drawing goes straight onto the window's client
// area. Making one outside OnPaint draws nothing.
//
// User-interface thread only, like the windows it paints.
#pragma once

#include <QPainter>

#include "platform/device_context.h"
#include "platform/geometry.h"

namespace Platform {

class window_t;

class paint_context_t : public device_context_t {
public:
    explicit paint_context_t(window_t& window);
    ~paint_context_t() override;

    // The client rectangle being painted.
    const rect& client() const { return client_; }

protected:
    QPainter* painter() override;

private:
    QPainter painter_;
    rect client_;
};

}  // namespace Platform
