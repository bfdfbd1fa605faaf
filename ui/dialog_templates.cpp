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

constexpr unsigned hidden = 0;
constexpr unsigned shown = control_style::visible;
constexpr unsigned tab_stop = control_style::tab_stop;

std::vector<QString> chooser_items() {
    std::vector<QString> items;
    for (const player_kind_t& kind : PlayerKinds()) items.push_back(kind.chooser_text);
    return items;
}

}  // namespace

const Platform::dialog_template& MainDialogTemplate() {
    static const Platform::dialog_template main_dialog = [] {
        Platform::dialog_template t;
        t.id = IDD_VORNAK_DIALOG;
        t.caption = QStringLiteral("vornak");
        t.font_family = QStringLiteral("MS Shell Dlg");
        t.font_points = 8;
        t.units = units(0, 0, 320, 215);
        t.style = dialog_style::visible | dialog_style::system_menu | dialog_style::resizable |
                  dialog_style::minimize_box | dialog_style::maximize_box;
        t.controls = {
            {IDC_START, control_kind::push_button, QStringLiteral("Start"), units(263, 7, 50, 14), shown | tab_stop, {}, 0},
            {IDC_BOARD_PLACE, control_kind::static_text, QStringLiteral("Static"), units(7, 7, 242, 186), hidden, {}, 0},
            {IDC_STOP, control_kind::push_button, QStringLiteral("Stop"), units(263, 23, 50, 14), shown | tab_stop, {}, 0},
            {IDC_PLAYER1_LABEL, control_kind::static_text, QStringLiteral("Cross (X):"), units(265, 46, 48, 8), shown, {}, 0},
            {IDC_PLAYER1, control_kind::drop_down_list, QString(), units(265, 57, 48, 61), shown | tab_stop,
             chooser_items(), 0},
            {IDC_PLAYER2_LABEL, control_kind::static_text, QStringLiteral("Naught (O):"), units(265, 77, 48, 8), shown, {}, 0},
            {IDC_PLAYER2, control_kind::drop_down_list, QString(), units(265, 88, 48, 52), shown | tab_stop,
             chooser_items(), 0},
            {IDC_STATUS, control_kind::static_text, QString(), units(7, 196, 242, 17), shown, {}, 0},
        };
        t.menu = {
            {QStringLiteral("&Game"),
             {{ID_GAME_NEW, QStringLiteral("&New game"), QStringLiteral("Ctrl+N")},
              {ID_OPERATION_LOADGAME, QStringLiteral("&Open game..."), QStringLiteral("Ctrl+O")},
              {ID_OPERATION_SAVEGAME, QStringLiteral("&Save game..."), QStringLiteral("Ctrl+S")},
              {0, QString(), QString()},
              {ID_GAME_UNDO, QStringLiteral("&Undo move"), QStringLiteral("Ctrl+Z")},
              {ID_GAME_HINT, QStringLiteral("&Hint"), QStringLiteral("H")},
              {ID_GAME_LASTMOVE, QStringLiteral("Show &last move"), QStringLiteral("L")},
              {0, QString(), QString()},
              {ID_GAME_QUIT, QStringLiteral("&Quit"), QStringLiteral("Ctrl+Q")}}},
            {QStringLiteral("Operation"),
             {{ID_OPERATION_BUILDTREE, QStringLiteral("build tree"), QString()},
              {0, QString(), QString()},
              {ID_OPERATION_LOADGAME, QStringLiteral("Load game..."), QString()},
              {ID_OPERATION_SAVEGAME, QStringLiteral("Save game..."), QString()}}},
        };
        return t;
    }();
    return main_dialog;
}

const Platform::dialog_template& AboutDialogTemplate() {
    static const Platform::dialog_template about = [] {
        Platform::dialog_template t;
        t.id = IDD_ABOUTBOX;
        t.caption = QStringLiteral("About vornak");
        t.font_family = QStringLiteral("MS Shell Dlg");
        t.font_points = 8;
        t.units = units(0, 0, 235, 55);
        t.style = dialog_style::system_menu;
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

QString LoadResourceString(int id) {
    switch (id) {
        case IDS_ABOUTBOX: return QStringLiteral("&About vornak...");
        default: return QString();
    }
}
