// CBoardLook: how the board view draws the board's ground, its stones and
// the numbers on them; one class per look (lines_look.h, classic_look.h).
//
// The view decides where everything goes (cells `cell` pixels wide from the
// top left of the board's area) and which stones are marked; a look only
// paints what it is asked into the rectangle it is given, in logical pixels,
// so it serves any zoom and any screen density. A look also tells how many
// of the last moves it marks and what size of cell shows it best.
//
// User-interface thread only, like the view that paints with it.
#pragma once

#include <memory>

#include <QString>

#include "model/step.h"
#include "platform/device_context.h"
#include "platform/geometry.h"

enum class board_look_id { lines, classic };

class CBoardLook {
public:
    virtual ~CBoardLook() = default;

    virtual board_look_id Id() const = 0;
    // The cell size, in pixels, the look is drawn for.
    virtual int NormalCellSize() const = 0;
    // How many of the last moves are marked: 1, the last move; 2, the last
    // move of each side.
    virtual int MarkedMoves() const = 0;

    // The empty board over `area`, cells `cell` pixels wide from its top left
    // (the last column and row may be cut by the area's edge).
    virtual void PaintGround(Platform::device_context_t& dc, const Platform::rect& area, int cell) = 0;
    // The stone of `side` filling the cell `where`, marked or not, at
    // `opacity` percent (a hint, a human's stone under the pointer).
    virtual void PaintStone(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                            bool marked, int opacity) = 0;
    // The stone a human would place in `where`, under the pointer: plainly
    // not yet a stone.
    virtual void PaintHover(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side) = 0;
    // The number of the move that placed the stone of `side` in `where`,
    // drawn over it.
    virtual void PaintNumber(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                             const QString& number) = 0;
    // The colours of the coordinate bands beside the board and of their figures.
    virtual unsigned BandColour() const = 0;
    virtual unsigned LabelColour() const = 0;
};

std::unique_ptr<CBoardLook> MakeBoardLook(board_look_id id);
