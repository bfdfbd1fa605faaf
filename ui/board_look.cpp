/*
 * Makes the drawing object for a look id, lines being the fallback.
 */
#include "ui/board_look.h"

#include "ui/classic_look.h"
#include "ui/lines_look.h"

std::unique_ptr<CBoardLook> MakeBoardLook(board_look_id id) {
    if (id == board_look_id::classic) return std::make_unique<CClassicLook>();
    return std::make_unique<CLinesLook>();
}
