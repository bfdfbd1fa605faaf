#include "model/game_persistence.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "model/exceptions.h"
#include "serialization/packing.h"
#include "serialization/wrapper_xml.h"
#include "serialization/xml_document.h"

namespace Vornak {

namespace {

// The members a game holds, once each, in the order they are read.
constexpr const char* game_members[] = {"field", "krestik", "nolik"};

// A name or type read from a file, as a refusal shows it.
std::string shown_name(const std::string& text) {
    constexpr std::size_t limit = 40;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

[[noreturn]] void refuse(const std::string& context, int line, const std::string& text) {
    Plinth::with_context(context, line, [&] { throw Plinth::exml_unknown(text); });
    throw Plinth::exml_unknown(text);  // not reached: with_context passes the error on
}

// A game holds its board and one player for each side, nothing else and
// nothing twice: a second player for a side, or a third one, would be
// left unread, and the file would say something the game does not.
void check_game_members(const Plinth::ipacker_t& packer) {
    bool seen[std::size(game_members)] = {};
    const unsigned count = packer.get_unnamed_count();
    for (unsigned i = 0; i < count; ++i) {
        const Plinth::cpacker_ptr child = packer.get_unnamed_child(i);
        std::string name;
        if (child->is_attribute_exist("name")) child->get_attribute("name", nullptr, name);
        std::size_t k = 0;
        while (k < std::size(game_members) && name != game_members[k]) ++k;
        const std::string what = shown_name(child->get_type_name());
        if (k == std::size(game_members)) {
            const std::string shown = name.empty() ? what + " without a name" : what + " named \"" + shown_name(name) + "\"";
            refuse(name.empty() ? std::to_string(i) : shown_name(name), child->get_line(),
                   shown + " is no part of a game, which holds \"field\", \"krestik\" and \"nolik\" once each");
        }
        if (seen[k]) {
            refuse(name, child->get_line(),
                   std::string("a second \"") + game_members[k] + "\" (" + what +
                       "): a game holds \"field\", \"krestik\" and \"nolik\" once each");
        }
        seen[k] = true;
    }
}

// A stored player is its element and its own attributes: none of its own
// children (a player inside a player) and no attribute it does not write
// itself (a "deep" on the strong player, say), which would be ignored.
void check_player_node(const Plinth::ipacker_t& node, const iplayer_t& player, const char* side) {
    if (node.get_unnamed_count() != 0) {
        const Plinth::cpacker_ptr inner = node.get_unnamed_child(0);
        refuse(side, inner->get_line(),
               "the player for \"" + std::string(side) + "\" holds " + shown_name(inner->get_type_name()) +
                   "; a player holds no elements");
    }
    const std::vector<std::string> stored = node.attribute_names();
    if (stored.empty()) return;
    Plinth::wrapper_xml written;
    player.pack(written, true);
    const std::vector<std::string> known = written.attribute_names();
    for (const std::string& name : stored) {
        bool ok = false;
        for (const std::string& k : known) ok = ok || Plinth::equal_ignoring_case(name, k);
        if (ok) continue;
        std::string takes;
        for (const std::string& k : known) takes += (takes.empty() ? "\"" : ", \"") + k + "\"";
        Plinth::with_context(side, node.get_line(), [&] {
            refuse(shown_name(name), node.get_line(),
                   node.get_type_name() + " has no attribute \"" + shown_name(name) + "\"; it takes " +
                       (takes.empty() ? std::string("none") : takes));
        });
    }
}

void pack_player(Plinth::ipacker_t& packer, const char* name, const std::shared_ptr<iplayer_t>& player) {
    // A game without this player would be written but could never be read.
    if (!player) {
        Plinth::with_context(name, -1, [] { throw Plinth::exml_unknown("The game has no player for this side"); });
    }
    Plinth::pack_param(packer, name, player);
}

std::shared_ptr<iplayer_t> unpack_player(const Plinth::ipacker_t& packer, const char* name) {
    std::shared_ptr<iplayer_t> player;
    Plinth::unpack_param(packer, name, player, true);
    check_player_node(*packer.find_child(name), *player, name);
    return player;
}

}  // namespace

void pack_member(Plinth::ipacker_t& packer, const game_t& game) {
    // Only a game that has one: older readers see the files they know.
    if (game.opening_seed) Plinth::pack_attribute(packer, "seed", *game.opening_seed);
    Plinth::pack_param(packer, "field", *game.board);
    pack_player(packer, "krestik", game.krestik_player);
    pack_player(packer, "nolik", game.nolik_player);
}

void unpack_member(const Plinth::ipacker_t& packer, game_t& game) {
    check_game_members(packer);
    // Read first, kept until the game is whole: a bad seed reads nothing.
    std::optional<std::uint32_t> seed;
    if (packer.is_attribute_exist("seed")) {
        std::uint32_t stored = 0;
        Plinth::unpack_attribute(packer, "seed", stored);
        seed = stored;
    }
    if (!game.board) game.board = std::make_shared<field_t>();
    Plinth::unpack_param(packer, "field", *game.board, true);
    const std::shared_ptr<iplayer_t> cross = unpack_player(packer, "krestik");
    const std::shared_ptr<iplayer_t> naught = unpack_player(packer, "nolik");
    game.seat(cross, naught);
    game.opening_seed = seed;
}

void pack_member(Plinth::ipacker_t& packer, const field_t& board) {
    // Written for a board of fixed size only: files without it are the
    // unbounded game, as they always were.
    if (board.is_bounded()) Plinth::pack_attribute(packer, "size", board.size());
    Plinth::pack_param(packer, "steps", board.steps);
}

void unpack_member(const Plinth::ipacker_t& packer, field_t& board) {
    int size = 0;
    Plinth::unpack_attribute(packer, "size", size, Plinth::number_range<int>{field_t::min_size, field_t::max_size});
    std::vector<step_t> list;
    Plinth::unpack_param(packer, "steps", list, true);
    try {
        // The size first, on the emptied board: the stones must lie on it.
        board.clear();
        board.set_size(size);
        board.set_steps(std::move(list));
    } catch (const e_invalid_step&) {
        throw;  // reported as "unknown exception", as every refused stone is
    } catch (const e_point_busy&) {
        throw;
    } catch (const e_exception& e) {
        // A stone the board cannot hold (far from the others, or off the
        // grid): say so instead of "unknown exception".
        throw Plinth::exml_unknown(e.message);
    }
}

}  // namespace Vornak
