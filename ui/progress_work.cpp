/*
 * Runs work on a std::thread and reports its end on the window's thread. The worker shares only
 * atomics and the condition variable with this object; the dialog and `ended` are touched on the
 * window's thread alone. A quick end is handled by the constructor, a later one by the queued call
 * to finish().
 */
#include "ui/progress_work.h"

#include <QCoreApplication>

namespace pathedit {
namespace {

constexpr int kSteps = 1000;
constexpr int kPollMs = 50;

}  // namespace

ProgressWork::ProgressWork(QWidget& window, const QString& label, Work work, std::function<void()> ended)
    : QObject(&window), ended_(std::move(ended))
{
    thread_ = std::thread([this, work = std::move(work)] {
        work([this](double share) {
            done_share_ = share;
            return !cancelled_;
        });
        {
            // Set under the mutex so that the constructor cannot miss the wake-up between testing
            // done_ and going to sleep.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_all();
        QMetaObject::invokeMethod(this, &ProgressWork::finish, Qt::QueuedConnection);
    });
    {
        std::unique_lock lock(mutex_);
        returned_.wait_for(lock, kDelay, [this] { return done_.load(); });
    }
    if (done_) {
        finish();
        return;
    }
    dialog_ = new QProgressDialog(label, QCoreApplication::translate("ProgressWork", "Cancel"), 0, kSteps, &window);
    dialog_->setObjectName(QStringLiteral("progressDialog"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    // Reaching 1000 must not hide the dialog: the work may not have returned yet, and finish()
    // takes it down.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    connect(dialog_, &QProgressDialog::canceled, this, [this] {
        cancel();
        if (dialog_) dialog_->setLabelText(QCoreApplication::translate("ProgressWork", "Cancelling…"));
    });
    dialog_->setValue(static_cast<int>(done_share_ * kSteps));
    dialog_->show();
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (dialog_ && !cancelled_) dialog_->setValue(static_cast<int>(done_share_ * kSteps));
    });
    poll_.start();
}

ProgressWork::~ProgressWork()
{
    cancel();
    ended_ = nullptr;
    // Waits until the work next reports its progress or returns; the thread uses this object's
    // members.
    if (thread_.joinable()) thread_.join();
    if (dialog_) {
        dialog_->hide();
        dialog_->deleteLater();
    }
}

void ProgressWork::finish()
{
    // Quick work arrives here twice, from the constructor and from the queued call; the second
    // does nothing.
    if (finished_ || !done_) return;
    finished_ = true;
    if (thread_.joinable()) thread_.join();
    poll_.stop();
    if (dialog_) {
        dialog_->hide();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    if (ended_) {
        // Called once; whatever it does to this object happens after.
        auto ended = std::move(ended_);
        ended_ = nullptr;
        ended();
    }
}

}  // namespace pathedit
