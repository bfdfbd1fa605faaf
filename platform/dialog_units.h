// Dialog units: the font-relative measure dialog templates are written in.
//
// A horizontal unit is a quarter of the dialog font's average character
// width, a vertical unit an eighth of its height, so a template keeps its
// proportions whatever font and screen it meets. The average width is that
// of the 52 Latin letters, rounded half up to whole pixels (the base the
// templates' layouts were drawn with); pixel values are rounded to the
// nearest integer.
//
// dialog_font() makes the font a template names. A family the system does
// not have (a template written for another system names one) becomes the
// system's general user-interface family at the template's point size.
//
// User-interface thread only: fonts and their metrics are the application's.
#pragma once

#include <QFont>
#include <QString>

#include "platform/geometry.h"

namespace Platform {

QFont dialog_font(const QString& family, int points);

class dialog_units {
public:
    explicit dialog_units(const QFont& font);
    dialog_units(int base_x, int base_y) : base_x_(base_x), base_y_(base_y) {}

    int base_x() const { return base_x_; }
    int base_y() const { return base_y_; }

    int x_to_pixels(int units) const;
    int y_to_pixels(int units) const;
    // A rectangle (left, top, right, bottom) in dialog units, in pixels.
    rect to_pixels(const rect& units) const;

private:
    int base_x_;
    int base_y_;
};

}  // namespace Platform
