/*
 * Picks a template's font and turns dialog units into pixels using two base sizes measured on that
 * font.
 */
#include "platform/dialog_units.h"

#include <cmath>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace Platform {

namespace {

// value * numerator / denominator, rounded half away from zero.
int scale(int value, int numerator, int denominator) {
    // Computed in double, so the product cannot overflow int: 7 units at base 6 give 7 * 6 / 4 =
    // 10.5, hence 11.
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

}  // namespace

QFont dialog_font(const QString& family, int points) {
    QFont font(family, points);
    if (!QFontInfo(font).exactMatch() || QFontInfo(font).family() != family) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSize(points);
    }
    return font;
}

dialog_units::dialog_units(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer rounding: letters 338 wide give 338 / 26 = 13, then (13 + 1) / 2 = 7.
    base_x_ = (letters / 26 + 1) / 2;
    base_y_ = metrics.height();
    if (base_x_ < 1) base_x_ = 1;
    if (base_y_ < 1) base_y_ = 1;
}

int dialog_units::x_to_pixels(int units) const { return scale(units, base_x_, 4); }
int dialog_units::y_to_pixels(int units) const { return scale(units, base_y_, 8); }

// Converts edges, not sizes, so rectangles that touch in units still touch in pixels.
rect dialog_units::to_pixels(const rect& units) const {
    return rect{x_to_pixels(units.left), y_to_pixels(units.top), x_to_pixels(units.right), y_to_pixels(units.bottom)};
}

}  // namespace Platform
