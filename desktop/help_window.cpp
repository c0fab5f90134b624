// The help window: one read-only text that scrolls, in the window's colours.
#include "desktop/help_window.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/fonts.h"

namespace desktop {

namespace {
// The window's size before scaling; the constructor multiplies both sides by `scale` and rounds
// them, so a scale of 1.5 gives 1140 x 1170.
constexpr int kWidthPx = 760;
constexpr int kHeightPx = 780;
}  // namespace

HelpWindow::HelpWindow(QWidget& mainWindow, double scale)
    : QWidget(&mainWindow, Qt::Tool), main_(mainWindow), text_(new QPlainTextEdit(this)) {
    setWindowTitle("Tavlen help");
    setObjectName("HelpWindow");
    resize(static_cast<int>(std::lround(kWidthPx * scale)),
           static_cast<int>(std::lround(kHeightPx * scale)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setFont(qtFont({"Verdana", 10, false}, scale));
    QPalette p = text_->palette();
    p.setColor(QPalette::Base, QColor(16, 16, 16));
    p.setColor(QPalette::Text, QColor(220, 220, 220));
    text_->setPalette(p);
    text_->document()->setDocumentMargin(12 * scale);
    // Key presses reach the focused text editor, not this widget, so the filter catches Escape and
    // F1 there; without it those keys would only close the window when the editor lacks focus.
    text_->installEventFilter(this);
    setFocusProxy(text_);
}

void HelpWindow::showText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace('\r', '\n');
    // The text is replaced only when it differs, so showing the same help again keeps the editor's
    // current layout.
    if (text_->toPlainText() != shown) text_->setPlainText(shown);
    text_->verticalScrollBar()->setValue(0);
    // Centres this window over the main one; for a main window centred at (800, 450), a 760 x 780
    // help window goes to (420, 60).
    move(main_.geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    text_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::dismiss() {
    hide();
    // The keys go back to the window the help was opened from.
    if (main_.isVisible()) main_.activateWindow();
}

bool HelpWindow::closes(const QKeyEvent& e) {
    // The keypad flag is dropped so those keys still count; any other modifier, such as Shift with
    // F1, leaves the window open.
    const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
    return m == Qt::NoModifier && (e.key() == Qt::Key_Escape || e.key() == Qt::Key_F1);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && closes(*static_cast<QKeyEvent*>(event))) {
        dismiss();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
    if (closes(*e))
        dismiss();
    else
        QWidget::keyPressEvent(e);
}

}  // namespace desktop
