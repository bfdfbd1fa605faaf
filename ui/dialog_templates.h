// The dialog resources of the application: the main dialog (102) with its
// menus ("Game", then "Operation" (135), whose three items stay as they
// were), the about box (100), and the string table.
//
// The main dialog is 15 units taller than it was designed, for two lines of
// status under the board; the side labels name the cross and the naught, and
// the side choosers list the player kinds of player_kinds.h.
//
// Positions and sizes are dialog units, as the dialogs were designed; the
// font "MS Shell Dlg" 8 point becomes the system's interface font at 8
// point where that family does not exist (platform/dialog_units.h).
#pragma once

#include <QString>

#include "platform/dialog_template.h"

const Platform::dialog_template& MainDialogTemplate();
const Platform::dialog_template& AboutDialogTemplate();

// The text of string resource `id`; empty for an unknown id.
QString LoadResourceString(int id);
