// The window's keys: one filter for the whole program turns the shortcut keys
// into their names for the program's input path, except while a text box has
// the focus (the box then gets every key, and Escape leaves it).
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string_view>

#include <Qt>

namespace desktop {

class ShortcutKeys : public QObject {
  public:
    /// Serves the keys of `window` and the widgets in it.
    explicit ShortcutKeys(QWidget& window);

    /// Where the shortcut called so goes: the program's input path.
    std::function<void(std::string_view)> press;
    /// Runs after a shortcut was pressed, so the window shows its effect at once.
    std::function<void()> afterPress;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
};

/// The shortcut's name for a key with its modifiers, empty for other keys.
std::string_view shortcutName(int key, Qt::KeyboardModifiers modifiers);

}  // namespace desktop
