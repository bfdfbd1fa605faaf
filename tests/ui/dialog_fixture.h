// The main dialog under test, shown headless, with the user's side of the
// message boxes, error reports and file dialogs played by the test.
//
// Every test binary that includes this runs in a temporary working
// directory (the dialog reads and writes "backtree.bin" there); the first
// dialog of the run finds no "backtree.bin", so the back-win tree is built
// once, by the start-up path itself (DialogEnvironment).
//
// Each test has folders of its own for what the window keeps between runs
// (XDG_DATA_HOME, XDG_CONFIG_HOME and the documents folder named in its
// user-dirs.dirs), so no test sees another's settings, kept game or
// statistics, whatever their order. Its settings start with the opening's
// variety off, so that computers play the same moves at every run; a test
// that wants other settings writes them before open().
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "model/point.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "tests/support/temp_folder.h"
#include "ui/vornak_dlg.h"

namespace vornak_test {

// A box the user was shown: a message box or an error report, with the
// dialog's state at that moment.
struct shown_box {
    QString text;
    QString caption;
    unsigned type = 0;
    bool error = false;
    bool start_enabled = false;
    bool stop_enabled = false;
    std::size_t stones = 0;
};

// What the first dialog of the run met at start-up.
struct startup_record {
    std::vector<shown_box> boxes;
    bool file_written = false;
    std::size_t levels = 0;
    std::unique_ptr<CvornakDlg> dialog;  // made without "backtree.bin"
};
startup_record& startup();

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the window of `dialog` (or of a new dialog) and shows it.
    void open(std::unique_ptr<CvornakDlg> made = nullptr);

    QPushButton* button(int id) const;
    QComboBox* chooser(int id) const;
    // The text of a static control (a label, the status line).
    QString label(int id) const;
    // The items of the menu bar's pop-up `index`: "-" for a separator,
    // else the text and, after a tab, the shortcut.
    QStringList menu_items(int index) const;
    // A key pressed on the dialog, as a user does (shortcuts included).
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(int id);
    // Chooses entry `index` in a chooser with the keyboard, as a user does.
    void choose(int id, int index);
    // A press and release at the middle of `cell` of the board view.
    void click_cell(Vornak::point_t cell);
    // Triggers the menu item with that command id.
    void command(int id);
    // Runs the event loop until `done` holds or `ms` milliseconds have
    // passed; answers whether it holds.
    static bool wait_until(const std::function<bool()>& done, int ms = 10000);
    // Waits until no computer is thinking and no move waits to be played.
    [[nodiscard]] bool settle(int ms = 10000);

    std::size_t stones() const { return dlg->m_game.board->steps.size(); }
    // The test's own folders (see above).
    QString data_folder() const;
    QString settings_file() const;
    QString documents_folder() const;
    // Replaces the settings file's text.
    void write_settings(const std::string& text) const;
    // Writes `text` to `name` in the working directory; answers its absolute path.
    static QString write_file(const QString& name, const std::string& text);

    std::unique_ptr<CvornakDlg> dlg;
    std::vector<shown_box> boxes;
    std::vector<Platform::file_dialog_request> file_requests;
    // Answers of the next file dialogs (an empty name, or none left:
    // Cancel) and boxes (none left: OK, No for a question, Cancel for a
    // question with Cancel).
    std::deque<QString> file_answers;
    std::deque<int> box_answers;

private:
    std::unique_ptr<Vornak::testing::temp_folder_t> places_;
    Platform::message_box_provider previous_box_;
    Platform::file_dialog_provider previous_file_;
};

}  // namespace vornak_test
