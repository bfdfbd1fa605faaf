// menu_t: a pop-up menu of a window, whose items carry command ids.
//
// Choosing an item (by mouse, by its mnemonic, or by triggering its action)
// calls the menu's command handler with the item's id; the window decides
// what the id means (a checkable item is already switched when it is
// called). A menu may hold pop-ups of its own, which share its handler;
// item() finds items in them too. The items live as long as the Qt menu does.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMenu>
#include <QPointer>
#include <QString>

class QAction;
class QActionGroup;

namespace Platform {

class menu_t {
public:
    using command_handler = std::function<void(int id)>;

    menu_t(QMenu* menu, command_handler handler);
    menu_t(const menu_t&) = delete;
    menu_t& operator=(const menu_t&) = delete;

    // Adds an item at the end; `text` may hold an "&" before its mnemonic.
    // A `shortcut` ("Ctrl+N", portable text; several separated by "; ")
    // chooses the item from anywhere in the menu's window.
    QAction* append_item(int id, const QString& text, const QString& shortcut = QString());
    QAction* append_separator();
    // A checkable item; with a `group` other than 0, one of the menu's
    // choices of that group (checking it unchecks the others).
    QAction* append_check_item(int id, const QString& text, const QString& shortcut = QString(), int group = 0);
    // A pop-up inside this menu, with the same handler.
    menu_t* append_pop_up(const QString& title);

    // The first item with that id, or null.
    QAction* item(int id) const;
    int item_count() const;
    QMenu* qt_menu() const { return menu_.data(); }

private:
    QPointer<QMenu> menu_;
    command_handler handler_;
    std::vector<std::unique_ptr<menu_t>> pop_ups_;
    std::map<int, QPointer<QActionGroup>> groups_;
};

// The command id of a menu item made by menu_t (0 for a separator or any
// other action).
int command_id(const QAction* action);

}  // namespace Platform
