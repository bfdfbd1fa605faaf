// The game model's exceptions: plain structures holding one message text.
//
// e_exception carries any text; the board and the game throw the two
// derived types, whose messages are fixed ("Invalid step 7",
// "Point (3;-2)"). They derive from no standard class on purpose: callers
// catch them by type and read `message`. The derived types add no members.
#pragma once

#include <string>
#include <utility>

#include "model/step.h"

namespace Vornak {

struct e_exception {
    std::string message;

    explicit e_exception(std::string text) : message(std::move(text)) {}
};

// A stone or a move of a side that is not allowed here.
struct e_invalid_step : e_exception {
    explicit e_invalid_step(Step side);
};

// A stone on an occupied point.
struct e_point_busy : e_exception {
    e_point_busy(int x, int y);
};

}  // namespace Vornak
