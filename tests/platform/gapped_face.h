// A face with a gap between rows, for tests of line spacing: none of the
// faces the tests rely on asks for one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFontDatabase>
#include <QString>

#include <cstdint>

namespace pathedit::test {

/// Loads DejaVu Sans with a line gap of 300 units in its horizontal header as
/// an application font named "DejaVu Gapz", once; returns that family, or an
/// empty string when the file is missing.
inline QString LoadFaceWithLineGap()
{
    static const QString family = [] {
        QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (!file.open(QIODevice::ReadOnly)) return QString();
        QByteArray data = file.readAll();
        const int tables = (static_cast<std::uint8_t>(data[4]) << 8) | static_cast<std::uint8_t>(data[5]);
        for (int i = 0; i < tables; ++i) {
            const qsizetype record = 12 + 16 * i;
            if (data.mid(record, 4) != "hhea") continue;
            qsizetype at = 0;
            for (int b = 8; b < 12; ++b) at = (at << 8) | static_cast<std::uint8_t>(data[record + b]);
            data[at + 8] = char(300 >> 8);  // lineGap, big-endian
            data[at + 9] = char(300 & 0xFF);
        }
        // The same length, so the name table's offsets hold; in its one-byte
        // and its UTF-16 records.
        auto utf16 = [](QByteArrayView a) {
            QByteArray out;
            for (char c : a) out.append('\0').append(c);
            return out;
        };
        data.replace("DejaVu Sans", "DejaVu Gapz");
        data.replace(utf16("DejaVu Sans"), utf16("DejaVu Gapz"));
        const int id = QFontDatabase::addApplicationFontFromData(data);
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

}  // namespace pathedit::test
