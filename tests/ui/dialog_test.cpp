// The main dialog driven like a user would: start-up, Start, Stop, the
// side choosers, the win message, keys that end the dialog, the about box,
// resizing.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include "model/exceptions.h"
#include "player/bwplayer.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/mfc_player.h"
#include "ui/resource.h"
#include "vornak/version.h"

namespace vornak_test {
namespace {

using Vornak::point_t;

constexpr int human = 0;
constexpr int computer = 1;

// Counts the board view's paints.
struct paint_counter {
    int paints = 0;
    void on_paint(Platform::device_context_t&) { ++paints; }
};

TEST_F(DialogTest, MissingTreeAtStartUpIsToldOnceThenBuiltAndWritten) {
    startup_record& record = startup();
    ASSERT_EQ(record.boxes.size(), 1u);
    // A sentence for the player first, the error's own text below it.
    const QString text = record.boxes[0].text;
    EXPECT_TRUE(text.startsWith("The computer player's pattern file \"backtree.bin\" was not found in the folder \"" +
                                QDir::currentPath() + "\". It is built now and saved there.\n\n"))
        << text.toStdString();
    EXPECT_TRUE(text.section("\n\n", 1).contains("backtree.bin")) << text.toStdString();
    EXPECT_TRUE(record.file_written);
    EXPECT_EQ(record.levels, 2u);

    // That dialog works: its computer cross answers the human's stone.
    open(std::move(record.dialog));
    click(IDC_START);
    click_cell({1, 1});
    EXPECT_EQ(stones(), 3u);
}

TEST_F(DialogTest, StartsWithComputerCrossHumanNaughtAndEmptyBoard) {
    open();
    EXPECT_EQ(dlg->dialog()->windowTitle(), "vornak");
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentText(), "computer");
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentText(), "human");
    ASSERT_EQ(chooser(IDC_PLAYER1)->count(), 2);
    EXPECT_EQ(chooser(IDC_PLAYER1)->itemText(0), "human");
    EXPECT_EQ(chooser(IDC_PLAYER1)->itemText(1), "computer");
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_EQ(stones(), 0u);
    EXPECT_NE(dynamic_cast<Vornak::bwplayer_t*>(dlg->m_game.krestik_player.get()), nullptr);
    EXPECT_NE(dynamic_cast<mfcPlayer*>(dlg->m_game.nolik_player.get()), nullptr);
    EXPECT_EQ(dlg->m_game.board.get(), static_cast<Vornak::field_t*>(dlg->m_board.get()));

    // Geometry in dialog units of the dialog's font; the board view lies
    // over the hidden placeholder.
    const Platform::dialog_units& units = dlg->units();
    EXPECT_EQ(dlg->client()->width(), units.x_to_pixels(320));
    EXPECT_EQ(dlg->client()->height(), units.y_to_pixels(200));
    EXPECT_EQ(button(IDC_START)->geometry(), units.to_pixels({263, 7, 313, 21}).to_qt());
    EXPECT_EQ(button(IDC_STOP)->geometry(), units.to_pixels({263, 23, 313, 37}).to_qt());
    EXPECT_FALSE(dlg->get_dlg_item(IDC_BOARD_PLACE)->isVisible());
    EXPECT_EQ(dlg->m_board->handle()->geometry(), units.to_pixels({7, 7, 249, 193}).to_qt());
    EXPECT_EQ(dlg->m_board->id(), IDC_BOARD);

    QMenu* operation = dlg->menu_bar()->actions().at(0)->menu();
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->title(), "Operation");
    QStringList items;
    for (QAction* action : operation->actions()) items << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(items, QStringList({"build tree", "-", "Load game...", "Save game..."}));
}

TEST_F(DialogTest, ComputerOpensAgainstHumanWhoRepliesWithTheMouse) {
    open();
    click(IDC_START);
    ASSERT_EQ(stones(), 1u);
    EXPECT_EQ(dlg->m_game.board->get_step(0, 0), Vornak::krestik);
    EXPECT_FALSE(button(IDC_START)->isEnabled());
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());

    click_cell({1, 1});
    ASSERT_EQ(stones(), 3u);
    EXPECT_EQ(dlg->m_game.board->get_step(1, 1), Vornak::nolik);
    EXPECT_EQ(dlg->m_game.board->steps[2].side, Vornak::krestik);

    // The view shows the naught's stone as one of the last two moves.
    const QImage picture = dlg->m_board->client()->grab().toImage();
    const point_t corner = dlg->m_board->CellToPixel({1, 1});
    EXPECT_EQ(picture.pixel(corner.x + 7, corner.y + 7) & 0xFFFFFFu, 0x00E600u);

    // Someone looks at this picture of the whole window after a few moves.
    click_cell({-1, 2});
    EXPECT_EQ(stones(), 5u);
    EXPECT_TRUE(dlg->dialog()->grab().save(picture_folder() + "/vornak_window.png"));
    EXPECT_TRUE(boxes.empty());
}

// While the computer searches the window shows the wait cursor, and what
// the user clicks or types meanwhile is dropped: a click on the board is
// not taken as the next move, a key is not taken as pressing Stop.
TEST_F(DialogTest, InputMadeWhileTheComputerSearchesIsDropped) {
    open();
    click(IDC_START);
    ASSERT_EQ(stones(), 1u);
    QWidget* view = dlg->m_board->client().data();
    const point_t corner = dlg->m_board->CellToPixel({-3, 3});
    const QPoint later(corner.x + 8, corner.y + 8);
    auto post_click = [view, later] {
        const QPointF global = view->mapToGlobal(QPointF(later));
        QTest::mouseMove(view, later);
        QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, QPointF(later), global,
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(later), global,
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    // When the naught's stone is placed, the computer is about to search:
    // the user moves to another cell and clicks it, and presses Space on
    // Stop. When the cross's stone follows, the search is over.
    struct watcher_t {
        std::function<void()> during_search;
        std::optional<Qt::CursorShape> cursor;
        std::size_t count = 0;
        void on_step(Vornak::game_t& game) {
            if (game.board->steps.size() == 2) during_search();
            if (game.board->steps.size() == 3 && QGuiApplication::overrideCursor()) {
                cursor = QGuiApplication::overrideCursor()->shape();
            }
        }
    } watcher;
    QPushButton* stop = button(IDC_STOP);
    watcher.during_search = [&] {
        post_click();
        QCoreApplication::postEvent(stop, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(stop, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    };
    Notification::notify_handle watching = dlg->m_game.step_notify.connect(&watcher, &watcher_t::on_step);
    stop->setFocus();

    click_cell({1, 1});
    QCoreApplication::processEvents();

    ASSERT_EQ(stones(), 3u);
    EXPECT_EQ(dlg->m_game.board->get_step(-3, 3), Vornak::empty);
    EXPECT_EQ(watcher.cursor, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.empty());

    // The same click made now, with nothing searching, is the naught's move.
    watching.disconnect();
    post_click();
    QCoreApplication::processEvents();
    EXPECT_EQ(stones(), 5u);
    EXPECT_EQ(dlg->m_game.board->get_step(-3, 3), Vornak::nolik);
}

TEST_F(DialogTest, ComputerAgainstComputerPlaysToTheEndInsideTheStartClick) {
    open();
    choose(IDC_PLAYER2, computer);
    ASSERT_EQ(stones(), 0u);
    paint_counter counter;
    Notification::notify_handle painting = dlg->m_board->m_sigPaint.connect(&counter, &paint_counter::on_paint);

    click(IDC_START);

    ASSERT_TRUE(dlg->m_game.check_win());
    ASSERT_EQ(boxes.size(), 1u);
    const shown_box& box = boxes[0];
    EXPECT_FALSE(box.error);
    const bool cross_won = dlg->m_game.board->steps.back().side == Vornak::krestik;
    EXPECT_EQ(box.text, cross_won ? "krestik win" : "nolik win");
    EXPECT_EQ(box.caption, QApplication::applicationName());
    // When the box shows, the game is already idle and nobody moves after it.
    EXPECT_TRUE(box.start_enabled);
    EXPECT_FALSE(box.stop_enabled);
    EXPECT_EQ(box.stones, stones());
    // Every move was painted while the click was still being handled.
    EXPECT_GE(counter.paints, static_cast<int>(stones()) - 1);
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_FALSE(dlg->m_stepConnection.connected());
}

TEST_F(DialogTest, ChangingTheNaughtToComputerWhileItIsToMoveMovesAtOnce) {
    open();
    choose(IDC_PLAYER1, human);
    click(IDC_START);
    ASSERT_EQ(stones(), 1u);

    choose(IDC_PLAYER2, computer);

    EXPECT_EQ(stones(), 2u);  // the computer naught moved; the human cross is to move
    EXPECT_EQ(dlg->m_game.board->steps[1].side, Vornak::nolik);
    EXPECT_NE(dynamic_cast<Vornak::bwplayer_t*>(dlg->m_game.nolik_player.get()), nullptr);
    EXPECT_EQ(dlg->m_game.nolik_player->side, Vornak::nolik);
    EXPECT_EQ(dlg->m_game.nolik_player->game, &dlg->m_game);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), computer);
    EXPECT_TRUE(button(IDC_STOP)->isEnabled());

    click_cell({3, 3});  // the human cross goes on, the computer answers
    EXPECT_EQ(stones(), 4u);
}

TEST_F(DialogTest, ChangingAChooserWhileIdleOnlyReplacesThePlayer) {
    open();
    const auto before = dlg->m_game.krestik_player;
    choose(IDC_PLAYER1, human);
    EXPECT_EQ(stones(), 0u);
    EXPECT_NE(dlg->m_game.krestik_player, before);
    EXPECT_NE(dynamic_cast<mfcPlayer*>(dlg->m_game.krestik_player.get()), nullptr);
    EXPECT_EQ(dlg->m_game.krestik_player->side, Vornak::krestik);
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogTest, StopClearsTheBoardAndKeepsTheChoosers) {
    open();
    click(IDC_START);
    click_cell({0, 1});
    ASSERT_EQ(stones(), 3u);

    click(IDC_STOP);

    EXPECT_EQ(stones(), 0u);
    EXPECT_FALSE(button(IDC_STOP)->isEnabled());
    EXPECT_TRUE(button(IDC_START)->isEnabled());
    EXPECT_EQ(chooser(IDC_PLAYER1)->currentIndex(), computer);
    EXPECT_EQ(chooser(IDC_PLAYER2)->currentIndex(), human);

    // The human naught still listens; its click now is out of turn. The
    // refusal reaches the user and the window goes on working.
    click_cell({2, 2});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].error);
    EXPECT_EQ(boxes[0].text.toStdString(), Vornak::e_invalid_step(Vornak::nolik).message);
    EXPECT_EQ(stones(), 0u);
    click(IDC_START);
    EXPECT_EQ(stones(), 1u);
    click_cell({1, 0});
    EXPECT_EQ(stones(), 3u);
}

TEST_F(DialogTest, EnterEscAndTheCloseBoxEndTheDialog) {
    struct end_case {
        const char* how;
        int result;
    };
    for (const end_case& c : {end_case{"enter on a chooser", Platform::id_ok}, end_case{"esc", Platform::id_cancel},
                              end_case{"close box", Platform::id_cancel}}) {
        SCOPED_TRACE(c.how);
        open();
        const std::string how = c.how;
        if (how == "enter on a chooser") {
            chooser(IDC_PLAYER1)->setFocus();
            QTest::keyClick(chooser(IDC_PLAYER1), Qt::Key_Return);
        } else if (how == "esc") {
            QTest::keyClick(dlg->dialog(), Qt::Key_Escape);
        } else {
            dlg->dialog()->close();
        }
        EXPECT_FALSE(dlg->dialog()->isVisible());
        EXPECT_EQ(dlg->dialog()->result(), c.result);
        dlg.reset();
    }
}

TEST_F(DialogTest, EnterOnAFocusedButtonClicksIt) {
    open();
    button(IDC_START)->setFocus();
    QTest::keyClick(button(IDC_START), Qt::Key_Return);
    EXPECT_TRUE(dlg->dialog()->isVisible());
    EXPECT_EQ(stones(), 1u);
}

TEST_F(DialogTest, AboutItemIsLastInTheHelpMenuAndOpensTheAboutBoxModally) {
    open();
    QAction* about = dlg->find_menu_item(IDM_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About vornak...");
    QMenu* help = dlg->menu_bar()->actions().last()->menu();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->title(), "&Help");
    ASSERT_EQ(help->actions().size(), 2);
    EXPECT_TRUE(help->actions()[0]->isSeparator());
    EXPECT_EQ(help->actions()[1], about);

    QString title;
    QStringList texts;
    bool was_modal = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        was_modal = box != dlg->dialog();
        title = box->windowTitle();
        for (QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
        QTest::keyClick(box, Qt::Key_Return);  // the default button, OK
    });
    about->trigger();

    EXPECT_TRUE(was_modal);
    EXPECT_EQ(title, "About vornak");
    EXPECT_TRUE(texts.contains("vornak Version " VORNAK_VERSION));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dlg->dialog()->isVisible());
}

TEST_F(DialogTest, AboutBoxIsReachableFromTheKeyboard) {
    open();
    QString title;
    bool done = false;
    QTimer::singleShot(0, [&] {
        // Alt+H opens the Help menu; its A chooses "&About vornak...".
        QTest::keyClick(dlg->dialog(), Qt::Key_H, Qt::AltModifier);
        QTimer::singleShot(0, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (menu) {
                // Runs inside the about box's own loop.
                QTimer::singleShot(0, [&] {
                    if (QWidget* box = QApplication::activeModalWidget()) {
                        title = box->windowTitle();
                        QTest::keyClick(box, Qt::Key_Escape);
                    }
                });
                QTest::keyClick(menu, Qt::Key_A);
            }
            done = true;
        });
    });
    for (int i = 0; i < 250 && !done; ++i) QTest::qWait(20);
    ASSERT_TRUE(done);
    EXPECT_EQ(title, "About vornak");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogTest, ResizingMovesTheControlsAndStretchesTheBoard) {
    open();
    const QRect board = dlg->m_board->handle()->geometry();
    const QRect start = button(IDC_START)->geometry();
    const QRect player2 = chooser(IDC_PLAYER2)->geometry();
    const QRect label1 = dlg->get_dlg_item(IDC_PLAYER1_LABEL)->geometry();
    const int client_width = dlg->m_board->m_cx;

    dlg->dialog()->resize(dlg->dialog()->width() + 120, dlg->dialog()->height() + 90);
    QCoreApplication::processEvents();

    EXPECT_EQ(dlg->m_board->handle()->geometry(), board.adjusted(0, 0, 120, 90));
    EXPECT_EQ(button(IDC_START)->geometry(), start.translated(120, 0));
    EXPECT_EQ(chooser(IDC_PLAYER2)->geometry(), player2.translated(120, 0));
    EXPECT_EQ(dlg->get_dlg_item(IDC_PLAYER1_LABEL)->geometry(), label1.translated(120, 0));
    EXPECT_EQ(dlg->m_board->m_cx, client_width + 120);
}

}  // namespace
}  // namespace vornak_test
