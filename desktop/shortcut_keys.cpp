// Keys to shortcut names, and the rule that boxes keep their keys.
#include "desktop/shortcut_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "desktop/find_field.h"

namespace desktop {

std::string_view shortcutName(int key, Qt::KeyboardModifiers modifiers) {
    // The arrow keys of a keypad count as the arrow keys.
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    if (m == Qt::NoModifier) {
        switch (key) {
            case Qt::Key_Space:
                return "Space";
            case Qt::Key_N:
                return "N";
            case Qt::Key_Right:
                return "Right";
            case Qt::Key_F1:
                return "F1";
            case Qt::Key_Escape:
                return "Escape";
            case Qt::Key_F12:
                return "F12";
            case Qt::Key_G:
                return "G";
            default:
                return {};
        }
    }
    if (m == Qt::ControlModifier) {
        switch (key) {
            case Qt::Key_S:
                return "Ctrl+S";
            case Qt::Key_O:
                return "Ctrl+O";
            case Qt::Key_Q:
                return "Ctrl+Q";
            case Qt::Key_F:
                return "Ctrl+F";
            default:
                return {};
        }
    }
    if (m == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_S) return "Ctrl+Shift+S";
    return {};
}

ShortcutKeys::ShortcutKeys(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
}

bool ShortcutKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != &window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    QWidget* focus = QApplication::focusWidget();
    // The find field takes every key, Escape too, which closes it.
    if (focus && focus->objectName() == FindField::kTextName) return false;
    if (qobject_cast<QLineEdit*>(focus)) {
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        // Leaving the box runs its lost-focus rules, as a click elsewhere would.
        focus->clearFocus();
        return true;
    }
    const std::string_view name = shortcutName(key->key(), key->modifiers());
    if (name.empty()) return false;
    // Holding a key down steps on; it does not toggle the pause to and fro.
    if (key->isAutoRepeat() && name != "N" && name != "Right") return true;
    if (press) press(name);
    if (afterPress) afterPress();
    return true;
}

}  // namespace desktop
