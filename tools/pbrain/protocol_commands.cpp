/*
 * Walks the constant command table, to match a word exactly or to join the synopses for the help.
 */
#include "tools/pbrain/protocol_commands.h"

namespace Vornak::pbrain {

std::optional<command_t> find_command(std::string_view word) {
    for (const command_entry_t& entry : protocol_commands) {
        if (entry.word == word) return entry.command;
    }
    return std::nullopt;
}

std::string command_synopses() {
    std::string text;
    for (const command_entry_t& entry : protocol_commands) {
        // Skipped before the separator is added, so DONE's empty synopsis leaves no doubled comma.
        if (entry.synopsis.empty()) continue;
        if (!text.empty()) text += ", ";
        text += entry.synopsis;
    }
    return text;
}

}  // namespace Vornak::pbrain
