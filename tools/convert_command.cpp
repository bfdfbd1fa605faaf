// vornak-cli convert: a game from one of its forms to another, by the
// names' extensions (.gm, .psq, .sgf).
#include <memory>
#include <ostream>
#include <string>

#include "model/game.h"
#include "model/game_persistence.h"
#include "model/human_player.h"
#include "model/records/record_file.h"
#include "serialization/documents.h"
#include "tools/cli.h"
#include "tools/game_file.h"

namespace Vornak::cli {

namespace {

int usage(std::ostream& err) {
    err << "usage: vornak-cli convert IN OUT   (each FILE.gm, FILE.psq or FILE.sgf)\n";
    return exit_usage;
}

}  // namespace

int convert_command(const args_t& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2 || args[0].empty() || args[1].empty()) return usage(err);
    const std::string& from = args[0];
    const std::string& to = args[1];
    const records::record_kind_t out_kind = records::record_kind(to);
    if (records::record_kind(from) == records::record_kind_t::game_file &&
        out_kind == records::record_kind_t::game_file) {
        throw cli_error{"\"" + from + "\" and \"" + to +
                        "\" are both game files (neither ends in .psq or .sgf): there is nothing to convert"};
    }
    register_players_without_tree();
    game_t game;
    // Read as show reads it; a record has no players of this game.
    load_game(from, game);
    check_history(from, game);
    if (out_kind == records::record_kind_t::game_file) {
        game.seat(std::make_shared<human_player_t>(), std::make_shared<human_player_t>());
        Plinth::save_xml_file(to, game);
    } else {
        records::save_record(to, *game.board);
    }
    const field_t& board = *game.board;
    out << to << ": " << board.steps.size() << (board.steps.size() == 1 ? " stone" : " stones");
    if (board.is_bounded()) {
        out << " on a " << board.size() << " x " << board.size() << " board\n";
    } else {
        out << " on the unbounded grid\n";
    }
    return 0;
}

}  // namespace Vornak::cli
