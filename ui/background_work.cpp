#include "ui/background_work.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>

#include "ui/form_title.h"

namespace pathedit {
namespace {

/// Delay before the dialog shows: shorter work is done before anyone would wait.
constexpr int kDialogDelayMs = 500;

/// Keeps user input from the waiting window (and from everything but the
/// dialog when there is no window), and turns a request to close it into a
/// Cancel that is made again later.
class InputBlock : public QObject {
public:
    InputBlock(QWidget* window, QWidget* dialog, std::atomic<bool>& cancel)
        : window_(window), dialog_(dialog), cancel_(cancel)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlock() override { qApp->removeEventFilter(this); }
    bool closeRequested() const { return closeRequested_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Close:
            if (window_ && watched == window_) {
                closeRequested_ = true;
                cancel_ = true;
                e->ignore();
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TabletPress:
        case QEvent::TouchBegin:
            return blocked(watched);
        default:
            return false;
        }
    }

private:
    bool blocked(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) {
            // A window of Qt's own (QWindow): the input goes on to its widget, filtered there.
            return false;
        }
        if (dialog_ && (widget == dialog_ || dialog_->isAncestorOf(widget))) return false;
        return !window_ || widget->window() == window_;
    }

    QPointer<QWidget> window_;
    QPointer<QWidget> dialog_;
    std::atomic<bool>& cancel_;
    bool closeRequested_ = false;
};

}  // namespace

bool RunInBackground(QWidget* parent, const QString& label, const char* name, const std::function<void(const WorkProgress&)>& work)
{
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
    QWidget* window = parent ? parent->window() : nullptr;
    QProgressDialog dialog(label, QCoreApplication::translate("BackgroundWork", "Cancel"), 0, 1000, window);
    dialog.setObjectName(QLatin1String(name));
    dialog.setWindowTitle(FormTitle());
    dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(INT_MAX);  // shown by our own timer, never by the dialog's guess
    dialog.reset();
    dialog.hide();
    InputBlock block(window, &dialog, cancel);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&cancel] { cancel = true; });

    const WorkProgress progress = [&](double done) {
        if (std::isfinite(done)) permille = static_cast<int>(std::clamp(done, 0.0, 1.0) * 1000);
        return !cancel;
    };
    std::unique_ptr<QThread> thread(QThread::create([&] { work(progress); }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer show, update;
    show.setSingleShot(true);
    show.setTimerType(Qt::PreciseTimer);  // not before half a second, as a coarse timer may be
    QObject::connect(&show, &QTimer::timeout, &dialog, [&] {
        dialog.setValue(permille);
        dialog.show();
        update.start(50);
    });
    QObject::connect(&update, &QTimer::timeout, &dialog, [&] { dialog.setValue(permille); });
    thread->start();
    show.start(kDialogDelayMs);
    if (!thread->isFinished()) loop.exec();
    thread->wait();
    show.stop();
    update.stop();
    dialog.hide();
    const bool closeAgain = block.closeRequested();
    if (closeAgain && window) QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    return !cancel;
}

}  // namespace pathedit
