// Where the game keeps the player's things, by the XDG base directories:
//
//   DataFolder()       $XDG_DATA_HOME/vornak (~/.local/share/vornak): the
//                      game left unfinished at quitting, the statistics
//   SettingsFile()     $XDG_CONFIG_HOME/vornak/vornak.conf
//                      (~/.config/vornak/vornak.conf): the window's size,
//                      place and look, the last folder of a game file
//   DocumentsFolder()  the user's documents folder (XDG_DOCUMENTS_DIR of
//                      user-dirs.dirs, else ~/Documents): where Open and
//                      Save begin until the player has chosen a folder
//
// A variable that is unset, empty or relative is ignored, as XDG's
// base-directory rules ask; the home is HOME when it is absolute and not "/",
// else the password database's. Without a home every answer is empty: the
// game then keeps nothing (it never writes into "/"). Folders are not made
// here (MakeDataFolder does).
//
// The environment is read at every call, so tests may point the folders
// elsewhere; safe on any thread that does not change the environment.
#pragma once

#include <QString>

QString HomeFolder();
QString DataFolder();
// Makes the data folder when missing; empty when there is none or it cannot be made.
QString MakeDataFolder();
QString SettingsFile();
QString DocumentsFolder();
