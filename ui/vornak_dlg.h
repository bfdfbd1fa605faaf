// CvornakDlg: the main dialog, made from dialog 102, and the one game the
// user plays in it.
//
// The dialog owns the board view (which is at the same time the game's
// board), the game, the two side choosers (one entry per player kind,
// player_kinds.h), Start and Stop, a status line under the board, and the
// menus: "Game" (New game, Open and Save game, Undo move, Hint, Show last
// move, Quit, with their usual keys), "Operation" (build tree, Load game...,
// Save game...) and "Help" (How to play, About). Its state is read from the
// game: while the game is running Start is disabled and Stop enabled; while
// idle Stop is disabled and Start enabled when both choosers show a kind.
// The choosers always show the kinds of the players attached to the game.
// The status line says whose turn it is, that the computer is thinking, or
// who won; the board marks the winning five and follows every move.
//
// Computer players think on a worker thread (move_runner.h): meanwhile the
// window answers and repaints, the board shows a busy cursor, and a click on
// it is no move (no human is waiting). Stop, New game, Load, Undo, a new
// player, "build tree" and closing the window end the search at once. Two
// computers play at a watchable pace (m_runner's pause).
//
// Nothing ends a game by accident: Enter and Esc end nothing; closing the
// window or Quit with a game in progress asks whether to save it first;
// Stop and New game ask before the game in progress is cleared. Errors of a
// handler reach the user as a message box that leads with a sentence in
// plain words; the dialog stays usable.
//
// The game, the view and the controls are public members, as the dialog's
// data: whoever holds the dialog (its tests among them) reads them directly.
// Used from the user-interface thread only.
#pragma once

#include <chrono>
#include <memory>

#include <QIcon>
#include <QString>

#include "model/game.h"
#include "model/iplayer.h"
#include "notification/notify_handle.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/control.h"
#include "platform/template_dialog.h"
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

    // The chooser index of a player (player_kinds.h), -1 for none.
    static int PlayerKind(const Vornak::iplayer_t* player);

    void UpdateControls();
    // Slot of the game's step_notify; the argument is ignored.
    void OnStep(Vornak::game_t& game);
    // The status line's text.
    QString StatusText() const;
    // Whether Undo move and Hint can be used now.
    bool CanUndo() const;
    bool CanHint() const;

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
    // True when the game was saved.
    bool OnSaveGame();
    void OnNewGame();
    void OnUndo();
    void OnHint();
    void OnShowLastMove();
    void OnQuit();
    void OnHelp();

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
    void WatchGame();
    // Clears the board, as Stop does once it is sure.
    void StopGame();
    void OnSelchangePlayer(const Platform::combo_box_t& chooser, Vornak::Step side);
    void SetMinimumSize();
};
