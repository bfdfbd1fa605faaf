// vornak-screenshots FOLDER: pictures of the window for people to look at
// and for the software centres (the AppStream screenshot), made from the
// real dialog under Qt's offscreen platform, with games played through the
// game's own protocol: the computer's moves are searched as in play.
//
//   vornak_window.png   a game in progress, the human naught to move, its
//                       hover stone under the pointer (the default look)
//   vornak_classic.png  the same game in the classic look
//   vornak_won.png      a game the computer cross won, the five marked
//   vornak_spread.png   a game spread over a wide board, the view following
//                       the last move, the scroll bars in use
//   vornak_review.png   a game looked at from an earlier move: the move
//                       list, the stones' numbers and the coordinates
//   vornak_resumed.png  a game kept at quitting, resumed at the next start
//
// The pattern tree is built in memory; the window's settings and kept game
// live in a temporary folder of the run (never the user's own); nothing is
// written but the pictures. The opening does not vary, so the pictures are
// the same at every run. Exits 1 with a message when a picture cannot be
// made or saved.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include "platform/list_box.h"
#include "platform/message_box.h"
#include "player/classic/backtree.h"
#include "ui/mfc_player.h"
#include "ui/player_kinds.h"
#include "ui/resource.h"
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
        QCoreApplication::processEvents();
    }
    ~scene_t() { dialog.m_runner.Cancel(); }

    void command(int id) {
        dialog.send_command(id);
        QCoreApplication::processEvents();
    }
    void close() {
        if (QDialog* window = dialog.dialog()) window->close();
        QCoreApplication::processEvents();
    }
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
    scene.command(ID_VIEW_LOOK_CLASSIC);
    scene.command(ID_VIEW_ZOOM_NORMAL);
    scene.point_at({-2, 2});
    scene.save(folder + "/vornak_classic.png");
    // Back to the default look for the pictures that follow.
    scene.command(ID_VIEW_LOOK_LINES);
    scene.command(ID_VIEW_ZOOM_NORMAL);
}

void review(const QString& folder) {
    scene_t scene;
    scene.command(ID_VIEW_COORDINATES);
    scene.command(ID_VIEW_NUMBERS);
    scene.choose(Vornak::krestik, "human");
    scene.choose(Vornak::nolik, "human");
    scene.start();
    const Vornak::point_t cells[] = {{1, 1}, {1, 0}, {-1, 1}, {2, -1}, {0, 1}, {-1, 0}, {2, 1}, {3, 1}, {0, 2}, {-1, 3}};
    for (const Vornak::point_t& cell : cells) scene.click(cell);
    // Back three moves, as Left does.
    for (int i = 0; i < 3; ++i) scene.command(ID_MOVE_BACK);
    scene.save(folder + "/vornak_review.png");
    scene.command(ID_VIEW_COORDINATES);
    scene.command(ID_VIEW_NUMBERS);
}

void resumed(const QString& folder) {
    {
        scene_t scene;
        scene.start();
        for (const Vornak::point_t cell : {Vornak::point_t{1, 0}, Vornak::point_t{-1, 2}, Vornak::point_t{1, 2}})
            scene.click(cell);
        // Quitting keeps the game; the question that follows is answered No.
        scene.close();
    }
    // The next start offers it; the answer is Yes.
    scene_t scene;
    if (!scene.dialog.m_game.is_running()) throw failure{"the kept game was not resumed"};
    scene.settle();
    scene.save(folder + "/vornak_resumed.png");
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
        // What the window keeps goes to a folder of this run; the opening
        // does not vary, so each run draws the same pictures.
        const QTemporaryDir places;
        if (!places.isValid()) throw failure{"cannot make a temporary folder"};
        qputenv("XDG_DATA_HOME", QFile::encodeName(places.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(places.filePath(QStringLiteral("config"))));
        QDir().mkpath(places.filePath(QStringLiteral("config/vornak")));
        QFile settings(places.filePath(QStringLiteral("config/vornak/vornak.conf")));
        if (!settings.open(QIODevice::WriteOnly) || settings.write("[game]\nvary_opening=false\n") < 0)
            throw failure{"cannot write the window's settings"};
        settings.close();
        // Boxes answer themselves: Yes to resuming, No to saving at quitting.
        Platform::set_message_box_provider([](const Platform::message_box_request& request) {
            if (request.caption == QLatin1String("Unfinished game")) return int(Platform::id_yes);
            if ((request.type & 0xF) == Platform::mb_yes_no_cancel) return int(Platform::id_no);
            return int(Platform::id_ok);
        });
        // The game's own tree, in memory only.
        Vornak::the_backtree().build(Vornak::game_tree_levels);
        game_in_progress(folder);
        won_game(folder);
        spread_game(folder);
        review(folder);
        resumed(folder);
    } catch (const failure& f) {
        std::fprintf(stderr, "vornak-screenshots: %s\n", f.what.c_str());
        return 1;
    }
    return 0;
}
