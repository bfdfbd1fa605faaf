/*
 * Turns mouse events of the board view into one move of the human side. attach() sets m_view,
 * which the slots use unchecked; your_move() connects press, move and paint, a press connects the
 * release, and a release over an empty cell submits the move. The four connection handles are the
 * whole waiting state.
 */
#include "ui/mfc_player.h"

#include <new>

#include "model/exceptions.h"
#include "model/game.h"
#include "ui/mfc_field.h"

// The members take their in-class defaults, so a clone needs attach() before your_move(), which
// throws without a view.
mfcPlayer::mfcPlayer(const mfcPlayer&) : human_player_t() {}

mfcPlayer::~mfcPlayer() {
    // Every connection ends before the bitmap goes.
    m_connPaint.disconnect();
    m_connMouseMove.disconnect();
    m_connLButtonUp.disconnect();
    m_connLButtonDown.disconnect();
}

Plinth::packable_t* mfcPlayer::copy_to(void* where) const {
    // The copy is built in the caller's buffer, which must offer get_size() bytes, suitably
    // aligned.
    return where ? new (where) mfcPlayer(*this) : nullptr;
}

Plinth::packable_t* mfcPlayer::clone() const { return new mfcPlayer(*this); }

unsigned mfcPlayer::get_size() const { return sizeof(mfcPlayer); }

void mfcPlayer::attach(Vornak::game_t* owner, Vornak::Step own_side) {
    human_player_t::attach(owner, own_side);
    m_view = owner ? dynamic_cast<CMfcField*>(owner->board.get()) : nullptr;
    if (!m_view) throw Vornak::e_exception("The human player needs the board view as the game's board");
    m_bmpHover.load(own_side == Vornak::krestik ? IDB_HOVER_KRESTIK : IDB_HOVER_NOLIK);
}

void mfcPlayer::your_move() {
    if (!m_view) throw Vornak::e_exception("The human player was asked to move before it was attached");
    m_connLButtonDown = m_view->m_sigLButtonDown.connect(this, &mfcPlayer::OnBoardLButtonDown);
    m_connMouseMove = m_view->m_sigMouseMove.connect(this, &mfcPlayer::OnBoardMouseMove);
    m_connPaint = m_view->m_sigPaint.connect(this, &mfcPlayer::OnBoardPaint);
}

void mfcPlayer::OnBoardLButtonDown(std::int32_t, std::int32_t) {
    m_connLButtonUp = m_view->m_sigLButtonUp.connect(this, &mfcPlayer::OnBoardLButtonUp);
}

void mfcPlayer::StopWaiting() {
    // Read before the disconnects: only a player that was painting can have left a hover to wipe
    // off.
    const bool was_waiting = m_connPaint.connected();
    m_connLButtonDown.disconnect();
    m_connLButtonUp.disconnect();
    m_connMouseMove.disconnect();
    m_connPaint.disconnect();
    if (was_waiting && m_view) m_view->invalidate(true);
}

void mfcPlayer::OnBoardLButtonUp(std::int32_t x, std::int32_t y) {
    if (m_view->get_step(x, y) != Vornak::empty) return;
    // All four go before make_step, because that call may lead to the next your_move(), whose new
    // connections must survive.
    m_connLButtonDown.disconnect();
    m_connLButtonUp.disconnect();
    m_connMouseMove.disconnect();
    m_connPaint.disconnect();
    game->make_step(*this, Vornak::point_t{x, y});
}

void mfcPlayer::OnBoardMouseMove(std::int32_t, std::int32_t) { m_view->invalidate(true); }

void mfcPlayer::OnBoardPaint(Platform::device_context_t& dc) {
    if (!m_view->CursorInside()) return;
    const Vornak::point_t cell = m_view->PixelToCell(m_view->CursorPos());
    if (m_view->get_step(cell) != Vornak::empty) return;
    m_view->DrawHover(dc, cell, side);
}
