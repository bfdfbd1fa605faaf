// Pixel geometry of the window layer: points and rectangles.
//
// A rect is (left, top, right, bottom) with right and bottom exclusive, so
// width = right - left; it converts to and from QRect without the
// off-by-one of QRect::right(). Values are signed and may be negative or
// empty; nothing here normalises them.
#pragma once

#include <QPoint>
#include <QRect>

namespace Platform {

struct point {
    int x = 0;
    int y = 0;

    bool operator==(const point&) const = default;
    QPoint to_qt() const { return QPoint(x, y); }
    static point from_qt(const QPoint& p) { return point{p.x(), p.y()}; }
};

struct rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const rect&) const = default;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    QRect to_qt() const { return QRect(left, top, width(), height()); }
    static rect from_qt(const QRect& r) {
        return rect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
    }
};

}  // namespace Platform
