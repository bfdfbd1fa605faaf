// A whole game file, read as the program reads one: a game whose board
// and players are replaced. A game that reads must be written and read
// again to the same stones and player kinds.
#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>

#include "fuzz/entries.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "serialization/documents.h"

namespace Vornak::fuzz {

namespace {

// A game of its own per input, without building the five-in-a-row
// templates each time: copies share them (they never change).
game_t fresh_game() {
    static const game_t prototype;
    game_t game(prototype);
    game.board = std::make_shared<field_t>();
    return game;
}

}  // namespace

int read_game_file(const std::uint8_t* data, std::size_t size) {
    game_t game = fresh_game();
    try {
        Plinth::from_xml(reinterpret_cast<const char*>(data), size, game);
    } catch (const Plinth::exml_base& e) {
        (void)e.what();
        return 0;
    }
    if (!game.krestik_player || !game.nolik_player) fault("a game read without both players");
    if (game.krestik_player->game != &game || game.krestik_player->side != krestik ||
        game.nolik_player->game != &game || game.nolik_player->side != nolik)
        fault("a player read but not attached to its side");
    (void)game.is_running();  // the load command asks this of every game it reads

    std::string text;
    try {
        text = Plinth::to_xml(game);
    } catch (const Plinth::exml_base& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a game that was read cannot be written");
    }
    game_t again = fresh_game();
    try {
        Plinth::from_xml(text, again);
    } catch (const Plinth::exml_base& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a written game does not read back");
    }
    if (again.board->steps != game.board->steps) fault("a written game reads back with other stones");
    const iplayer_t& cross = *game.krestik_player;
    const iplayer_t& naught = *game.nolik_player;
    const iplayer_t& cross_again = *again.krestik_player;
    const iplayer_t& naught_again = *again.nolik_player;
    if (typeid(cross_again) != typeid(cross) || typeid(naught_again) != typeid(naught))
        fault("a written game reads back with other player kinds");
    return 0;
}

}  // namespace Vornak::fuzz
