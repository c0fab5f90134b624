// The window's keys: one filter for the whole program turns the shortcut keys
// into the model's shortcut actions, except while a text box has the focus
// (the box then gets every key, and Escape leaves it).
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string_view>

#include "form/world.h"

namespace desktop {

class ShortcutKeys : public QObject {
  public:
    /// Serves the keys of `window` and the widgets in it.
    ShortcutKeys(form::World& world, QWidget& window);

    /// Presses the shortcut called so; program::pressShortcut when not set.
    std::function<void(std::string_view)> press;
    /// Runs after a shortcut was pressed, so the window shows its effect at once.
    std::function<void()> afterPress;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    form::World& world_;
    QWidget& window_;
};

/// The shortcut's name for a key with its modifiers, empty for other keys.
std::string_view shortcutName(int key, Qt::KeyboardModifiers modifiers);

}  // namespace desktop
