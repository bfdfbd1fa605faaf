// CClassicLook: the game's first look: every cell a grey raised square
// (bitmap 129), the cross's and the naught's stones as their bitmaps (130,
// 131), the last move of each side brighter (137, 136), and a human's stone
// under the pointer as the hover bitmaps (133, 132). The bitmaps are
// 16 x 16; at any other cell size they are scaled.
//
// User-interface thread only, like the view that paints with it.
#pragma once

#include "platform/bitmap.h"
#include "ui/board_look.h"

class CClassicLook : public CBoardLook {
public:
    // Loads the bitmaps from the application's resources.
    CClassicLook();

    board_look_id Id() const override { return board_look_id::classic; }
    int NormalCellSize() const override { return 16; }
    int MarkedMoves() const override { return 2; }

    void PaintGround(Platform::device_context_t& dc, const Platform::rect& area, int cell) override;
    void PaintStone(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side, bool marked,
                    int opacity) override;
    void PaintHover(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side) override;
    void PaintNumber(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                     const QString& number) override;
    unsigned BandColour() const override { return 0xA0A0A0; }
    unsigned LabelColour() const override { return 0x000000; }

private:
    void PaintBitmap(Platform::device_context_t& dc, const Platform::rect& where, Platform::bitmap_t& bitmap,
                     int opacity);

    Platform::bitmap_t m_empty;
    Platform::bitmap_t m_krestik;
    Platform::bitmap_t m_nolik;
    Platform::bitmap_t m_krestikLast;
    Platform::bitmap_t m_nolikLast;
    Platform::bitmap_t m_hoverKrestik;
    Platform::bitmap_t m_hoverNolik;
};
