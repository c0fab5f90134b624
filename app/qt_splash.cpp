// The splash window's own picture, painted here, and its buttons.
#include "app/qt_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <cmath>

#include "app/qt_fonts.h"

namespace app {

namespace {

// Sizes in unscaled pixels, at 15 twips per pixel: 6825 / 15 = 455.
constexpr int kWidthPx = 455;   // 6825 twips
constexpr int kHeightPx = 591;  // 8865 twips

/// A label that ends the program when clicked, like the rest of the window.
class EdgeLabel : public QLabel {
  public:
    // The black fill makes the strip look like part of the window's edge.
    EdgeLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }

  protected:
    // Any press calls the handler, whatever the button or position.
    void mousePressEvent(QMouseEvent*) override {
        if (onClick_) onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// With no focus policy, clicking a button does not take the keyboard focus.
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

// Every pixel size goes through s(), rounded to the nearest pixel: at scale 1.5 the window is 683
// by 887 (682.5 and 886.5 rounded).
SplashWindow::SplashWindow(double scale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), scale_(scale) {
    auto s = [scale](int px) { return static_cast<int>(std::lround(px * scale)); };
    setFixedSize(s(kWidthPx), s(kHeightPx));
    setWindowTitle("Tavlen");
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    const QColor closeBack(255, 255, 192);  // &H00C0FFFF
    const QColor visitBack(255, 255, 128);  // &H0080FFFF
    // One close button in each top corner: x = 10 and x = 455 - 42 = 413, so the right one ends 10
    // pixels from the edge.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton("x", this);
        styleButton(*b, closeBack, scale);
        b->setGeometry(i == 0 ? s(10) : s(kWidthPx - 42), s(10), s(32), s(30));
        connect(b, &QPushButton::clicked, this, [this] { end(); });
        close_[static_cast<std::size_t>(i)] = b;
    }
    visit_ = new QPushButton("Visit the Tavlen web site", this);
    styleButton(*visit_, visitBack, scale);
    // Spans x 40 to 415 and y 521 to 561 before scaling, 30 pixels above the bottom.
    visit_->setGeometry(s(40), s(kHeightPx - 70), s(kWidthPx - 80), s(40));
    connect(visit_, &QPushButton::clicked, this, [this] {
        // onVisit is read at click time, so it may be set after construction.
        if (onVisit) onVisit();
    });

    // Strips 6 scaled pixels wide along the top, left and right edges; width() and height() are
    // already the scaled size from setFixedSize.
    auto endNow = [this] { end(); };
    (new EdgeLabel(this, endNow))->setGeometry(0, 0, width(), s(6));
    (new EdgeLabel(this, endNow))->setGeometry(0, 0, s(6), height());
    (new EdgeLabel(this, endNow))->setGeometry(width() - s(6), 0, s(6), height());
}

void SplashWindow::showCentred() {
    // Without a primary screen the window is shown where it already is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void SplashWindow::end() {
    if (onEnd) onEnd();
}

// A press anywhere not on a button or strip ends the program too.
void SplashWindow::mousePressEvent(QMouseEvent*) {
    end();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // After scaling, all drawing below uses the unscaled 455 by 591 coordinates, so fonts are
    // given at scale 1.0.
    p.scale(scale_, scale_);
    p.fillRect(QRect(0, 0, kWidthPx, kHeightPx), Qt::black);

    // A fixed scatter of stars, the same at every showing.
    unsigned state = 12345;
    // A linear congruential generator with a fixed seed; each call returns 16 bits taken from bit
    // 8 upward.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xffff;
    };
    for (int i = 0; i < 140; ++i) {
        const int x = static_cast<int>(next() % kWidthPx);
        // Stars stay above y = 501, out of the bottom 90-pixel band; greys run from 90 to 249.
        const int y = static_cast<int>(next() % (kHeightPx - 90));
        const int grey = 90 + static_cast<int>(next() % 160);
        p.setPen(QColor(grey, grey, grey));
        p.drawPoint(x, y);
    }

    const QPointF centre(kWidthPx / 2.0, 250);
    // The orbits of the asteroids around Mars's path, seen slightly tilted.
    p.setBrush(Qt::NoBrush);
    const QColor orbitColours[] = {{120, 90, 60}, {150, 110, 70}, {90, 110, 150}, {110, 110, 110}};
    for (int k = 0; k < 4; ++k) {
        p.setPen(QPen(orbitColours[k], 1.2));
        // Radii 120, 148, 176 and 204, flattened by 0.36 to 0.45: the outermost is 204 by 91.8.
        const double rx = 120 + 28 * k;
        p.drawEllipse(centre, rx, rx * (0.36 + 0.03 * k));
    }
    // Mars: a shaded red disc with a polar cap and dark plains.
    QRadialGradient body(centre - QPointF(28, 30), 120);
    body.setColorAt(0.0, QColor(250, 150, 95));
    body.setColorAt(0.55, QColor(196, 78, 40));
    body.setColorAt(1.0, QColor(70, 20, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(centre, 88, 88);
    p.setBrush(QColor(120, 45, 25, 150));
    p.drawEllipse(centre + QPointF(-20, 18), 34, 14);
    p.drawEllipse(centre + QPointF(30, -12), 20, 9);
    p.setBrush(QColor(245, 240, 235, 220));
    p.drawEllipse(QPointF(centre.x() - 8, centre.y() - 80), 24, 7);
    // The front half of the innermost orbit passes in front of the planet.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 160, 90), 1.4));
    // The rectangle matches the innermost orbit (240 by 86); angles are in sixteenths of a degree,
    // so the arc runs 180 degrees anticlockwise from the left end through the bottom, the half
    // drawn over the disc.
    p.drawArc(QRectF(centre.x() - 120, centre.y() - 43, 240, 86), 180 * 16, 180 * 16);
    // Two small moons.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 160, 150));
    p.drawEllipse(centre + QPointF(-118, 14), 5, 4);
    p.drawEllipse(centre + QPointF(150, -20), 3.5, 3);

    p.setPen(QColor(235, 200, 140));
    p.setFont(qtFont({"Georgia", 26, true}, 1.0));
    p.drawText(QRectF(0, 392, kWidthPx, 50), Qt::AlignHCenter, "Tavlen");
    p.setPen(QColor(180, 180, 180));
    p.setFont(qtFont({"Georgia", 11, false}, 1.0));
    p.drawText(QRectF(0, 444, kWidthPx, 30), Qt::AlignHCenter,
               "Mars and the asteroids under gravity");
}

}  // namespace app
