// The find field (Ctrl+F): a box over the top of the main view and, below it,
// the live bodies whose names hold what is typed, each with its row. Enter
// or a click on one selects it, as a click on the body does; Escape closes.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

#include "form/world.h"

namespace desktop {

class FindField : public QFrame {
  public:
    FindField(const form::World& world, double scale, QWidget* parent);

    /// Shows the field with its text selected, ready to type.
    void open();
    void close();

    /// Selects the body of a row: the window performs it as the user's input.
    std::function<void(int row)> select;

    QLineEdit& text() { return *text_; }
    QListWidget& matches() { return *list_; }

    /// The field's objectName, which keeps the window's shortcuts away from it.
    static constexpr const char* kTextName = "FindText";

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void choose(QListWidgetItem* item);
    void fitHeight();

    const form::World& world_;
    double scale_;
    QLineEdit* text_;
    QListWidget* list_;
};

}  // namespace desktop
