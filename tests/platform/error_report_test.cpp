/*
 * Checks that an exception leaving a window's handler ends as a text handed to the error
 * presenter, with the window still working. The presenter is shared by the whole program, so the
 * fixture puts in one that collects texts and restores the former one afterwards. Describers turn
 * exceptions into texts; the fixture does not take them back, so the unknown error is checked
 * before one is added.
 */
#include "platform/error_report.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "platform/window.h"
#include "tests/platform/qt_application.h"
#include "tests/platform/test_dialog.h"

namespace {

// Not derived from std::exception, so there is no what() to take a text from.
struct plain_error {
    std::string text;
};

// Throws from its button handler on demand.
class throwing_window : public Platform::window_t {
public:
    bool fail = true;
    int downs = 0;

protected:
    void OnLButtonDown(unsigned, Platform::point) override {
        // Counted before the throw, so failed presses count too.
        ++downs;
        if (fail) throw std::runtime_error("refused move");
    }
    bool OnCommand(int id) override {
        if (id == 1) throw plain_error{"command failed"};
        return id == 2;
    }
};

class ErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        vornak_test::qt_application();
        // The presenter captures this fixture, so it must be gone before the fixture is.
        previous = Platform::set_error_presenter(
            [this](const std::string& text, const Platform::window_handle&) { shown.push_back(text); });
    }
    void TearDown() override { Platform::set_error_presenter(previous); }

    std::vector<std::string> shown;
    Platform::error_presenter previous;
};

TEST_F(ErrorReportTest, ExceptionFromAHandlerIsShownAndTheWindowStaysUsable) {
    vornak_test::test_dialog dialog("errors", 100, 100);
    ASSERT_TRUE(dialog.show());
    throwing_window w;
    ASSERT_TRUE(w.create(dialog.handle(), Platform::rect{0, 0, 80, 80}, 5, Platform::style_visible));
    QCoreApplication::processEvents();

    QTest::mousePress(w.client().data(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(shown, std::vector<std::string>{"refused move"});
    w.fail = false;
    QTest::mouseRelease(w.client().data(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mousePress(w.client().data(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(w.downs, 2);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ErrorReportTest, DescribersNameTheProgramsOwnExceptions) {
    // Never created: commands reach the handler without a native window.
    throwing_window w;
    // Without a describer a foreign type is an unknown error.
    EXPECT_TRUE(w.send_command(1));
    EXPECT_EQ(shown, std::vector<std::string>{"Unknown error"});

    // Rethrowing is how the type is found out; nullopt means the exception is not this
    // describer's.
    Platform::add_error_describer([](const std::exception_ptr& e) -> std::optional<std::string> {
        try {
            std::rethrow_exception(e);
        } catch (const plain_error& p) {
            return p.text;
        } catch (...) {
            return std::nullopt;
        }
    });
    shown.clear();
    // A command that throws counts as handled; 3 shows that an ordinary false still comes through.
    EXPECT_TRUE(w.send_command(1));
    EXPECT_FALSE(w.send_command(3));
    EXPECT_TRUE(w.send_command(2));
    EXPECT_EQ(shown, std::vector<std::string>{"command failed"});
    EXPECT_EQ(Platform::describe_exception(std::make_exception_ptr(std::logic_error("std text"))), "std text");
}

}  // namespace
