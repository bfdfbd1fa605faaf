// The window layer's dialog helpers on their own: filter strings, dialog
// units, and what every file dialog answer goes through.
#include <deque>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/dialog_units.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "tests/platform/qt_application.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(NameFilters, FilterStringsBecomeQtNameFilters) {
    struct filter_case {
        QString filter;
        QStringList expected;
    };
    // Labels and patterns alternate between bars, and a double bar ends the list. A label that
    // already shows its patterns does not get them twice, and the semicolon between patterns
    // becomes the space Qt uses.
    const filter_case cases[] = {
        {"Games (*.gm)|*.gm||", {"Games (*.gm)"}},
        {"Games|*.gm||", {"Games (*.gm)"}},
        {"Texts|*.txt;*.log|All files (*.*)|*.*||", {"Texts (*.txt *.log)", "All files (*.*)"}},
        {"", {}},
        {"Games (*.gm)", {}},  // a label without patterns is not an entry
    };
    for (const filter_case& c : cases) EXPECT_EQ(Platform::name_filters(c.filter), c.expected) << c.filter.toStdString();
}

TEST(DialogUnits, QuarterAndEighthOfTheFontsBaseUnitsRounded) {
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 320 * 6 / 4 = 480 and 200 * 13 / 8 = 325.
    const Platform::dialog_units units(6, 13);
    EXPECT_EQ(units.x_to_pixels(320), 480);
    EXPECT_EQ(units.x_to_pixels(263), 395);  // 394.5 rounds up
    EXPECT_EQ(units.y_to_pixels(200), 325);
    EXPECT_EQ(units.y_to_pixels(7), 11);  // 11.375
    // Each edge is converted on its own: 10.5 becomes 11, 11.375 becomes 11, 373.5 becomes 374 and
    // 313.625 becomes 314.
    EXPECT_EQ(units.to_pixels({7, 7, 249, 193}), (Platform::rect{11, 11, 374, 314}));

    // Units from a font grow with it.
    vornak_test::qt_application();
    // Real font sizes differ between machines, so only the order of the two is checked.
    const Platform::dialog_units small(Platform::dialog_font("MS Shell Dlg", 8));
    const Platform::dialog_units large(Platform::dialog_font("MS Shell Dlg", 16));
    EXPECT_GT(small.base_x(), 0);
    EXPECT_GT(large.base_x(), small.base_x());
    EXPECT_GT(large.base_y(), small.base_y());
}

// Plays the user for file dialogs and message boxes without showing either. Answers are taken from
// the front of a queue, and the counters tell how often the user was asked. Providers and working
// folder belong to the whole process, so all three are saved and restored.
class FileDialogAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        vornak_test::qt_application();
        previous_file_ = Platform::set_file_dialog_provider([this](const Platform::file_dialog_request&) {
            ++asked;
            // An exhausted queue means Cancel, which also ends a dialog that keeps asking again.
            if (answers.empty()) return std::optional<QString>();
            const QString answer = answers.front();
            answers.pop_front();
            return std::optional<QString>(answer);
        });
        previous_box_ = Platform::set_message_box_provider([this](const Platform::message_box_request& r) {
            // Each question is answered Yes, and its text is kept so that a test can count them.
            boxes << r.text;
            return static_cast<int>(Platform::id_yes);
        });
        // Relative answers are taken from the working folder.
        previous_folder_ = std::filesystem::current_path();
        // Must come before the lines below, whose relative names are meant for the temporary
        // folder.
        std::filesystem::current_path(work_.path());
        std::filesystem::create_directory("file_dialog_dir");
        Vornak::testing::write_file("file_dialog_dir/here.gm", "x");
    }
    void TearDown() override {
        Platform::set_file_dialog_provider(previous_file_);
        Platform::set_message_box_provider(previous_box_);
        // Done before work_ is destroyed, so the process is no longer inside the temporary folder
        // by then.
        std::filesystem::current_path(previous_folder_);
    }

    std::deque<QString> answers;
    int asked = 0;
    QStringList boxes;

private:
    Platform::file_dialog_provider previous_file_;
    Platform::message_box_provider previous_box_;
    const Vornak::testing::temp_folder_t work_{"file-dialog"};
    std::filesystem::path previous_folder_;
};

TEST_F(FileDialogAnswers, SaveMakesTheNameAbsoluteAndAddsTheExtensionOnlyWhenThereIsNone) {
    // The leading false asks for a save dialog, "gm" is the extension to add, and 0 means no
    // flags, so no question may come up.
    const Platform::file_dialog_request save{false, {}, "Games (*.gm)|*.gm||", "gm", {}, 0, {}};
    const QString folder = QDir::current().absoluteFilePath("file_dialog_dir");
    struct name_case {
        QString answer;
        QString expected;
    };
    // "file_dialog_dir/new" becomes the working folder's path plus "/file_dialog_dir/new.gm". An
    // extension other than gm is kept, and a path already complete comes back unchanged.
    for (const name_case& c : {name_case{"file_dialog_dir/new", folder + "/new.gm"},
                               name_case{"file_dialog_dir/notes.txt", folder + "/notes.txt"},
                               name_case{folder + "/x.gm", folder + "/x.gm"}}) {
        answers = {c.answer};
        const std::optional<std::string> path = Platform::run_file_dialog(save);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(QString::fromStdString(*path), c.expected);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FileDialogAnswers, OpenRefusesADirectoryAndAsksAgain) {
    const Platform::file_dialog_request open{true, {}, "Games (*.gm)|*.gm||", {}, {}, Platform::file_must_exist, {}};
    // The directory is refused with one message box, and the second answer is then taken. That
    // makes two askings and one box.
    answers = {"file_dialog_dir", "file_dialog_dir/here.gm"};
    const std::optional<std::string> path = Platform::run_file_dialog(open);
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(QString::fromStdString(*path).endsWith("file_dialog_dir/here.gm"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(FileDialogAnswers, ReplacingAnExistingFileNeedsYesOnlyWhenAsked) {
    answers = {"file_dialog_dir/here.gm"};
    // With overwrite_prompt the existing file raises a question, and the provider's Yes lets the
    // path through.
    EXPECT_TRUE(Platform::run_file_dialog({false, {}, {}, "gm", {}, Platform::overwrite_prompt, {}}).has_value());
    EXPECT_EQ(boxes.size(), 1);  // answered Yes
    answers = {"file_dialog_dir/here.gm"};
    // The same file without the flag goes through silently, so the count of boxes stays at 1.
    EXPECT_TRUE(Platform::run_file_dialog({false, {}, {}, "gm", {}, 0, {}}).has_value());
    EXPECT_EQ(boxes.size(), 1);
    // Both queued answers are used up by now, so this call gets no file.
    EXPECT_FALSE(Platform::run_file_dialog({false, {}, {}, "gm", {}, 0, {}}).has_value());  // Cancel
}

// Without a provider the real Qt dialogs are shown; the test plays the user.
TEST(RealDialogs, FileDialogsAreSetUpForGameFiles) {
    vornak_test::qt_application();
    std::filesystem::create_directory("real_dialog_dir");
    Vornak::testing::write_file("real_dialog_dir/kept.gm", "x");
    const QString folder = QDir::current().absoluteFilePath("real_dialog_dir");

    struct seen_dialog {
        QStringList filters;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
        QString suffix;
    };
    // Running a file dialog blocks, so the answer is queued first and carried out by the dialog's
    // own event loop. The record is captured by reference and has to live until the call returns;
    // the name is copied.
    auto answer_with = [](seen_dialog& seen, const QString& name) {
        QTimer::singleShot(0, [&seen, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Read before accepting, while the dialog is still open with the settings under test.
            seen = {dialog->nameFilters(), dialog->fileMode(), dialog->acceptMode(), dialog->defaultSuffix()};
            dialog->selectFile(name);
            // accept() is protected in QFileDialog, so it is called by name through Qt's
            // meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };

    seen_dialog open;
    answer_with(open, folder + "/kept.gm");
    const std::optional<std::string> opened =
        Platform::run_file_dialog({true, {}, "Games (*.gm)|*.gm||", {}, {}, Platform::file_must_exist, {}});
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(QString::fromStdString(*opened), folder + "/kept.gm");
    EXPECT_EQ(open.filters, QStringList({"Games (*.gm)"}));
    EXPECT_EQ(open.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(open.accept, QFileDialog::AcceptOpen);

    seen_dialog save;
    // No such file exists, so overwrite_prompt raises no question. A real message box here would
    // wait for an answer that nobody queued. The missing extension is added, giving "fresh.gm".
    answer_with(save, folder + "/fresh");
    const std::optional<std::string> saved =
        Platform::run_file_dialog({false, {}, "Games (*.gm)|*.gm||", "gm", {}, Platform::overwrite_prompt, {}});
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(QString::fromStdString(*saved), folder + "/fresh.gm");
    EXPECT_EQ(save.filters, QStringList({"Games (*.gm)"}));
    EXPECT_EQ(save.accept, QFileDialog::AcceptSave);
    EXPECT_EQ(save.suffix, "gm");
    std::filesystem::remove_all("real_dialog_dir");
}

// A file dialog opens in the folder the request names, else in the working
// folder, never where Qt's settings say a dialog of any Qt program was last
// used.
TEST(RealDialogs, FileDialogsOpenInTheFolderAskedForOrTheWorkingFolder) {
    vornak_test::qt_application();  // its Qt settings are in a folder of the test run's own
    const Vornak::testing::temp_folder_t elsewhere("elsewhere");
    // Plants a last visited folder that differs from the expected one, so a dialog that followed
    // Qt's settings would be caught. The temporary object writes its value out when it is
    // destroyed at the end of the statement.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .setValue(QStringLiteral("FileDialog/lastVisited"),
                  QUrl::fromLocalFile(QString::fromStdString(elsewhere.path().string())));

    // Opening and saving are both tried with the folder left empty, which has to lead to the
    // working folder.
    for (const bool open : {true, false}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = dialog->directory().absolutePath();
            // Rejecting counts as Cancel, so the call returns no path; the folder has been noted
            // just before.
            dialog->reject();
        });
        EXPECT_FALSE(Platform::run_file_dialog({open, {}, "Games (*.gm)|*.gm||", open ? "" : "gm", {}, 0, {}}).has_value());
        EXPECT_EQ(shown, QDir::currentPath()) << (open ? "Open" : "Save as");
    }
    const Vornak::testing::temp_folder_t asked("asked");
    const QString folder = QString::fromStdString(asked.path().string());
    // The same two dialogs again, now with a folder in the request's last field. The planted
    // setting is still in place and must still lose.
    for (const bool open : {true, false}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        EXPECT_FALSE(
            Platform::run_file_dialog({open, {}, "Games (*.gm)|*.gm||", open ? "" : "gm", {}, 0, folder}).has_value());
        // QDir puts the expected path in the same form as the one read from the dialog.
        EXPECT_EQ(shown, QDir(folder).absolutePath()) << (open ? "Open" : "Save as");
    }
}

// Works the real box as a user would, first with a click and then with the keyboard. Each answer
// is queued before the call, because message_box() returns only when the box is closed.
TEST(RealDialogs, MessageBoxShowsTheTextAndAnswersWithTheButton) {
    vornak_test::qt_application();
    QString text;
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Both texts are copied now, as the box is closed by the click that follows.
        text = box->text();
        caption = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(Platform::message_box({}, "Replace it?", "Confirm", Platform::mb_yes_no | Platform::mb_icon_question),
              Platform::id_yes);
    EXPECT_EQ(text, "Replace it?");
    EXPECT_EQ(caption, "Confirm");

    // Three buttons: Esc is Cancel.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(Platform::message_box({}, "Save it first?", "Quit", Platform::mb_yes_no_cancel), Platform::id_cancel);

    // Save, Discard, Cancel: each button its answer, Esc Cancel.
    for (const auto& [button, answer] : {std::pair{QMessageBox::Save, Platform::id_save},
                                         std::pair{QMessageBox::Discard, Platform::id_discard}}) {
        // C++17 does not allow a structured binding to be captured directly, so the lambda gets a
        // copy under the same name.
        QTimer::singleShot(0, [button = button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(button)->click();
        });
        EXPECT_EQ(Platform::message_box({}, "Save it first?", "Open", Platform::mb_save_discard_cancel), answer);
    }
    // Queued anew, since a single shot timer serves one box only. Esc has to mean Cancel for this
    // set of buttons as well.
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(Platform::message_box({}, "Save it first?", "Open", Platform::mb_save_discard_cancel), Platform::id_cancel);
}

}  // namespace
