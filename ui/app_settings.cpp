#include "ui/app_settings.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "ui/app_folders.h"
#include "model/field.h"
#include "ui/mfc_field.h"

namespace {

const QString geometry_key = QStringLiteral("window/geometry");
const QString look_key = QStringLiteral("board/look");
const QString cell_key = QStringLiteral("board/cell");
const QString coordinates_key = QStringLiteral("board/coordinates");
const QString numbers_key = QStringLiteral("board/numbers");
const QString vary_key = QStringLiteral("game/vary_opening");
const QString folder_key = QStringLiteral("files/last_folder");
const QString engines_key = QStringLiteral("engines");
const QString engine_board_key = QStringLiteral("engine_game/board_size");
const QString turn_time_key = QStringLiteral("engine_game/turn_ms");
const QString match_time_key = QStringLiteral("engine_game/match_ms");
const QString log_key = QStringLiteral("view/engine_log");
// A name longer than this is no engine's name: the file was edited by hand.
constexpr int longest_engine_name = 100;

// A whole number in [low, high]; anything else is `fallback`.
long long number(const QSettings* settings, const QString& key, long long low, long long high, long long fallback) {
    if (!settings) return fallback;
    bool whole = false;
    const long long value = settings->value(key).toString().trimmed().toLongLong(&whole);
    return whole && value >= low && value <= high ? value : fallback;
}

// A yes or no as QSettings writes it; anything else is `fallback`.
bool flag(const QSettings* settings, const QString& key, bool fallback) {
    if (!settings) return fallback;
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
    if (whole && cell >= CMfcField::min_cell && cell <= CMfcField::max_cell) view.cell = cell;
    view.coordinates = flag(m_settings.get(), coordinates_key, false);
    view.numbers = flag(m_settings.get(), numbers_key, false);
    return view;
}

void CAppSettings::SetView(const view_settings_t& view) {
    if (!m_settings) return;
    m_settings->setValue(look_key, view.look == board_look_id::classic ? QStringLiteral("classic")
                                                                       : QStringLiteral("lines"));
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
    return !folder.isEmpty() && QFileInfo(folder).isAbsolute() && QFileInfo(folder).isDir() ? folder : QString();
}

void CAppSettings::SetLastFolder(const QString& folder) {
    if (m_settings) m_settings->setValue(folder_key, folder);
}

std::vector<engine_entry_t> CAppSettings::Engines() const {
    std::vector<engine_entry_t> engines;
    if (!m_settings) return engines;
    const int count = std::min(m_settings->beginReadArray(engines_key), max_engines);
    for (int i = 0; i < count; ++i) {
        m_settings->setArrayIndex(i);
        const QString name = m_settings->value(QStringLiteral("name")).toString().trimmed();
        const QString program = m_settings->value(QStringLiteral("program")).toString();
        if (name.isEmpty() || name.size() > longest_engine_name || !QFileInfo(program).isAbsolute()) continue;
        engines.push_back(engine_entry_t{name, QFile::encodeName(program).toStdString(), {}});
    }
    m_settings->endArray();
    return engines;
}

void CAppSettings::SetEngines(const std::vector<engine_entry_t>& engines) {
    if (!m_settings) return;
    m_settings->remove(engines_key);
    m_settings->beginWriteArray(engines_key, static_cast<int>(engines.size()));
    for (std::size_t i = 0; i < engines.size(); ++i) {
        m_settings->setArrayIndex(static_cast<int>(i));
        m_settings->setValue(QStringLiteral("name"), engines[i].name);
        m_settings->setValue(QStringLiteral("program"), QFile::decodeName(engines[i].program.c_str()));
    }
    m_settings->endArray();
}

engine_game_settings_t CAppSettings::EngineGame() const {
    engine_game_settings_t game;
    const QSettings* settings = m_settings.get();
    game.board_size = static_cast<int>(number(settings, engine_board_key, Vornak::field_t::min_size,
                                              Vornak::field_t::max_size, game.board_size));
    // From a tenth of a second to an hour a move, and up to a day a game.
    game.turn_time = std::chrono::milliseconds(number(settings, turn_time_key, 100, 3'600'000, game.turn_time.count()));
    game.match_time = std::chrono::milliseconds(number(settings, match_time_key, 0, 86'400'000, game.match_time.count()));
    return game;
}

void CAppSettings::SetEngineGame(const engine_game_settings_t& game) {
    if (!m_settings) return;
    m_settings->setValue(engine_board_key, game.board_size);
    m_settings->setValue(turn_time_key, static_cast<qlonglong>(game.turn_time.count()));
    m_settings->setValue(match_time_key, static_cast<qlonglong>(game.match_time.count()));
}

bool CAppSettings::ShowEngineLog() const { return flag(m_settings.get(), log_key, false); }

void CAppSettings::SetShowEngineLog(bool show) {
    if (m_settings) m_settings->setValue(log_key, show);
}

void CAppSettings::Sync() {
    if (m_settings) m_settings->sync();
}
