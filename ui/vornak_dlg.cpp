/*
 * Runs the main window: menu commands, buttons, choosers and board signals become operations on
 * one game. Stones come back through the game's step notification, and searches run on the runner,
 * whose state changes call UpdateControls() to bring buttons, menu, move list and status line back
 * into step. A handler that interrupts the game cancels the runner first and calls ResumeGame() if
 * play is to go on. Two things cross threads: what engines say goes through a shared log that a
 * timer empties, and a new engine's name arrives by a queued call.
 */
#include "ui/vornak_dlg.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "model/game_history.h"
#include "model/game_persistence.h"
#include "platform/busy.h"
#include "platform/error_report.h"
#include "platform/file_dialog.h"
#include "platform/icon.h"
#include "platform/message_box.h"
#include "model/records/record_file.h"
#include "player/engine/engine_failure.h"
#include "player/engine/engine_player.h"
#include "player/engine/engine_probe.h"
#include "player/strong/strong_level.h"
#include "serialization/documents.h"
#include "ui/about_dlg.h"
#include "ui/app_folders.h"
#include "ui/backtree_startup.h"
#include "ui/dialog_templates.h"
#include "ui/error_texts.h"
#include "ui/mfc_player.h"
#include "ui/new_game_dlg.h"
#include "ui/opening_variety.h"
#include "ui/plain_messages.h"
#include "ui/player_kinds.h"
#include "ui/resource.h"
#include "ui/statistics.h"
#include "ui/statistics_dlg.h"

namespace {

// Save by the kind chosen (a game file unless told); Open shows every kind at once.
constexpr const char* game_filter =
    "Games (*.gm)|*.gm|Piskvork records (*.psq)|*.psq|SGF records (*.sgf)|*.sgf|"
    "All game files (*.gm *.psq *.sgf)|*.gm;*.psq;*.sgf||";
constexpr const char* open_filter =
    "All game files (*.gm *.psq *.sgf)|*.gm;*.psq;*.sgf|Games (*.gm)|*.gm|Piskvork records (*.psq)|*.psq|"
    "SGF records (*.sgf)|*.sgf||";
// Engine programs have no extension to filter by.
constexpr const char* program_filter = "Programs (*)|*||";
// How often the log and a thinking engine's clock are brought up to date.
constexpr int tick_ms = 200;
// The log's rows; older ones go.
constexpr int log_rows = 1000;

// Set by UseBundledEngine(); while it is empty, BundledEngine() looks for the program near the
// application.
QString bundled_override;

QString SideTitle(Vornak::Step side) {
    return side == Vornak::krestik ? QStringLiteral("Cross") : QStringLiteral("Naught");
}

// "computer", "pbrain-vornak 3": who plays a side, as the choosers call it.
QString PlayerName(const Vornak::iplayer_t* player) {
    // The row's text comes first, so the name agrees with the choosers and with the statistics.
    const int kind = PlayerKindIndex(player);
    if (kind >= 0) return PlayerKinds()[static_cast<std::size_t>(kind)].chooser_text;
    // An engine of a file that the window does not know.
    if (const auto* engine = dynamic_cast<const Vornak::engine::engine_player_t*>(player))
        return QString::fromStdString(engine->name());
    return QStringLiteral("?");
}

// "Cross (computer)", "Naught (strong 5)": a side and who plays it.
QString SideWithPlayer(Vornak::Step side, const Vornak::iplayer_t* player) {
    return SideTitle(side) + QStringLiteral(" (") + PlayerName(player) + QLatin1Char(')');
}

// An empty seat is not human: the cast of a null pointer gives null.
bool IsHuman(const std::shared_ptr<Vornak::iplayer_t>& player) {
    return dynamic_cast<const mfcPlayer*>(player.get()) != nullptr;
}

// The pointer is borrowed and holds only while the player lives. It is null for an empty seat or
// another kind of player.
Vornak::engine::engine_player_t* AsEngine(const std::shared_ptr<Vornak::iplayer_t>& player) {
    return dynamic_cast<Vornak::engine::engine_player_t*>(player.get());
}

// "4.2 s", "1:05:03": a clock's reading.
QString Clock(std::chrono::milliseconds time) {
    // Time left can come in below zero, since StatusText() takes the running move's time off what
    // remained.
    if (time < std::chrono::milliseconds::zero()) time = std::chrono::milliseconds::zero();
    // Fractions are cut, not rounded: 4290 ms is 42 tenths and reads "4.2 s".
    const long long tenths = time.count() / 100;
    if (tenths < 600) return QStringLiteral("%1.%2 s").arg(tenths / 10).arg(tenths % 10);
    const long long seconds = tenths / 10;
    // From one minute on the tenths go: 754 seconds read "12:34".
    if (seconds < 3600) return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The program beside the window's, or in the build tree's tools/pbrain.
QString FindBundledEngine() {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {here + QStringLiteral("/pbrain-vornak"),
                                     here + QStringLiteral("/../tools/pbrain/pbrain-vornak")}) {
        const QFileInfo info(candidate);
        // The canonical path is free of the ".." step and of symbolic links. When neither
        // candidate can be run the answer is empty, and KnowEngines() then adds no rows for it.
        if (info.isFile() && info.isExecutable()) return info.canonicalFilePath();
    }
    return QString();
}

const QString how_to_play = QStringLiteral(
    "Two sides, the cross (X) and the naught (O), place stones in turn. Whoever completes five or more in a "
    "row, a column or a diagonal wins. The cross opens in the middle by itself.\n\n"
    "Choose \"human\" or a computer player for each side and press Start: \"computer\" is the classic player, "
    "\"strong %1\" (a beginner's opponent) to \"strong %2\" (the strongest) the strong player's levels. Click an "
    "empty cell to place your stone.\n\n"
    "Engines: the choosers also offer \"pbrain-vornak 1\" to \"pbrain-vornak %2\" (Vornak's engine) and every "
    "five-in-a-row engine you add with \"Add engine...\" (Game menu): a program that speaks the protocol of "
    "the tournament managers. A game with an engine is played on a square board; its size and the engines' "
    "time per move and per game are in \"New-game settings...\". What the engines say shows in the engine "
    "log (View menu).\n\n"
    "Move the board with the scroll bars, the mouse wheel, or by dragging with the right mouse button; "
    "L brings the last move back to the middle. Ctrl with the wheel, Ctrl+plus and Ctrl+minus zoom, Ctrl+0 "
    "gives the normal size; the View menu has the looks, the coordinates and the stones' numbers.\n\n"
    "The list beside the board holds the game's moves: click one, or use Left, Right, Home and End, to see the "
    "board as it was then; \"Play from here\" (Moves menu) goes on from that move.\n\n"
    "A game in progress when you quit is kept and offered the next time.\n\n"
    "Keys: Ctrl+N new game, Ctrl+O open a game, Ctrl+S save it, Ctrl+Z undo your last move, H hint (the move "
    "the computer would play), L show the last move, Ctrl+Q quit, F1 this help.")
                                .arg(Vornak::lowest_strong_level)
                                .arg(Vornak::highest_strong_level);

}  // namespace

// Sets up what needs no controls: the board, the saved settings, the engine rows and the runner's
// callbacks. The controls are bound in OnInitDialog(), which also starts the timer that is only
// prepared here.
CvornakDlg::CvornakDlg()
    : Platform::template_dialog_t(MainDialogTemplate()), m_board(std::make_shared<CMfcField>()), m_runner(m_game) {
    InstallErrorTexts();
    m_hIcon = Platform::load_icon(IDR_MAINFRAME);
    // The game's board and the window's view are one object, so m_game.board and m_board speak of
    // the same stones.
    m_game.board = m_board;
    // A pattern file merely missing is no trouble: it is said in the status line.
    m_note = EnsureBacktree(Platform::window_handle());
    m_addedEngines = m_settings.Engines();
    m_engineGame = m_settings.EngineGame();
    m_showLog = m_settings.ShowEngineLog();
    // The engine rows must be in the table before FillChoosers() copies it into the choosers.
    KnowEngines();
    ApplyEnginePlay();
    RegisterPlayerKinds();
    m_game.runner = &m_runner;
    m_runner.SetPause(computer_pause);
    m_vary = m_settings.VaryOpening();
    m_runner.SetOpeningVariety(m_vary);
    m_runner.on_state_change = [this] {
        const bool thinking = m_runner.IsThinking();
        // The clock restarts only when thinking begins. State changes during the same search leave
        // it alone, or the time shown would jump back to zero.
        if (thinking && !m_wasThinking) m_thinking.restart();
        m_wasThinking = thinking;
        UpdateControls();
    };
    m_runner.on_error = [this](std::exception_ptr error) { OnMoveError(error); };
    m_tick.setInterval(tick_ms);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { OnTick(); });
}

CvornakDlg::~CvornakDlg() {
    // The search ends before anything it reports to goes away.
    m_runner.on_state_change = nullptr;
    m_runner.on_error = nullptr;
    // The callbacks are empty by now, so ending the search cannot call into a window that is being
    // taken down.
    m_runner.Cancel();
    m_game.runner = nullptr;
    m_tick.stop();
    // An engine still asked for its name is told to stop; its answer is dropped.
    if (m_probe.joinable()) {
        m_probe.request_stop();
        m_probe.join();
    }
    // The probe's thread posts its answer through this object, so it goes only after the join.
    // Destroying it also drops an answer still waiting in the event queue, which would otherwise
    // run on a window that is gone.
    m_probeContext.reset();
    m_releaseConnection.disconnect();
    m_zoomConnection.disconnect();
    // The window goes first, so no message reaches members being destroyed.
    destroy_window();
}

// UpdateControls() and the timer use these members, so the binding comes before either can run.
void CvornakDlg::DoDataExchange() {
    bind_control(IDC_STOP, m_btnStop);
    bind_control(IDC_PLAYER1, m_cmbPlayer1);
    bind_control(IDC_PLAYER2, m_cmbPlayer2);
    bind_control(IDC_START, m_btnStart);
    bind_control(IDC_STATUS, m_status);
    bind_control(IDC_MOVES, m_moves);
    bind_control(IDC_ENGINE_LOG, m_log);
}

bool CvornakDlg::OnInitDialog() {
    template_dialog_t::OnInitDialog();
    DoDataExchange();

    if (Platform::menu_t* window_menu = system_menu()) {
        window_menu->append_item(ID_HELP_HOWTOPLAY, QStringLiteral("&How to play"), QStringLiteral("F1"));
        const QString about = LoadResourceString(IDS_ABOUTBOX);
        // Without a text for it, neither the separator nor the item is added.
        if (!about.isEmpty()) {
            window_menu->append_separator();
            window_menu->append_item(IDM_ABOUTBOX, about);
        }
    }
    set_icon(m_hIcon);

    // The board view takes the place of the hidden placeholder.
    const Platform::rect place = Platform::window_rect(get_dlg_item(IDC_BOARD_PLACE));
    // The placeholder's place is in screen coordinates, while the board is a child of the client
    // area, so both corners are converted.
    const Platform::point top_left = screen_to_client({place.left, place.top});
    const Platform::point bottom_right = screen_to_client({place.right, place.bottom});
    m_board->create(client(), Platform::rect{top_left.x, top_left.y, bottom_right.x, bottom_right.y}, IDC_BOARD,
                    Platform::style_visible | Platform::style_border | Platform::style_tab_stop);
    const view_settings_t view = m_settings.View();
    m_board->SetLook(view.look);
    // A stored cell size of 0 or less counts as none, and the look's normal size is taken.
    m_board->SetCellSize(view.cell > 0 ? view.cell : MakeBoardLook(view.look)->NormalCellSize());
    m_board->ShowCoordinates(view.coordinates);
    m_board->ShowNumbers(view.numbers);
    // Connected after the stored view is applied, so that nothing done above can be taken for the
    // user's zooming and saved.
    m_zoomConnection = m_board->m_sigZoom.connect(this, &CvornakDlg::OnBoardZoom);
    m_releaseConnection = m_board->m_sigLButtonUp.connect(this, &CvornakDlg::OnBoardRelease);
    FillChoosers();

    m_layout.Init(client());
    // The board stretches with the dialog; the buttons and choosers keep
    // their size and their distance from the right and top edges, the list
    // of moves under them grows downwards; the status line stays under the
    // board, as wide as it.
    m_layout.SetAnchor(m_board->handle(), ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR);
    for (int id : {IDC_START, IDC_STOP, IDC_PLAYER1, IDC_PLAYER1_LABEL, IDC_PLAYER2, IDC_PLAYER2_LABEL,
                   IDC_MOVES_LABEL})
        m_layout.SetAnchor(id, ANCHOR_KEEP_SIZE | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_SIZE | ANCHOR_KEEP_NEAR);
    m_layout.SetAnchor(IDC_MOVES, ANCHOR_KEEP_SIZE | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR);
    m_layout.SetAnchor(IDC_STATUS, ANCHOR_KEEP_NEAR | ANCHOR_FOLLOW_FAR, ANCHOR_KEEP_SIZE | ANCHOR_FOLLOW_FAR);
    SetMinimumSize();
    const QByteArray geometry = m_settings.Geometry();
    // A window place kept from before is used if Qt accepts it; otherwise the window is sized to
    // show enough cells.
    if (geometry.isEmpty() || !dialog()->restoreGeometry(geometry)) FitBoard();

    // Row 1 is the classic computer and row 0 the human, so the window opens with the computer as
    // cross and a person as naught.
    m_cmbPlayer1.set_cur_sel(1);
    SetPlayer(m_cmbPlayer1, Vornak::krestik);
    m_cmbPlayer2.set_cur_sel(0);
    SetPlayer(m_cmbPlayer2, Vornak::nolik);
    PlaceLog();
    m_tick.start();
    UpdateControls();
    // Once the window is up: the game kept from the last run, if any.
    QTimer::singleShot(0, dialog(), [this] { Platform::guarded(handle(), [this] { OfferKeptGame(); }); });
    return true;
}

void CvornakDlg::SetMinimumSize() {
    // Every control stays whole: the right column keeps its place from the
    // right edge, so the board (and the status line under it, as wide) may
    // shrink only to a dozen cells beside it (room for the status), and the
    // window no lower than the last chooser, a few rows of moves and a few
    // rows of board.
    constexpr int min_board_width = 12 * CMfcField::cell_size;
    constexpr int min_board_height = 8 * CMfcField::cell_size;
    const Platform::rect client_area = client_rect();
    const Platform::rect board = Platform::window_rect(m_board->handle());
    const Platform::point board_corner = screen_to_client({board.left, board.top});
    // What surrounds the board is measured from the present layout and added to the least board
    // size. In a client area 600 high, a board starting at 10 and 540 high leaves 50 below it.
    const int below_board = client_area.height() - (board_corner.y + board.height());
    const int beside_board = client_area.width() - (board_corner.x + board.width());
    const QWidget* moves = get_dlg_item(IDC_MOVES).data();
    // The height of the rows is given in dialog units, so it grows with the font. Without a move
    // list the 0 leaves the decision to the board's height.
    const int lowest_control = moves ? moves->geometry().top() + units().y_to_pixels(30) : 0;
    set_min_client_size(board_corner.x + min_board_width + beside_board,
                        std::max(lowest_control, board_corner.y + min_board_height + below_board));
}

// Grows the dialog until the board shows min_cells_shown cells each way, trying smaller cells
// while the result is too big for the screen. The loop relies on ZoomedOut() giving a smaller
// size; it ends at CMfcField::cell_size at the latest, which is taken whether it fits or not.
void CvornakDlg::FitBoard() {
    const Platform::rect board = m_board->window_rect();
    const Platform::point frame = m_board->frame_size();
    const QScreen* screen = dialog()->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // Room for the window's own frame, which the window manager adds.
    constexpr int decoration = 64;
    int cell = m_board->CellSize();
    for (;;) {
        m_board->SetCellSize(cell);
        // The coordinate bands come on top of the cells.
        const Platform::point bands = m_board->CoordinateBands();
        const int width = bands.x + min_cells_shown * cell + frame.x;
        const int height = bands.y + min_cells_shown * cell + frame.y;
        // The dialog grows by what the board lacks and does not shrink here: a board 400 wide that
        // needs 460 adds 60, one of 500 adds nothing.
        const QSize grown = dialog()->size() + QSize(std::max(0, width - board.width()), std::max(0, height - board.height()));
        // An empty rectangle means that no screen is known, and then the first size counts as
        // fitting.
        const bool fits = room.isEmpty() || (grown.width() <= room.width() && grown.height() + decoration <= room.height());
        if (fits || cell <= CMfcField::cell_size) {
            dialog()->resize(grown);
            // Applies the new size to the controls now instead of when the event loop next comes
            // round.
            if (QLayout* layout = dialog()->layout()) layout->activate();
            return;
        }
        // A small screen: smaller cells rather than a window beyond it.
        cell = CMfcField::ZoomedOut(cell);
    }
}

std::shared_ptr<Vornak::iplayer_t> CvornakDlg::CreatePlayer(const Platform::combo_box_t& chooser) {
    return CreatePlayerOfKind(chooser.get_cur_sel());
}

void CvornakDlg::SetPlayer(const Platform::combo_box_t& chooser, Vornak::Step side) {
    Seat(side, CreatePlayer(chooser));
}

// Holds for the whole process. An empty text brings the search near the application back, and
// engine rows already built change only at the next KnowEngines().
void CvornakDlg::UseBundledEngine(const QString& program) { bundled_override = program; }

QString CvornakDlg::BundledEngine() { return bundled_override.isEmpty() ? FindBundledEngine() : bundled_override; }

// Rebuilds the engine rows: the bundled program once per level, then the engines the user added,
// in their order. Row indexes can shift, so choosers already filled have to be filled again, as
// OnEngineProbed() does.
void CvornakDlg::KnowEngines() {
    std::vector<engine_entry_t> engines;
    const QString bundled = BundledEngine();
    if (!bundled.isEmpty())
        for (unsigned level = Vornak::lowest_strong_level; level <= Vornak::highest_strong_level; ++level)
            engines.push_back(engine_entry_t{QStringLiteral("pbrain-vornak %1").arg(level),
                                             QFile::encodeName(bundled).toStdString(),
                                             {"--level", std::to_string(level)}});
    engines.insert(engines.end(), m_addedEngines.begin(), m_addedEngines.end());
    SetEngineKinds(engines);
    RegisterPlayerKinds();
}

// Both lists follow the table's order, so that a chooser's selection is a row index. The caller
// sets the selections again afterwards.
void CvornakDlg::FillChoosers() {
    for (Platform::combo_box_t* chooser : {&m_cmbPlayer1, &m_cmbPlayer2}) {
        chooser->reset_content();
        for (const player_kind_t& kind : PlayerKinds()) chooser->add_string(kind.chooser_text);
    }
}

// Copies the user's settings into the process-wide limits. They are read when an engine player is
// made, so this goes before CreatePlayerOfKind(); an engine already seated keeps the limits it was
// made with.
void CvornakDlg::ApplyEnginePlay() {
    engine_play_t& play = EnginePlay();
    play.turn_time = m_engineGame.turn_time;
    play.match_time = m_engineGame.match_time;
    // A human on either side gives 0. Without one it is 1, also while the seats are still empty,
    // as in the constructor.
    play.game_type = IsHuman(m_game.krestik_player) || IsHuman(m_game.nolik_player) ? 0 : 1;
}

bool CvornakDlg::AnyEngine() const {
    return IsEnginePlayer(m_game.krestik_player.get()) || IsEnginePlayer(m_game.nolik_player.get());
}

// Seats a player in the window's game. Calling m_game.seat() directly would leave an engine
// without its event sink, and its words would not reach the log.
void CvornakDlg::Seat(Vornak::Step side, std::shared_ptr<Vornak::iplayer_t> player) {
    if (auto* engine = AsEngine(player); engine && engine->session()) {
        const QString tag = side == Vornak::krestik ? QStringLiteral("X ") : QStringLiteral("O ");
        // Called on the thread of the engine's move: the log is thread-safe
        // and outlives neither side of it (shared).
        engine->session()->set_event_sink([log = m_engineLog, tag](const Vornak::engine::engine_event_t& event) {
            using kind = Vornak::engine::engine_event_t::kind_t;
            switch (event.kind) {
                case kind::message: log->Add(tag, event.text); break;
                case kind::debug: log->Add(tag + QStringLiteral("debug: "), event.text); break;
                case kind::error_output: log->Add(tag + QStringLiteral("error output: "), event.text); break;
                case kind::note: log->Add(tag + QStringLiteral("note: "), event.text); break;
                // Events of other kinds leave no line in the log.
                default: break;
            }
        });
    }
    // The seat is taken only after the sink is set, so that nothing the engine says in this game
    // is missed.
    m_game.seat(side, std::move(player));
}

// Ends the sessions but leaves the players in their seats, so the window still shows who played.
// RenewEngines() puts fresh ones there for the next game.
void CvornakDlg::EndEngines() {
    for (const auto& player : {m_game.krestik_player, m_game.nolik_player})
        if (auto* engine = AsEngine(player); engine && engine->session()) engine->session()->end();
}

// Replaces each seated engine by a new player of the same row, which gets a new session and the
// present limits. Other players stay as they are.
void CvornakDlg::RenewEngines() {
    ApplyEnginePlay();
    for (const Vornak::Step side : {Vornak::krestik, Vornak::nolik}) {
        const auto& player = side == Vornak::krestik ? m_game.krestik_player : m_game.nolik_player;
        if (!IsEnginePlayer(player.get())) continue;
        const int kind = PlayerKindIndex(player.get());
        // An engine without a row keeps its seat, since no row tells how to start its program.
        if (kind >= 0) Seat(side, CreatePlayerOfKind(kind));
    }
}

// Takes the log's room out of the board's. It expects the board to fill its whole anchored place,
// so OnSize() and OnEngineLog() run the layout first; two calls in a row without it would cut the
// board twice.
void CvornakDlg::PlaceLog() {
    QWidget* log = get_dlg_item(IDC_ENGINE_LOG).data();
    QWidget* board = m_board->handle().data();
    if (!log || !board) return;
    if (!m_showLog) {
        log->hide();
        return;
    }
    // The lower part of the board's place, which the anchors gave the board.
    const QRect place = board->geometry();
    const int gap = units().y_to_pixels(3);
    // A quarter of the place, kept between 24 and 80 dialog units. If those were 48 and 160
    // pixels, a place 600 high would give the log 150; one 120 high would give it 48 and not 30.
    const int height = std::clamp(place.height() / 4, units().y_to_pixels(24), units().y_to_pixels(80));
    board->setGeometry(place.x(), place.y(), place.width(), std::max(0, place.height() - height - gap));
    log->setGeometry(place.x(), place.y() + place.height() - height, place.width(), height);
    log->show();
}

// Runs on the window's thread, where the list may be touched. The engines' threads only add to the
// shared log, and Take() hands over what has gathered since the last tick.
void CvornakDlg::OnTick() {
    std::vector<QString> lines = m_engineLog->Take();
    if (!lines.empty()) {
        // The list follows new lines only while no row is selected, so a user reading a chosen row
        // is not scrolled away. This is asked before the new rows go in.
        const bool at_end = m_log.get_count() == 0 || m_log.get_cur_sel() == -1;
        for (const QString& line : lines) m_log.add_string(line);
        // The oldest rows go first: 30 lines added to 990 make 1020, and the first 20 are dropped.
        if (m_log.get_count() > log_rows) m_log.drop_front(m_log.get_count() - log_rows);
        if (QWidget* widget = m_log.handle().data(); widget && at_end) {
            if (auto* list = qobject_cast<QAbstractItemView*>(widget)) list->scrollToBottom();
        }
    }
    // Only an engine's status text holds a running clock; other texts change through
    // UpdateControls().
    if (m_runner.IsThinking() && AsEngine(m_game.player_to_move())) m_status.set_window_text(StatusText());
}

// Receives the exception of a failed search. The halted game still counts as running, so m_halted
// is what keeps ResumeGame() from asking the engine again and what lets Start be pressed. When the
// side to move is no engine, the error is only reported.
void CvornakDlg::OnMoveError(std::exception_ptr error) {
    // An engine that failed its move stops the game: asking it again would
    // only repeat what it did. The stones stay.
    if (m_game.is_running() && AsEngine(m_game.player_to_move())) {
        m_halted = true;
        m_haltReason = QString::fromStdString(Platform::describe_exception(error));
        EndEngines();
    }
    UpdateControls();
    // The report comes last, so the window already shows the halt when the user reads it.
    Platform::report_exception(error, handle());
}

// Explains a click that places no stone. Cells on the board are left to the player's own handlers,
// and a note appears only while a human is waiting to move.
void CvornakDlg::OnBoardRelease(std::int32_t x, std::int32_t y) {
    if (m_board->on_board(Vornak::point_t{x, y})) return;
    const auto* human = dynamic_cast<const mfcPlayer*>(m_game.player_to_move().get());
    if (!m_game.is_running() || !human || !human->IsWaiting()) return;
    m_note = QStringLiteral("(%1, %2) is outside the %3 x %3 board: choose a cell inside its edge.")
                 .arg(x)
                 .arg(y)
                 .arg(m_board->size());
    UpdateControls();
}

void CvornakDlg::OnEngineLog() {
    m_showLog = !m_showLog;
    m_settings.SetShowEngineLog(m_showLog);
    m_settings.Sync();
    // The layout gives the board its whole place back first. PlaceLog() then takes the log's part
    // of it or, when the log is hidden, leaves it whole.
    m_layout.OnSize();
    PlaceLog();
    UpdateControls();
}

void CvornakDlg::OnNewGameSettings() {
    CNewGameDlg settings(m_engineGame);
    if (settings.do_modal(handle()) != Platform::id_ok) return;
    m_engineGame = settings.m_choice;
    m_settings.SetEngineGame(m_engineGame);
    m_settings.Sync();
    // Changes the limits for engines made from now on; the seated ones keep theirs until they are
    // replaced.
    ApplyEnginePlay();
    m_note = QStringLiteral("Games with an engine: %1 x %1 board, from the next new game on.").arg(m_engineGame.board_size);
    UpdateControls();
}

// Checks the chosen file and starts a thread that asks the program for its name. The engine is not
// known until OnEngineProbed() has the answer on the window's thread.
void CvornakDlg::OnAddEngine() {
    if (IsAddingEngine()) return;
    if (m_addedEngines.size() >= static_cast<std::size_t>(CAppSettings::max_engines)) {
        Platform::message_box(handle(), QStringLiteral("Vornak knows %1 engines already: that is as many as it keeps.")
                                            .arg(m_addedEngines.size()),
                              QStringLiteral("Add engine"), Platform::mb_ok | Platform::mb_icon_warning);
        return;
    }
    const Platform::file_dialog_request request{true,     handle(), QString::fromLatin1(program_filter),
                                                QString(), QString(), Platform::file_must_exist,
                                                QString()};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) return;
    const QFileInfo info(QFile::decodeName(path->c_str()));
    if (!info.isFile() || !info.isExecutable()) {
        Platform::message_box(handle(),
                              QStringLiteral("%1 is no program Vornak can run: choose the engine's executable file.")
                                  .arg(QDir::toNativeSeparators(info.filePath())),
                              QStringLiteral("Add engine"), Platform::mb_ok | Platform::mb_icon_warning);
        return;
    }
    const std::string program = QFile::encodeName(info.absoluteFilePath()).toStdString();
    // Compared by absolute path, so choosing a known file again ends here without running it.
    for (const engine_entry_t& known : m_addedEngines)
        if (known.program == program) {
            m_note = QStringLiteral("That engine is known already, as \"%1\".").arg(known.name);
            UpdateControls();
            return;
        }
    m_note = QStringLiteral("Asking %1 for its name...").arg(info.fileName());
    m_probing = true;
    // A finished thread stays joinable until it is joined, so the last probe's thread is collected
    // before the member takes a new one.
    if (m_probe.joinable()) m_probe.join();
    // The thread holds a bare pointer, which is good because the destructor joins the thread
    // before it destroys the object.
    QObject* context = m_probeContext.get();
    // Off the window's thread: an engine may take seconds to start.
    m_probe = std::jthread([this, context, program](std::stop_token stop) {
        Vornak::engine::client_options_t options;
        options.launch = {program, {}};
        QString name;
        QString failure;
        // An exception leaving the thread's function would end the program, so these failures are
        // carried on as text.
        try {
            const std::optional<Vornak::engine::about_t> about = Vornak::engine::probe_engine(options, 15, stop);
            // Nothing only when told to stop: the window is going.
            if (!about) return;
            // simplified() turns line breaks and runs of blanks into single spaces, so the name
            // fits on one chooser row.
            name = QString::fromStdString(about->name).simplified();
        } catch (const Vornak::e_exception& e) {
            failure = QString::fromStdString(e.message);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        // The table, the settings and the controls belong to the window's thread, so the answer is
        // queued to it rather than handled here.
        QMetaObject::invokeMethod(
            context,
            [this, program, name, failure] {
                Platform::guarded(handle(), [&] { OnEngineProbed(program, name, failure); });
            },
            Qt::QueuedConnection);
    });
    UpdateControls();
}

// An empty `failure` means the program answered; `about_name` may still be empty when it gave no
// name.
void CvornakDlg::OnEngineProbed(const std::string& program, const QString& about_name, const QString& failure) {
    m_probing = false;
    const QString file = QFileInfo(QFile::decodeName(program.c_str())).fileName();
    if (!failure.isEmpty()) {
        m_note.clear();
        UpdateControls();
        Platform::message_box(handle(),
                              QStringLiteral("%1 could not be added as an engine. %2").arg(file, failure),
                              QStringLiteral("Add engine"), Platform::mb_ok | Platform::mb_icon_warning);
        return;
    }
    // Its name as it gives it, else its file's; unique among the choosers' rows.
    QString base = (about_name.isEmpty() ? file : about_name).left(60);
    QString name = base;
    const auto taken = [](const QString& candidate) {
        for (const player_kind_t& kind : PlayerKinds())
            if (kind.chooser_text.compare(candidate, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    // The name must be unique because game files and the row's test know an engine by nothing
    // else. With "Foo" taken it tries "Foo (2)", then "Foo (3)"; upper and lower case count as the
    // same. The number is added after the cut to 60 characters, so the cut cannot remove it.
    for (int n = 2; taken(name); ++n) name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    m_addedEngines.push_back(engine_entry_t{name, program, {}});
    m_settings.SetEngines(m_addedEngines);
    m_settings.Sync();
    // The table changes first and the choosers are filled from it. The UpdateControls() below then
    // selects the seated players' rows again.
    KnowEngines();
    FillChoosers();
    m_note = QStringLiteral("Engine \"%1\" added: choose it for a side.").arg(name);
    UpdateControls();
}

int CvornakDlg::PlayerKind(const Vornak::iplayer_t* player) { return PlayerKindIndex(player); }

// Indexes count from 0 and moves from 1: index 0 with the cross at (0, 0) reads "1. X (0, 0)".
QString CvornakDlg::MoveText(std::size_t index, const Vornak::step_t& step) {
    return QStringLiteral("%1. %2 (%3, %4)")
        .arg(index + 1)
        .arg(step.side == Vornak::krestik ? QLatin1Char('X') : QLatin1Char('O'))
        .arg(step.x)
        .arg(step.y);
}

bool CvornakDlg::CanUndo() const {
    // A human's stone to take back: the naught's first is stone 2, the
    // cross's stone 3 (the opening stone is the game's own).
    const std::size_t stones = m_game.board->steps.size();
    // With a human naught and two stones, OnUndo() takes stone 2 back and leaves the opening
    // stone.
    return (stones >= 2 && IsHuman(m_game.nolik_player)) || (stones >= 3 && IsHuman(m_game.krestik_player));
}

bool CvornakDlg::CanHint() const {
    return m_game.is_running() && !m_runner.IsThinking() && !m_board->IsReviewing() &&
           IsHuman(m_game.player_to_move());
}

// The order of the cases is their rank. A review hides the rest, and a halted game is tested
// before a running one because it counts as running too.
QString CvornakDlg::StatusText() const {
    QString text;
    if (m_board->IsReviewing()) {
        const std::size_t shown = m_board->ShownStones();
        // OnShowPosition() shows at least one stone, so `shown` - 1 is a valid index while
        // reviewing.
        const Vornak::step_t& step = m_game.board->steps[shown - 1];
        text = QStringLiteral("Move %1 of %2: %3 at (%4, %5). End goes back to the game.")
                   .arg(shown)
                   .arg(m_game.board->steps.size())
                   .arg(SideTitle(step.side))
                   .arg(step.x)
                   .arg(step.y);
    } else if (m_game.check_win()) {
        text = SideTitle(m_game.board->steps.back().side) + QStringLiteral(" wins");
    } else if (m_game.board->full()) {
        text = QStringLiteral("A draw: the board is full.");
    } else if (m_halted) {
        text = QStringLiteral("The game stopped. ") + m_haltReason;
    } else if (m_game.is_running()) {
        const Vornak::Step side = m_game.side_to_move();
        const Vornak::engine::engine_player_t* engine = AsEngine(m_game.player_to_move());
        if (m_runner.IsThinking() && engine && engine->session()) {
            // The thinking engine's clock: this move's, and its game's when it has one.
            const auto session = engine->session();
            const std::chrono::milliseconds used{m_thinking.isValid() ? m_thinking.elapsed() : 0};
            text = SideWithPlayer(side, engine) + QStringLiteral(" is thinking: %1 of %2")
                                                      .arg(Clock(used), Clock(session->settings().turn_time));
            // The present move's time is taken off the remainder: with 60 s left and 4 s used, the
            // text says "56.0 s left for the game".
            if (const std::optional<std::chrono::milliseconds> left = session->time_left())
                text += QStringLiteral(", %1 left for the game").arg(Clock(*left - used));
            text += QLatin1Char('.');
        } else if (m_runner.IsThinking())
            text = SideTitle(side) + QStringLiteral(" (computer) is thinking...");
        else if (IsHuman(m_game.player_to_move()))
            text = SideTitle(side) + QStringLiteral(" to move: click an empty cell.");
        else
            text = SideTitle(side) + QStringLiteral(" to move.");
    } else {
        text = QStringLiteral("Choose the players and press Start.");
    }
    return m_note.isEmpty() ? text : text + QStringLiteral("  ") + m_note;
}

// m_listed mirrors the rows of the list, so only the part that differs is rewritten. After an undo
// from five stones to three, `same` is 3, two rows go and none are added; if stone 4 was played
// elsewhere, the rows from 4 on are written anew.
void CvornakDlg::RefreshMoveList() {
    const std::vector<Vornak::step_t>& steps = m_game.board->steps;
    // Rows of moves still on the board stay; only what changed is written.
    std::size_t same = 0;
    while (same < m_listed.size() && same < steps.size() && m_listed[same] == steps[same]) ++same;
    if (same < m_listed.size()) {
        m_moves.truncate(static_cast<int>(same));
        // The rows and their mirror are cut together, or the next comparison would be against rows
        // that are not there.
        m_listed.resize(same);
    }
    for (std::size_t i = m_listed.size(); i < steps.size(); ++i) {
        m_moves.add_string(MoveText(i, steps[i]));
        m_listed.push_back(steps[i]);
    }
    const std::size_t shown = m_board->ShownStones();
    // Stone n stands in row n - 1, so a review of move 4 selects row 3. An empty board selects
    // nothing.
    m_moves.set_cur_sel(shown == 0 ? -1 : static_cast<int>(shown - 1));
}

// Works the state of the controls out from the game, the board and the runner, so it may be called
// after any change and as often as wanted. It sets the choosers back to the seated players, so a
// user's new choice has to be read before this runs.
void CvornakDlg::UpdateControls() {
    const bool running = m_game.is_running();
    m_btnStop.enable_window(running);
    // An engine that has no row gives -1: its chooser shows no selection and Start stays disabled.
    m_cmbPlayer1.set_cur_sel(PlayerKind(m_game.krestik_player.get()));
    m_cmbPlayer2.set_cur_sel(PlayerKind(m_game.nolik_player.get()));
    // A game an engine stopped may be followed by a new one at once.
    m_btnStart.enable_window((!running || m_halted) && m_cmbPlayer1.get_cur_sel() != -1 &&
                             m_cmbPlayer2.get_cur_sel() != -1);
    const std::size_t stones = m_game.board->steps.size();
    const std::size_t shown = m_board->ShownStones();
    const auto enable = [this](int id, bool on) {
        // An id without a menu item is passed over.
        if (QAction* item = find_menu_item(id)) item->setEnabled(on);
    };
    const auto check = [this](int id, bool on) {
        if (QAction* item = find_menu_item(id)) item->setChecked(on);
    };
    enable(ID_GAME_UNDO, CanUndo());
    enable(ID_GAME_HINT, CanHint());
    enable(ID_GAME_LASTMOVE, stones != 0);
    // The earliest position that can be shown has one stone, so with one shown there is nothing to
    // go back to.
    enable(ID_MOVE_FIRST, shown > 1);
    enable(ID_MOVE_BACK, shown > 1);
    enable(ID_MOVE_FORWARD, m_board->IsReviewing());
    enable(ID_MOVE_LAST, m_board->IsReviewing());
    enable(ID_MOVE_PLAY_FROM_HERE, m_board->IsReviewing());
    enable(ID_VIEW_ZOOM_IN, m_board->CellSize() < CMfcField::max_cell);
    enable(ID_VIEW_ZOOM_OUT, m_board->CellSize() > CMfcField::min_cell);
    check(ID_VIEW_LOOK_LINES, m_board->Look() == board_look_id::lines);
    check(ID_VIEW_LOOK_CLASSIC, m_board->Look() == board_look_id::classic);
    check(ID_VIEW_COORDINATES, m_board->ShowsCoordinates());
    check(ID_VIEW_NUMBERS, m_board->ShowsNumbers());
    check(ID_GAME_VARY, m_vary);
    check(ID_VIEW_ENGINE_LOG, m_showLog);
    enable(ID_GAME_ADD_ENGINE, !IsAddingEngine());
    RefreshMoveList();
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

// A human still waiting would take the next click as a move in a game that has been ended or
// replaced.
void CvornakDlg::StopHumans() {
    for (const auto& player : {m_game.krestik_player, m_game.nolik_player})
        if (auto* human = dynamic_cast<mfcPlayer*>(player.get())) human->StopWaiting();
}

void CvornakDlg::WatchGame() {
    // Connected at most once: a second connection would run OnStep() twice for a stone and count a
    // won game twice.
    if (!m_stepConnection.connected()) m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
}

// Replaces the game's stones by an earlier stretch of them and plays on. Both callers cancel the
// runner and pass a copy, since the board's own list is overwritten here.
void CvornakDlg::PlayOnFrom(const std::vector<Vornak::step_t>& steps) {
    m_board->EndReview();
    m_board->set_steps(steps);
    m_halted = false;
    m_haltReason.clear();
    m_note.clear();
    m_board->ClearHint();
    m_board->FollowLastMove();
    RepaintBoard();
    ResumeGame();
}

// Brings the controls up to date in any case, but lets the game go on only if it is running and
// not halted. The handlers that cancelled a search use it to have the side to move asked again.
void CvornakDlg::ResumeGame() {
    UpdateControls();
    if (!m_game.is_running() || m_halted) return;
    // OnStep() cuts the notification when a game ends. Taking stones back can make that game run
    // again, so the connection is renewed here.
    WatchGame();
    m_game.resume();
}

// Called only after a win, so the board has a last stone, and that stone's side is the winner.
void CvornakDlg::CountGame() {
    const bool cross_human = IsHuman(m_game.krestik_player);
    const bool naught_human = IsHuman(m_game.nolik_player);
    if (cross_human == naught_human) return;  // two humans, or two computers
    const Vornak::iplayer_t* computer = (cross_human ? m_game.nolik_player : m_game.krestik_player).get();
    const int kind = PlayerKind(computer);
    // An opponent without a row has no name that the statistics dialog would list, so the game is
    // not counted.
    if (kind < 0 || !PlayerKinds()[static_cast<std::size_t>(kind)].computer) return;
    const Vornak::Step winner = m_game.board->steps.back().side;
    // Both sides of the comparison ask about the cross. With a human naught, a naught win gives
    // false == false, so the human won; a cross win gives true == false, so the human lost.
    const bool human_won = (winner == Vornak::krestik) == cross_human;
    CStatistics statistics(MakeDataFolder());
    if (!statistics.Count(PlayerKinds()[static_cast<std::size_t>(kind)].chooser_text, human_won))
        m_note = statistics.Error();
}

// Runs for a stone just placed, while the game's notification is connected. The result is counted
// and shown before the game goes on to the next side.
void CvornakDlg::OnStep(Vornak::game_t&) {
    // A hint for the move just made is out of date.
    if (m_runner.IsBusy() && !m_runner.IsThinking()) m_runner.Cancel();
    // Cleared before CountGame(), whose error text is put into the same note and has to stay
    // visible.
    m_note.clear();
    m_board->ClearHint();
    const bool won = m_game.check_win();
    // A stone that completes a five and also fills the board is a win, not a draw.
    const bool drawn = !won && m_game.board->full();
    if (won) CountGame();
    // The game is over: its engines have nothing more to think about.
    if (won || drawn) EndEngines();
    UpdateControls();
    m_board->FollowLastMove();
    m_board->UpdateScrollBars();
    // At once, so each move is seen before the next side is asked.
    RepaintBoard();
    if (drawn) {
        // Cut before the box opens. OnStart() connects anew, and so does ResumeGame() when stones
        // are taken back.
        m_stepConnection.disconnect();
        Platform::message_box(handle(), QStringLiteral("A draw: the board is full."), QStringLiteral("Game over"),
                              Platform::mb_ok | Platform::mb_icon_information);
        return;
    }
    if (!won) return;
    m_stepConnection.disconnect();
    const bool cross_won = m_game.board->steps.back().side == Vornak::krestik;
    Platform::message_box(handle(), SideTitle(cross_won ? Vornak::krestik : Vornak::nolik) + " wins: five in a row.",
                          QStringLiteral("Game over"), Platform::mb_ok | Platform::mb_icon_information);
}

// Starts a game without asking about the one on the board; OnNewGame() is the way that asks. The
// steps up to new_game() clear away the old game, and the search goes first because it may still
// be working on that board.
void CvornakDlg::OnStart() {
    m_runner.Cancel();
    StopHumans();
    m_note.clear();
    m_board->ClearHint();
    m_board->EndReview();
    // Without a seed the computer's opening does not vary.
    m_game.opening_seed = m_vary ? std::optional<std::uint32_t>(NewOpeningSeed()) : std::nullopt;
    m_halted = false;
    m_haltReason.clear();
    // Engines start afresh, with the times of now, on a board of fixed size.
    RenewEngines();
    m_board->clear();
    // Without an engine the size is 0, which sets no fixed edge. The board is emptied first,
    // because set_size() can refuse a size that the stones do not fit.
    m_board->set_size(AnyEngine() ? m_engineGame.board_size : 0);
    m_stepConnection = m_game.step_notify.connect(this, &CvornakDlg::OnStep);
    // The board is empty now: back to the middle, where the game opens.
    m_board->CentreOn(Vornak::point_t{});
    // When the start fails, the window is still brought in line with the game before the error
    // goes on to the caller.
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

// Ends the game without asking. Waiting humans and engine sessions are ended before the game
// itself stops, so that neither goes on for a game that is gone.
void CvornakDlg::StopGame() {
    StopHumans();
    EndEngines();
    m_halted = false;
    m_haltReason.clear();
    m_game.stop();
    m_note.clear();
    m_board->ClearHint();
    m_board->EndReview();
    m_board->ShowStones();
    m_board->invalidate(true);
    UpdateControls();
}

void CvornakDlg::OnStop() {
    // The computer stops thinking at once, whatever the answer.
    m_runner.Cancel();
    if (m_game.is_running() &&
        !Confirm(QStringLiteral("Stop this game? Its stones are cleared from the board."), QStringLiteral("Stop"))) {
        // The answer was No: the search cancelled above starts again from the same position.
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
    Seat(side, chosen);
    ApplyEnginePlay();
    // A new player gets its chance: the game goes on.
    m_halted = false;
    m_haltReason.clear();
    if (IsEnginePlayer(chosen.get()) && !m_game.board->is_bounded()) {
        // An engine plays on a board of fixed size: the game's stones may fit one.
        try {
            m_board->set_size(m_engineGame.board_size);
        } catch (const Vornak::e_exception&) {
            // They do not: the engine says so when asked.
        }
        m_board->invalidate(true);
    }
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
    // Painted at once, since the build below keeps the event loop from running and the text would
    // otherwise appear only when it is out of date.
    if (QWidget* status = m_status.handle().data()) status->repaint();
    try {
        m_note = RebuildBacktree(handle());
    } catch (...) {
        // A failed build must end the busy state too, or the window would stay blocked. The game
        // goes on before the error is passed up.
        Platform::end_busy();
        ResumeGame();
        throw;
    }
    // Over before the computer may think again: what the user did meanwhile
    // is dropped (busy.h).
    Platform::end_busy();
    ResumeGame();
}

QString CvornakDlg::FileFolder() const {
    const QString last = m_settings.LastFolder();
    return last.isEmpty() ? DocumentsFolder() : last;
}

// Called as soon as a path is chosen, so the folder is remembered even if the file then cannot be
// read or written.
void CvornakDlg::RememberFolder(const std::string& path) {
    m_settings.SetLastFolder(FolderOf(path));
    m_settings.Sync();
}

// Returns null after it has told the user why, so a caller only has to go back to its own state.
// There are two hurdles: reading the file, and history_fault() for a file that reads well but
// whose moves make no proper game.
std::unique_ptr<Vornak::game_t> CvornakDlg::ReadGame(const std::string& path, const QString& caption) {
    // Read aside, so that a file that is no game leaves the game as it was.
    auto loaded = std::make_unique<Vornak::game_t>();
    // The game needs a board before anything is read into it. This one is never shown;
    // InstallGame() copies its stones.
    loaded->board = std::make_shared<CMfcField>();
    try {
        if (Vornak::records::record_kind(path) == Vornak::records::record_kind_t::game_file) {
            Plinth::load_xml_file(path, *loaded);
        } else {
            // A record holds the stones only: the players the choosers show play on.
            Vornak::records::load_record(path, *loaded->board);
            loaded->seat(CreatePlayer(m_cmbPlayer1), CreatePlayer(m_cmbPlayer2));
        }
    } catch (...) {
        Platform::message_box(handle(), LoadFailureText(path, std::current_exception()), caption,
                              Platform::mb_ok | Platform::mb_icon_warning);
        return nullptr;
    }
    if (const std::optional<std::string> fault = Vornak::history_fault(*loaded->board)) {
        Platform::message_box(handle(), NoGameText(path, *fault), caption, Platform::mb_ok | Platform::mb_icon_warning);
        return nullptr;
    }
    return loaded;
}

// Copies size, stones, players and opening seed into the window's own game, so the loaded one may
// go afterwards. The board object itself stays, because the window's view and signal connections
// hang on it. The runner must be idle when this is called.
void CvornakDlg::InstallGame(Vornak::game_t& loaded) {
    StopHumans();
    EndEngines();
    m_halted = false;
    m_haltReason.clear();
    m_board->EndReview();
    m_board->clear();
    // The size is set while the board is empty, and then the stones go on, so the old stones
    // cannot stand in the way of the new size.
    m_board->set_size(loaded.board->size());
    m_board->set_steps(loaded.board->steps);
    for (const Vornak::Step side : {Vornak::krestik, Vornak::nolik}) {
        std::shared_ptr<Vornak::iplayer_t> player = side == Vornak::krestik ? loaded.krestik_player : loaded.nolik_player;
        // A file names an engine only: one the window knows gets its program.
        if (IsEnginePlayer(player.get())) {
            ApplyEnginePlay();
            if (const int kind = PlayerKindIndex(player.get()); kind >= 0) player = CreatePlayerOfKind(kind);
        }
        Seat(side, player);
    }
    ApplyEnginePlay();
    m_game.opening_seed = loaded.opening_seed;
    m_note.clear();
    m_board->ClearHint();
    m_board->ShowStones();
    RepaintBoard();
    ResumeGame();
}

void CvornakDlg::OnLoadGame() {
    // Every way out that lets a game run goes through ResumeGame(), which connects the
    // notification again.
    m_stepConnection.disconnect();
    // Nothing may move while the file is chosen and read.
    m_runner.Cancel();
    if (m_game.is_running()) {
        const int answer = Platform::message_box(
            handle(), QStringLiteral("The game in progress is replaced by the one you open. Save it first?"),
            QStringLiteral("Open game"), Platform::mb_save_discard_cancel | Platform::mb_icon_question);
        // Opening goes on after Discard, or after Save once the file is written. Cancel, or a save
        // that failed or was given up, keeps the present game.
        if (answer != Platform::id_discard && !(answer == Platform::id_save && SaveGameAs())) {
            ResumeGame();
            return;
        }
    }
    const Platform::file_dialog_request request{true,     handle(), QString::fromLatin1(open_filter),
                                                QString(), QString(), Platform::file_must_exist,
                                                FileFolder()};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) {
        // Nothing was loaded: the game being played goes on.
        ResumeGame();
        return;
    }
    RememberFolder(*path);
    const std::unique_ptr<Vornak::game_t> loaded = ReadGame(*path, QStringLiteral("Load game"));
    if (!loaded) {
        ResumeGame();
        return;
    }
    InstallGame(*loaded);
}

// True only when the file has been written. A dialog that was closed and a save that failed both
// give false; the failure has been told by then.
bool CvornakDlg::SaveGameAs() {
    const Platform::file_dialog_request request{false,    handle(), QString::fromLatin1(game_filter),
                                                QStringLiteral("gm"), QString(), Platform::overwrite_prompt,
                                                FileFolder()};
    const std::optional<std::string> path = Platform::run_file_dialog(request);
    if (!path) return false;
    RememberFolder(*path);
    try {
        // The path decides the format. A game file stores the whole game, players included; a
        // record gets the stones and the players' names as text, which is why ReadGame() seats the
        // choosers' players for a record.
        if (Vornak::records::record_kind(*path) == Vornak::records::record_kind_t::game_file)
            Plinth::save_xml_file(*path, m_game);
        else
            Vornak::records::save_record(*path, *m_game.board, PlayerName(m_game.krestik_player.get()).toStdString(),
                                         PlayerName(m_game.nolik_player.get()).toStdString());
    } catch (...) {
        Platform::message_box(handle(), SaveFailureText(*path, std::current_exception()), QStringLiteral("Save game"),
                              Platform::mb_ok | Platform::mb_icon_warning);
        return false;
    }
    return true;
}

bool CvornakDlg::OnSaveGame() {
    // Computers do not play on behind the dialog: the game waits for it.
    m_runner.Cancel();
    bool saved = false;
    try {
        saved = SaveGameAs();
    } catch (...) {
        // The search was cancelled above, so the game has to be set going again on this way out as
        // well.
        ResumeGame();
        throw;
    }
    ResumeGame();
    return saved;
}

void CvornakDlg::OnUndo() {
    if (!CanUndo()) return;
    m_runner.Cancel();
    // A copy, because PlayOnFrom() overwrites the board's own list.
    std::vector<Vornak::step_t> steps = m_game.board->steps;
    const bool both_human = IsHuman(m_game.krestik_player) && IsHuman(m_game.nolik_player);
    // Back to before the last stone a human placed: against the computer,
    // its answer goes too.
    while (steps.size() > 1) {
        const Vornak::Step side = steps.back().side;
        steps.pop_back();
        const auto& owner = side == Vornak::krestik ? m_game.krestik_player : m_game.nolik_player;
        // With the computer as cross and stones X, O, X, the loop drops the computer's third
        // stone, then the human's second, and stops with the opening stone left. Between two
        // humans one stone goes. The loop keeps the first stone in any case.
        if (both_human || IsHuman(owner)) break;
    }
    PlayOnFrom(steps);
}

void CvornakDlg::OnHint() {
    if (!CanHint()) return;
    const std::shared_ptr<Vornak::computer_player_t> adviser = CreateHintPlayer();
    if (!adviser) return;
    // Taken now, because the answer comes later and is drawn for the side that asked.
    const Vornak::Step side = m_game.side_to_move();
    m_note = QStringLiteral("Looking for a hint...");
    // The answer arrives by this callback once the search is done. A move, a look at another
    // position or OnCancel() cancels the search before that.
    m_runner.RunHint(*adviser, side, [this, side](Vornak::point_t p) {
        m_board->ShowHint(p, side);
        m_note = QStringLiteral("Hint: the computer would play the framed cell.");
        UpdateControls();
    });
    UpdateControls();
}

void CvornakDlg::OnShowLastMove() {
    // The review ends first, so that the view goes to the game's last stone and not to the one
    // shown.
    m_board->EndReview();
    m_board->GoToLastMove();
    UpdateControls();
}

// Only changes what the board shows: the game keeps its stones, and a computer that is thinking
// goes on. Just a search for a hint is ended.
void CvornakDlg::OnShowPosition(std::size_t stones) {
    const std::size_t all = m_game.board->steps.size();
    if (all == 0) return;
    // A hint belongs to the game's own position.
    m_board->ClearHint();
    if (m_runner.IsBusy() && !m_runner.IsThinking()) m_runner.Cancel();
    // The limits let callers ask beyond either end: with 12 stones, 13 shows 12 and 0 shows 1.
    m_board->ShowPosition(std::clamp<std::size_t>(stones, 1, all));
    UpdateControls();
}

void CvornakDlg::OnPlayFromHere() {
    if (!m_board->IsReviewing()) return;
    const std::size_t shown = m_board->ShownStones();
    // With 12 stones and position 9 shown, the last 3 are dropped.
    const std::size_t dropped = m_game.board->steps.size() - shown;
    m_runner.Cancel();
    const QString question = QStringLiteral("Play on from move %1? The %2 later %3 dropped.")
                                 .arg(shown)
                                 .arg(dropped)
                                 .arg(dropped == 1 ? QStringLiteral("move is") : QStringLiteral("moves are"));
    if (!Confirm(question, QStringLiteral("Play from here"))) {
        // The game goes on from its last stone, and the review stays as it was.
        ResumeGame();
        return;
    }
    StopHumans();
    // The first `shown` stones are copied before PlayOnFrom() replaces the board's list.
    std::vector<Vornak::step_t> steps(m_game.board->steps.begin(),
                                      m_game.board->steps.begin() + static_cast<std::ptrdiff_t>(shown));
    PlayOnFrom(steps);
}

// Called at each change of the view, so the choice is kept even if the program does not end in the
// usual way.
void CvornakDlg::SaveView() {
    m_settings.SetView(view_settings_t{m_board->Look(), m_board->CellSize(), m_board->ShowsCoordinates(),
                                       m_board->ShowsNumbers()});
    m_settings.Sync();
}

void CvornakDlg::SaveWindow() {
    if (QDialog* window = dialog()) m_settings.SetGeometry(window->saveGeometry());
    SaveView();
}

void CvornakDlg::OnLook(board_look_id look) {
    m_board->SetLook(look);
    SaveView();
    UpdateControls();
}

void CvornakDlg::OnZoom(int cell) {
    m_board->SetCellSize(cell);
    m_board->FollowLastMove();
    SaveView();
    UpdateControls();
}

// The board has already changed its own cell size; what is left is to save it and to enable or
// disable the zoom items.
void CvornakDlg::OnBoardZoom(int) {
    SaveView();
    UpdateControls();
}

void CvornakDlg::OnCoordinates() {
    m_board->ShowCoordinates(!m_board->ShowsCoordinates());
    SaveView();
    UpdateControls();
}

void CvornakDlg::OnNumbers() {
    m_board->ShowNumbers(!m_board->ShowsNumbers());
    SaveView();
    UpdateControls();
}

void CvornakDlg::OnVary() {
    m_vary = !m_vary;
    // The runner is told at once, but the seed is made only in OnStart(), which is why switching
    // variety on counts from the next game.
    m_runner.SetOpeningVariety(m_vary);
    m_settings.SetVaryOpening(m_vary);
    m_settings.Sync();
    m_note = m_vary ? QStringLiteral("The computer's opening varies from the next game on.")
                    : QStringLiteral("The computer plays its own first choice from now on.");
    UpdateControls();
}

void CvornakDlg::OnStatistics() {
    CStatistics statistics(MakeDataFolder());
    CStatisticsDlg shown(statistics);
    shown.do_modal(handle());
}

// Returns what went wrong in words, or an empty text when the game was kept. The name is fixed, so
// there is one kept game per data folder and a later one replaces it.
QString CvornakDlg::KeepGame() {
    const QString folder = MakeDataFolder();
    if (folder.isEmpty()) {
        // Tells two failures apart: no place for the folder is known, or its place is known but it
        // could not be made.
        const QString wanted = DataFolder();
        return wanted.isEmpty() ? QStringLiteral("Vornak has no data folder: no home folder was found.")
                                : QStringLiteral("Vornak could not make its data folder %1.")
                                      .arg(QDir::toNativeSeparators(wanted));
    }
    const std::string path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kept_game_name)).toStdString();
    try {
        Plinth::save_xml_file(path, m_game);
    } catch (...) {
        return SaveFailureText(path, std::current_exception());
    }
    return QString();
}

void CvornakDlg::DiscardKeptGame() {
    // Asks for the folder without making it, since a folder that is not there holds no game to
    // remove.
    const QString folder = DataFolder();
    if (!folder.isEmpty()) QFile::remove(folder + QLatin1Char('/') + QLatin1String(kept_game_name));
}

void CvornakDlg::OfferKeptGame() {
    const QString folder = DataFolder();
    // This runs from the event loop after the window is up; a game that is already running is not
    // replaced.
    if (folder.isEmpty() || m_game.is_running()) return;
    const QString kept = folder + QLatin1Char('/') + QLatin1String(kept_game_name);
    if (!QFileInfo(kept).isFile()) return;
    const std::string path = QFile::encodeName(kept).toStdString();
    const QString caption = QStringLiteral("Unfinished game");
    const std::unique_ptr<Vornak::game_t> loaded = ReadGame(path, caption);
    if (!loaded) {
        // Kept for whoever wants to look at it, but not offered again.
        const QString aside = kept + QStringLiteral(".unreadable");
        // QFile::rename() does not overwrite, so a file set aside earlier has to go first.
        QFile::remove(aside);
        if (QFile::rename(kept, aside))
            m_note = QStringLiteral("The unreadable game is kept as %1.").arg(QDir::toNativeSeparators(aside));
        else
            QFile::remove(kept);
        UpdateControls();
        return;
    }
    const std::size_t stones = loaded->board->steps.size();
    const bool running = loaded->is_running();
    QString question = QStringLiteral("A game you left unfinished is kept from last time: %1 against %2, %3 %4 played.")
                           .arg(SideWithPlayer(Vornak::krestik, loaded->krestik_player.get()),
                                SideWithPlayer(Vornak::nolik, loaded->nolik_player.get()))
                           .arg(stones)
                           .arg(stones == 1 ? QStringLiteral("move") : QStringLiteral("moves"));
    question += QStringLiteral(" Resume it? (No discards it.)");
    // A kept game that is already over is not asked about; it counts as not resumed.
    const bool resume =
        running && Confirm(question, caption);
    // The file goes with either answer. A resumed game that is still running at the end is kept
    // anew by OnClose().
    QFile::remove(kept);
    if (!resume) return;
    InstallGame(*loaded);
    // Set after InstallGame(), which clears the note.
    m_note = QStringLiteral("The game kept from last time goes on.");
    UpdateControls();
}

void CvornakDlg::OnQuit() { OnClose(); }

// Keeps a running game first and only then asks, so the question can say whether the keeping
// worked.
void CvornakDlg::OnClose() {
    if (m_game.is_running()) {
        m_runner.Cancel();
        const QString problem = KeepGame();
        const QString question =
            problem.isEmpty()
                ? QStringLiteral("The game in progress is kept: Vornak offers it when it starts again. "
                                 "Save it under a name as well?")
                : problem + QStringLiteral("\n\nSave the game in progress under a name before quitting?");
        const int answer = Platform::message_box(handle(), question, QStringLiteral("Quit"),
                                                 Platform::mb_yes_no_cancel | Platform::mb_icon_question);
        // No quits, and Yes quits once the file is written. Cancel or a save that did not happen
        // goes back to the game; the kept file then stays until the next close replaces or removes
        // it.
        if (answer != Platform::id_no && !(answer == Platform::id_yes && SaveGameAs())) {
            ResumeGame();
            return;
        }
    } else {
        // With no game running, a file kept earlier would offer a game that is out of date.
        DiscardKeptGame();
    }
    m_runner.Cancel();
    // No engine outlives the window.
    EndEngines();
    // Done while the dialog still has its geometry and the board its view.
    SaveWindow();
    end_dialog(Platform::id_cancel);
}

// Does nothing, so that OK, which Enter can trigger in a dialog, does not end the program.
void CvornakDlg::OnOK() {}

// Does not call the base class, so the window stays open; only the hint and the note go. A
// thinking computer is left alone.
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
    // The mask drops the lowest four bits, which the system may use for itself in such ids: 16 to
    // 31 all count as IDM_ABOUTBOX.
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
    PlaceLog();
}

bool CvornakDlg::OnCommand(int id) {
    // The moves back and forward are counted from the position shown, not from the end of the
    // game.
    const std::size_t shown = m_board->ShownStones();
    switch (id) {
        // A game an engine stopped is still on the board: asked about first.
        case IDC_START: m_halted ? OnNewGame() : OnStart(); return true;
        case IDC_STOP: OnStop(); return true;
        case ID_OPERATION_BUILDTREE: OnBuildTree(); return true;
        case ID_OPERATION_LOADGAME: OnLoadGame(); return true;
        case ID_OPERATION_SAVEGAME: OnSaveGame(); return true;
        case ID_GAME_NEW: OnNewGame(); return true;
        case ID_GAME_UNDO: OnUndo(); return true;
        case ID_GAME_HINT: OnHint(); return true;
        case ID_GAME_LASTMOVE: OnShowLastMove(); return true;
        case ID_GAME_QUIT: OnQuit(); return true;
        case ID_GAME_STATISTICS: OnStatistics(); return true;
        case ID_GAME_VARY: OnVary(); return true;
        case ID_GAME_ADD_ENGINE: OnAddEngine(); return true;
        case ID_GAME_NEW_GAME_SETTINGS: OnNewGameSettings(); return true;
        case ID_VIEW_ENGINE_LOG: OnEngineLog(); return true;
        case ID_VIEW_LOOK_LINES: OnLook(board_look_id::lines); return true;
        case ID_VIEW_LOOK_CLASSIC: OnLook(board_look_id::classic); return true;
        case ID_VIEW_ZOOM_IN: OnZoom(CMfcField::ZoomedIn(m_board->CellSize())); return true;
        case ID_VIEW_ZOOM_OUT: OnZoom(CMfcField::ZoomedOut(m_board->CellSize())); return true;
        // The normal size belongs to the look, so it is asked of the look in use.
        case ID_VIEW_ZOOM_NORMAL: OnZoom(MakeBoardLook(m_board->Look())->NormalCellSize()); return true;
        case ID_VIEW_COORDINATES: OnCoordinates(); return true;
        case ID_VIEW_NUMBERS: OnNumbers(); return true;
        case ID_MOVE_FIRST: OnShowPosition(1); return true;
        // With one stone shown this asks for position 1 again, and on an empty board
        // OnShowPosition() does nothing.
        case ID_MOVE_BACK: OnShowPosition(shown > 1 ? shown - 1 : 1); return true;
        // May ask for one more than there are stones; OnShowPosition() limits it.
        case ID_MOVE_FORWARD: OnShowPosition(shown + 1); return true;
        case ID_MOVE_LAST: OnShowPosition(m_game.board->steps.size()); return true;
        case ID_MOVE_PLAY_FROM_HERE: OnPlayFromHere(); return true;
        // Ids not handled above are left to the base class.
        default: return template_dialog_t::OnCommand(id);
    }
}

void CvornakDlg::OnSelChange(int id) {
    // In the move list, row 0 is the position after one stone, hence the + 1. A list without a
    // selection gives -1 and is passed over.
    if (id == IDC_PLAYER1)
        OnSelchangePlayer1();
    else if (id == IDC_PLAYER2)
        OnSelchangePlayer2();
    else if (id == IDC_MOVES && m_moves.get_cur_sel() >= 0)
        OnShowPosition(static_cast<std::size_t>(m_moves.get_cur_sel()) + 1);
}
