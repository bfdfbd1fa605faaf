// mfcPlayer: the player kind "human", moving by mouse clicks on the board
// view.
//
// attach() finds the board view behind the game's board (it must be a
// CMfcField, else e_exception) and loads the hover stone of the side. When
// the game asks for a move, the player listens to the view: while it waits
// it has the view draw its stone, translucent, in the view's look, under the
// cursor while the cursor is over an empty cell of the board, and repaints on
// every mouse move; StopWaiting()
// ends the waiting (the game was stopped: no hover, no move from a click).
// Once a press over the view has been seen, releasing the
// button over an empty cell disconnects everything and then submits that
// cell through the game's make_step (so a refused move leaves the player
// idle, and the rest of the turn runs inside that call). Releases over
// occupied cells are ignored and the player keeps waiting. Asking again
// while it waits leaves one connection of each kind.
//
// Destroying the player ends all its connections, so the view never calls
// a destroyed player. Its stored form is the game model's human player's:
// the kind "mfc_player" and nothing else. Registered with the pack library,
// it is what a loaded game's "mfc_player" becomes. A copy is a new player
// in the default state (side 1, nothing attached or connected).
//
// User-interface thread only: it listens to the board view and draws on it.
#pragma once

#include <cstdint>

#include "model/human_player.h"
#include "notification/notify_handle.h"
#include "platform/bitmap.h"
#include "platform/device_context.h"
#include "serialization/type_name.h"

class CMfcField;

class mfcPlayer : public Vornak::human_player_t {
public:
    mfcPlayer() = default;
    mfcPlayer(const mfcPlayer& other);
    mfcPlayer& operator=(const mfcPlayer&) = delete;
    ~mfcPlayer() override;

    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override;

    void your_move() override;
    void attach(Vornak::game_t* owner, Vornak::Step own_side) override;
    // Ends the waiting for a move: every connection goes, the hover with it.
    void StopWaiting();
    bool IsWaiting() const { return m_connLButtonDown.connected(); }

    // Slots of the board view's signals.
    void OnBoardLButtonDown(std::int32_t x, std::int32_t y);
    void OnBoardLButtonUp(std::int32_t x, std::int32_t y);
    void OnBoardMouseMove(std::int32_t x, std::int32_t y);
    void OnBoardPaint(Platform::device_context_t& dc);

    CMfcField* m_view = nullptr;
    Platform::bitmap_t m_bmpHover;
    // Waiting means connected to button down, mouse move and paint.
    Notification::notify_handle m_connLButtonDown;
    Notification::notify_handle m_connLButtonUp;
    Notification::notify_handle m_connMouseMove;
    Notification::notify_handle m_connPaint;
};

// The name the player is registered under; it stores itself as the game
// model's human player, under the same name.
inline const char* plinth_type_name(Plinth::type_tag<mfcPlayer>) { return "mfc_player"; }
