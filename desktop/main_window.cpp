// Building the widgets from the control list and refreshing them.
#include "desktop/main_window.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "controls/widgets.h"
#include "desktop/fonts.h"
#include "desktop/iteration_rate.h"
#include "form/control_registry.h"
#include "program/pointer.h"
#include "sim/pause.h"
#include "sim/selection_place.h"

namespace desktop {

namespace {
constexpr int kTilePx = 32;
/// The pause mark: over the top middle of the main view, which the wide
/// view's large picture covers too.
constexpr QRect kPauseMarkPx(392, 56, 240, 60);
/// The replay's progress: a strip under the pause mark.
constexpr QRect kReplayMarkPx(312, 124, 400, 26);
}  // namespace

MainWindow::MainWindow(form::World& world, double scale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), world_(world), scale_{scale} {
    setWindowTitle(QString::fromStdString(sim::windowTitle(world_)));
    setFixedSize(scale_.px(form::kWindowWidthTwips), scale_.px(form::kWindowHeightTwips));
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    // A control whose parent is already bound gets that parent's widget; one whose parent has no
    // binding yet lands on the window itself, so parents must come before their children in this
    // list.
    for (controls::Control* c : allControls(world_.form)) {
        QWidget* parentWidget = this;
        if (c->parent()) {
            auto it = byControl_.find(c->parent());
            if (it != byControl_.end()) parentWidget = it->second->widget();
        }
        auto binding = makeBinding(*c, parentWidget, scale_);
        // Every control's input goes through input(), the same path as the views' and the find
        // field's.
        binding->onInput = [this](const program::ScriptAction& a) { input(a); };
        byControl_[c] = binding.get();
        bindings_.push_back(std::move(binding));
    }
    // Only pictures whose widget turns out to be a CanvasWidget get mouse actions, built from the
    // picture's own canvas and name.
    for (controls::PictureBox* picture : world_.form.pictures())
        if (auto* w = dynamic_cast<CanvasWidget*>(widgetFor(*picture)))
            w->pointer = pointerFor(picture->canvas, picture->name());
    surfacePointer_ = pointerFor(world_.form.surface, std::string(program::kSurfaceName));

    pauseMark_ = new QLabel(this);
    pauseMark_->setObjectName("PausedMark");
    pauseMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pauseMark_->setAlignment(Qt::AlignCenter);
    pauseMark_->setFont(qtFont({"Verdana", 26, true}, scale_.factor));
    pauseMark_->setStyleSheet(
        "QLabel { color: rgb(255, 214, 90); background: rgba(0, 0, 0, 180);"
        " border: 2px solid rgb(255, 214, 90); border-radius: 6px; }");
    const double f = scale_.factor;
    // The mark's place is scaled and truncated; at a factor of 1.5 it becomes 360 x 90 at (588,
    // 84).
    pauseMark_->setGeometry(QRect(
        QPoint(static_cast<int>(kPauseMarkPx.x() * f), static_cast<int>(kPauseMarkPx.y() * f)),
        QSize(static_cast<int>(kPauseMarkPx.width() * f),
              static_cast<int>(kPauseMarkPx.height() * f))));
    pauseMark_->hide();
    // The marks are made after every control's widget, one each for the main, edge and side views,
    // in that order.
    for (sim::View v : {sim::View::Main, sim::View::Edge, sim::View::Side}) {
        auto* mark = new SelectionMark(this, scale_.factor);
        mark->setObjectName("SelectionMark");
        selectionMarks_.push_back({v, mark});
    }
    findField_ = new FindField(world_, scale_.factor, this);
    // A row picked in the find field becomes a Scroll action on the Hcelest control, with the row
    // as its value.
    findField_->select = [this](int row) {
        program::ScriptAction a;
        a.verb = program::ScriptVerb::Scroll;
        a.control = world_.form.Hcelest.name();
        a.scrollValue = row;
        input(a);
    };
    replayMark_ = new QLabel(this);
    replayMark_->setObjectName("ReplayProgress");
    replayMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    replayMark_->setAlignment(Qt::AlignCenter);
    replayMark_->setFont(qtFont({"Verdana", 10, true}, scale_.factor));
    replayMark_->setStyleSheet(
        "QLabel { color: rgb(255, 214, 90); background: rgba(0, 0, 0, 200);"
        " border: 1px solid rgb(255, 214, 90); border-radius: 4px; }");
    replayMark_->setGeometry(QRect(
        QPoint(static_cast<int>(kReplayMarkPx.x() * f), static_cast<int>(kReplayMarkPx.y() * f)),
        QSize(static_cast<int>(kReplayMarkPx.width() * f),
              static_cast<int>(kReplayMarkPx.height() * f))));
    replayMark_->hide();
    // A first sync before the timer starts, so the window is current the first time it is shown.
    syncAll();

    frameTimer_.setInterval(kFrameIntervalMs);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { syncAll(); });
    frameTimer_.start();
}

QWidget* MainWindow::widgetFor(const controls::Control& control) const {
    auto it = byControl_.find(&control);
    return it == byControl_.end() ? nullptr : it->second->widget();
}

// The rate is written after the bindings' sync, so the counter's tool tip set by updateRate is the
// last one set in each pass.
void MainWindow::syncAll() {
    for (auto& b : bindings_)
        b->sync();
    updateRate();
    for (auto& b : bindings_)
        b->syncCanvas();
    updateSurface();
    updatePauseMark();
    updateSelectionMarks();
}

void MainWindow::updateSelectionMarks() {
    const form::Form& f = world_.form;
    for (const MarkedView& m : selectionMarks_) {
        const controls::Control* picture = nullptr;
        // With no picture, the mark covers the main view from the window's top left.
        controls::Place place{0, 0, form::kMainViewWidthTwips, form::kMainViewHeightTwips};
        if (m.view == sim::View::Edge) picture = &f.PiZX;
        if (m.view == sim::View::Side) picture = &f.PiZY;
        if (picture) place = picture->place();
        const QRect area = scale_.rect(place);
        // The geometry is set only when it changed, so a pass with nothing new moves nothing.
        if (m.mark->geometry() != area) m.mark->setGeometry(area);
        // The wide view covers the whole window.
        const bool seen = !f.FrameB.visible() && (!picture || picture->visible());
        const auto at = seen ? sim::selectionPlace(world_, m.view) : std::nullopt;
        if (!at) {
            m.mark->place(std::nullopt);
            m.mark->hide();
            continue;
        }
        // On the middle of the dot's pixel; places in a view are never negative.
        constexpr int kPx = controls::Canvas::kTwipsPerPixel;
        const double px = scale_.factor;
        // The place is in twips: integer division finds its pixel, 0.5 moves to that pixel's
        // middle, and the factor scales it. With kPx twips to a pixel, x = 3 * kPx + 1 gives pixel
        // 3, then 3.5, then 7.0 at a factor of 2.
        m.mark->place(QPointF((static_cast<double>(at->x / kPx) + 0.5) * px,
                              (static_cast<double>(at->y / kPx) + 0.5) * px));
        // Made after every control's widget, the marks lie above them all.
        m.mark->show();
    }
}

std::optional<QPointF> MainWindow::selectionMarkAt(sim::View view) const {
    for (const MarkedView& m : selectionMarks_) {
        if (m.view != view || m.mark->isHidden() || !m.mark->centre()) continue;
        // The mark's centre is relative to the mark, so its position is added to give window
        // pixels.
        return *m.mark->centre() + QPointF(m.mark->pos());
    }
    return std::nullopt;
}

void MainWindow::showReplayProgress(const std::string& path, double share) {
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    // Floor, so the text shows 100% only when the whole share is played; a share of 0.257 shows
    // 25%.
    const QString text =
        QString("Replaying %1: %2%").arg(name).arg(static_cast<int>(std::floor(share * 100)));
    // The label's text is set only when it differs.
    if (replayMark_->text() != text) replayMark_->setText(text);
    replayMark_->raise();
    replayMark_->show();
}

void MainWindow::hideReplayProgress() {
    replayMark_->hide();
}

void MainWindow::updatePauseMark() {
    const QString mark = QString::fromStdString(sim::pauseMark(world_));
    // An empty mark means nothing is paused, so the label is hidden.
    if (mark.isEmpty()) {
        pauseMark_->hide();
        return;
    }
    if (pauseMark_->text() != mark) pauseMark_->setText(mark);
    // Above every control, the wide view's frame included.
    pauseMark_->raise();
    pauseMark_->show();
}

void MainWindow::showRate(std::optional<double> perSecond) {
    // No rate, or a rate of zero, clears the shown speed, which removes it from the title and the
    // tool tip.
    rateShown_ = perSecond && *perSecond > 0 ? rateText(*perSecond) : std::string();
    updateRate();
}

void MainWindow::updateRate() {
    std::string title = sim::windowTitle(world_);
    // A paused window runs nothing: its title says so and no more.
    const bool paused = world_.pause.paused;
    // The title becomes, for example, the window's title + " - 372 114 iterations a second".
    if (!rateShown_.empty() && !paused) title += " - " + rateShown_;
    const QString shown = QString::fromStdString(title);
    if (windowTitle() != shown) setWindowTitle(shown);
    // The counter's own tool tip, when it has one, and the speed below it.
    const controls::Control& counter = world_.form.LaTemps;
    std::string tip = counter.toolTip();
    // A line break is added only when the counter has a tip of its own.
    if (!rateShown_.empty() && !paused) tip += (tip.empty() ? "" : "\n") + rateShown_;
    if (QWidget* w = widgetFor(counter); w && w->toolTip() != QString::fromStdString(tip))
        w->setToolTip(QString::fromStdString(tip));
}

void MainWindow::openFindField() {
    findField_->open();
}

void MainWindow::input(const program::ScriptAction& action) {
    // The refresh follows even when no one listens to onInput.
    if (onInput) onInput(action);
    syncAll();
}

// The view's name is copied into the callbacks, but the canvas is held by address, so the canvas
// must outlive the returned ViewPointer.
ViewPointer MainWindow::pointerFor(const controls::Canvas& view, std::string viewName) {
    const controls::Canvas* v = &view;
    ViewPointer p;
    auto place = [this, viewName](program::ScriptVerb verb, double x, double y) {
        program::ScriptAction a;
        a.verb = verb;
        a.control = viewName;
        a.x = x;
        a.y = y;
        input(a);
    };
    p.point = [place](double x, double y) { place(program::ScriptVerb::Point, x, y); };
    p.doublePoint = [place](double x, double y) { place(program::ScriptVerb::DoublePoint, x, y); };
    p.tip = [this, v](double x, double y) {
        return QString::fromStdString(program::bodyTip(world_, *v, x, y));
    };
    p.wheel = [this, viewName](int notches, bool large) {
        program::ScriptAction a;
        a.verb = program::ScriptVerb::Wheel;
        a.control = viewName;
        a.scrollValue = notches;
        a.large = large;
        input(a);
    };
    return p;
}

bool MainWindow::surfaceShowsAt(QPoint pos) const {
    // childAt gives null only where no child widget lies over the point, which is where the bare
    // surface shows.
    return rect().contains(pos) && childAt(pos) == nullptr;
}

void MainWindow::mousePressEvent(QMouseEvent* e) {
    // Only left presses on the bare surface count; presses over a child widget belong to that
    // widget.
    if (e->button() != Qt::LeftButton || !surfaceShowsAt(e->position().toPoint())) return;
    const QPointF at = twipsAt(e->position(), scale_.factor);
    surfacePointer_.point(at.x(), at.y());
}

void MainWindow::wheelEvent(QWheelEvent* e) {
    // Over the main view, and over the controls on it that take no wheel of
    // their own; the wide view covers it when shown.
    const QPointF at = twipsAt(e->position(), scale_.factor);
    // The wheel counts only inside the main view's twips and only while the wide view's frame is
    // hidden.
    const bool overMainView = at.x() < form::kMainViewWidthTwips &&
                              at.y() < form::kMainViewHeightTwips && !world_.form.FrameB.visible();
    if (!overMainView) return;
    // Accepted even when take() yields no whole notch, so the event goes no further; Ctrl turns a
    // notch into a large step.
    e->accept();
    if (const int n = wheel_.take(*e); n != 0)
        surfacePointer_.wheel(n, e->modifiers().testFlag(Qt::ControlModifier));
}

bool MainWindow::event(QEvent* e) {
    // Only tool tips are handled here. Returning true claims the event even when the tip is empty
    // and any open tip is hidden.
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    const auto* help = static_cast<QHelpEvent*>(e);
    QString tip;
    if (surfaceShowsAt(help->pos())) {
        const QPointF at = twipsAt(help->pos(), scale_.factor);
        tip = surfacePointer_.tip(at.x(), at.y());
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void MainWindow::updateSurface() {
    const controls::Canvas& surface = world_.form.surface;
    // Nothing happens while the revision stays the same. surfaceSeen_ starts at all ones, so the
    // first call goes on unless the revision already has that value.
    if (surface.revision() == surfaceSeen_) return;
    surfaceSeen_ = surface.revision();
    const std::vector<std::uint32_t>& now = surface.pixels();
    const int w = surface.widthPx();
    const int h = surface.heightPx();
    // On the first call, or after the surface changes size, the whole copy is replaced and the
    // whole window repainted.
    if (shownSurface_.size() != now.size()) {
        shownSurface_ = now;
        update();
        return;
    }
    // Only the tiles that changed are repainted, so the controls over the
    // rest of the surface are left alone. Tiles under the opaque pictures
    // and frames cannot be seen and are not even compared.
    std::vector<QRect> covers;
    // Cover rectangles come only from visible top-level pictures and frames, converted from twips
    // to surface pixels.
    for (const auto& b : bindings_) {
        const controls::Control& c = b->model();
        const bool opaque =
            c.kind() == controls::Kind::PictureBox || c.kind() == controls::Kind::Frame;
        if (opaque && !c.parent() && c.visible()) {
            const controls::Place& p = c.place();
            const int px = controls::Canvas::kTwipsPerPixel;
            covers.emplace_back(p.left / px, p.top / px, p.width / px, p.height / px);
        }
    }
    QRegion dirty;
    // The surface is walked in 32-pixel tiles; edge tiles shrink, so a width of 100 gives columns
    // at 0, 32, 64 and 96, the last only 4 wide.
    for (int ty = 0; ty < h; ty += kTilePx) {
        const int rows = std::min(kTilePx, h - ty);
        for (int tx = 0; tx < w; tx += kTilePx) {
            const int cols = std::min(kTilePx, w - tx);
            const QRect tile(tx, ty, cols, rows);
            // A tile is skipped only when one cover holds it whole; partly covered tiles are still
            // compared.
            if (std::any_of(covers.begin(), covers.end(),
                            [&tile](const QRect& r) { return r.contains(tile); }))
                continue;
            bool changed = false;
            for (int y = ty; y < ty + rows; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * w + tx;
                // Rows are compared one at a time, stopping at the first row that differs.
                if (std::memcmp(&now[at], &shownSurface_[at], cols * sizeof(std::uint32_t)) != 0) {
                    changed = true;
                    break;
                }
            }
            if (!changed) continue;
            // Only the changed tile is copied, so shownSurface_ keeps matching what is on screen.
            for (int y = ty; y < ty + rows; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * w + tx;
                std::memcpy(&shownSurface_[at], &now[at], cols * sizeof(std::uint32_t));
            }
            if (scale_.factor == 1.0) {
                dirty += tile;
            } else {
                const double f = scale_.factor;
                // Scaled edges round, so the area grows by a pixel on each side; at a factor of
                // 1.5, tile x 32 of width 32 repaints from x 47 with a width of 51.
                dirty += QRect(static_cast<int>(tx * f) - 1, static_cast<int>(ty * f) - 1,
                               static_cast<int>(cols * f) + 3, static_cast<int>(rows * f) + 3);
            }
        }
    }
    if (!dirty.isEmpty()) update(dirty);
}

void MainWindow::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Black fills the damaged area first, then only that area of the surface is painted over it.
    p.fillRect(e->rect(), Qt::black);
    paintCanvas(p, world_.form.surface, QPoint(0, 0), scale_.factor, e->rect());
}

void MainWindow::holdFrames() {
    // framesHeld_ stays set, so later show events do not restart the timer.
    framesHeld_ = true;
    frameTimer_.stop();
}

void MainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!framesHeld_) frameTimer_.start();
}

void MainWindow::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Hiding always stops the frame timer; showEvent restarts it unless frames are held.
    frameTimer_.stop();
}

double fitScale(int availableWidth, int availableHeight, double devicePixelRatio) {
    if (availableWidth <= 0 || availableHeight <= 0) return 1.0;
    // The window is 1600 x 900 at a factor of 1. A 1920 x 1080 area gives 1.2, a 3840 x 2160 area
    // 2.4, and a 1366 x 768 area about 0.853.
    const double fits = std::min(availableWidth / 1600.0, availableHeight / 900.0);
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Grown, every pixel of the pictures covers a whole number of the
    // screen's own pixels, so that the dots and trails stay sharp.
    const double whole = std::floor(fits * ratio + 1e-9) / ratio;
    // Below 1, the fit itself is used, so 1366 x 768 gives about 0.853, and a fit above 1 never
    // shrinks below 1.
    return whole >= 1.0 ? whole : std::min(1.0, fits);
}

double screenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the window keeps its unscaled size.
    if (!screen) return 1.0;
    const QRect area = screen->availableGeometry();
    return fitScale(area.width(), area.height(), screen->devicePixelRatio());
}

}  // namespace desktop
