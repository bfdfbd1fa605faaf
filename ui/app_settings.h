// CAppSettings: what the window remembers between runs, in the settings
// file of app_folders.h (an INI file read and written by QSettings): the
// window's size and place, the board's look, cell size, coordinates and
// stone numbers, whether the computer's opening varies, and the folder of
// the last game file opened or saved.
//
// Every value read is checked: one missing, of the wrong kind or out of
// range (a file edited by hand) gives the default, so a damaged file never
// keeps the window from opening. Without a settings file (no home) nothing
// is remembered and every read gives the default. Writes go to the file
// when the object is destroyed or Sync() is called.
//
// User-interface thread only.
#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include "ui/board_look.h"

class QSettings;

struct view_settings_t {
    board_look_id look = board_look_id::lines;
    // 0: the look's normal size.
    int cell = 0;
    bool coordinates = false;
    bool numbers = false;
};

class CAppSettings {
public:
    CAppSettings();
    ~CAppSettings();
    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);
    view_settings_t View() const;
    void SetView(const view_settings_t& view);
    bool VaryOpening() const;
    void SetVaryOpening(bool vary);
    // Empty when none was remembered or it is no folder any more.
    QString LastFolder() const;
    void SetLastFolder(const QString& folder);
    void Sync();

private:
    std::unique_ptr<QSettings> m_settings;
};
