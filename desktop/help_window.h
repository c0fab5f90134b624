// The help window of its own that F1 opens: a scrollable text over the main
// window (and over its wide view). Escape or F1 closes it again.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace desktop {

class HelpWindow : public QWidget {
  public:
    /// A tool window of `mainWindow`, so that it stays above it; `scale` as the main window's.
    HelpWindow(QWidget& mainWindow, double scale);

    /// Shows `text` (lines ending in a carriage return) from its top, over the
    /// middle of the main window.
    void showText(const std::string& text);
    /// Hides the window and gives the keys back to the main window.
    void dismiss();

    /// The text as shown, for the tests.
    QString text() const { return text_->toPlainText(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    /// Escape or F1, the keys that close the window.
    static bool closes(const QKeyEvent& e);
    QWidget& main_;
    QPlainTextEdit* text_;
};

}  // namespace desktop
