// Pure work (reading a large document, uniting shapes) on a thread of its
// own while the window waits: a progress dialog with Cancel once it takes
// over half a second, no input to the window meanwhile, the result back on
// the GUI thread.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace pathedit {

/// What the work hears now and then: the share done (0 to 1); false back means stop soon.
using WorkProgress = std::function<bool(double done)>;

/// Runs `work` on another thread and waits for it, the GUI thread's events
/// going on meanwhile (repaints, the dialog); the window of `parent` (or every
/// window, without one) takes no input. After half a second a window-modal
/// dialog named `name` shows `label`, how far the work has come and Cancel.
/// False when cancelled: by Cancel, or by a request to close the window,
/// which is made again once the work has stopped.
bool RunInBackground(QWidget* parent, const QString& label, const char* name, const std::function<void(const WorkProgress&)>& work);

/// The same for work with a result; nothing when cancelled.
template <class Result, class Work>
std::optional<Result> RunInBackground(QWidget* parent, const QString& label, const char* name, Work&& work)
{
    std::optional<Result> result;
    const bool done = RunInBackground(parent, label, name, [&](const WorkProgress& progress) { result.emplace(work(progress)); });
    if (!done) return std::nullopt;
    return result;
}

}  // namespace pathedit
