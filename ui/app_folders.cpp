#include "ui/app_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A folder named from the root, and not the root itself.
bool usable(const QString& folder) {
    return folder.startsWith(QLatin1Char('/')) && QDir::cleanPath(folder) != QStringLiteral("/");
}

// $NAME when it is absolute, else `fallback` under the home; empty without a home.
QString base_folder(const char* name, const char* fallback) {
    const QString set = qEnvironmentVariable(name);
    if (set.startsWith(QLatin1Char('/'))) return QDir::cleanPath(set);
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : home + QLatin1Char('/') + QLatin1String(fallback);
}

}  // namespace

QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (usable(home)) return QDir::cleanPath(home);
    // HOME unset (as some session starters leave it): the password database's.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        const QString from_database = QFile::decodeName(found->pw_dir);
        if (usable(from_database)) return QDir::cleanPath(from_database);
    }
    return QString();
}

QString DataFolder() {
    const QString base = base_folder("XDG_DATA_HOME", ".local/share");
    return base.isEmpty() ? QString() : base + QStringLiteral("/vornak");
}

QString MakeDataFolder() {
    const QString folder = DataFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) return QString();
    return folder;
}

QString SettingsFile() {
    const QString base = base_folder("XDG_CONFIG_HOME", ".config");
    return base.isEmpty() ? QString() : base + QStringLiteral("/vornak/vornak.conf");
}

QString DocumentsFolder() {
    // Qt reads user-dirs.dirs, as the desktop's file managers do.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (usable(documents) && QFileInfo(documents).isDir()) return documents;
    return HomeFolder();
}
