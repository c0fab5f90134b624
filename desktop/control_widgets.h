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

class CanvasWidget : public QWidget {
  public:
    CanvasWidget(controls::PictureBox& model, double scale, QWidget* parent);
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    controls::PictureBox& model_;
    double scale_;
};

class FrameWidget : public QWidget {
  public:
    FrameWidget(controls::Frame& model, QWidget* parent) : QWidget(parent), model_(model) {}

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    controls::Frame& model_;
};

/// A coloured swatch, or for `Image1` the program's title picture.
class ShapeWidget : public QWidget {
  public:
    ShapeWidget(controls::Shape& model, double scale, QWidget* parent)
        : QWidget(parent), model_(model), scale_(scale) {}

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    controls::Shape& model_;
    double scale_;
};

/// A line of the model, drawn over its parent; clicks pass through it.
class LineWidget : public QWidget {
  public:
    LineWidget(controls::Line& model, double scale, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    /// A point of the parent in twips, in this widget's pixels.
    QPointF local(double x, double y) const;
    controls::Line& model_;
    double scale_;
};

}  // namespace desktop
