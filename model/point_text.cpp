/*
 * Builds the text from plain decimal digits, without spaces, as in (-3;12).
 */
#include "model/point_text.h"

namespace Vornak {

std::string point_text(std::int64_t x, std::int64_t y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ';';
    text += std::to_string(y);
    text += ')';
    return text;
}

}  // namespace Vornak
