// The graphs window: three charts and a line of text, fed from the samples
// that the main loop's iterations let it take.
#include "desktop/graphs_window.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/file_write.h"
#include "desktop/fonts.h"

namespace desktop {

namespace {

// Window size at scale 1; the constructor multiplies both by the scale.
constexpr int kGraphsWidthPx = 640;
constexpr int kGraphsHeightPx = 900;
// How often the plots redraw; samples are taken after iterations and on this timer.
constexpr int kRefreshMs = 250;
// Kilometres in one position unit.
constexpr double kKmPerUnit = 500000;

QLineSeries* addSeries(QChart& chart, const QString& name, QValueAxis& x, QValueAxis& y) {
    // The chart owns the series, and the series must be in the chart before attachAxis can link it
    // to axes the chart already holds.
    auto* s = new QLineSeries(&chart);
    s->setName(name);
    chart.addSeries(s);
    s->attachAxis(&x);
    s->attachAxis(&y);
    return s;
}

QValueAxis* addAxis(QChart& chart, const QString& title, Qt::Alignment where) {
    // Owned by the chart; it is added before any series attaches to it.
    auto* a = new QValueAxis(&chart);
    a->setTitleText(title);
    chart.addAxis(a, where);
    return a;
}

QChartView* chartView(QChart* chart, QWidget* parent) {
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The view takes over the chart, so the caller need not delete it.
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

/// The series' values as points over the iterations; the range of the values
/// in `low`, `high`.
void fill(QLineSeries& s, const std::vector<sim::SeriesSample>& samples,
          const std::function<std::optional<double>(const sim::SeriesSample&)>& value, double& low,
          double& high) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(samples.size()));
    for (const sim::SeriesSample& x : samples) {
        const std::optional<double> v = value(x);
        // A sample with no value, or a non-finite one, leaves no point and does not widen the
        // range.
        if (!v || !std::isfinite(*v)) continue;
        points.append(QPointF(static_cast<double>(x.iteration), *v));
        // low and high are not reset here, so several series can share one axis range.
        low = std::min(low, *v);
        high = std::max(high, *v);
    }
    // All points are replaced in one call rather than appended one by one.
    s.replace(points);
}

/// Shows low..high with a little room, and some range when they are equal.
void setRange(QValueAxis& a, double low, double high, double least) {
    // low > high only when no value was seen at all (still +inf and -inf), giving 0..least.
    if (low > high) {
        low = 0;
        high = least;
    }
    // For 100..200 with least 1, room is 5, so the axis shows 95..205. For 3..3, room is 0.5, so
    // it shows 2.5..3.5.
    const double room = std::max((high - low) * 0.05, least / 2);
    a.setRange(low - room, high + room);
}

/// Counts: from 0 up to a little above the largest.
void setCountRange(QValueAxis& a, double high) {
    // A high of 57 gives 0..63 (ceil of 62.7). Anything up to 9, or no value at all (-inf), gives
    // 0..10.
    a.setRange(0, std::max(10.0, std::ceil(high * 1.1)));
}

QString orbitLine(const form::World& world, const sim::SeriesSample& s) {
    const int row = physics::clampRow(s.selected);
    // The name is read at the clamped row, while the text shows the sample's own number.
    QString text = QString("Selected: %1 (row %2)\n")
                       .arg(QString::fromStdString(world.table.BodyName[row]))
                       .arg(s.selected);
    if (!s.world) return text + "no place relative to the Sun (the Sun itself, or not live)";
    text += QString("distance from the Sun %1 pu (%2 million km), speed %3 pu/tu\n")
                .arg(s.world->distance, 0, 'f', 2)
                .arg(s.world->distance * kKmPerUnit / 1e6, 0, 'f', 1)
                .arg(s.world->speed, 0, 'g', 5);
    if (!s.world->orbit) return text + "no two-body orbit (not bound, or the exponent is not 2)";
    const physics::SunOrbit& o = *s.world->orbit;
    return text + QString(
                      "semi-major axis %1 pu, eccentricity %2, inclination %3 deg, "
                      "period %4 iterations")
                      .arg(o.semiMajorAxis, 0, 'f', 2)
                      .arg(o.eccentricity, 0, 'f', 4)
                      .arg(o.inclinationDeg, 0, 'f', 2)
                      .arg(o.periodIterations, 0, 'f', 0);
}

}  // namespace

GraphsWindow::GraphsWindow(const form::World& world, QWidget& mainWindow, double scale,
                           std::function<double()> nowMs)
    : QWidget(&mainWindow, Qt::Window), world_(world), main_(mainWindow), nowMs_(std::move(nowMs)) {
    setWindowTitle("Tavlen graphs");
    setObjectName("GraphsWindow");
    resize(static_cast<int>(std::lround(kGraphsWidthPx * scale)),
           static_cast<int>(std::lround(kGraphsHeightPx * scale)));

    auto* counts = new QChart();
    counts->setTitle("Bodies and events");
    countsX_ = addAxis(*counts, "iterations", Qt::AlignBottom);
    liveY_ = addAxis(*counts, "live bodies", Qt::AlignLeft);
    eventsY_ = addAxis(*counts, "events so far", Qt::AlignRight);
    live_ = addSeries(*counts, "live bodies", *countsX_, *liveY_);
    mergers_ = addSeries(*counts, "mergers", *countsX_, *eventsY_);
    escapes_ = addSeries(*counts, "escapes", *countsX_, *eventsY_);
    novas_ = addSeries(*counts, "novas", *countsX_, *eventsY_);
    launches_ = addSeries(*counts, "launches", *countsX_, *eventsY_);
    // Counts are whole numbers, so their labels show no decimals.
    for (QValueAxis* a : {liveY_, eventsY_})
        a->setLabelFormat("%.0f");

    auto* energy = new QChart();
    energy->setTitle("Energy of the attracting bodies: change since the first sample");
    energyX_ = addAxis(*energy, "iterations", Qt::AlignBottom);
    energyY_ = addAxis(*energy, "relative change", Qt::AlignLeft);
    energyY_->setLabelFormat("%.2e");
    energy_ = addSeries(*energy, "(E - E0) / |E0|", *energyX_, *energyY_);
    energy->legend()->hide();

    auto* distance = new QChart();
    distance->setTitle("Selected world's distance from the Sun (1 pu = 500,000 km)");
    distanceX_ = addAxis(*distance, "iterations", Qt::AlignBottom);
    distanceY_ = addAxis(*distance, "distance [pu]", Qt::AlignLeft);
    distance_ = addSeries(*distance, "distance", *distanceX_, *distanceY_);
    distance->legend()->hide();
    for (QValueAxis* a : {countsX_, energyX_, distanceX_})
        a->setLabelFormat("%.0f");

    orbit_ = new QLabel(this);
    orbit_->setObjectName("GraphsOrbit");
    orbit_->setWordWrap(true);
    orbit_->setFont(qtFont({"Verdana", 9, false}, scale));
    status_ = new QLabel(this);
    auto* save = new QPushButton("Save as CSV...", this);
    save->setObjectName("GraphsSave");
    connect(save, &QPushButton::clicked, this, [this] { chooseAndSave(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chartView(counts, this), 3);
    layout->addWidget(chartView(energy, this), 3);
    layout->addWidget(chartView(distance, this), 3);
    layout->addWidget(orbit_);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(status_, 1);
    bottom->addWidget(save);
    layout->addLayout(bottom);

    timer_.setInterval(kRefreshMs);
    // poll is called before the || so it always runs; with dirty_ first, the short circuit would
    // skip it. An earlier mark that was not yet drawn is kept.
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A run started between iterations shows at once.
        dirty_ = history_.poll(world_, nowMs_()) || dirty_;
        refresh();
    });
}

void GraphsWindow::start() {
    // The series counts from the window's opening.
    history_.restart();
    status_->clear();
    // A first sample straight away, so the window opens with something to show.
    history_.poll(world_, nowMs_());
    // Forced, so the plots are redrawn even if poll took no sample, clearing the old series.
    dirty_ = true;
    refresh();
}

void GraphsWindow::toggle() {
    if (isVisible()) {
        close();
        return;
    }
    start();
    // Beside the main window, on its right where the screen has room.
    const QRect frame = main_.frameGeometry();
    QPoint at(frame.right() + 1, frame.top());
    if (const QScreen* screen = main_.screen()) {
        const QRect room = screen->availableGeometry();
        // On a screen whose right edge is 1919, a 640 px window at x 1600 would overrun, so it
        // moves to 1279 and overlaps the main window.
        if (at.x() + width() > room.right()) at.setX(std::max(room.left(), room.right() - width()));
    }
    move(at);
    show();
    raise();
    // The timer runs only while the window is open; closeEvent stops it.
    timer_.start();
}

void GraphsWindow::afterIteration() {
    if (!isVisible()) return;
    // poll comes first, as in the timer, so a due sample is taken even when the plots are already
    // marked.
    dirty_ = history_.poll(world_, nowMs_()) || dirty_;
}

void GraphsWindow::refresh() {
    // Nothing is redrawn unless a sample arrived since the last draw.
    if (!dirty_) return;
    dirty_ = false;
    const std::vector<sim::SeriesSample>& samples = history_.samples();
    // Starting at +inf and -inf, the first value sets both ends.
    double low = INFINITY, high = -INFINITY;
    fill(
        *live_, samples, [](const sim::SeriesSample& s) { return double(s.liveBodies); }, low,
        high);
    // The live count has its own axis. The four event counts share eventsY_, so their low and high
    // carry across all four fills.
    setCountRange(*liveY_, high);
    low = INFINITY;
    high = -INFINITY;
    fill(
        *mergers_, samples, [](const sim::SeriesSample& s) { return double(s.counts.mergers); },
        low, high);
    fill(
        *escapes_, samples, [](const sim::SeriesSample& s) { return double(s.counts.escapes); },
        low, high);
    fill(
        *novas_, samples, [](const sim::SeriesSample& s) { return double(s.counts.novas); }, low,
        high);
    fill(
        *launches_, samples, [](const sim::SeriesSample& s) { return double(s.counts.launches); },
        low, high);
    setCountRange(*eventsY_, high);
    low = INFINITY;
    high = -INFINITY;
    fill(
        *energy_, samples, [](const sim::SeriesSample& s) { return s.energyChange; }, low, high);
    // The tiny least still gives a visible span when the energy barely changes.
    setRange(*energyY_, low, high, 1e-12);
    low = INFINITY;
    high = -INFINITY;
    fill(
        *distance_, samples,
        [](const sim::SeriesSample& s) {
            return s.world ? std::optional(s.world->distance) : std::nullopt;
        },
        low, high);
    setRange(*distanceY_, low, high, 1);
    const double last = samples.empty() ? 0 : static_cast<double>(samples.back().iteration);
    for (QValueAxis* a : {countsX_, energyX_, distanceX_})
        a->setRange(0, std::max(last, 1.0));
    orbit_->setText(samples.empty() ? QString("No run yet") : orbitLine(world_, samples.back()));
}

common::Reason GraphsWindow::saveCsv(const std::string& path) const {
    const common::FileResult r = common::writeWholeFile(path, history_.csv());
    if (!r) return r.error;
    return std::nullopt;
}

void GraphsWindow::chooseAndSave() {
    const QString path = QFileDialog::getSaveFileName(
        this, "Save the series", QString::fromStdString(world_.folder), "CSV files (*.csv)");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    if (auto why = saveCsv(path.toStdString()))
        status_->setText(QString::fromStdString("Cannot save: " + *why));
    else
        status_->setText("Saved: " + path);
}

void GraphsWindow::closeEvent(QCloseEvent* e) {
    timer_.stop();
    // Dropping the samples on close keeps nothing while the window is closed; the next opening
    // starts afresh in start.
    history_.restart();
    QWidget::closeEvent(e);
    // The keys go back to the main window.
    if (main_.isVisible()) main_.activateWindow();
}

void GraphsWindow::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked out, so a key that carries it still counts as unmodified.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    // Only unmodified G or Escape closes the window; Ctrl+G and other keys go to the default
    // handler.
    if (m == Qt::NoModifier && (e->key() == Qt::Key_G || e->key() == Qt::Key_Escape))
        close();
    else
        QWidget::keyPressEvent(e);
}

}  // namespace desktop
