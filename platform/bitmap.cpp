#include "platform/bitmap.h"

namespace Platform {

QString bitmap_t::resource_path(int id) { return QStringLiteral(":/bitmaps/%1.png").arg(id); }

bool bitmap_t::load(int id) {
    QImage loaded(resource_path(id));
    if (loaded.isNull()) {
        image_ = QImage();
        return false;
    }
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    return true;
}

bitmap_t bitmap_t::compatible(int width, int height) {
    bitmap_t made;
    made.image_ = QImage(width > 0 ? width : 0, height > 0 ? height : 0, QImage::Format_RGB32);
    made.image_.fill(Qt::black);
    return made;
}

}  // namespace Platform
