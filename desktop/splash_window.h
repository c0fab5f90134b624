// The small window shown on the way out: a picture of Mars and its orbits,
// two "x" buttons and a button to visit the web site. A click anywhere else
// on it, or on either "x", ends the program.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

namespace desktop {

class SplashWindow : public QWidget {
  public:
    /// `scale` shrinks the window with the main window.
    explicit SplashWindow(double scale, QWidget* parent = nullptr);

    /// Runs when the user ends the program from this window.
    std::function<void()> onEnd;
    /// Runs when the user asks for the web site.
    std::function<void()> onVisit;

    /// Centres the window on the screen and shows it.
    void showCentred();

    QPushButton& closeButton(int i) { return *close_[static_cast<std::size_t>(i)]; }
    QPushButton& visitButton() { return *visit_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    /// Escape ends the program as a click would.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void end();
    double scale_;
    std::array<QPushButton*, 2> close_{};
    QPushButton* visit_ = nullptr;
};

}  // namespace desktop
