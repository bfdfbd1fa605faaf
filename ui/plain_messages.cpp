#include "ui/plain_messages.h"

#include <filesystem>
#include <system_error>

#include <boost/system/system_error.hpp>
#include <QDir>
#include <QFileInfo>

#include "platform/error_report.h"
#include "ui/window_words.h"

namespace {

QString lower_first(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

QString name_of(const std::string& path) {
    return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(path)).fileName());
}

QString detail_of(const std::exception_ptr& error) {
    return QString::fromStdString(Platform::describe_exception(error));
}

}  // namespace

std::optional<QString> SystemReason(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const boost::system::system_error& e) {
        return lower_first(QString::fromStdString(e.code().message()));
    } catch (const std::system_error& e) {
        return lower_first(QString::fromStdString(e.code().message()));
    } catch (...) {
        return std::nullopt;
    }
}

QString FolderOf(const std::string& path) {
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
    return WithDetail(QStringLiteral("This file is not a Vornak game."), detail_of(error));
}

QString NoGameText(const std::string& path, const std::string& fault) {
    return WithDetail(QStringLiteral("This file does not hold a game that can be played."),
                      QString::fromStdString(path) + QStringLiteral(": ") + WindowWords(QString::fromStdString(fault)));
}

QString SaveFailureText(const std::string& path, const std::exception_ptr& error) {
    if (const std::optional<QString> reason = SystemReason(error)) {
        return WithDetail(QStringLiteral("Vornak could not save the game in %1: %2.").arg(FolderOf(path), *reason),
                          detail_of(error));
    }
    return WithDetail(QStringLiteral("Vornak could not save the game in %1.").arg(FolderOf(path)), detail_of(error));
}
