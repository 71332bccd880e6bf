// Qt SVG's warnings, caught for the read that causes them on its own thread:
// reads may run on several threads at once, and every other message goes on
// to the handler that was installed before.
#pragma once

#include <QString>
#include <QStringList>

namespace pathedit {

/// While one lives, the qt.svg messages of its thread are kept in it instead
/// of being printed. One at a time per thread; any number of threads.
class SvgWarnings {
public:
    SvgWarnings();
    ~SvgWarnings();
    SvgWarnings(const SvgWarnings&) = delete;
    SvgWarnings& operator=(const SvgWarnings&) = delete;

    /// The messages in the order they came.
    const QStringList& all() const { return all_; }
    /// Drops the messages kept so far.
    void clear() { all_.clear(); }

private:
    friend struct SvgWarningsDispatch;
    QStringList all_;
    SvgWarnings* outer_;  ///< the one it hides on this thread, if any
};

}  // namespace pathedit
