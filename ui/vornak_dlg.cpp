#include "ui/vornak_dlg.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QWidget>

#include "model/game_history.h"
#include "model/game_persistence.h"
#include "platform/busy.h"
#include "platform/error_report.h"
#include "platform/file_dialog.h"
#include "platform/icon.h"
#include "platform/message_box.h"
#include "player/strong/strong_level.h"
#include "serialization/documents.h"
#include "ui/about_dlg.h"
#include "ui/backtree_startup.h"
#include "ui/dialog_templates.h"
#include "ui/error_texts.h"
#include "ui/mfc_player.h"
#include "ui/plain_messages.h"
#include "ui/player_kinds.h"
#include "ui/resource.h"

namespace {

constexpr const char* game_filter = "Games (*.gm)|*.gm||";

QString SideTitle(Vornak::Step side) {
    return side == Vornak::krestik ? QStringLiteral("Cross") : QStringLiteral("Naught");
}

const QString how_to_play = QStringLiteral(
    "Two sides, the cross (X) and the naught (O), place stones in turn. Whoever completes five or more in a "
    "row, a column or a diagonal wins. The cross opens in the middle by itself.\n\n"
    "Choose \"human\" or a computer player for each side and press Start: \"computer\" is the classic player, "
    "\"strong %1\" (a beginner's opponent) to \"strong %2\" (the strongest) the strong player's levels. Click an "
    "empty cell to place your stone.\n\n"
    "Move the board with the scroll bars, the mouse wheel, or by dragging with the right mouse button; "
    "L brings the last move back to the middle.\n\n"
    "Keys: Ctrl+N new game, Ctrl+O open a game, Ctrl+S save it, Ctrl+Z undo your last move, H hint (the move "
    "the computer would play), L show the last move, Ctrl+Q quit, F1 this help.")
                                .arg(Vornak::lowest_strong_level)
                                .arg(Vornak::highest_strong_level);

}  // namespace

CvornakDlg::CvornakDlg()
    : Platform::template_dialog_t(MainDialogTemplate()), m_board(std::make_shared<CMfcField>()), m_runner(m_game) {
    InstallErrorTexts();
    m_hIcon = Platform::load_icon(IDR_MAINFRAME);
    m_game.board = m_board;
    EnsureBacktree(Platform::window_handle());
    RegisterPlayerKinds();
    m_game.runner = &m_runner;
    m_runner.SetPause(computer_pause);
    m_runner.on_state_change = [this] { UpdateControls(); };
    m_runner.on_error = [this](std::exception_ptr error) {
        UpdateControls();
        Platform::report_exception(error, handle());
    };
}

CvornakDlg::~CvornakDlg() {
    // The search ends before anything it reports to goes away.
    m_runner.on_state_change = nullptr;
    m_runner.on_error = nullptr;
    m_runner.Cancel();
    m_game.runner = nullptr;
    // The window goes first, so no message reaches members being destroyed.
    destroy_window();
}

void CvornakDlg::DoDataExchange() {
    bind_control(IDC_STOP, m_btnStop);
    bind_control(IDC_PLAYER1, m_cmbPlayer1);
    bind_control(IDC_PLAYER2, m_cmbPlayer2);
    bind_control(IDC_START, m_btnStart);
    bind_control(IDC_STATUS, m_status);
}

bool CvornakDlg::OnInitDialog() {
    template_dialog_t::OnInitDialog();
    DoDataExchange();

    if (Platform::menu_t* window_menu = system_menu()) {
        window_menu->append_item(ID_HELP_HOWTOPLAY, QStringLiteral("&How to play"), QStringLiteral("F1"));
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
    // their size and their distance from the right and top edges; the
    // status line stays under the board, as wide as it.
    m_layout.SetAnchor(m_board->handle(), ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR);
    for (int id : {IDC_START, IDC_STOP, IDC_PLAYER1, IDC_PLAYER1_LABEL, IDC_PLAYER2, IDC_PLAYER2_LABEL})
        m_layout.SetAnchor(id, ANCHOR_KEEP_SIZE | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_SIZE | ANCHOR_KEEP_NEAR);
    m_layout.SetAnchor(IDC_STATUS, ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_SIZE | ANCHOR_FOLLOW_FAR);
    SetMinimumSize();

    m_cmbPlayer1.set_cur_sel(1);
    SetPlayer(m_cmbPlayer1, Vornak::krestik);
    m_cmbPlayer2.set_cur_sel(0);
    SetPlayer(m_cmbPlayer2, Vornak::nolik);
    UpdateControls();
    return true;
}

void CvornakDlg::SetMinimumSize() {
    // Every control stays whole: the right column keeps its place from the
    // right edge, so the board (and the status line under it, as wide) may
    // shrink only to a dozen cells beside it (room for the status), and the
    // window no lower than the last chooser and a few rows of board.
    constexpr int min_board_width = 12 * CMfcField::cell_size;
    constexpr int min_board_height = 8 * CMfcField::cell_size;
    const Platform::rect client_area = client_rect();
    const Platform::rect board = Platform::window_rect(m_board->handle());
    const Platform::point board_corner = screen_to_client({board.left, board.top});
    const int below_board = client_area.height() - (board_corner.y + board.height());
    const int beside_board = client_area.width() - (board_corner.x + board.width());
    const QWidget* last_chooser = get_dlg_item(IDC_PLAYER2).data();
    const int lowest_control = last_chooser ? last_chooser->geometry().bottom() + 1 + units().y_to_pixels(7) : 0;
    set_min_client_size(board_corner.x + min_board_width + beside_board,
                        std::max(lowest_control, board_corner.y + min_board_height + below_board));
}

std::shared_ptr<Vornak::iplayer_t> CvornakDlg::CreatePlayer(const Platform::combo_box_t& chooser) {
    return CreatePlayerOfKind(chooser.get_cur_sel());
}

void CvornakDlg::SetPlayer(const Platform::combo_box_t& chooser, Vornak::Step side) {
    m_game.seat(side, CreatePlayer(chooser));
}

int CvornakDlg::PlayerKind(const Vornak::iplayer_t* player) { return PlayerKindIndex(player); }

bool CvornakDlg::CanUndo() const {
    // A human's stone to take back: the naught's first is stone 2, the
    // cross's stone 3 (the opening stone is the game's own).
    const std::size_t stones = m_game.board->steps.size();
    return (stones >= 2 && dynamic_cast<const mfcPlayer*>(m_game.nolik_player.get())) ||
           (stones >= 3 && dynamic_cast<const mfcPlayer*>(m_game.krestik_player.get()));
}

bool CvornakDlg::CanHint() const {
    return m_game.is_running() && !m_runner.IsThinking() &&
           dynamic_cast<const mfcPlayer*>(m_game.player_to_move().get()) != nullptr;
}

QString CvornakDlg::StatusText() const {
    QString text;
    if (m_game.check_win()) {
        text = SideTitle(m_game.board->steps.back().side) + QStringLiteral(" wins");
    } else if (m_game.is_running()) {
        const Vornak::Step side = m_game.side_to_move();
        if (m_runner.IsThinking())
            text = SideTitle(side) + QStringLiteral(" (computer) is thinking...");
        else if (dynamic_cast<const mfcPlayer*>(m_game.player_to_move().get()))
            text = SideTitle(side) + QStringLiteral(" to move: click an empty cell.");
        else
            text = SideTitle(side) + QStringLiteral(" to move.");
    } else {
        text = QStringLiteral("Choose the players and press Start.");
    }
    return m_note.isEmpty() ? text : text + QStringLiteral("  ") + m_note;
}

void CvornakDlg::UpdateControls() {
    const bool running = m_game.is_running();
    m_btnStop.enable_window(running);
    m_cmbPlayer1.set_cur_sel(PlayerKind(m_game.krestik_player.get()));
    m_cmbPlayer2.set_cur_sel(PlayerKind(m_game.nolik_player.get()));
    m_btnStart.enable_window(!running && m_cmbPlayer1.get_cur_sel() != -1 && m_cmbPlayer2.get_cur_sel() != -1);
    if (QAction* undo = find_menu_item(ID_GAME_UNDO)) undo->setEnabled(CanUndo());
    if (QAction* hint = find_menu_item(ID_GAME_HINT)) hint->setEnabled(CanHint());
    if (QAction* last = find_menu_item(ID_GAME_LASTMOVE)) last->setEnabled(!m_game.board->steps.empty());
    m_status.set_window_text(StatusText());
    m_board->set_cursor(m_runner.IsThinking() ? Platform::cursor_shape::busy : Platform::cursor_shape::arrow);
}

void CvornakDlg::RepaintBoard() {
    m_board->invalidate(true);
    m_board->update_window();
}

bool CvornakDlg::Confirm(const QString& question, const QString& caption) {
    return Platform::message_box(handle(), question, caption, Platform::mb_yes_no | Platform::mb_icon_question) ==
           Platform::id_yes;
}

void CvornakDlg::StopHumans() {
    for (const auto& player : {m_game.krestik_player, m_game.nolik_player})
        if (auto* human = dynamic_cast<mfcPlayer*>(player.get())) human->StopWaiting();
}

void CvornakDlg::WatchGame() {
    if (!m_stepConnection.connected()) m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
}

void CvornakDlg::ResumeGame() {
    UpdateControls();
    if (!m_game.is_running()) return;
    WatchGame();
    m_game.resume();
}

void CvornakDlg::OnStep(Vornak::game_t&) {
    // A hint for the move just made is out of date.
    if (m_runner.IsBusy() && !m_runner.IsThinking()) m_runner.Cancel();
    m_note.clear();
    m_board->ClearHint();
    UpdateControls();
    m_board->FollowLastMove();
    m_board->UpdateScrollBars();
    // At once, so each move is seen before the next side is asked.
    RepaintBoard();
    if (!m_game.check_win()) return;
    m_stepConnection.disconnect();
    const bool cross_won = m_game.board->steps.back().side == Vornak::krestik;
    Platform::message_box(handle(), SideTitle(cross_won ? Vornak::krestik : Vornak::nolik) + " wins: five in a row.",
                          QStringLiteral("Game over"), Platform::mb_ok | Platform::mb_icon_information);
}

void CvornakDlg::OnStart() {
    m_runner.Cancel();
    StopHumans();
    m_note.clear();
    m_board->ClearHint();
    m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
    // The board is empty now: back to the middle, where the game opens.
    m_board->CentreOn(Vornak::point_t{});
    try {
        m_game.new_game();
    } catch (...) {
        m_board->invalidate(true);
        UpdateControls();
        throw;
    }
    m_board->UpdateScrollBars();
    m_board->invalidate(true);
    UpdateControls();
}

void CvornakDlg::StopGame() {
    StopHumans();
    m_game.stop();
    m_note.clear();
    m_board->ClearHint();
    m_board->ShowStones();
    m_board->invalidate(true);
    UpdateControls();
}

void CvornakDlg::OnStop() {
    // The computer stops thinking at once, whatever the answer.
    m_runner.Cancel();
    if (m_game.is_running() &&
        !Confirm(QStringLiteral("Stop this game? Its stones are cleared from the board."), QStringLiteral("Stop"))) {
        ResumeGame();
        return;
    }
    StopGame();
}

void CvornakDlg::OnNewGame() {
    m_runner.Cancel();
    if (m_game.is_running() &&
        !Confirm(QStringLiteral("Start a new game? The game in progress is lost."), QStringLiteral("New game"))) {
        ResumeGame();
        return;
    }
    OnStart();
}

void CvornakDlg::OnSelchangePlayer(const Platform::combo_box_t& chooser, Vornak::Step side) {
    // The user's choice is read first: ending the search brings the
    // choosers back to the players' kinds.
    const std::shared_ptr<Vornak::iplayer_t> chosen = CreatePlayer(chooser);
    // The player being replaced may be the one thinking.
    m_runner.Cancel();
    m_game.seat(side, chosen);
    UpdateControls();
    if (m_game.is_running()) {
        WatchGame();
        m_game.resume();
    }
}

void CvornakDlg::OnSelchangePlayer1() { OnSelchangePlayer(m_cmbPlayer1, Vornak::krestik); }

void CvornakDlg::OnSelchangePlayer2() { OnSelchangePlayer(m_cmbPlayer2, Vornak::nolik); }

void CvornakDlg::OnBuildTree() {
    // Never while a search reads the tree.
    m_runner.Cancel();
    Platform::begin_busy();
    m_status.set_window_text(QStringLiteral("Building the computer player's patterns..."));
    if (QWidget* status = m_status.handle().data()) status->repaint();
    try {
        m_note = RebuildBacktree(handle());
    } catch (...) {
        Platform::end_busy();
        ResumeGame();
        throw;
    }
    // Over before the computer may think again: what the user did meanwhile
    // is dropped (busy.h).
    Platform::end_busy();
    ResumeGame();
}

void CvornakDlg::OnLoadGame() {
    m_stepConnection.disconnect();
    // Nothing may move while the file is chosen and read.
    m_runner.Cancel();
    const Platform::file_dialog_request request{true, handle(), QString::fromLatin1(game_filter), QString(), QString(),
                                                Platform::file_must_exist};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) {
        // Nothing was loaded: the game being played goes on.
        ResumeGame();
        return;
    }
    // Read aside, so that a file that is no game leaves the game as it was.
    Vornak::game_t loaded;
    loaded.board = std::make_shared<CMfcField>();
    try {
        Plinth::load_xml_file(*path, loaded);
    } catch (...) {
        Platform::message_box(handle(), LoadFailureText(*path, std::current_exception()), QStringLiteral("Load game"),
                              Platform::mb_ok | Platform::mb_icon_warning);
        ResumeGame();
        return;
    }
    if (const std::optional<std::string> fault = Vornak::history_fault(*loaded.board)) {
        Platform::message_box(handle(), NoGameText(*path, *fault), QStringLiteral("Load game"),
                              Platform::mb_ok | Platform::mb_icon_warning);
        ResumeGame();
        return;
    }
    StopHumans();
    m_board->set_steps(loaded.board->steps);
    m_game.seat(loaded.krestik_player, loaded.nolik_player);
    m_note.clear();
    m_board->ClearHint();
    m_board->ShowStones();
    RepaintBoard();
    ResumeGame();
}

bool CvornakDlg::OnSaveGame() {
    const Platform::file_dialog_request request{false, handle(), QString::fromLatin1(game_filter), QStringLiteral("gm"),
                                                QString(), Platform::overwrite_prompt};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) return false;
    try {
        Plinth::save_xml_file(*path, m_game);
    } catch (...) {
        Platform::message_box(handle(), SaveFailureText(*path, std::current_exception()), QStringLiteral("Save game"),
                              Platform::mb_ok | Platform::mb_icon_warning);
        return false;
    }
    return true;
}

void CvornakDlg::OnUndo() {
    if (!CanUndo()) return;
    m_runner.Cancel();
    std::vector<Vornak::step_t> steps = m_game.board->steps;
    const bool both_human = dynamic_cast<const mfcPlayer*>(m_game.krestik_player.get()) &&
                            dynamic_cast<const mfcPlayer*>(m_game.nolik_player.get());
    // Back to before the last stone a human placed: against the computer,
    // its answer goes too.
    while (steps.size() > 1) {
        const Vornak::Step side = steps.back().side;
        steps.pop_back();
        const auto& owner = side == Vornak::krestik ? m_game.krestik_player : m_game.nolik_player;
        if (both_human || dynamic_cast<const mfcPlayer*>(owner.get())) break;
    }
    m_board->set_steps(steps);
    m_note.clear();
    m_board->ClearHint();
    m_board->FollowLastMove();
    RepaintBoard();
    ResumeGame();
}

void CvornakDlg::OnHint() {
    if (!CanHint()) return;
    const std::shared_ptr<Vornak::computer_player_t> adviser = CreateHintPlayer();
    if (!adviser) return;
    const Vornak::Step side = m_game.side_to_move();
    m_note = QStringLiteral("Looking for a hint...");
    m_runner.RunHint(*adviser, side, [this, side](Vornak::point_t p) {
        m_board->ShowHint(p, side);
        m_note = QStringLiteral("Hint: the computer would play the framed cell.");
        UpdateControls();
    });
    UpdateControls();
}

void CvornakDlg::OnShowLastMove() { m_board->GoToLastMove(); }

void CvornakDlg::OnQuit() { OnClose(); }

void CvornakDlg::OnClose() {
    if (m_game.is_running()) {
        m_runner.Cancel();
        const int answer =
            Platform::message_box(handle(), QStringLiteral("A game is in progress. Save it before quitting?"),
                                  QStringLiteral("Quit"), Platform::mb_yes_no_cancel | Platform::mb_icon_question);
        if (answer != Platform::id_no && !(answer == Platform::id_yes && OnSaveGame())) {
            ResumeGame();
            return;
        }
    }
    m_runner.Cancel();
    end_dialog(Platform::id_cancel);
}

void CvornakDlg::OnOK() {}

void CvornakDlg::OnCancel() {
    m_board->ClearHint();
    if (m_runner.IsBusy() && !m_runner.IsThinking()) m_runner.Cancel();
    m_note.clear();
    UpdateControls();
}

void CvornakDlg::OnHelp() {
    Platform::message_box(handle(), how_to_play, QStringLiteral("How to play"),
                          Platform::mb_ok | Platform::mb_icon_information);
}

void CvornakDlg::OnSysCommand(int id) {
    if (id == ID_HELP_HOWTOPLAY) {
        OnHelp();
        return;
    }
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
        case ID_GAME_NEW: OnNewGame(); return true;
        case ID_GAME_UNDO: OnUndo(); return true;
        case ID_GAME_HINT: OnHint(); return true;
        case ID_GAME_LASTMOVE: OnShowLastMove(); return true;
        case ID_GAME_QUIT: OnQuit(); return true;
        default: return template_dialog_t::OnCommand(id);
    }
}

void CvornakDlg::OnSelChange(int id) {
    if (id == IDC_PLAYER1)
        OnSelchangePlayer1();
    else if (id == IDC_PLAYER2)
        OnSelchangePlayer2();
}
