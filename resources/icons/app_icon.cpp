// Builds the application icon from the images embedded under :/icons.
#include "resources/icons/app_icon.h"

#include <QPixmap>
#include <QString>
#include <QtGlobal>

namespace pathedit {

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : kAppIconSizes) {
        const QString path = QStringLiteral(":/icons/pathedit-%1.png").arg(size);
        // Load eagerly: QIcon::addFile trusts a size hint without reading the
        // file, so a missing or wrongly sized image would go unnoticed.
        const QPixmap pixmap(path);
        if (pixmap.isNull()) {
            qWarning("pathedit: embedded icon %s is missing", qPrintable(path));
            continue;
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace pathedit
