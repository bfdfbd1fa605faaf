// The dialog resources of the application: the main dialog (102) with its
// menus ("Game", "View", "Moves"), the about box (100), the statistics
// dialog (103), and the string table.
//
// The main dialog is 15 units taller than it was designed, for two lines of
// status under the board, and 40 wider, for a side column that holds the
// buttons, the side choosers and the list of moves under them; the side
// labels name the cross and the naught, and the side choosers list the
// player kinds of player_kinds.h. "Game" holds what a game needs (Open and
// Save once, the pattern tree's "build tree" out of the way under
// "Advanced"); "View" the board's looks, zoom, coordinates and stone
// numbers; "Moves" the steps through the game and "Play from here".
//
// Positions and sizes are dialog units, as the dialogs were designed; the
// font "MS Shell Dlg" 8 point becomes the system's interface font at 8
// point where that family does not exist (platform/dialog_units.h).
#pragma once

#include <QString>

#include "platform/dialog_template.h"

const Platform::dialog_template& MainDialogTemplate();
const Platform::dialog_template& AboutDialogTemplate();
const Platform::dialog_template& StatisticsDialogTemplate();

// The text of string resource `id`; empty for an unknown id.
QString LoadResourceString(int id);
