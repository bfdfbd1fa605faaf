// CvornakDlg: the main dialog, made from dialog 102, and the one game the
// user plays in it.
//
// The dialog owns the board view (which is at the same time the game's
// board), the game, the two side choosers (one entry per player kind,
// player_kinds.h), Start and Stop, the list of the game's moves, a status
// line under the board, and the menus (dialog_templates.h): "Game" (New
// game, Open and Save game, Undo move, Hint, Statistics, the opening's
// variety, build tree under Advanced, Quit), "View" (the board's looks,
// zoom, coordinates, stone numbers, Show last move), "Moves" (first,
// previous, next and last move, Play from here) and "Help" (How to play,
// About). Its state is read from the game: while the game is running Start
// is disabled and Stop enabled; while idle Stop is disabled and Start
// enabled when both choosers show a kind. The choosers always show the
// kinds of the players attached to the game. The status line says whose
// turn it is, that the computer is thinking, who won, or which move is
// being looked at; the board marks the winning five and follows every move.
//
// Review: the list numbers every move ("3. X (1, -1)"); choosing a row, or
// Home, Left, Right and End, shows the board as it stood after that move
// (a loaded game as well as one played here). Meanwhile nobody moves on
// the board, and a game between computers goes on, its moves joining the
// list. "Play from here" (after asking) drops the later moves and plays on
// from the move shown.
//
// What lasts between runs: the window's size and place, the look, zoom,
// coordinates and numbers, the opening's variety and the last folder of a
// game file (app_settings.h); a game in progress at quitting, kept in the
// data folder and offered at the next start (app_folders.h); the games a
// human won and lost against each computer player (statistics.h). A new
// window shows at least min_cells_shown cells whole each way. Open and Save
// begin in the last folder used, else in the documents folder.
//
// Computer players think on a worker thread (move_runner.h): meanwhile the
// window answers and repaints, the board shows a busy cursor, and a click on
// it is no move (no human is waiting). Stop, New game, Open, Undo, a new
// player, Play from here, "build tree" and closing the window end the
// search at once; the Save dialog pauses it while it is open. Two
// computers play at a watchable pace (m_runner's pause). With the variety
// on, a new game carries a seed from which the computer's first moves are
// drawn (opening_variety.h).
//
// Engines: the choosers offer, after Vornak's own players, pbrain-vornak
// (the one installed beside the window, at each strong level) and every
// engine the user added ("Add engine..." asks the chosen program for its
// name on a thread of its own, then remembers it). A game with an engine on
// either side is played on a square board of the new-game settings' size,
// its engines with their times per move and per game (engine players are
// made afresh at every start, so each game starts its engines and clocks
// anew); the status line shows the thinking engine's clock. What engines
// print besides their moves goes to the engines' log under the board
// (View, "Engine log": hidden until asked for, then remembered), bounded. An engine that misbehaves stops the game:
// the sentence saying what it did is shown, the stones stay and can be
// saved, and nothing moves until the user starts a new game, undoes, or
// seats another player. Stop, New game, Undo, Open and closing the window
// end the engines' thinking, and Stop, a new game, an engine's failure and
// closing end their processes.
//
// Files: Open and Save take game files (.gm), Piskvork's records (.psq) and
// SGF records (.sgf) by their extension; a record opened is played on by
// the players the choosers show.
//
// Nothing ends a game by accident: Enter and Esc end nothing; closing the
// window or Quit with a game in progress keeps it and asks whether to save
// it under a name too; Stop and New game ask before the game in progress is
// cleared, and Open before it is replaced (save, discard or cancel).
// Errors of a handler reach the user as a message box that leads with a
// sentence in plain words; the dialog stays usable.
//
// The game, the view and the controls are public members, as the dialog's
// data: whoever holds the dialog (its tests among them) reads them directly.
// Used from the user-interface thread only.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QTimer>

#include "model/game.h"
#include "model/iplayer.h"
#include "notification/notify_handle.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/control.h"
#include "platform/list_box.h"
#include "platform/template_dialog.h"
#include "ui/app_settings.h"
#include "ui/engine_log.h"
#include "ui/layout_anchors.h"
#include "ui/mfc_field.h"
#include "ui/move_runner.h"

class CvornakDlg : public Platform::template_dialog_t {
public:
    // Reads, or builds and writes, the back-win tree when it is empty
    // (backtree_startup.h), and registers the player kinds.
    CvornakDlg();
    ~CvornakDlg() override;

    // The pause between two computers' moves.
    static constexpr std::chrono::milliseconds computer_pause{400};
    // A new window shows at least this many whole cells each way.
    static constexpr int min_cells_shown = 19;
    // The file of the game kept at quitting, in the data folder.
    static constexpr const char* kept_game_name = "unfinished.gm";

    // The chooser index of a player (player_kinds.h), -1 for none.
    static int PlayerKind(const Vornak::iplayer_t* player);
    // The list's text for move `index` (from 0) of the game.
    static QString MoveText(std::size_t index, const Vornak::step_t& step);

    void UpdateControls();
    // Slot of the game's step_notify; the argument is ignored.
    void OnStep(Vornak::game_t& game);
    // The status line's text.
    QString StatusText() const;
    // Whether Undo move and Hint can be used now.
    bool CanUndo() const;
    bool CanHint() const;
    // Whether the opening varies in the games started from now on.
    bool VariesOpening() const { return m_vary; }
    // An engine stopped the game; why, in one sentence.
    bool IsHalted() const { return m_halted; }
    const QString& HaltReason() const { return m_haltReason; }
    bool ShowsEngineLog() const { return m_showLog; }
    // "Add engine..." is asking a program for its name.
    bool IsAddingEngine() const { return m_probe.joinable() && m_probing; }

    // The pbrain-vornak the window offers: the one named here, else the one
    // beside the window's program (installed), else the one of the build
    // tree (tools/pbrain beside ui/); empty when there is none. Tests and
    // the screenshot maker name the build's. Call before making a dialog.
    static void UseBundledEngine(const QString& program);
    static QString BundledEngine();

    std::shared_ptr<CMfcField> m_board;
    CLayoutAnchors m_layout;
    Vornak::game_t m_game;
    Notification::notify_handle m_stepConnection;
    QIcon m_hIcon;
    Platform::button_t m_btnStop;
    Platform::combo_box_t m_cmbPlayer1;
    Platform::combo_box_t m_cmbPlayer2;
    Platform::button_t m_btnStart;
    Platform::control_t m_status;
    Platform::list_box_t m_moves;
    Platform::list_box_t m_log;
    // How games with an engine are played; the settings' at start.
    engine_game_settings_t m_engineGame;
    // After the game: it searches on the game's players.
    CMoveRunner m_runner;
    // A passing word in the status line (a hint, a rebuilt tree), until the
    // game moves on.
    QString m_note;

protected:
    bool OnInitDialog() override;
    void OnSysCommand(int id) override;
    void OnSize(unsigned type, int cx, int cy) override;
    bool OnCommand(int id) override;
    void OnSelChange(int id) override;
    // Enter and Esc end nothing (Esc takes a hint away); the close box asks.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

    void DoDataExchange();
    void OnStart();
    void OnStop();
    void OnSelchangePlayer1();
    void OnSelchangePlayer2();
    void OnBuildTree();
    void OnLoadGame();
    // The Save dialog, with the game paused while it is open; true when saved.
    bool OnSaveGame();
    void OnNewGame();
    void OnUndo();
    void OnHint();
    void OnShowLastMove();
    void OnQuit();
    void OnHelp();
    void OnStatistics();
    void OnVary();
    void OnLook(board_look_id look);
    void OnZoom(int cell);
    void OnCoordinates();
    void OnNumbers();
    // Shows the game after its first `stones` stones (all: back to the game).
    void OnShowPosition(std::size_t stones);
    void OnPlayFromHere();
    // At start: offers the game kept at the last quit.
    void OfferKeptGame();
    void OnAddEngine();
    void OnNewGameSettings();
    void OnEngineLog();

private:
    // A new player of the kind the chooser shows (no selection: computer).
    static std::shared_ptr<Vornak::iplayer_t> CreatePlayer(const Platform::combo_box_t& chooser);
    void SetPlayer(const Platform::combo_box_t& chooser, Vornak::Step side);
    void RepaintBoard();
    // Asks a question with Yes and No; true for Yes.
    bool Confirm(const QString& question, const QString& caption);
    // Human players stop waiting for a click (the game was stopped or replaced).
    void StopHumans();
    // Asks the side to move again, after a search was ended for a question
    // that was answered "go on".
    void ResumeGame();
    // The board takes `steps` (an undo, or play from an earlier move), the
    // stopped game and its notes are cleared, and the game goes on.
    void PlayOnFrom(const std::vector<Vornak::step_t>& steps);
    void WatchGame();
    // Clears the board, as Stop does once it is sure.
    void StopGame();
    void OnSelchangePlayer(const Platform::combo_box_t& chooser, Vornak::Step side);
    void SetMinimumSize();
    // Grows a new window so that the board shows min_cells_shown cells.
    void FitBoard();
    // The Save dialog and the save; true when saved.
    bool SaveGameAs();
    // Reads a game file aside; null, after telling the user, when it is no
    // game that can be played.
    std::unique_ptr<Vornak::game_t> ReadGame(const std::string& path, const QString& caption);
    // Makes `loaded` the game being played.
    void InstallGame(Vornak::game_t& loaded);
    // Where Open and Save begin, and remembering where they ended.
    QString FileFolder() const;
    void RememberFolder(const std::string& path);
    // The game in progress into the data folder; an empty answer, or why not.
    QString KeepGame();
    void DiscardKeptGame();
    // A won game of a human against the computer into the statistics.
    void CountGame();
    void RefreshMoveList();
    void SaveView();
    void SaveWindow();
    void OnBoardZoom(int cell);
    // Seats `player`, its engine (if any) writing to the log.
    void Seat(Vornak::Step side, std::shared_ptr<Vornak::iplayer_t> player);
    // Ends the engines' processes (they start again at their next move).
    void EndEngines();
    // Engine players of known engines made afresh, with the limits of now.
    void RenewEngines();
    void ApplyEnginePlay();
    void KnowEngines();
    void FillChoosers();
    void PlaceLog();
    void OnTick();
    void OnMoveError(std::exception_ptr error);
    void OnBoardRelease(std::int32_t x, std::int32_t y);
    void OnEngineProbed(const std::string& program, const QString& name, const QString& failure);
    bool AnyEngine() const;

    CAppSettings m_settings;
    bool m_vary = true;
    // The moves the list shows, so that a new move only adds a row.
    std::vector<Vornak::step_t> m_listed;
    Notification::notify_handle m_zoomConnection;
    Notification::notify_handle m_releaseConnection;
    std::shared_ptr<CEngineLog> m_engineLog = std::make_shared<CEngineLog>();
    std::vector<engine_entry_t> m_addedEngines;
    bool m_halted = false;
    QString m_haltReason;
    bool m_showLog = false;
    QTimer m_tick;
    // Since when the side thinking has been thinking.
    QElapsedTimer m_thinking;
    bool m_wasThinking = false;
    // "Add engine...": the probe's thread and what its answer is queued to.
    std::unique_ptr<QObject> m_probeContext = std::make_unique<QObject>();
    bool m_probing = false;
    std::jthread m_probe;
};
