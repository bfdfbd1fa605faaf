// CvornakDlg: the main dialog, made from dialog 102, and the one game the
// user plays in it.
//
// The dialog owns the board view (which is at the same time the game's
// board), the game, the two side choosers ("human", "computer"), Start and
// Stop, and the "Operation" menu (build tree, Load game..., Save game...).
// Its state is read from the game: while the game is running Start is
// disabled and Stop enabled; while idle Stop is disabled and Start enabled
// when both choosers show a kind. The choosers always show the kinds of the
// players attached to the game. Every accepted move repaints the board at
// once, so computer moves are seen while they nest inside one handler, and
// a winning move announces "krestik win" or "nolik win".
//
// Errors of a handler (a refused move, a file that cannot be read or
// written) reach the user as a message box with their text; the dialog
// stays usable. The "&About vornak..." item is in the "&Help" menu, the
// stand-in for the window's own menu.
//
// The game, the view and the controls are public members, as the dialog's
// data: whoever holds the dialog (its tests among them) reads them directly.
// Used from the user-interface thread only.
#pragma once

#include <memory>

#include <QIcon>

#include "model/game.h"
#include "model/iplayer.h"
#include "notification/notify_handle.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/template_dialog.h"
#include "ui/layout_anchors.h"
#include "ui/mfc_field.h"

class CvornakDlg : public Platform::template_dialog_t {
public:
    // Reads, or builds and writes, the back-win tree when it is empty
    // (backtree_startup.h), and registers the two player kinds.
    CvornakDlg();
    ~CvornakDlg() override;

    // The chooser index of a player: 0 human, 1 computer, -1 neither.
    static int PlayerKind(const Vornak::iplayer_t* player);

    void UpdateControls();
    // Slot of the game's step_notify; the argument is ignored.
    void OnStep(Vornak::game_t& game);

    std::shared_ptr<CMfcField> m_board;
    CLayoutAnchors m_layout;
    Vornak::game_t m_game;
    Notification::notify_handle m_stepConnection;
    QIcon m_hIcon;
    Platform::button_t m_btnStop;
    Platform::combo_box_t m_cmbPlayer1;
    Platform::combo_box_t m_cmbPlayer2;
    Platform::button_t m_btnStart;

protected:
    bool OnInitDialog() override;
    void OnSysCommand(int id) override;
    void OnSize(unsigned type, int cx, int cy) override;
    bool OnCommand(int id) override;
    void OnSelChange(int id) override;

    void DoDataExchange();
    void OnStart();
    void OnStop();
    void OnSelchangePlayer1();
    void OnSelchangePlayer2();
    void OnBuildTree();
    void OnLoadGame();
    void OnSaveGame();

private:
    // A new player of the kind the chooser shows (no selection: computer).
    static std::shared_ptr<Vornak::iplayer_t> CreatePlayer(const Platform::combo_box_t& chooser);
    void SetPlayer(const Platform::combo_box_t& chooser, Vornak::Step side);
    void RepaintBoard();
    // The window is busy (platform/busy.h) while a computer player searches.
    void BusyIfComputerToMove();
};
