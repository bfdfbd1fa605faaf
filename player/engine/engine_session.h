// engine_session_t: one engine playing one side, shared by an engine player
// and its clones.
//
// move() gives the engine's move for `mover` on a board of fixed size, in
// the game's coordinates: it starts the engine when it does not run (START
// with the board's size, the INFO lines of the settings, ABOUT the first
// time), tells it the position (TURN when the board is the position the
// engine knows plus one stone of the opponent, else BOARD, after RESTART
// when it holds stones), sends time_left first when the game has a time
// limit, and waits for the move within its time and the tolerance. The
// engine's time for the game is what it used on the moves it made since
// reset_clock() (its start, or a new game). Nothing comes back when the stop
// token asked to stop, and the engine is then ended: the next move starts
// it again. Misbehaviour throws engine_failure_t (engine_failure.h); the
// engine is ended and the next move starts it again. A board without a
// size throws e_exception.
//
// Threads: move() and end() may be called from any thread, one at a time
// (a second call waits for the first); they block while the engine thinks,
// so a window calls move() off its own thread (the move runner does). The
// event sink is called on the thread of move() or end(); set it before
// the first move. name(), time_left(), last_pid() and reset_clock() may be
// called from any thread at any time and never wait for the engine. The
// destructor ends the engine.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "player/engine/engine_client.h"
#include "player/engine/engine_settings.h"

namespace Vornak::engine {

class engine_session_t {
public:
    explicit engine_session_t(engine_settings_t settings);
    ~engine_session_t();
    engine_session_t(const engine_session_t&) = delete;
    engine_session_t& operator=(const engine_session_t&) = delete;

    std::optional<point_t> move(const field_t& board, Step mover, std::stop_token stop = {});
    // Ends the engine (END, then its process); the next move starts it again.
    void end();

    void set_event_sink(event_sink_t sink) { sink_ = std::move(sink); }
    // The game's clock starts full again.
    void reset_clock();

    const engine_settings_t& settings() const noexcept { return settings_; }
    // What messages call the engine (see engine_settings.h).
    std::string name() const;
    // Its ABOUT answer, once it gave one.
    std::optional<about_t> about() const;
    // What is left of its time for the game; nothing without a limit.
    std::optional<std::chrono::milliseconds> time_left() const;
    // The process id of the engine's latest process (running or ended);
    // -1 before the first start.
    pid_t last_pid() const noexcept { return pid_.load(); }

private:
    // START and the INFO lines; false when stopped.
    bool start(int size, std::stop_token stop);
    void note_name();

    const engine_settings_t settings_;
    event_sink_t sink_;
    std::mutex busy;
    engine_client_t client;
    bool about_asked = false;

    mutable std::mutex status;
    std::string name_;
    std::optional<about_t> about_;
    std::chrono::milliseconds used{0};
    std::atomic<pid_t> pid_{-1};
};

}  // namespace Vornak::engine
