// Pure work too long to keep the window waiting: it runs on a thread of its
// own, and once it has taken longer than a moment a progress dialog with
// Cancel shows over the window until it ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pathedit {

class ProgressWork : public QObject {
    Q_OBJECT

public:
    /// The work gets this to say how far it is (0 to 1); false means it is to stop.
    using Progress = std::function<bool(double done)>;
    using Work = std::function<void(const Progress& progress)>;

    /// How long the window waits for the work before the dialog shows.
    static constexpr std::chrono::milliseconds kDelay{500};

    /// Starts `work` on its thread and waits for it up to kDelay; when it has
    /// not ended by then, a window-modal dialog over `window` shows `label`
    /// and its progress until it does. `ended` is called on this thread once
    /// the work has returned, within the constructor when it was quick.
    ProgressWork(QWidget& window, const QString& label, Work work, std::function<void()> ended);
    /// Asks the work to stop and waits for it; `ended` is not called then.
    ~ProgressWork() override;

    /// `ended` has not been called yet.
    bool running() const { return !finished_; }
    /// Asks the work to stop; it ends as soon as it next asks how far it is.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    /// The dialog, once it shows.
    QProgressDialog* dialog() const { return dialog_; }

private:
    void finish();

    std::function<void()> ended_;
    std::atomic<double> done_share_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
    std::mutex mutex_;
    std::condition_variable returned_;
    bool finished_ = false;
    std::thread thread_;
    QPointer<QProgressDialog> dialog_;
    QTimer poll_;
};

}  // namespace pathedit
