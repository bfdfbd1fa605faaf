// dialog_template: the description a dialog is made from.
//
// Positions and sizes are in dialog units (dialog_units.h), relative to the
// dialog's client area; the dialog's own size is that of its client area.
// Styles are bit sets, written with the names below; the window layer
// reads those bits and ignores the others a template may carry. A control's rect
// is (x, y, x + width, y + height). A drop-down list's height includes its
// dropped list; the closed box takes the height its font needs.
//
// The menu bar holds the pop-ups in order; an item with id 0 and no items
// is a separator, one with items is a pop-up of its own inside the menu.
// An item's shortcut is a key sequence in its portable text ("Ctrl+N",
// "F1", "H"), or empty for none; a checkable item shows whether it is on,
// and checkable items of one menu with the same group number other than 0
// are choices of which one is on.
#pragma once

#include <QString>
#include <vector>

#include "platform/geometry.h"

namespace Platform {

// Bits of a dialog's style.
namespace dialog_style {
inline constexpr unsigned visible = 0x10000000;
inline constexpr unsigned system_menu = 0x00080000;
inline constexpr unsigned resizable = 0x00040000;
inline constexpr unsigned minimize_box = 0x00020000;
inline constexpr unsigned maximize_box = 0x00010000;
}  // namespace dialog_style

// Bits of a control's style.
namespace control_style {
inline constexpr unsigned visible = 0x10000000;
inline constexpr unsigned disabled = 0x08000000;
inline constexpr unsigned tab_stop = 0x00010000;
inline constexpr unsigned default_button = 0x00000001;  // push buttons only
}  // namespace control_style

enum class control_kind { push_button, static_text, static_icon, drop_down_list, list_box };

struct control_template {
    int id = 0;
    control_kind kind = control_kind::static_text;
    QString text;
    rect units;
    unsigned style = 0;
    std::vector<QString> items;  // drop-down lists: initial entries, unsorted
    int icon = 0;                // static icons: the icon resource id
};

struct menu_item_template {
    int id = 0;  // 0: a separator (or a pop-up, with items)
    QString text;
    QString shortcut;
    bool checkable = false;
    int group = 0;
    std::vector<menu_item_template> items;  // a pop-up inside the menu
};

struct menu_template {
    QString title;
    std::vector<menu_item_template> items;
};

struct dialog_template {
    int id = 0;
    QString caption;
    QString font_family;
    int font_points = 8;
    rect units;
    unsigned style = 0;
    std::vector<control_template> controls;
    std::vector<menu_template> menu;
};

}  // namespace Platform
