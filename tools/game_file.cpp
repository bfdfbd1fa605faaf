#include "tools/game_file.h"

#include <optional>

#include "model/game_history.h"
#include "model/game_persistence.h"
#include "serialization/documents.h"
#include "tools/cli.h"
#include "tools/record_game.h"

namespace Vornak::cli {

void load_game(const std::string& path, game_t& game) {
    if (load_record_game(path, game)) return;
    Plinth::load_xml_file(path, game);
}

void check_history(const std::string& path, const game_t& game) {
    if (const std::optional<std::string> fault = history_fault(*game.board)) throw cli_error{path + ": " + *fault};
}

}  // namespace Vornak::cli
