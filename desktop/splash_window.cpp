// The splash window's own picture, painted here, and its buttons.
#include "desktop/splash_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "desktop/artwork.h"
#include "desktop/fonts.h"

namespace desktop {

namespace {

constexpr int kSplashWidthPx = 455;   // 6825 twips
constexpr int kSplashHeightPx = 591;  // 8865 twips

/// A label that ends the program when clicked, like the rest of the window.
class EdgeLabel : public QLabel {
  public:
    // A black strip laid over an edge of the window, so a click there ends the program too.
    EdgeLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        if (onClick_) onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// With no focus, a button never holds the keyboard, so Escape reaches the window's keyPressEvent.
void styleButton(QPushButton& b, QColor back, double scale) {
    b.setFont(qtFont({"Verdana", 12, true}, scale));
    QPalette p = b.palette();
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::ButtonText, Qt::black);
    b.setPalette(p);
    b.setAutoFillBackground(true);
    b.setFocusPolicy(Qt::NoFocus);
}

}  // namespace

SplashWindow::SplashWindow(double scale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), scale_(scale) {
    // Rounds a size at scale 1 to the window's scale: at 0.8, 455 becomes 364 and 591 becomes 473.
    auto s = [scale](int px) { return static_cast<int>(std::lround(px * scale)); };
    setFixedSize(s(kSplashWidthPx), s(kSplashHeightPx));
    setWindowTitle("Tavlen");
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    const QColor closeBack(255, 255, 192);  // &H00C0FFFF
    const QColor visitBack(255, 255, 128);  // &H0080FFFF
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton("x", this);
        styleButton(*b, closeBack, scale);
        // The first button sits 10 px from the left. The second starts at 455 - 42 = 413 and,
        // being 32 wide, ends 10 px from the right, mirroring the first.
        b->setGeometry(i == 0 ? s(10) : s(kSplashWidthPx - 42), s(10), s(32), s(30));
        connect(b, &QPushButton::clicked, this, [this] { end(); });
        close_[static_cast<std::size_t>(i)] = b;
    }
    visit_ = new QPushButton("Visit the Tavlen web site", this);
    styleButton(*visit_, visitBack, scale);
    // Margins of 40 on each side; the top is 70 above the bottom, so with its height of 40 it ends
    // 30 above the bottom edge.
    visit_->setGeometry(s(40), s(kSplashHeightPx - 70), s(kSplashWidthPx - 80), s(40));
    connect(visit_, &QPushButton::clicked, this, [this] {
        // With onVisit unset, the button does nothing.
        if (onVisit) onVisit();
    });

    // Strips along the top, left and right edges, 6 px deep; none along the bottom. The window
    // already has its fixed size here, so width() and height() are final.
    auto endNow = [this] { end(); };
    (new EdgeLabel(this, endNow))->setGeometry(0, 0, width(), s(6));
    (new EdgeLabel(this, endNow))->setGeometry(0, 0, s(6), height());
    (new EdgeLabel(this, endNow))->setGeometry(width() - s(6), 0, s(6), height());
}

void SplashWindow::showCentred() {
    // Without a primary screen, the window shows wherever Qt places it. availableGeometry leaves
    // out the room that panels take.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // Brings the window to the front and asks for the keyboard, so Escape reaches keyPressEvent.
    raise();
    activateWindow();
}

void SplashWindow::end() {
    // With onEnd unset, every way out here does nothing.
    if (onEnd) onEnd();
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    end();
}

void SplashWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        end();
    else
        QWidget::keyPressEvent(e);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn in the 455 x 591 coordinates of scale 1; the painter's scale maps
    // them onto the window.
    p.scale(scale_, scale_);
    p.fillRect(QRect(0, 0, kSplashWidthPx, kSplashHeightPx), Qt::black);

    // The picture stops 90 px above the bottom (at 501), above the visit button, which starts at
    // 521.
    paintMarsPicture(p, QRectF(0, 0, kSplashWidthPx, kSplashHeightPx - 90));

    p.setPen(QColor(235, 200, 140));
    // Font scale 1.0, because the painter is already scaled; passing scale_ too would shrink the
    // text twice.
    p.setFont(qtFont({"Georgia", 26, true}, 1.0));
    // The title band runs from 392 to 442 and the subtitle from 444 to 474, both inside the
    // picture's area.
    p.drawText(QRectF(0, 392, kSplashWidthPx, 50), Qt::AlignHCenter, "Tavlen");
    p.setPen(QColor(180, 180, 180));
    p.setFont(qtFont({"Georgia", 11, false}, 1.0));
    p.drawText(QRectF(0, 444, kSplashWidthPx, 30), Qt::AlignHCenter,
               "Mars and the asteroids under gravity");
}

}  // namespace desktop
