/*
 * Keeps the process-wide table that turns chooser indexes into players and players back into
 * indexes. The table is filled on first use with the built-in rows; replacing the engine list
 * rewrites only its tail, so an index into that tail holds only until the next replacement. A
 * lookup by player walks the rows in order and takes the first whose test accepts it. Rows hold
 * closures, so an engine row carries its own copy of the program's details but reads the time
 * limits when a player is made.
 */
#include "ui/player_kinds.h"

#include "player/classic/bwplayer.h"
#include "player/engine/engine_player.h"
#include "player/strong/strong_player.h"
#include "serialization/pack_library.h"
#include "ui/mfc_player.h"

namespace {

template <class T>
player_kind_t kind(const char* chooser_text, bool computer) {
    return player_kind_t{
        QString::fromLatin1(chooser_text), computer, [] { return std::make_shared<T>(); },
        [](const Vornak::iplayer_t& player) { return dynamic_cast<const T*>(&player) != nullptr; },
        [] { Plinth::pack_library::instance().add_class(T()); }};
}

// One row per level: a stored strong player is recognised by its level.
player_kind_t strong_kind(unsigned level) {
    using Vornak::strong_player_t;
    // Both closures hold the level by value, so the row stays right after the loop that made it
    // has moved on.
    return player_kind_t{QStringLiteral("strong %1").arg(level), true,
                         [level] { return std::make_shared<strong_player_t>(level); },
                         [level](const Vornak::iplayer_t& player) {
                             const auto* strong = dynamic_cast<const strong_player_t*>(&player);
                             return strong != nullptr && strong->level == level;
                         },
                         [] { Plinth::pack_library::instance().add_class(strong_player_t()); }};
}

player_kind_t engine_kind(const engine_entry_t& entry) {
    using Vornak::engine::engine_player_t;
    const std::string name = entry.name.toStdString();
    // The closures copy the entry and its name, since the caller's list may be gone by the time a
    // player is made.
    return player_kind_t{entry.name,
                         true,
                         [entry, name] {
                             // Read when a player is made, not when the row is built, so changed
                             // limits reach the next player without a new table.
                             const engine_play_t& play = EnginePlay();
                             Vornak::engine::engine_settings_t settings;
                             settings.launch = {entry.program, entry.arguments};
                             settings.name = name;
                             settings.turn_time = play.turn_time;
                             settings.match_time = play.match_time;
                             settings.tolerance = play.tolerance;
                             settings.start_timeout = play.start_timeout;
                             settings.game_type = play.game_type;
                             settings.folder = play.folder;
                             return std::make_shared<engine_player_t>(settings);
                         },
                         [name](const Vornak::iplayer_t& player) {
                             const auto* engine = dynamic_cast<const engine_player_t*>(&player);
                             return engine != nullptr && engine->name() == name;
                         },
                         [] { Plinth::pack_library::instance().add_class(engine_player_t()); },
                         true};
}

std::vector<player_kind_t>& kinds_table() {
    // Built once, on the first call; later calls return the same vector, which SetEngineKinds()
    // changes in place.
    static std::vector<player_kind_t> kinds = [] {
        std::vector<player_kind_t> made = {
            kind<mfcPlayer>("human", false),
            kind<Vornak::bwplayer_t>("computer", true),
        };
        for (unsigned level = Vornak::lowest_strong_level; level <= Vornak::highest_strong_level; ++level)
            made.push_back(strong_kind(level));
        return made;
    }();
    return kinds;
}

// The rows before the engines'.
std::size_t own_rows() { return 2 + (Vornak::highest_strong_level - Vornak::lowest_strong_level + 1); }

}  // namespace

const std::vector<player_kind_t>& PlayerKinds() { return kinds_table(); }

void SetEngineKinds(const std::vector<engine_entry_t>& engines) {
    std::vector<player_kind_t>& kinds = kinds_table();
    // Cuts off the old engine rows, so repeated calls do not pile them up. own_rows() must agree
    // with what kinds_table() builds: two fixed rows and one per strong level, so ten levels would
    // make 12. References to rows taken earlier may no longer hold afterwards.
    kinds.resize(own_rows());
    for (const engine_entry_t& entry : engines) kinds.push_back(engine_kind(entry));
}

engine_play_t& EnginePlay() {
    static engine_play_t play;
    return play;
}

int PlayerKindIndex(const Vornak::iplayer_t* player) {
    if (!player) return -1;
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    // The first match wins: of two engine rows with the same name, a player would be given the
    // earlier one.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].is_kind(*player)) return static_cast<int>(i);
    return -1;
}

bool IsEnginePlayer(const Vornak::iplayer_t* player) {
    return dynamic_cast<const Vornak::engine::engine_player_t*>(player) != nullptr;
}

namespace {

// The row of a chooser index, or null for none.
const player_kind_t* row(int index) {
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    // The sign is tested before the cast, so that -1 is never turned into a huge unsigned index.
    if (index < 0 || static_cast<std::size_t>(index) >= kinds.size()) return nullptr;
    return &kinds[static_cast<std::size_t>(index)];
}

}  // namespace

std::shared_ptr<Vornak::iplayer_t> CreatePlayerOfKind(int index) {
    if (const player_kind_t* kind = row(index)) return kind->create();
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    // Row 0 is the human and row 1 the classic computer, so an index of -1 ends at row 1.
    for (const player_kind_t& k : kinds)
        if (k.computer) return k.create();
    return kinds.front().create();
}

void RegisterPlayerKinds() {
    for (const player_kind_t& k : PlayerKinds()) k.register_class();
    // Game files may name engines the window no longer knows.
    Plinth::pack_library::instance().add_class(Vornak::engine::engine_player_t());
}

std::shared_ptr<Vornak::computer_player_t> CreateHintPlayer() {
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    // Going backwards passes the engine rows at the tail and stops at the highest strong level.
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
        if (it->computer && !it->engine) return std::dynamic_pointer_cast<Vornak::computer_player_t>(it->create());
    return nullptr;
}
