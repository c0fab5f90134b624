// The ring that marks the selected body over one view. It lies above the
// view's picture as a widget of its own, like the pause mark, so the picture,
// its screenshots by rule and the run never hold it.
#pragma once

#include <QWidget>
#include <optional>

namespace desktop {

class SelectionMark : public QWidget {
  public:
    SelectionMark(QWidget* parent, double scale);
    /// The ring's centre in pixels of this widget, or none to hide it.
    void place(std::optional<QPointF> centre);
    std::optional<QPointF> centre() const { return centre_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QRect ringArea(QPointF centre) const;
    double scale_;
    std::optional<QPointF> centre_;
};

}  // namespace desktop
