// probe_engine: what an engine program says it is, for a window's "Add
// engine..." before it is ever seated.
//
// Starts the program (engine_process.h), gives it a board of `size` (START;
// 15 unless told) and asks ABOUT, then ends it (END, then the process):
// the answer is its ABOUT fields, the name empty when it gave none. A
// program that cannot be started, refuses the board or misbehaves throws
// engine_failure_t, whose sentence says what it did; a stop request
// answers nothing. Blocks for as long as the engine takes to start and
// answer (bounded by the options' timeouts): call it off a window's
// thread. Any thread; nothing is shared.
#pragma once

#include <optional>
#include <stop_token>

#include "player/engine/engine_client.h"
#include "player/engine/engine_reply.h"

namespace Vornak::engine {

std::optional<about_t> probe_engine(const client_options_t& options, int size = 15, std::stop_token stop = {});

}  // namespace Vornak::engine
