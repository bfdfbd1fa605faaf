// What the window tells the user when something fails: one sentence in
// plain words first, then, after a blank line, the error's own text for
// whoever needs the detail ("This file is not a Vornak game.", "Vornak
// could not save the game in FOLDER: permission denied."). A game file
// with one value the reader refuses leads with the file's name and what is
// wrong ("\"g.gm\" cannot be opened: the level of the Cross's player is
// \"abc\", which is not a whole number from 1 to 5 (line 4).") The
// detail names the sides and cells as the window does (window_words.h).
//
// The reason in a sentence is the system's word for a failed file
// operation ("permission denied", "no space left on device"); an error
// without one gets the sentence alone. Folders and files are named in the
// system's own notation.
//
// Pure functions of their arguments, safe on any thread.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include <QString>

// The system's reason for a failed file operation, in lower case; nothing
// when the error is of another kind.
std::optional<QString> SystemReason(const std::exception_ptr& error);

// The folder a path lies in (the working folder for a bare name), absolute.
QString FolderOf(const std::string& path);

// A sentence, then the technical text when there is one.
QString WithDetail(const QString& sentence, const QString& detail);

QString LoadFailureText(const std::string& path, const std::exception_ptr& error);
// A file read well but whose history no game leaves behind: `fault` in the
// words of model/game_history.h, with the sides and cells as the window
// names them (window_words.h).
QString NoGameText(const std::string& path, const std::string& fault);
QString SaveFailureText(const std::string& path, const std::exception_ptr& error);
