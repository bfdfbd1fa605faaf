// vornak-screenshots FOLDER: pictures of the window for people to look at
// and for the software centres (the AppStream screenshot), made from the
// real dialog under Qt's offscreen platform, with games played through the
// game's own protocol: the computer's moves are searched as in play.
//
//   vornak_window.png  a game in progress, the human naught to move, its
//                      hover stone under the pointer
//   vornak_won.png     a game the computer cross won, the five marked
//   vornak_spread.png  a game spread over a wide board, the view following
//                      the last move, the scroll bars in use
//
// The pattern tree is built in memory; nothing is written but the pictures.
// Exits 1 with a message when a picture cannot be made or saved.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>

#include "platform/message_box.h"
#include "player/classic/backtree.h"
#include "ui/mfc_player.h"
#include "ui/player_kinds.h"
#include "ui/vornak_dlg.h"

namespace {

bool wait_until(const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    QCoreApplication::processEvents();
    return true;
}

struct failure {
    std::string what;
};

class scene_t {
public:
    scene_t() {
        dialog.m_runner.SetPause(std::chrono::milliseconds(0));
        if (!dialog.create()) throw failure{"the window could not be made"};
        dialog.show();
        QCoreApplication::processEvents();
    }
    ~scene_t() { dialog.m_runner.Cancel(); }

    void choose(Vornak::Step side, const char* kind) {
        Platform::combo_box_t& chooser = side == Vornak::krestik ? dialog.m_cmbPlayer1 : dialog.m_cmbPlayer2;
        for (std::size_t i = 0; i < PlayerKinds().size(); ++i)
            if (PlayerKinds()[i].chooser_text == QLatin1String(kind)) chooser.set_cur_sel(static_cast<int>(i));
        dialog.m_game.seat(side, CreatePlayerOfKind(chooser.get_cur_sel()));
        dialog.UpdateControls();
    }
    void start() {
        dialog.send_command(1000);
        settle();
    }
    // A human's click on `cell`, through the player's own handlers.
    void click(Vornak::point_t cell) {
        auto* human = dynamic_cast<mfcPlayer*>(dialog.m_game.player_to_move().get());
        if (!human || !human->IsWaiting()) throw failure{"no human is waiting for a click"};
        human->OnBoardLButtonDown(cell.x, cell.y);
        human->OnBoardLButtonUp(cell.x, cell.y);
        settle();
    }
    void settle() {
        if (!wait_until([this] { return !dialog.m_runner.IsBusy(); })) throw failure{"the computer did not answer"};
    }
    void point_at(Vornak::point_t cell) {
        const Vornak::point_t corner = dialog.m_board->CellToPixel(cell);
        QCursor::setPos(dialog.m_board->client()->mapToGlobal(QPoint(corner.x + 8, corner.y + 8)));
        dialog.m_board->invalidate();
        QCoreApplication::processEvents();
    }
    void save(const QString& path) {
        QCoreApplication::processEvents();
        if (!dialog.dialog()->grab().save(path)) throw failure{"cannot save " + path.toStdString()};
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    }

    CvornakDlg dialog;
};

void game_in_progress(const QString& folder) {
    scene_t scene;
    scene.start();  // the computer cross against the human naught
    for (const Vornak::point_t cell : {Vornak::point_t{1, 1}, Vornak::point_t{-1, 1}, Vornak::point_t{2, -1}})
        scene.click(cell);
    scene.point_at({-2, 2});
    scene.save(folder + "/vornak_window.png");
}

void won_game(const QString& folder) {
    scene_t scene;
    // The human naught plays far away; the computer completes its five.
    scene.start();
    for (int turn = 0; turn < 12 && scene.dialog.m_game.is_running(); ++turn) scene.click({-8 + turn, 6});
    if (!scene.dialog.m_game.check_win()) throw failure{"the computer did not win"};
    scene.save(folder + "/vornak_won.png");
}

void spread_game(const QString& folder) {
    scene_t scene;
    scene.choose(Vornak::krestik, "human");
    scene.choose(Vornak::nolik, "human");
    scene.start();
    // Two fights far apart: the view follows the last move, the rest of
    // the game lies beyond the scroll bars.
    const Vornak::point_t cells[] = {{-14, -9}, {1, 1},  {-13, -9}, {2, 2},   {-15, -8}, {-1, 1},  {-12, -10},
                                     {9, 6},    {10, 6}, {9, 7},    {11, 7},  {10, 8},   {12, 8},  {13, 9},
                                     {11, 9}};
    for (const Vornak::point_t& cell : cells) scene.click(cell);
    scene.save(folder + "/vornak_spread.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vornak-screenshots FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vornak"));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        if (!QDir().mkpath(folder)) throw failure{"cannot make the folder " + folder.toStdString()};
        // Boxes answer themselves; the game's own tree, in memory only.
        Platform::set_message_box_provider([](const Platform::message_box_request&) { return int(Platform::id_ok); });
        Vornak::the_backtree().build(Vornak::game_tree_levels);
        game_in_progress(folder);
        won_game(folder);
        spread_game(folder);
    } catch (const failure& f) {
        std::fprintf(stderr, "vornak-screenshots: %s\n", f.what.c_str());
        return 1;
    }
    return 0;
}
