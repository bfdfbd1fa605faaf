/*
 * Turns a caught exception into the text shown for a failed load or save. LoadFailureText() asks
 * SystemReason() first, then bad_value_sentence(), and falls back to a fixed sentence;
 * SaveFailureText() tries the system reason alone. Both classifiers rethrow the error and catch it
 * by type, answering nullopt for types they do not know, so the exception_ptr must not be null.
 * WithDetail() then adds the technical text.
 */
#include "ui/plain_messages.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <boost/system/system_error.hpp>
#include <QDir>
#include <QFileInfo>

#include "platform/error_report.h"
#include "serialization/exml_errors.h"
#include "ui/window_words.h"

namespace {

QString lower_first(QString text) {
    // Lets a system message stand inside a sentence: "Permission denied" becomes "permission
    // denied". The check keeps text[0] off an empty string.
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

QString name_of(const std::string& path) {
    return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(path)).fileName());
}

QString detail_of(const std::exception_ptr& error) {
    return QString::fromStdString(Platform::describe_exception(error));
}

bool is_index(const std::string& name) {
    // Empty names need their own test, because find_first_not_of returns npos for them too.
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

// What a stored value is, from the members it was read in (innermost
// first): "the level of the Cross's player", "the column of stone 2".
QString value_place(const std::vector<Plinth::exml_base::context_entry>& context, const std::string& attribute) {
    QString what;
    if (attribute == "level")
        what = QStringLiteral("the level");
    else if (attribute == "deep")
        what = QStringLiteral("the depth");
    else if (attribute == "x")
        what = QStringLiteral("the column");
    else if (attribute == "y")
        what = QStringLiteral("the row");
    else if (attribute == "seed")
        what = QStringLiteral("the opening's seed");
    else
        what = QStringLiteral("the value \"%1\"").arg(QString::fromStdString(attribute).left(40));
    // The first entry that matches wins, so the nearest enclosing member names the place; without
    // a match the value is named alone.
    for (const Plinth::exml_base::context_entry& entry : context) {
        if (entry.name == "krestik") return what + QStringLiteral(" of the Cross's player");
        if (entry.name == "nolik") return what + QStringLiteral(" of the Naught's player");
        // Stored names count from 0 and the text from 1, so "2" becomes "stone 3". Fewer than ten
        // digits keeps std::stoul in range, as 999999999 fits in 32 bits.
        if (is_index(entry.name) && entry.name.size() < 10)
            return what + QStringLiteral(" of stone %1").arg(std::stoul(entry.name) + 1);
    }
    return what;
}

// A value as the sentence shows it: quoted, its first 32 characters, what
// cannot be shown as "?".
QString shown_value(const std::string& value) {
    if (value.empty()) return QStringLiteral("empty");
    QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(std::min<std::size_t>(value.size(), 32)));
    for (QChar& c : text)
        if (!c.isPrint()) c = QLatin1Char('?');
    // Tests the stored length, not the shortened text: a value of 32 bytes gets no dots, one of 33
    // does.
    if (value.size() > 32) text += QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// For a value the reader refused: the file, what holds the value, the value
// and what it should be, in plain words.
std::optional<QString> bad_value_sentence(const std::string& path, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Plinth::exml_bad_number& e) {
        // All four texts go into a single arg() call, so a "%1" inside a file name or a value is
        // shown as it is and not filled in by a later one.
        QString sentence = QStringLiteral("\"%1\" cannot be opened: %2 is %3, which is not %4")
                               .arg(name_of(path), value_place(e.context(), e.name()), shown_value(e.value()),
                                    QString::fromStdString(e.allowed()));
        if (e.line() > 0) sentence += QStringLiteral(" (line %1)").arg(e.line());
        return sentence + QLatin1Char('.');
    } catch (...) {
        // Any other error is left to the caller, which goes on to its general sentence.
        return std::nullopt;
    }
}

}  // namespace

std::optional<QString> SystemReason(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const boost::system::system_error& e) {
        // code().message() is the bare reason, whereas what() may put other text around it. The
        // Boost and standard exception types are unrelated, so each needs its own handler.
        return lower_first(QString::fromStdString(e.code().message()));
    } catch (const std::system_error& e) {
        // This also takes std::filesystem::filesystem_error and std::ios_base::failure, which
        // derive from std::system_error.
        return lower_first(QString::fromStdString(e.code().message()));
    } catch (...) {
        return std::nullopt;
    }
}

QString FolderOf(const std::string& path) {
    // Only the path is taken apart, so the file itself need not exist, as after a save that never
    // created it.
    const QFileInfo file(QString::fromStdString(path));
    return QDir::toNativeSeparators(file.absoluteDir().absolutePath());
}

QString WithDetail(const QString& sentence, const QString& detail) {
    return detail.isEmpty() ? sentence : sentence + QStringLiteral("\n\n") + detail;
}

QString LoadFailureText(const std::string& path, const std::exception_ptr& error) {
    // A file that could not be read at all is told so; anything read that
    // is no game (malformed XML, another document, unknown players, stones
    // that cannot stand) is simply not a game.
    if (const std::optional<QString> reason = SystemReason(error)) {
        return WithDetail(QStringLiteral("Vornak could not read the file \"%1\" in %2: %3.")
                              .arg(name_of(path), FolderOf(path), *reason),
                          detail_of(error));
    }
    // Only errors without a system reason get this far; the text of a system error is shown above
    // without WindowWords().
    const QString detail = WindowWords(detail_of(error));
    if (const std::optional<QString> sentence = bad_value_sentence(path, error)) return WithDetail(*sentence, detail);
    return WithDetail(QStringLiteral("This file is not a Vornak game."), detail);
}

QString NoGameText(const std::string& path, const std::string& fault) {
    // There is no exception here, so the path and the fault together serve as the detail.
    return WithDetail(QStringLiteral("This file does not hold a game that can be played."),
                      QString::fromStdString(path) + QStringLiteral(": ") + WindowWords(QString::fromStdString(fault)));
}

QString SaveFailureText(const std::string& path, const std::exception_ptr& error) {
    if (const std::optional<QString> reason = SystemReason(error)) {
        return WithDetail(QStringLiteral("Vornak could not save the game in %1: %2.").arg(FolderOf(path), *reason),
                          detail_of(error));
    }
    // Without a system reason the sentence still names the folder, and the error's own text below
    // it is the only clue to the cause.
    return WithDetail(QStringLiteral("Vornak could not save the game in %1.").arg(FolderOf(path)), detail_of(error));
}
