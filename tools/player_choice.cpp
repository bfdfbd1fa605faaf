/*
 * Turns a player's text, a kind with an optional colon and number, into a choice, and a choice
 * into a player object or a readable name. The one setting is a depth for the classic player and a
 * level for the strong one, so it means nothing without the strong flag. Numbers are checked only
 * while parsing; make_player takes the setting as it stands.
 */
#include "tools/player_choice.h"

#include "player/classic/bwplayer.h"
#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_player.h"
#include "tools/cli.h"

namespace Vornak::cli {

namespace {

bool parse_number(const std::string& text, unsigned& value) {
    // Two digits at most, so the value stays below 100.
    if (text.empty() || text.size() > 2) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return true;
}

}  // namespace

std::optional<player_choice_t> parse_player(const std::string& text, unsigned default_depth) {
    // Without a colon the whole text is the kind and the default setting stays.
    const std::size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    const bool given = colon != std::string::npos;
    player_choice_t choice;
    if (kind == "classic") {
        choice.setting = default_depth;
        if (given && !parse_depth(text.substr(colon + 1), choice.setting)) return std::nullopt;
        return choice;
    }
    if (kind == "strong") {
        choice.strong = true;
        choice.setting = default_strong_level;
        // A colon needs a number after it: "strong:" is refused, not given the default level.
        if (given && (!parse_number(text.substr(colon + 1), choice.setting) || !is_strong_level(choice.setting))) {
            return std::nullopt;
        }
        return choice;
    }
    return std::nullopt;
}

std::shared_ptr<computer_player_t> make_player(const player_choice_t& choice) {
    if (choice.strong) return std::make_shared<strong_player_t>(choice.setting);
    auto classic = std::make_shared<bwplayer_t>();
    classic->deep = choice.setting;
    return classic;
}

std::string player_name(const player_choice_t& choice) {
    return choice.strong ? "strong, level " + std::to_string(choice.setting)
                         : "classic, depth " + std::to_string(choice.setting);
}

}  // namespace Vornak::cli
