#include "ui/qt_messages.h"

#include <QLatin1StringView>

namespace pathedit {
namespace {

/// A message by its category ("default" for plain qWarning) and how it starts.
struct Quiet {
    const char* category;
    const char* start;
};

const Quiet kQuiet[] = {
    // Qt picks a folder of its own and goes on; only Qt's own caches use it.
    {"default", "QStandardPaths: XDG_RUNTIME_DIR not set"},
    {"default", "QStandardPaths: runtime directory"},
    {"default", "QStandardPaths: wrong permissions on runtime directory"},
    // HarfBuzz shapes the text all the same.
    {"default", "OpenType support missing for"},
    {"qt.text.font.db", "OpenType support missing for"},
};

}  // namespace

bool IsQuietQtMessage(QtMsgType type, const char* category, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg) return false;
    const QLatin1StringView from(category ? category : "default");
    for (const Quiet& q : kQuiet) {
        if (from == QLatin1StringView(q.category) && message.startsWith(QLatin1StringView(q.start))) return true;
    }
    return false;
}

}  // namespace pathedit
