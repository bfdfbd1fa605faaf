// The kinds of player a side chooser offers, as one table.
//
// Each row is one entry of the choosers, in their order: the text the
// chooser shows, whether the kind is a computer player (it searches, on the
// window's move runner), how to make a new player of the kind, how to tell
// one (a loaded game's players are recognised by it), and how to register
// the kind with the pack library so that game files can name it. A chooser
// index is a row's index; -1 is none. The rows are "human" (mfcPlayer),
// "computer" (the classic player, bwplayer_t) and one row per level of the
// strong player, "strong N" from its lowest level to its highest
// (strong_player_t, recognised by its level); another kind is another row, and the choosers, the dialog's
// recognition and the stored games follow from it.
//
// Hints ask the last computer row, the strongest kind the window knows.
//
// User-interface thread only: making a computer player may read the
// process-wide pattern tree, and registering changes the pack library.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "model/computer_player.h"
#include "model/iplayer.h"

struct player_kind_t {
    QString chooser_text;
    bool computer = false;
    std::function<std::shared_ptr<Vornak::iplayer_t>()> create;
    std::function<bool(const Vornak::iplayer_t&)> is_kind;
    std::function<void()> register_class;
};

const std::vector<player_kind_t>& PlayerKinds();

// The row of `player`'s kind, or -1 for none (or no player).
int PlayerKindIndex(const Vornak::iplayer_t* player);
// A new player of row `index`; any index without a row (no selection) gives
// the first computer kind, as the choosers always have.
std::shared_ptr<Vornak::iplayer_t> CreatePlayerOfKind(int index);
// Registers every kind with the pack library (again: nothing changes).
void RegisterPlayerKinds();
// A new player of the last computer kind, to work a hint out.
std::shared_ptr<Vornak::computer_player_t> CreateHintPlayer();
