// Writing a file whole or not at all, for Save and --export: an old file is
// replaced only once every byte of the new one is on the disk.
#pragma once

#include <QByteArray>
#include <QString>

namespace pathedit {

/// Writes `bytes` to `path` through a temporary file beside it that replaces
/// the old file only once all of it is written; on any failure the old file
/// stays as it was. Returns the system's reason for a failure, empty on success.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace pathedit
