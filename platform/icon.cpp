/*
 * Gathers the pictures that exist for an icon id into one QIcon, skipping sizes without a file.
 */
#include "platform/icon.h"

#include <QFile>

namespace Platform {

QIcon load_icon(int id) {
    QIcon icon;
    for (int size : {48, 32, 16}) {
        const QString path = QStringLiteral(":/icons/%1/icon_%2.png").arg(id).arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

}  // namespace Platform
