// CMoveRunner: the window's way of working computer moves out, on a worker
// thread, while the window goes on answering.
//
// Installed as the game's move runner (game_t::runner), it is handed every
// computer player the game asks for a move. It searches on a clone() of the
// player and a copy of the board, on one worker thread; the point comes
// back to the user-interface thread as a queued call and is submitted with
// the game's make_step only if the game is still where it was: the same
// generation (every Cancel() starts a new one), the same player to move and
// the same stones. When both sides are computers, the move waits until at
// least the pause has passed since the player was asked (a timer, never a
// sleep), so that a game between computers can be watched and stopped.
// RunHint() works out, the same way, the move a computer player would make
// for the side to move, and hands it to a callback instead of playing it.
// With the opening's variety on, a move (never a hint) of a game that has
// an opening seed is drawn as opening_variety.h says.
//
// At most one search runs at any time: starting one cancels the one before.
// Cancel() requests the search to stop, joins the worker (the classic
// player gives up at its next position) and drops its move, and a move
// waiting for its pause; call it before anything that changes the game
// from outside (Stop, a new game, a load, undo, a new player) and before
// the process-wide pattern tree is rebuilt or read, which the searches read
// without a lock. The destructor cancels, so no worker outlives the runner
// and no queued call reaches it once it is gone.
//
// Errors of a search (and of the move's submission) go to on_error on the
// user-interface thread; the game is then left waiting. on_state_change is
// called whenever IsBusy() may have changed.
//
// All members are called on the user-interface thread; only the search
// itself runs on the worker, and it touches nothing but its own clone,
// its own board copy and the pattern tree.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "model/computer_player.h"
#include "model/field.h"
#include "model/game.h"
#include "model/point.h"

class CMoveRunner : public Vornak::move_runner_t {
public:
    explicit CMoveRunner(Vornak::game_t& game);
    ~CMoveRunner() override;
    CMoveRunner(const CMoveRunner&) = delete;
    CMoveRunner& operator=(const CMoveRunner&) = delete;

    // The game asks `player` for its move.
    void run(Vornak::computer_player_t& player) override;
    // The move `player` would make for `side` on the game's board now.
    void RunHint(const Vornak::computer_player_t& player, Vornak::Step side,
                 std::function<void(Vornak::point_t)> done);
    void Cancel();

    // A search runs, or its move waits for the pause or for its queued call.
    bool IsBusy() const { return m_job.has_value(); }
    // Busy working out a move to play (not a hint).
    bool IsThinking() const { return m_job && !m_job->hint; }
    // The side whose move is being worked out; empty when none.
    Vornak::Step ThinkingSide() const { return m_job ? m_job->side : Vornak::empty; }

    void SetPause(std::chrono::milliseconds pause) { m_pause = pause; }
    // Whether the game's opening seed is used (from the next search on).
    void SetOpeningVariety(bool on) { m_variety = on; }
    std::chrono::milliseconds Pause() const { return m_pause; }

    std::function<void(std::exception_ptr)> on_error;
    std::function<void()> on_state_change;

private:
    struct job_t {
        unsigned generation = 0;
        Vornak::Step side = Vornak::empty;
        // A move: the game's player and the stones it was asked on.
        Vornak::iplayer_t* player = nullptr;
        std::size_t stones = 0;
        std::optional<Vornak::step_t> last;
        // A hint: where its point goes.
        std::function<void(Vornak::point_t)> hint;
        QElapsedTimer asked;
    };

    void Start(job_t job, const Vornak::computer_player_t& player);
    void Deliver(unsigned generation, Vornak::point_t p, std::exception_ptr error);
    void Submit(unsigned generation, Vornak::point_t p);
    bool GameStillWhereItWas(const job_t& job) const;
    bool BothSidesAreComputers() const;
    void Changed();

    Vornak::game_t& m_game;
    // Receives the worker's queued calls; destroyed with the runner, which
    // discards any call still queued.
    std::unique_ptr<QObject> m_context;
    QTimer m_pauseTimer;
    std::chrono::milliseconds m_pause{0};
    bool m_variety = false;
    unsigned m_generation = 0;
    std::optional<job_t> m_job;
    std::jthread m_worker;
};
