#include "ui/player_kinds.h"

#include "player/classic/bwplayer.h"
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
    return player_kind_t{QStringLiteral("strong %1").arg(level), true,
                         [level] { return std::make_shared<strong_player_t>(level); },
                         [level](const Vornak::iplayer_t& player) {
                             const auto* strong = dynamic_cast<const strong_player_t*>(&player);
                             return strong != nullptr && strong->level == level;
                         },
                         [] { Plinth::pack_library::instance().add_class(strong_player_t()); }};
}

std::vector<player_kind_t> make_kinds() {
    std::vector<player_kind_t> kinds = {
        kind<mfcPlayer>("human", false),
        kind<Vornak::bwplayer_t>("computer", true),
    };
    for (unsigned level = Vornak::lowest_strong_level; level <= Vornak::highest_strong_level; ++level)
        kinds.push_back(strong_kind(level));
    return kinds;
}

}  // namespace

const std::vector<player_kind_t>& PlayerKinds() {
    static const std::vector<player_kind_t> kinds = make_kinds();
    return kinds;
}

int PlayerKindIndex(const Vornak::iplayer_t* player) {
    if (!player) return -1;
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].is_kind(*player)) return static_cast<int>(i);
    return -1;
}

namespace {

// The row of a chooser index, or null for none.
const player_kind_t* row(int index) {
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    if (index < 0 || static_cast<std::size_t>(index) >= kinds.size()) return nullptr;
    return &kinds[static_cast<std::size_t>(index)];
}

}  // namespace

std::shared_ptr<Vornak::iplayer_t> CreatePlayerOfKind(int index) {
    if (const player_kind_t* kind = row(index)) return kind->create();
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    for (const player_kind_t& k : kinds)
        if (k.computer) return k.create();
    return kinds.front().create();
}

void RegisterPlayerKinds() {
    for (const player_kind_t& k : PlayerKinds()) k.register_class();
}

std::shared_ptr<Vornak::computer_player_t> CreateHintPlayer() {
    const std::vector<player_kind_t>& kinds = PlayerKinds();
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
        if (it->computer) return std::dynamic_pointer_cast<Vornak::computer_player_t>(it->create());
    return nullptr;
}
