/*
 * Runs the Open and Save-as dialogs in a loop until an answer is acceptable or the user cancels.
 * run_file_dialog takes each answer from the installed provider, or from show_qt_dialog when there
 * is none, and puts it through the same steps: absolute path, default extension, existence,
 * overwriting. A refused answer shows the dialog again with the unchanged request.
 */
#include "platform/file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/busy.h"
#include "platform/message_box.h"

namespace Platform {

namespace {

file_dialog_provider& provider() {
    static file_dialog_provider current;
    return current;
}

std::optional<QString> show_qt_dialog(const file_dialog_request& request) {
    QWidget* parent = request.owner ? request.owner->window() : nullptr;
    QFileDialog dialog(parent, request.open ? QObject::tr("Open") : QObject::tr("Save As"));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // ExistingFile makes Qt refuse unknown names itself; run_file_dialog checks again because
    // another provider may not.
    dialog.setFileMode(request.open && (request.flags & file_must_exist) ? QFileDialog::ExistingFile
                                                                         : QFileDialog::AnyFile);
    dialog.setNameFilters(name_filters(request.filter));
    dialog.setDefaultSuffix(request.default_extension);
    // The question is asked by run_file_dialog, the same for every provider.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.initial_folder.isEmpty()) dialog.setDirectory(request.initial_folder);
    if (!request.initial_name.isEmpty()) dialog.selectFile(request.initial_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

file_dialog_provider set_file_dialog_provider(file_dialog_provider replacement) {
    return std::exchange(provider(), std::move(replacement));
}

// "Games (*.gm)|*.gm||" splits into "Games (*.gm)", "*.gm" and two empty parts: the first pair
// gives a filter, the empty label ends the loop. "Maps|*.a;*.b||" gives "Maps (*.a *.b)", since Qt
// separates patterns with spaces.
QStringList name_filters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        if (label.isEmpty()) break;  // the "||" that ends the list
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        const QString joined = patterns.join(QLatin1Char(' '));
        if (joined.isEmpty() || label.endsWith(QLatin1Char('(') + joined + QLatin1Char(')')))
            result << label;
        else
            result << label + QStringLiteral(" (") + joined + QLatin1Char(')');
    }
    return result;
}

std::optional<std::string> run_file_dialog(const file_dialog_request& request) {
    end_busy();
    for (;;) {
        const std::optional<QString> answer = provider() ? provider()(request) : show_qt_dialog(request);
        if (!answer || answer->isEmpty()) return std::nullopt;
        QString path = QFileInfo(*answer).absoluteFilePath();
        // With the default extension "gm", "game" becomes "game.gm" while "game.old" stays. This
        // comes before the existence test, so that the overwrite question is about the name that
        // is returned.
        if (!request.open && !request.default_extension.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + request.default_extension;
        const QFileInfo file(path);
        // A folder exists too, so isFile() is needed to refuse it.
        if (request.open && (request.flags & file_must_exist) && !(file.exists() && file.isFile())) {
            message_box(request.owner, path + QStringLiteral("\nFile not found.\nCheck the file name and try again."),
                        request.open ? QObject::tr("Open") : QObject::tr("Save As"), mb_ok | mb_icon_warning);
            continue;
        }
        if (!request.open && (request.flags & overwrite_prompt) && file.exists()) {
            const int reply = message_box(request.owner, path + QStringLiteral(" already exists.\nDo you want to replace it?"),
                                          QObject::tr("Confirm Save As"), mb_yes_no | mb_icon_warning);
            // Any reply other than yes counts as a refusal and keeps the file from being chosen.
            if (reply != id_yes) continue;
        }
        return QFile::encodeName(path).toStdString();
    }
}

}  // namespace Platform
