/*
 * Loads pictures or makes blank ones, in either case as 32-bit RGB, and converts between the
 * picture's device pixels and the logical size callers see.
 */
#include "platform/bitmap.h"

#include <algorithm>
#include <cmath>

namespace Platform {

QString bitmap_t::resource_path(int id) { return QStringLiteral(":/bitmaps/%1.png").arg(id); }

bool bitmap_t::load(int id) {
    QImage loaded(resource_path(id));
    if (loaded.isNull()) {
        // A failed load drops the earlier picture too.
        image_ = QImage();
        return false;
    }
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    return true;
}

bitmap_t bitmap_t::compatible(int width, int height, double scale) {
    // Far beyond any screen's density: a bad value never asks for a huge picture.
    const double s = std::clamp(std::isfinite(scale) ? scale : 1.0, 1.0, 8.0);
    bitmap_t made;
    // Rounding up keeps the last logical pixel covered: 101 wide at scale 1.5 needs 151.5, so 152
    // device pixels, and width() turns 152 / 1.5 back into 101.
    made.image_ = QImage(static_cast<int>(std::ceil(std::max(width, 0) * s)),
                         static_cast<int>(std::ceil(std::max(height, 0) * s)), QImage::Format_RGB32);
    made.image_.setDevicePixelRatio(s);
    // A QImage made from a size starts with undefined pixels.
    made.image_.fill(Qt::black);
    return made;
}

int bitmap_t::width() const {
    return image_.isNull() ? 0 : static_cast<int>(std::lround(image_.width() / image_.devicePixelRatio()));
}

int bitmap_t::height() const {
    return image_.isNull() ? 0 : static_cast<int>(std::lround(image_.height() / image_.devicePixelRatio()));
}

}  // namespace Platform
