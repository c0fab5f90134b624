// The widgets that show the model's control kinds and pass the user's events
// on to it: a box that reports leaving, labels and pictures that report clicks,
// frames, swatches and lines.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "common/colour.h"
#include "controls/canvas.h"
#include "controls/widgets.h"

namespace desktop {

QColor qtColour(common::Rgb c);

class BoxEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;
    std::function<void()> onLeave;
    std::function<void()> onDoubleClick;
    /// Set while the model moves the focus on: it has run the leaving already.
    bool leaveRunByModel = false;

  protected:
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class ClickLabel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

/// What the mouse does on a view beyond its control's own clicks; places are
/// twips of the view. An empty tip leaves the view's own tool tip.
struct ViewPointer {
    std::function<void(double x, double y)> point;
    std::function<void(double x, double y)> doublePoint;
    std::function<QString(double x, double y)> tip;
    std::function<void(int notches, bool large)> wheel;
};

/// Turns wheel turns into whole notches, keeping the rest of a fine-grained
/// wheel or touchpad for the next event.
class WheelNotches {
  public:
    int take(const QWheelEvent& e);

  private:
    int rest_ = 0;
};

/// The place in twips of the middle of the pixel at `pos` in a view shown at `scale`.
QPointF twipsAt(QPointF pos, double scale);

class CanvasWidget : public QWidget {
  public:
    CanvasWidget(const controls::PictureBox& model, double scale, QWidget* parent);
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    ViewPointer pointer;

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    const controls::PictureBox& model_;
    double scale_;
    WheelNotches notches_;
};

class FrameWidget : public QWidget {
  public:
    FrameWidget(const controls::Frame& model, QWidget* parent) : QWidget(parent), model_(model) {}

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const controls::Frame& model_;
};

/// A coloured swatch, or for `Image1` the program's title picture.
class ShapeWidget : public QWidget {
  public:
    ShapeWidget(const controls::Shape& model, double scale, QWidget* parent)
        : QWidget(parent), model_(model), scale_(scale) {}

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    const controls::Shape& model_;
    double scale_;
};

/// A line of the model, drawn over its parent; clicks pass through it.
class LineWidget : public QWidget {
  public:
    LineWidget(const controls::Line& model, double scale, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    /// A point of the parent in twips, in this widget's pixels.
    QPointF local(double x, double y) const;
    const controls::Line& model_;
    double scale_;
};

}  // namespace desktop
