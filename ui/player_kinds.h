// The kinds of player a side chooser offers, as one table.
//
// Each row is one entry of the choosers, in their order: the text the
// chooser shows, whether the kind is a computer player (it searches, on the
// window's move runner) and whether it is an engine program, how to make a
// new player of the kind, how to tell one (a loaded game's players are
// recognised by it), and how to register the kind with the pack library so
// that game files can name it. A chooser index is a row's index; -1 is
// none. The rows are "human" (mfcPlayer), "computer" (the classic player,
// bwplayer_t), one row per level of the strong player, "strong N" from its
// lowest level to its highest (strong_player_t, recognised by its level),
// and then one row per engine the window knows (SetEngineKinds): an
// engine_player_t whose session runs the engine's program, recognised by
// its name (the row's text), which is all a game file keeps of it.
//
// Engine players are made with the limits of EnginePlay() at the time:
// set them before making the players of a new game.
//
// Hints ask the last computer row that is no engine, the strongest kind of
// Vornak's own.
//
// User-interface thread only: making a computer player may read the
// process-wide pattern tree, registering changes the pack library, and the
// engine rows and limits are process-wide and unlocked.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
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
    bool engine = false;
};

// An engine program the window can seat: its name (the chooser's text and
// what game files keep), its program and arguments.
struct engine_entry_t {
    QString name;
    std::string program;
    std::vector<std::string> arguments;
};

// The limits engine players of new games play under.
struct engine_play_t {
    std::chrono::milliseconds turn_time{5000};
    // 0: no limit for the game.
    std::chrono::milliseconds match_time{0};
    // A move's time beyond its limit before it is lost on time.
    std::chrono::milliseconds tolerance{3000};
    std::chrono::milliseconds start_timeout{15000};
    // 0 against a person, 1 against another program.
    int game_type = 1;
    // Where engines may keep files; empty: none said.
    std::string folder;
};

const std::vector<player_kind_t>& PlayerKinds();

// Replaces the engine rows (the rows after Vornak's own) by these, in order.
void SetEngineKinds(const std::vector<engine_entry_t>& engines);
engine_play_t& EnginePlay();

// The row of `player`'s kind, or -1 for none (or no player).
int PlayerKindIndex(const Vornak::iplayer_t* player);
// Whether `player` is an engine player (of a known row or not).
bool IsEnginePlayer(const Vornak::iplayer_t* player);
// A new player of row `index`; any index without a row (no selection) gives
// the first computer kind, as the choosers always have.
std::shared_ptr<Vornak::iplayer_t> CreatePlayerOfKind(int index);
// Registers every kind with the pack library (again: nothing changes).
void RegisterPlayerKinds();
// A new player of the last computer kind that is no engine, to work a hint out.
std::shared_ptr<Vornak::computer_player_t> CreateHintPlayer();
