#include "ui/button_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace pathedit {
namespace {

class EnterClicks final : public QObject {
public:
    explicit EnterClicks(QAbstractButton& button) : QObject(&button), button_(button) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // With a modifier the key is someone else's; the keypad's Enter carries its own.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // A held key clicks once, as a held Space does.
        if (!key->isAutoRepeat()) button_.click();
        return true;
    }

private:
    QAbstractButton& button_;
};

}  // namespace

void ClickOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterClicks(button)); }

}  // namespace pathedit
