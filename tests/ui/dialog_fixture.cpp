/*
 * Plays the user's part in tests of the main dialog: environment variables point its folders at
 * temporary places, boxes and file dialogs end in callbacks that record the request and hand back
 * queued answers, and input is sent as synthesized Qt events. Before the first test, a global
 * environment makes one dialog in a fresh working directory and leaves its findings in startup().
 * A test's SetUp then prepares folders, settings and callbacks, open() makes and shows the window,
 * and TearDown undoes this in the order that lifetimes need. The input helpers use dlg, so they
 * come after open().
 */
#include "tests/ui/dialog_fixture.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

#include "platform/error_report.h"
#include "player/classic/backtree.h"
#include "tests/platform/qt_application.h"
#include "tests/support/temp_folder.h"
#include "ui/mfc_field.h"
#include "ui/resource.h"

namespace vornak_test {

namespace {

// The XDG folders under `root`, and a documents folder named in user-dirs.dirs.
void point_places_at(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "Documents");
    // The variables belong to the whole process and stay set until the next call, so this has to
    // run before a dialog looks its folders up. `data` is named here but not made, so the data
    // folder starts out missing.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
    Vornak::testing::write_file(root / "config" / "user-dirs.dirs",
                                "XDG_DOCUMENTS_DIR=\"" + (root / "Documents").string() + "\"\n");
}

// Keeps the temporary working directory for the whole run.
class DialogEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // applicationDirPath() needs an application object, so qt_application() comes first. The
        // folder remembered is the one holding the test binary, whatever the working directory
        // was.
        qt_application();
        start_folder_ = QCoreApplication::applicationDirPath();
        std::filesystem::current_path(directory_.path());
        // Nothing the start-up dialog reads comes from the user's own folders.
        point_places_at(directory_.path() / "places");

        startup_record& record = startup();
        // Boxes raised during construction are recorded and answered with OK. Button states and
        // stone count stay false and 0 because record.dialog is not assigned until the constructor
        // has returned.
        const auto previous = Platform::set_message_box_provider([&record](const Platform::message_box_request& r) {
            record.boxes.push_back(shown_box{r.text, r.caption, r.type, false, false, false, 0});
            return static_cast<int>(Platform::id_ok);
        });
        record.dialog = std::make_unique<CvornakDlg>();
        Platform::set_message_box_provider(previous);
        record.file_written = std::filesystem::exists("backtree.bin");
        record.levels = Vornak::the_backtree().level_count();
    }
    void TearDown() override {
        // The record is a static that would otherwise hold the dialog until the program ends.
        startup().dialog.reset();
        std::filesystem::current_path(start_folder_.toStdString());
    }

    static QString start_folder_;

private:
    const Vornak::testing::temp_folder_t directory_{"dialog"};
};

QString DialogEnvironment::start_folder_;

// Initializing this variable registers the environment before the tests run; GoogleTest owns the
// object from then on, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new DialogEnvironment);

}  // namespace

startup_record& startup() {
    static startup_record record;
    return record;
}

void DialogTest::SetUp() {
    qt_application();
    places_ = std::make_unique<Vornak::testing::temp_folder_t>("places");
    point_places_at(places_->path());
    write_settings("[game]\nvary_opening=false\n");
    // The callback reads dlg for the stones and both buttons, so dlg must be set before a box
    // comes up; open() assigns it before calling create().
    previous_box_ = Platform::set_message_box_provider([this](const Platform::message_box_request& r) {
        shown_box box{r.text, r.caption, r.type, false, false, false, stones()};
        box.start_enabled = dlg->m_btnStart.is_window_enabled();
        box.stop_enabled = dlg->m_btnStop.is_window_enabled();
        boxes.push_back(box);
        if (!box_answers.empty()) {
            const int answer = box_answers.front();
            box_answers.pop_front();
            return answer;
        }
        // The low four bits tell which buttons the box has; the mask drops other flags that would
        // keep a case from matching.
        switch (r.type & 0xF) {
            case Platform::mb_yes_no: return static_cast<int>(Platform::id_no);
            case Platform::mb_yes_no_cancel:
            case Platform::mb_save_discard_cancel: return static_cast<int>(Platform::id_cancel);
            default: return static_cast<int>(Platform::id_ok);
        }
    });
    Platform::set_error_presenter([this](const std::string& text, const Platform::window_handle&) {
        // An error report may come while dlg is still null, so the stone count then falls back to
        // 0.
        shown_box box{QString::fromStdString(text), QString(), 0, true, false, false, dlg ? stones() : 0};
        boxes.push_back(box);
    });
    previous_file_ = Platform::set_file_dialog_provider([this](const Platform::file_dialog_request& request) {
        file_requests.push_back(request);
        if (file_answers.empty()) return std::optional<QString>();
        const QString answer = file_answers.front();
        file_answers.pop_front();
        return answer.isEmpty() ? std::optional<QString>() : std::optional<QString>(answer);
    });
}

void DialogTest::TearDown() {
    // The dialog goes first, while its folders and callbacks still exist. The callbacks capture
    // this fixture, so they must be taken out before it is destroyed.
    dlg.reset();
    Platform::set_message_box_provider(previous_box_);
    Platform::set_file_dialog_provider(previous_file_);
    Platform::set_error_presenter(nullptr);
    places_.reset();
}

QString DialogTest::data_folder() const { return QString::fromStdString((places_->path() / "data" / "vornak").string()); }

QString DialogTest::settings_file() const {
    return QString::fromStdString((places_->path() / "config" / "vornak" / "vornak.conf").string());
}

QString DialogTest::documents_folder() const { return QString::fromStdString((places_->path() / "Documents").string()); }

void DialogTest::write_settings(const std::string& text) const {
    std::filesystem::create_directories(places_->path() / "config" / "vornak");
    Vornak::testing::write_file(settings_file().toStdString(), text);
}

void DialogTest::open(std::unique_ptr<CvornakDlg> made) {
    // A new dialog is made here and not in SetUp, so that a test can still change settings or
    // folders beforehand.
    dlg = made ? std::move(made) : std::make_unique<CvornakDlg>();
    // Computers against each other at full speed, unless a test wants the pause.
    dlg->m_runner.SetPause(std::chrono::milliseconds(0));
    ASSERT_TRUE(dlg->create());
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg->dialog()));
    // Shortcuts reach the active window only.
    dlg->dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg->dialog()));
    // Tests count on start-up questions, such as the one about a kept game, having been asked and
    // answered when open() returns.
    QCoreApplication::processEvents();
}

QPushButton* DialogTest::button(int id) const { return qobject_cast<QPushButton*>(dlg->get_dlg_item(id).data()); }

QComboBox* DialogTest::chooser(int id) const { return qobject_cast<QComboBox*>(dlg->get_dlg_item(id).data()); }

QString DialogTest::label(int id) const {
    auto* text = qobject_cast<QLabel*>(dlg->get_dlg_item(id).data());
    return text ? text->text() : QString("(no label %1)").arg(id);
}

QStringList DialogTest::menu_items(int index) const {
    QStringList items;
    const QList<QAction*> pop_ups = dlg->menu_bar()->actions();
    // A missing pop-up gives an empty list, so the caller's comparison fails instead of the
    // program crashing.
    if (index >= pop_ups.size() || !pop_ups[index]->menu()) return items;
    for (QAction* action : pop_ups[index]->menu()->actions()) {
        if (action->isSeparator()) {
            items << "-";
            continue;
        }
        const QString keys = action->shortcut().toString(QKeySequence::PortableText);
        items << (keys.isEmpty() ? action->text() : action->text() + "\t" + keys);
    }
    return items;
}

void DialogTest::key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : dlg->dialog(), static_cast<Qt::Key>(key), modifiers);
}

void DialogTest::click(int id) {
    QPushButton* target = button(id);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton);
}

void DialogTest::choose(int id, int index) {
    QComboBox* box = chooser(id);
    ASSERT_NE(box, nullptr);
    // A player of no kind of the chooser leaves it without a selection.
    if (box->currentIndex() == -1) QTest::keyClick(box, Qt::Key_Home);
    // Each press moves one entry, so going from 0 to 2 takes two Downs. The guard stops after four
    // presses, so a chooser that does not follow the keys fails the check below instead of looping
    // forever.
    for (int guard = 0; box->currentIndex() != index && guard < 4; ++guard)
        QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(box->currentIndex(), index);
}

void DialogTest::click_cell(Vornak::point_t cell) {
    const Vornak::point_t corner = dlg->m_board->CellToPixel(cell);
    // Eight pixels in from the corner is the exact middle of a 16-pixel cell and still lies inside
    // a 24-pixel one.
    const QPoint centre(corner.x + 8, corner.y + 8);
    QWidget* view = dlg->m_board->client().data();
    QTest::mouseMove(view, centre);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, centre);
}

void DialogTest::command(int id) {
    QAction* item = dlg->find_menu_item(id);
    ASSERT_NE(item, nullptr);
    item->trigger();
}

bool DialogTest::wait_until(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so one that holds already succeeds without
    // running events, and one met during the last round still counts.
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(1);
    }
    return true;
}

bool DialogTest::settle(int ms) {
    const bool idle = wait_until([this] { return !dlg->m_runner.IsBusy(); }, ms);
    // One more round delivers what the last move left in the queue; the answer returned is the one
    // from before it.
    QCoreApplication::processEvents();
    return idle;
}

QString DialogTest::write_file(const QString& name, const std::string& text) {
    Vornak::testing::write_file(name.toStdString(), text);
    return QDir::current().absoluteFilePath(name);
}

}  // namespace vornak_test
