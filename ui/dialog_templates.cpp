/*
 * Describes the application's dialogs and menus as plain data. Each template function builds its
 * description on the first call, in a static local, and afterwards answers a reference to that
 * same object, so callers share it and it lives until the program ends. The rows are filled by
 * position: id, kind, text, place, style, list items and icon for a control.
 */
#include "ui/dialog_templates.h"

#include "ui/player_kinds.h"
#include "ui/resource.h"
#include "vornak/version.h"

using Platform::control_kind;
using Platform::rect;
namespace dialog_style = Platform::dialog_style;
namespace control_style = Platform::control_style;

namespace {

// x, y, width, height in dialog units, as resources give them.
rect units(int x, int y, int width, int height) { return rect{x, y, x + width, y + height}; }

// Style values for the control rows, joined with |. A hidden control simply has no bits set.
constexpr unsigned hidden = 0;
constexpr unsigned shown = control_style::visible;
constexpr unsigned tab_stop = control_style::tab_stop;

// Keeps the order of PlayerKinds(), so a row's index in a chooser is also the index of its kind
// there. Both choosers of the main dialog get the same rows.
std::vector<QString> chooser_items() {
    std::vector<QString> items;
    for (const player_kind_t& kind : PlayerKinds()) items.push_back(kind.chooser_text);
    return items;
}

}  // namespace

// The lambda runs once, even if several threads make the first call together, because C++ guards
// the initialisation of a static local. Texts taken from PlayerKinds() are therefore fixed from
// that first call on.
const Platform::dialog_template& MainDialogTemplate() {
    static const Platform::dialog_template main_dialog = [] {
        using Platform::menu_item_template;
        // An entry with all its defaults stands for a separating line between groups of commands.
        const menu_item_template separator{};
        // A plain command: not checkable, in group 0 and without a submenu. The key text may be
        // left empty.
        const auto item = [](int id, const char* text, const char* keys = "") {
            return menu_item_template{id, QString::fromUtf8(text), QString::fromLatin1(keys), false, 0, {}};
        };
        // A command that carries a check mark. The two looks share group 1; the other check items
        // stay in group 0.
        const auto check = [](int id, const char* text, int group = 0, const char* keys = "") {
            return menu_item_template{id, QString::fromUtf8(text), QString::fromLatin1(keys), true, group, {}};
        };
        Platform::dialog_template t;
        t.id = IDD_VORNAK_DIALOG;
        t.caption = QStringLiteral("vornak");
        t.font_family = QStringLiteral("MS Shell Dlg");
        t.font_points = 8;
        // The side column starts at 259 and is 94 wide, so it ends at 353 and leaves a margin of 7
        // within the 360.
        t.units = units(0, 0, 360, 215);
        t.style = dialog_style::visible | dialog_style::system_menu | dialog_style::resizable |
                  dialog_style::minimize_box | dialog_style::maximize_box;
        // IDC_BOARD_PLACE is never shown by its style; its row only gives a rectangle, from 7 to
        // 249 across and 7 to 193 down. The list of moves ends at the same height, 109 + 84 = 193,
        // and the status text starts below both at 196. In Windows dialog resources a drop-down
        // list's height includes its opened list, which is why the choosers' heights of 61 and 52
        // reach over the rows under them.
        t.controls = {
            {IDC_START, control_kind::push_button, QStringLiteral("Start"), units(259, 7, 94, 14), shown | tab_stop, {}, 0},
            {IDC_BOARD_PLACE, control_kind::static_text, QStringLiteral("Static"), units(7, 7, 242, 186), hidden, {}, 0},
            {IDC_STOP, control_kind::push_button, QStringLiteral("Stop"), units(259, 23, 94, 14), shown | tab_stop, {}, 0},
            {IDC_PLAYER1_LABEL, control_kind::static_text, QStringLiteral("Cross (X):"), units(259, 44, 94, 8), shown, {}, 0},
            {IDC_PLAYER1, control_kind::drop_down_list, QString(), units(259, 54, 94, 61), shown | tab_stop,
             chooser_items(), 0},
            {IDC_PLAYER2_LABEL, control_kind::static_text, QStringLiteral("Naught (O):"), units(259, 71, 94, 8), shown, {}, 0},
            {IDC_PLAYER2, control_kind::drop_down_list, QString(), units(259, 81, 94, 52), shown | tab_stop,
             chooser_items(), 0},
            {IDC_MOVES_LABEL, control_kind::static_text, QStringLiteral("Moves:"), units(259, 99, 94, 8), shown, {}, 0},
            {IDC_MOVES, control_kind::list_box, QString(), units(259, 109, 94, 84), shown | tab_stop, {}, 0},
            {IDC_STATUS, control_kind::static_text, QString(), units(7, 196, 242, 17), shown, {}, 0},
        };
        // An ampersand marks the letter that follows as the mnemonic. Two shortcuts for one
        // command are parted by "; ", as for zooming in, which answers to both plus and equals.
        // "Advanced" is no command itself: its id is 0 and its last field holds the submenu.
        t.menu = {
            {QStringLiteral("&Game"),
             {item(ID_GAME_NEW, "&New game", "Ctrl+N"),
              item(ID_OPERATION_LOADGAME, "&Open game...", "Ctrl+O"),
              item(ID_OPERATION_SAVEGAME, "&Save game...", "Ctrl+S"),
              separator,
              item(ID_GAME_UNDO, "&Undo move", "Ctrl+Z"),
              item(ID_GAME_HINT, "&Hint", "H"),
              separator,
              item(ID_GAME_STATISTICS, "S&tatistics..."),
              check(ID_GAME_VARY, "&Vary the computer's opening"),
              menu_item_template{0, QStringLiteral("&Advanced"), QString(), false, 0,
                                 {item(ID_OPERATION_BUILDTREE, "build tree")}},
              separator,
              item(ID_GAME_QUIT, "&Quit", "Ctrl+Q")}},
            {QStringLiteral("&View"),
             {check(ID_VIEW_LOOK_LINES, "&Lines and stones", 1),
              check(ID_VIEW_LOOK_CLASSIC, "&Classic", 1),
              separator,
              item(ID_VIEW_ZOOM_IN, "Zoom &in", "Ctrl++; Ctrl+="),
              item(ID_VIEW_ZOOM_OUT, "Zoom &out", "Ctrl+-"),
              item(ID_VIEW_ZOOM_NORMAL, "&Normal size", "Ctrl+0"),
              separator,
              check(ID_VIEW_COORDINATES, "Show &coordinates"),
              check(ID_VIEW_NUMBERS, "Show stone n&umbers"),
              separator,
              item(ID_GAME_LASTMOVE, "Show &last move", "L")}},
            {QStringLiteral("&Moves"),
             {item(ID_MOVE_FIRST, "&First move", "Home"),
              item(ID_MOVE_BACK, "&Previous move", "Left"),
              item(ID_MOVE_FORWARD, "&Next move", "Right"),
              item(ID_MOVE_LAST, "&Last move", "End"),
              separator,
              item(ID_MOVE_PLAY_FROM_HERE, "Play from &here")}},
        };
        return t;
    }();
    return main_dialog;
}

// Built once like the main dialog, but its style has neither the visible nor the resizable flag.
const Platform::dialog_template& AboutDialogTemplate() {
    static const Platform::dialog_template about = [] {
        Platform::dialog_template t;
        t.id = IDD_ABOUTBOX;
        t.caption = QStringLiteral("About vornak");
        t.font_family = QStringLiteral("MS Shell Dlg");
        t.font_points = 8;
        t.units = units(0, 0, 235, 55);
        t.style = dialog_style::system_menu;
        // The icon and texts share the id -1, so they cannot be told apart by id. The version is
        // joined to the caption text while compiling, so VORNAK_VERSION must be a string literal.
        // The button's id 1 is the standard IDOK of Windows.
        t.controls = {
            {-1, control_kind::static_icon, QString(), units(11, 17, 20, 20), shown, {}, IDR_MAINFRAME},
            {-1, control_kind::static_text, QStringLiteral("vornak Version " VORNAK_VERSION), units(40, 10, 119, 8), shown, {}, 0},
            {-1, control_kind::static_text, QStringLiteral("Five in a row"), units(40, 25, 119, 8),
             shown, {}, 0},
            {1, control_kind::push_button, QStringLiteral("OK"), units(178, 7, 50, 16), shown | tab_stop | control_style::default_button, {}, 0},
        };
        return t;
    }();
    return about;
}

const Platform::dialog_template& StatisticsDialogTemplate() {
    static const Platform::dialog_template statistics = [] {
        Platform::dialog_template t;
        t.id = IDD_STATISTICS;
        t.caption = QStringLiteral("Statistics");
        t.font_family = QStringLiteral("MS Shell Dlg");
        t.font_points = 8;
        t.units = units(0, 0, 220, 140);
        t.style = dialog_style::system_menu;
        // The list and the note start empty. Close ends at 163 + 50 = 213, flush with the list's
        // right edge at 7 + 206, and is the default button, so Reset is not.
        t.controls = {
            {IDC_STATS_LIST, control_kind::list_box, QString(), units(7, 7, 206, 76), shown | tab_stop, {}, 0},
            {IDC_STATS_NOTE, control_kind::static_text, QString(), units(7, 87, 206, 30), shown, {}, 0},
            {IDC_STATS_RESET, control_kind::push_button, QStringLiteral("&Reset..."), units(7, 120, 50, 14),
             shown | tab_stop, {}, 0},
            {1, control_kind::push_button, QStringLiteral("Close"), units(163, 120, 50, 14),
             shown | tab_stop | control_style::default_button, {}, 0},
        };
        return t;
    }();
    return statistics;
}

// Only the about box's menu text is known here; a new string id needs its own case, or callers get
// an empty string.
QString LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX: return QStringLiteral("&About vornak...");
        default: return QString();
    }
}
