#include "ui/vornak_dlg.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "model/game_persistence.h"
#include "platform/busy.h"
#include "platform/error_report.h"
#include "platform/file_dialog.h"
#include "platform/icon.h"
#include "platform/message_box.h"
#include "player/bwplayer.h"
#include "serialization/documents.h"
#include "serialization/pack_library.h"
#include "ui/about_dlg.h"
#include "ui/backtree_startup.h"
#include "ui/dialog_templates.h"
#include "ui/error_texts.h"
#include "ui/mfc_player.h"
#include "ui/resource.h"

namespace {

constexpr const char* game_filter = "Games (*.gm)|*.gm||";

}  // namespace

CvornakDlg::CvornakDlg() : Platform::template_dialog_t(MainDialogTemplate()), m_board(std::make_shared<CMfcField>()) {
    InstallErrorTexts();
    m_hIcon = Platform::load_icon(IDR_MAINFRAME);
    m_game.board = m_board;
    EnsureBacktree(Platform::window_handle());
    Plinth::pack_library::instance().add_class(mfcPlayer());
    Plinth::pack_library::instance().add_class(Vornak::bwplayer_t());
}

CvornakDlg::~CvornakDlg() {
    // The window goes first, so no message reaches members being destroyed.
    destroy_window();
}

void CvornakDlg::DoDataExchange() {
    bind_control(IDC_STOP, m_btnStop);
    bind_control(IDC_PLAYER1, m_cmbPlayer1);
    bind_control(IDC_PLAYER2, m_cmbPlayer2);
    bind_control(IDC_START, m_btnStart);
}

bool CvornakDlg::OnInitDialog() {
    template_dialog_t::OnInitDialog();
    DoDataExchange();

    if (Platform::menu_t* window_menu = system_menu()) {
        const QString about = LoadResourceString(IDS_ABOUTBOX);
        if (!about.isEmpty()) {
            window_menu->append_separator();
            window_menu->append_item(IDM_ABOUTBOX, about);
        }
    }
    set_icon(m_hIcon);

    // The board view takes the place of the hidden placeholder.
    const Platform::rect place = Platform::window_rect(get_dlg_item(IDC_BOARD_PLACE));
    const Platform::point top_left = screen_to_client({place.left, place.top});
    const Platform::point bottom_right = screen_to_client({place.right, place.bottom});
    m_board->create(client(), Platform::rect{top_left.x, top_left.y, bottom_right.x, bottom_right.y}, IDC_BOARD,
                    Platform::style_visible | Platform::style_border | Platform::style_tab_stop);

    m_layout.Init(client());
    // The board stretches with the dialog; the buttons and choosers keep
    // their size and their distance from the right and top edges.
    m_layout.SetAnchor(m_board->handle(), ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR);
    for (int id : {IDC_START, IDC_STOP, IDC_PLAYER1, IDC_PLAYER1_LABEL, IDC_PLAYER2, IDC_PLAYER2_LABEL})
        m_layout.SetAnchor(id, ANCHOR_KEEP_SIZE | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_SIZE | ANCHOR_KEEP_NEAR);

    m_cmbPlayer1.set_cur_sel(1);
    SetPlayer(m_cmbPlayer1, Vornak::krestik);
    m_cmbPlayer2.set_cur_sel(0);
    SetPlayer(m_cmbPlayer2, Vornak::nolik);
    UpdateControls();
    return true;
}

std::shared_ptr<Vornak::iplayer_t> CvornakDlg::CreatePlayer(const Platform::combo_box_t& chooser) {
    if (chooser.get_cur_sel() == 0) return std::make_shared<mfcPlayer>();
    return std::make_shared<Vornak::bwplayer_t>();
}

void CvornakDlg::SetPlayer(const Platform::combo_box_t& chooser, Vornak::Step side) {
    m_game.seat(side, CreatePlayer(chooser));
}

int CvornakDlg::PlayerKind(const Vornak::iplayer_t* player) {
    if (dynamic_cast<const mfcPlayer*>(player)) return 0;
    if (dynamic_cast<const Vornak::bwplayer_t*>(player)) return 1;
    return -1;
}

void CvornakDlg::UpdateControls() {
    const bool running = m_game.is_running();
    m_btnStop.enable_window(running);
    m_cmbPlayer1.set_cur_sel(PlayerKind(m_game.krestik_player.get()));
    m_cmbPlayer2.set_cur_sel(PlayerKind(m_game.nolik_player.get()));
    m_btnStart.enable_window(!running && m_cmbPlayer1.get_cur_sel() != -1 && m_cmbPlayer2.get_cur_sel() != -1);
}

void CvornakDlg::RepaintBoard() {
    m_board->invalidate(true);
    m_board->update_window();
}

void CvornakDlg::BusyIfComputerToMove() {
    if (m_game.is_running() && PlayerKind(m_game.player_to_move().get()) == 1) Platform::begin_busy();
}

void CvornakDlg::OnStep(Vornak::game_t&) {
    UpdateControls();
    m_board->UpdateScrollBars();
    // At once: computer moves follow each other inside one handler.
    RepaintBoard();
    if (!m_game.check_win()) {
        BusyIfComputerToMove();
        return;
    }
    m_stepConnection.disconnect();
    const bool cross_won = m_game.board->steps.back().side == Vornak::krestik;
    Platform::message_box(handle(), cross_won ? QStringLiteral("krestik win") : QStringLiteral("nolik win"), QString(),
                          Platform::mb_ok);
}

void CvornakDlg::OnStart() {
    m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
    // The naught moves first after the opening stone.
    if (PlayerKind(m_game.nolik_player.get()) == 1) Platform::begin_busy();
    try {
        m_game.new_game();
    } catch (...) {
        m_board->invalidate(true);
        UpdateControls();
        throw;
    }
    m_board->invalidate(true);
    UpdateControls();
}

void CvornakDlg::OnStop() {
    m_game.stop();
    m_board->invalidate(true);
    UpdateControls();
}

void CvornakDlg::OnSelchangePlayer1() {
    SetPlayer(m_cmbPlayer1, Vornak::krestik);
    UpdateControls();
    if (m_game.is_running()) {
        BusyIfComputerToMove();
        m_game.resume();
    }
}

void CvornakDlg::OnSelchangePlayer2() {
    SetPlayer(m_cmbPlayer2, Vornak::nolik);
    UpdateControls();
    if (m_game.is_running()) {
        BusyIfComputerToMove();
        m_game.resume();
    }
}

void CvornakDlg::OnBuildTree() { RebuildBacktree(); }

void CvornakDlg::OnLoadGame() {
    m_stepConnection.disconnect();
    const Platform::file_dialog_request request{true, handle(), QString::fromLatin1(game_filter), QString(), QString(),
                                                Platform::file_must_exist};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) {
        // Nothing was loaded: go on listening to the game being played.
        if (m_game.is_running()) m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
        return;
    }
    const std::vector<Vornak::step_t> previous = m_game.board->steps;
    try {
        Plinth::load_xml_file(*path, m_game);
    } catch (...) {
        // The library changes the players only once both were read, so
        // putting the stones back gives the game as it was before.
        m_game.board->set_steps(previous);
        RepaintBoard();
        UpdateControls();
        if (m_game.is_running()) m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
        throw;
    }
    RepaintBoard();
    UpdateControls();
    if (m_game.is_running()) {
        m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
        BusyIfComputerToMove();
        m_game.resume();
    }
}

void CvornakDlg::OnSaveGame() {
    const Platform::file_dialog_request request{false, handle(), QString::fromLatin1(game_filter), QStringLiteral("gm"),
                                                QString(), Platform::overwrite_prompt};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) return;
    Plinth::save_xml_file(*path, m_game);
}

void CvornakDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.do_modal(handle());
        return;
    }
    template_dialog_t::OnSysCommand(id);
}

void CvornakDlg::OnSize(unsigned type, int cx, int cy) {
    template_dialog_t::OnSize(type, cx, cy);
    m_layout.OnSize();
}

bool CvornakDlg::OnCommand(int id) {
    switch (id) {
        case IDC_START: OnStart(); return true;
        case IDC_STOP: OnStop(); return true;
        case ID_OPERATION_BUILDTREE: OnBuildTree(); return true;
        case ID_OPERATION_LOADGAME: OnLoadGame(); return true;
        case ID_OPERATION_SAVEGAME: OnSaveGame(); return true;
        default: return template_dialog_t::OnCommand(id);
    }
}

void CvornakDlg::OnSelChange(int id) {
    if (id == IDC_PLAYER1)
        OnSelchangePlayer1();
    else if (id == IDC_PLAYER2)
        OnSelchangePlayer2();
}
