// engine_failure_t: what an engine did wrong, as one plain sentence.
//
// Thrown by the protocol client (engine_client.h) and so by the engine
// player's choose_move: its `message` (the game model's e_exception, so
// every program that shows errors shows it) says what the engine did, in
// words a player understands ("The engine "pbrain-x" crashed while
// thinking about its move: it was killed by signal 11 (Segmentation
// fault)."); `kind` tells callers and tests which misbehaviour it was. By
// the time it is thrown the engine's process has been ended and reaped.
//
// start_error_t is the process layer's reason a program could not be
// started, which the client turns into a sentence. Plain values; any thread.
#pragma once

#include <string>
#include <utility>

#include "model/exceptions.h"

namespace Vornak::engine {

enum class misbehaviour_t {
    not_started,      // the program could not be run
    no_start_answer,  // no answer to START in time
    refused_start,    // ERROR or UNKNOWN instead of OK
    crashed,          // exited or was killed by a signal while it had to answer
    timed_out,        // no move within its time and the tolerance
    unreadable_move,  // an answer that is no "X,Y"
    off_board,        // a cell beyond the board's edge
    occupied,         // a cell that holds a stone
    error_reply,      // ERROR instead of an answer
    not_understood,   // UNKNOWN to a command every engine knows
    flood,            // more output than any answer needs
};

struct engine_failure_t : e_exception {
    misbehaviour_t kind;
    engine_failure_t(misbehaviour_t what, std::string sentence) : e_exception(std::move(sentence)), kind(what) {}
};

struct start_error_t {
    std::string reason;
};

}  // namespace Vornak::engine
