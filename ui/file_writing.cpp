#include "ui/file_writing.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace pathedit {

QString WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: with Qt's buffer a full disk surfaced only at commit(), which
    // on Qt 6.4 still reported success and put an empty file in the old one's
    // place. Written straight through, the write itself fails and says why.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            // The reason is the write's: commit() would only say "Unknown error".
            const QString why = file.errorString();
            file.cancelWriting();
            return why.isEmpty() ? QCoreApplication::translate("FileWriting", "the data could not be written") : why;
        }
        written += n;
    }
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace pathedit
