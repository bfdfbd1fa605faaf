// The Open and Save-as file dialogs.
//
// A filter is written as pairs "label|patterns|", ended by an extra "|"
// ("Games (*.gm)|*.gm||"); patterns are separated by ";". The dialog ends
// with the full path the user confirmed, or nothing when cancelled.
//
// What the layer guarantees, whatever shows the dialog: a relative answer
// is made absolute; Save as appends the default extension to a name that
// has none; with file_must_exist, a name that is not an existing file is
// refused with a message box and the dialog is shown again; with
// overwrite_prompt, choosing an existing file asks whether to replace it,
// and "No" shows the dialog again.
//
// The provider is what shows the dialog: by default a Qt file dialog, which
// opens in the request's initial folder (the current working folder when
// none is given); tests install their own to answer in the user's place.
//
// The provider is process-wide and unlocked: show the dialog and replace the
// provider on the user-interface thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/window_handle.h"

namespace Platform {

enum file_dialog_flags : unsigned {
    file_must_exist = 1u << 0,
    overwrite_prompt = 1u << 1,
};

struct file_dialog_request {
    bool open = true;  // Open; false: Save as
    window_handle owner;
    QString filter;
    QString default_extension;  // without the dot; empty: none
    QString initial_name;
    unsigned flags = 0;
    QString initial_folder;  // empty: the working folder
};

using file_dialog_provider = std::function<std::optional<QString>(const file_dialog_request&)>;

file_dialog_provider set_file_dialog_provider(file_dialog_provider provider);

// Qt's name filters for a filter string: "Games (*.gm)|*.gm||" gives
// {"Games (*.gm)"}; a label without its patterns gets them appended.
QStringList name_filters(const QString& filter);

// Shows the dialog until the user confirms an acceptable name or cancels.
// The path is in the file system's own encoding.
std::optional<std::string> run_file_dialog(const file_dialog_request& request);

}  // namespace Platform
