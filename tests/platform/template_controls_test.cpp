// A template dialog's list box and menus: what the user chooses reaches
// the dialog, what the program sets does not; pop-ups inside a menu and
// checkable choices; keys a focused drop-down list uses stay with it.
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/combo_box.h"
#include "platform/list_box.h"
#include "platform/template_dialog.h"
#include "tests/platform/qt_application.h"

namespace {

using Platform::control_kind;
using Platform::menu_item_template;

// Control and command ids end up in the same log as numbers, so they are kept distinct.
constexpr int list_id = 10;
constexpr int combo_id = 11;
constexpr int home_command = 20;
constexpr int inner_command = 21;
constexpr int first_choice = 22;
constexpr int second_choice = 23;
constexpr int toggle = 24;

Platform::dialog_template controls_template() {
    Platform::dialog_template t;
    t.caption = QStringLiteral("controls");
    t.font_family = QStringLiteral("MS Shell Dlg");
    t.units = Platform::rect{0, 0, 200, 120};
    t.style = Platform::dialog_style::visible;
    t.controls = {
        {list_id, control_kind::list_box, QString(), Platform::rect{5, 5, 95, 100},
         Platform::control_style::visible | Platform::control_style::tab_stop, {"one", "two", "three"}, 0},
        {combo_id, control_kind::drop_down_list, QString(), Platform::rect{100, 5, 190, 60},
         Platform::control_style::visible | Platform::control_style::tab_stop, {"a", "b", "c"}, 0},
    };
    // Both choices carry group 1, which makes them exclude each other; the toggle has group 0 and
    // stands alone. The pop-up entry has command 0 and holds its items as children. Home is also a
    // shortcut key, which the focus test relies on.
    t.menu = {{QStringLiteral("&Menu"),
               {menu_item_template{home_command, "&Home", "Home", false, 0, {}},
                menu_item_template{0, "&Inside", "", false, 0, {menu_item_template{inner_command, "&Inner", "", false, 0, {}}}},
                menu_item_template{first_choice, "&First", "", true, 1, {}},
                menu_item_template{second_choice, "&Second", "", true, 1, {}},
                menu_item_template{toggle, "&Toggle", "", true, 0, {}}}}};
    return t;
}

// Records each command and selection in the order it arrives, so a test can compare the whole
// history, including that nothing was reported.
class controls_dialog : public Platform::template_dialog_t {
public:
    controls_dialog() : template_dialog_t(controls_template()) {}
    std::vector<std::string> log;
    Platform::list_box_t list;
    Platform::combo_box_t combo;

protected:
    // The controls exist only once the dialog is being created, so the wrappers are bound here. A
    // test may use list and combo only after create() has succeeded.
    bool OnInitDialog() override {
        bind_control(list_id, list);
        bind_control(combo_id, combo);
        return true;
    }
    bool OnCommand(int id) override {
        log.push_back("command " + std::to_string(id));
        return true;
    }
    void OnSelChange(int id) override { log.push_back("select " + std::to_string(id)); }
};

TEST(TemplateControls, ListBoxTellsTheUsersChoiceOnly) {
    vornak_test::qt_application();
    controls_dialog d;
    ASSERT_TRUE(d.create());
    ASSERT_EQ(d.list.get_count(), 3);
    // Calls made by the program answer with the resulting row: 2 for the selection, 3 for a fourth
    // row counted from 0.
    EXPECT_EQ(d.list.set_cur_sel(2), 2);
    EXPECT_EQ(d.list.add_string("four"), 3);
    // The argument is the number of rows kept, so only "four" goes.
    d.list.truncate(3);
    EXPECT_EQ(d.list.get_count(), 3);
    EXPECT_EQ(d.list.get_text(2), "three");
    // There is no row 7, and the answer is -1.
    EXPECT_EQ(d.list.set_cur_sel(7), -1);
    EXPECT_TRUE(d.log.empty());
    auto* rows = qobject_cast<QListWidget*>(d.get_dlg_item(list_id).data());
    ASSERT_NE(rows, nullptr);
    // The click goes to the viewport because item views take their mouse events there, and
    // visualItemRect() is in the viewport's coordinates. Row 1 is clicked while row 2 could still
    // be selected, so the selection really changes.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualItemRect(rows->item(1)).center());
    EXPECT_EQ(d.list.get_cur_sel(), 1);
    EXPECT_EQ(d.log, std::vector<std::string>{"select 10"});
    d.list.reset_content();
    EXPECT_EQ(d.list.get_count(), 0);
    EXPECT_EQ(d.list.get_cur_sel(), -1);
}

TEST(TemplateControls, MenusHoldPopUpsChoicesAndToggles) {
    vornak_test::qt_application();
    controls_dialog d;
    ASSERT_TRUE(d.create());
    // The search has to go down into the pop-up, where this item sits.
    QAction* inner = d.find_menu_item(inner_command);
    ASSERT_NE(inner, nullptr);
    inner->trigger();
    QAction* first = d.find_menu_item(first_choice);
    QAction* second = d.find_menu_item(second_choice);
    QAction* on_off = d.find_menu_item(toggle);
    ASSERT_TRUE(first && second && on_off);
    EXPECT_TRUE(first->isCheckable() && second->isCheckable() && on_off->isCheckable());
    // Triggering a checkable item checks it and also sends its command. The second trigger then
    // unchecks the first item without a command of its own, so the log holds one entry for each
    // trigger.
    first->trigger();
    second->trigger();
    EXPECT_FALSE(first->isChecked());  // one choice of the group at a time
    EXPECT_TRUE(second->isChecked());
    on_off->trigger();
    EXPECT_TRUE(on_off->isChecked());
    EXPECT_EQ(d.log, (std::vector<std::string>{"command 21", "command 22", "command 23", "command 24"}));
}

TEST(TemplateControls, AFocusedDropDownListKeepsTheKeysItUses) {
    vornak_test::qt_application();
    controls_dialog d;
    ASSERT_TRUE(d.create());
    // Keyboard focus and shortcuts need an active window, so the test waits for it before sending
    // keys.
    d.dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.dialog()));
    auto* combo = qobject_cast<QComboBox*>(d.get_dlg_item(combo_id).data());
    ASSERT_NE(combo, nullptr);
    // Starts at the last entry so that Home has somewhere to go. If the menu's shortcut took the
    // key, the index would stay at 2.
    combo->setCurrentIndex(2);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(combo->currentIndex(), 0);
    // Elsewhere the key is the menu item's.
    d.log.clear();
    auto* rows = qobject_cast<QListWidget*>(d.get_dlg_item(list_id).data());
    // The list box does not keep Home for itself, so the same key now has to arrive as command 20.
    rows->setFocus();
    QTest::keyClick(rows, Qt::Key_Home);
    // Looks for the command only, so other entries in the log do not matter.
    EXPECT_NE(std::find(d.log.begin(), d.log.end(), "command 20"), d.log.end());
}

}  // namespace
