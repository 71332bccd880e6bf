// Builds the application icon from the raw images embedded under :/icons.
#include "resources/icons/app_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QtGlobal>

namespace pathedit {

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : kAppIconSizes) {
        const QString path = QStringLiteral(":/icons/pathedit-%1.argb32").arg(size);
        // Premultiplied pixels as the generator painted them, stored
        // uncompressed: the image reads them where they lie.
        const QResource resource(path);
        const qint64 bytes = qint64{4} * size * size;
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
            resource.size() != bytes) {
            qWarning("pathedit: embedded icon %s is missing or not %d x %d", qPrintable(path), size, size);
            continue;
        }
        const QImage image(resource.data(), size, size, 4 * size, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace pathedit
