// menu_t: a pop-up menu of a window, whose items carry command ids.
//
// Choosing an item (by mouse, by its mnemonic, or by triggering its action)
// calls the menu's command handler with the item's id; the window decides
// what the id means. The items live as long as the Qt menu does.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <functional>

#include <QMenu>
#include <QPointer>
#include <QString>

class QAction;

namespace Platform {

class menu_t {
public:
    using command_handler = std::function<void(int id)>;

    menu_t(QMenu* menu, command_handler handler);
    menu_t(const menu_t&) = delete;
    menu_t& operator=(const menu_t&) = delete;

    // Adds an item at the end; `text` may hold an "&" before its mnemonic.
    // A `shortcut` ("Ctrl+N", portable text) chooses the item from anywhere
    // in the menu's window.
    QAction* append_item(int id, const QString& text, const QString& shortcut = QString());
    QAction* append_separator();

    // The first item with that id, or null.
    QAction* item(int id) const;
    int item_count() const;
    QMenu* qt_menu() const { return menu_.data(); }

private:
    QPointer<QMenu> menu_;
    command_handler handler_;
};

// The command id of a menu item made by menu_t (0 for a separator or any
// other action).
int command_id(const QAction* action);

}  // namespace Platform
