// CLinesLook: the board as players know it from paper and wooden boards: a
// light ground ruled with thin lines, the cross drawn as a dark red X and
// the naught as a dark blue ring, smoothed, at any size. The last move's
// cell is lit; stone numbers are drawn bold in the side's colour over a
// faded mark.
//
// User-interface thread only, like the view that paints with it.
#pragma once

#include "ui/board_look.h"

class CLinesLook : public CBoardLook {
public:
    static constexpr unsigned ground = 0xEED9B0;
    static constexpr unsigned line = 0x9C7F52;
    static constexpr unsigned cross = 0xB3202A;
    static constexpr unsigned naught = 0x1C4F9C;
    static constexpr unsigned last_move = 0xFFF4C2;

    board_look_id Id() const override { return board_look_id::lines; }
    int NormalCellSize() const override { return 24; }
    int MarkedMoves() const override { return 1; }

    void PaintGround(Platform::device_context_t& dc, const Platform::rect& area, int cell) override;
    void PaintStone(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side, bool marked,
                    int opacity) override;
    void PaintHover(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side) override;
    void PaintNumber(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                     const QString& number) override;
    unsigned BandColour() const override { return 0xDCC08C; }
    unsigned LabelColour() const override { return 0x4A3A20; }
};
