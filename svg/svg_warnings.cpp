#include "svg/svg_warnings.h"

#include <QMessageLogContext>

#include <mutex>

namespace pathedit {

/// The process's message handler while any SvgWarnings lives: Qt has one
/// handler for all threads, so it is installed with the first and put back
/// with the last, and each message goes to the collector of the thread that
/// logs it, if that thread has one and the message is Qt SVG's.
struct SvgWarningsDispatch {
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
    static int users;
    static QtMessageHandler previous;
    static thread_local SvgWarnings* current;

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const QLatin1String category(context.category ? context.category : "");
        if (current && (category == QLatin1String("qt.svg") || category.startsWith(QLatin1String("qt.svg.")))) {
            current->all_.append(message);
            return;
        }
        QtMessageHandler next = nullptr;
        {
            const std::lock_guard<std::mutex> guard(lock());
            next = previous;
        }
        if (next) next(type, context, message);
    }
};

int SvgWarningsDispatch::users = 0;
QtMessageHandler SvgWarningsDispatch::previous = nullptr;
thread_local SvgWarnings* SvgWarningsDispatch::current = nullptr;

SvgWarnings::SvgWarnings() : outer_(SvgWarningsDispatch::current)
{
    SvgWarningsDispatch::current = this;
    const std::lock_guard<std::mutex> guard(SvgWarningsDispatch::lock());
    if (SvgWarningsDispatch::users++ == 0) SvgWarningsDispatch::previous = qInstallMessageHandler(&SvgWarningsDispatch::handle);
}

SvgWarnings::~SvgWarnings()
{
    SvgWarningsDispatch::current = outer_;
    const std::lock_guard<std::mutex> guard(SvgWarningsDispatch::lock());
    if (--SvgWarningsDispatch::users == 0) {
        // Put back what was there, unless someone installed a handler of their own since.
        const QtMessageHandler now = qInstallMessageHandler(SvgWarningsDispatch::previous);
        if (now != &SvgWarningsDispatch::handle) qInstallMessageHandler(now);
    }
}

}  // namespace pathedit
