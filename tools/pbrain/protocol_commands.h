// The commands of the engine protocol that the engine serves: the one list
// the session dispatches on and the help text names.
//
// Each command has its word (upper case, as split_command gives it) and the
// synopsis the help shows; DONE, which only ends a BOARD block, is shown
// with BOARD. The list is constant; every function may be called from any
// thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vornak::pbrain {

enum class command_t { start, rectstart, restart, begin, turn, board, done, info, takeback, about, end };

struct command_entry_t {
    command_t command;
    std::string_view word;
    // Empty for a command the help shows with another.
    std::string_view synopsis;
};

inline constexpr command_entry_t protocol_commands[] = {
    {command_t::start, "START", "START N"},
    {command_t::rectstart, "RECTSTART", "RECTSTART W,H"},
    {command_t::restart, "RESTART", "RESTART"},
    {command_t::begin, "BEGIN", "BEGIN"},
    {command_t::turn, "TURN", "TURN X,Y"},
    {command_t::board, "BOARD", "BOARD ... DONE"},
    {command_t::done, "DONE", ""},
    {command_t::info, "INFO", "INFO KEY VALUE"},
    {command_t::takeback, "TAKEBACK", "TAKEBACK X,Y"},
    {command_t::about, "ABOUT", "ABOUT"},
    {command_t::end, "END", "END"},
};

// The command whose word is `word` (upper case), or nothing.
std::optional<command_t> find_command(std::string_view word);

// The synopses in the list's order, separated by ", ".
std::string command_synopses();

}  // namespace Vornak::pbrain
