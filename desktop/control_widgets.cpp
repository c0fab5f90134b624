// The control kinds' widgets: painting and passing events on.
#include "desktop/control_widgets.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "desktop/artwork.h"
#include "desktop/control_views.h"
#include "desktop/fonts.h"

namespace desktop {

QColor qtColour(common::Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The base handler runs first so the line edit finishes its own focus-out work. onLeave then runs
// only for a real leave.
void BoxEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Switching to another window or opening a menu does not leave the box.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // The model has already run the leaving while it moved the focus on; running onLeave again
    // would deliver the leave twice.
    if (leaveRunByModel) return;
    if (onLeave) onLeave();
}

// The base handler still selects the word under the mouse before onDoubleClick runs.
void BoxEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    if (onDoubleClick) onDoubleClick();
}

// Only the left button counts; QLabel's own press handling is not called.
void ClickLabel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onClick) onClick();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
}

// WA_OpaquePaintEvent stops Qt clearing the background first, so paintEvent must cover every
// exposed pixel itself.
CanvasWidget::CanvasWidget(const controls::PictureBox& model, double scale, QWidget* parent)
    : QWidget(parent), model_(model), scale_(scale) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Filling the exposed rectangle first keeps the opaque-paint promise where the canvas draws
    // nothing.
    p.fillRect(e->rect(), qtColour(model_.canvas.backColour()));
    paintCanvas(p, model_.canvas, QPoint(0, 0), scale_, e->rect());
}

// The control's own click goes first, then the pointer's point at the twips place of the pixel's
// middle.
void CanvasWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (onClick) onClick();
    const QPointF at = twipsAt(e->position(), scale_);
    if (pointer.point) pointer.point(at.x(), at.y());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (onDoubleClick) onDoubleClick();
    const QPointF at = twipsAt(e->position(), scale_);
    if (pointer.doublePoint) pointer.doublePoint(at.x(), at.y());
}

void CanvasWidget::wheelEvent(QWheelEvent* e) {
    // A picture keeps its wheel: the view behind it is not the one under the mouse.
    e->accept();
    // A fine-grained wheel may give 0 notches; then nothing is called and the rest waits in
    // notches_. Ctrl held makes the turn large.
    const int n = notches_.take(*e);
    if (n != 0 && pointer.wheel) pointer.wheel(n, e->modifiers().testFlag(Qt::ControlModifier));
}

// Only tool-tip events with a tip function are handled here. A non-empty tip is shown and
// consumed; an empty one falls back to the widget's own tool tip when it has one.
bool CanvasWidget::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip || !pointer.tip) return QWidget::event(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    const QPointF at = twipsAt(help->pos(), scale_);
    const QString tip = pointer.tip(at.x(), at.y());
    if (!tip.isEmpty()) {
        QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    if (!toolTip().isEmpty()) return QWidget::event(e);
    // Not passed on: the main view behind the picture is not under the mouse.
    QToolTip::hideText();
    return true;
}

// With deltas of 60 and then 60, the first call returns 0 and keeps 60, and the second returns 1
// and keeps 0. A delta of -200 gives -1 and keeps -80, as the division truncates toward zero.
int WheelNotches::take(const QWheelEvent& e) {
    constexpr int kNotch = 120;  // one notch of an ordinary wheel, in eighths of a degree
    rest_ += e.angleDelta().y();
    const int n = rest_ / kNotch;
    rest_ -= n * kNotch;
    return n;
}

QPointF twipsAt(QPointF pos, double scale) {
    const double twipsPerPixel = controls::Canvas::kTwipsPerPixel / scale;
    // The 0.5 moves to the pixel's middle, so pixel 0 at scale 2 maps to 0.25 × kTwipsPerPixel.
    return QPointF((pos.x() + 0.5) * twipsPerPixel, (pos.y() + 0.5) * twipsPerPixel);
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), qtColour(model_.backColour()));
    p.setPen(QColor(90, 90, 100));
    // Shrinking by one pixel keeps the one-pixel border's right and bottom edges inside the
    // widget. The border's grey is fixed, not the model's.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!model_.caption().empty()) {
        p.setPen(qtColour(model_.foreColour()));
        p.setFont(font());
        p.drawText(rect().adjusted(4, 1, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(model_.caption()));
    }
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Only the control named Image1 gets the title picture; every other shape is a plain fill of
    // its back colour.
    if (model_.name() != "Image1") {
        p.fillRect(rect(), qtColour(model_.backColour()));
        return;
    }
    paintMarsPicture(p, QRectF(rect()));
    p.setPen(QColor(235, 200, 140));
    p.setFont(qtFont({"Georgia", 24, true}, scale_));
    // The caption and subtitle bands sit at 72% and 86% of the height, and their fonts follow
    // scale_.
    const QRectF caption(0, height() * 0.72, width(), height() * 0.16);
    p.drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter, "Tavlen");
    p.setPen(QColor(170, 170, 170));
    p.setFont(qtFont({"Georgia", 10, false}, scale_));
    p.drawText(QRectF(0, height() * 0.86, width(), height() * 0.1),
               Qt::AlignHCenter | Qt::AlignVCenter, "Mars and the asteroids under gravity");
}

LineWidget::LineWidget(const controls::Line& model, double scale, QWidget* parent)
    : QWidget(parent), model_(model), scale_(scale) {
    // Clicks reach the widgets below, and without a system background only the line's own pixels
    // cover the parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(qtColour(model_.foreColour()), model_.widthPx() * scale_, Qt::SolidLine,
                  Qt::RoundCap));
    p.drawLine(local(model_.x1(), model_.y1()), local(model_.x2(), model_.y2()));
}

QPointF LineWidget::local(double x, double y) const {
    // Twips are divided by 15 and scaled, then the widget's place in the parent is taken off. x
    // 1500 at scale 2 with geometry x 150 gives 1500/15×2−150 = 50.
    return QPointF(x / 15.0 * scale_ - geometry().x(), y / 15.0 * scale_ - geometry().y());
}

}  // namespace desktop
