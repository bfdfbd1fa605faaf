/*
 * Reads and writes the window's remembered values under fixed keys of one QSettings object, which
 * the constructor opens and the destructor closes. Without a settings path m_settings stays null,
 * so the methods test it before use or pass it to flag(), which does. Writers store what they are
 * given; the checks are made on reading.
 */
#include "ui/app_settings.h"

#include <QFileInfo>
#include <QSettings>

#include "ui/app_folders.h"
#include "ui/mfc_field.h"

namespace {

// The keys are the names in the file: renaming one makes a value saved earlier read as missing.
const QString geometry_key = QStringLiteral("window/geometry");
const QString look_key = QStringLiteral("board/look");
const QString cell_key = QStringLiteral("board/cell");
const QString coordinates_key = QStringLiteral("board/coordinates");
const QString numbers_key = QStringLiteral("board/numbers");
const QString vary_key = QStringLiteral("game/vary_opening");
const QString folder_key = QStringLiteral("files/last_folder");

// A yes or no as QSettings writes it; anything else is `fallback`.
bool flag(const QSettings* settings, const QString& key, bool fallback) {
    if (!settings) return fallback;
    // Compared as text, since a plain conversion to bool would take most words for true. " TRUE "
    // counts as true; "1" or "yes" gives the fallback.
    const QString text = settings->value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return fallback;
}

}  // namespace

CAppSettings::CAppSettings() {
    const QString file = SettingsFile();
    if (!file.isEmpty()) m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
CAppSettings::~CAppSettings() = default;

QByteArray CAppSettings::Geometry() const {
    return m_settings ? m_settings->value(geometry_key).toByteArray() : QByteArray();
}

void CAppSettings::SetGeometry(const QByteArray& geometry) {
    if (m_settings) m_settings->setValue(geometry_key, geometry);
}

view_settings_t CAppSettings::View() const {
    view_settings_t view;
    if (!m_settings) return view;
    if (m_settings->value(look_key).toString() == QLatin1String("classic")) view.look = board_look_id::classic;
    bool whole = false;
    const int cell = m_settings->value(cell_key).toString().toInt(&whole);
    // toInt clears whole for a missing key or text such as "24px"; the cell then stays 0, as it
    // does when out of range.
    if (whole && cell >= CMfcField::min_cell && cell <= CMfcField::max_cell) view.cell = cell;
    view.coordinates = flag(m_settings.get(), coordinates_key, false);
    view.numbers = flag(m_settings.get(), numbers_key, false);
    return view;
}

void CAppSettings::SetView(const view_settings_t& view) {
    if (!m_settings) return;
    m_settings->setValue(look_key, view.look == board_look_id::classic ? QStringLiteral("classic")
                                                                       : QStringLiteral("lines"));
    // With the key removed, View() finds no number and gives 0 again.
    if (view.cell > 0)
        m_settings->setValue(cell_key, view.cell);
    else
        m_settings->remove(cell_key);
    m_settings->setValue(coordinates_key, view.coordinates);
    m_settings->setValue(numbers_key, view.numbers);
}

bool CAppSettings::VaryOpening() const { return flag(m_settings.get(), vary_key, true); }

void CAppSettings::SetVaryOpening(bool vary) {
    if (m_settings) m_settings->setValue(vary_key, vary);
}

QString CAppSettings::LastFolder() const {
    if (!m_settings) return QString();
    const QString folder = m_settings->value(folder_key).toString();
    // A relative path would depend on the current directory, so it is refused.
    return !folder.isEmpty() && QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir() ? folder : QString();
}

void CAppSettings::SetLastFolder(const QString& folder) {
    if (m_settings) m_settings->setValue(folder_key, folder);
}

void CAppSettings::Sync() {
    if (m_settings) m_settings->sync();
}
