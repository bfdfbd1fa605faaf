/*
 * Keeps won and lost counts per opponent in an INI file and changes them by reading, adding one
 * and writing back. Reading and counting share Read(), which turns an unusable value into 0 and
 * adds a sentence to the problem list; both clear that list first, so it speaks of the latest call
 * only. With an empty file name, reading gives zeros and counting fails with an error text.
 */
#include "ui/statistics.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// The opponent becomes the INI group and the result its key: "strong 5" and "won" give "strong
// 5/won".
QString key(const QString& opponent, const char* what) {
    return QStringLiteral("%1/%2").arg(opponent, QLatin1String(what));
}

QString write_problem(const QSettings& file, const QString& path) {
    if (file.status() == QSettings::NoError) return QString();
    return QStringLiteral("Vornak could not write its statistics to \"%1\".").arg(QDir::toNativeSeparators(path));
}

}  // namespace

CStatistics::CStatistics(QString folder) {
    if (!folder.isEmpty()) m_file = folder + QLatin1Char('/') + QLatin1String(file_name);
}

std::uint64_t CStatistics::Read(const QSettings& file, const QString& opponent, const char* what) {
    const QVariant stored = file.value(key(opponent, what));
    if (!stored.isValid()) return 0;
    const QString text = stored.toString();
    bool whole = false;
    const qulonglong count = text.toULongLong(&whole);
    // Asking for a leading digit turns away a signed text such as "+5" even where the conversion
    // takes it.
    if (whole && count <= max_count && !text.trimmed().isEmpty() && text.trimmed()[0].isDigit()) return count;
    m_problems << QStringLiteral("The statistics file \"%1\" holds \"%2\" as the games %3 against \"%4\", which is "
                                 "not a whole number from 0 to %5; they count from 0.")
                      .arg(QDir::toNativeSeparators(m_file), text, QLatin1String(what), opponent)
                      .arg(max_count);
    return 0;
}

std::vector<opponent_record_t> CStatistics::Records(const QStringList& opponents) {
    m_problems.clear();
    std::vector<opponent_record_t> records;
    if (m_file.isEmpty()) {
        for (const QString& opponent : opponents) records.push_back(opponent_record_t{opponent, 0, 0});
        return records;
    }
    const QSettings file(m_file, QSettings::IniFormat);
    if (file.status() == QSettings::FormatError)
        m_problems << QStringLiteral("The statistics file \"%1\" could not be read; its counts start from 0.")
                          .arg(QDir::toNativeSeparators(m_file));
    for (const QString& opponent : opponents)
        records.push_back(opponent_record_t{opponent, Read(file, opponent, "won"), Read(file, opponent, "lost")});
    return records;
}

bool CStatistics::Count(const QString& opponent, bool human_won) {
    m_error.clear();
    if (m_file.isEmpty()) {
        m_error = QStringLiteral("Vornak has no data folder to keep its statistics in.");
        return false;
    }
    QSettings file(m_file, QSettings::IniFormat);
    const char* what = human_won ? "won" : "lost";
    m_problems.clear();
    const std::uint64_t count = Read(file, opponent, what);
    // At max_count the count stays where it is, so the value written is one that Read() accepts.
    file.setValue(key(opponent, what), QString::number(count < max_count ? count + 1 : max_count));
    // setValue() may only change memory; sync() writes the file, so the status is looked at after
    // it.
    file.sync();
    m_error = write_problem(file, m_file);
    return m_error.isEmpty();
}

bool CStatistics::Reset() {
    m_error.clear();
    m_problems.clear();
    if (m_file.isEmpty()) return true;
    // A file that does not exist has no counts to clear and is not made just to be emptied.
    if (!QFile::exists(m_file)) return true;
    QSettings file(m_file, QSettings::IniFormat);
    file.clear();
    file.sync();
    m_error = write_problem(file, m_file);
    return m_error.isEmpty();
}
