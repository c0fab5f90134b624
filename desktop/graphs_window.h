// The graphs window that G opens beside the main window: the run's series
// (sim/run_series.h) plotted live, sample by sample, with a bounded number of
// points: the counts, the energy's relative change, the selected world's
// distance from the Sun, and its orbit's numbers as text. It only reads the
// run; while it is closed it costs the run nothing.
#pragma once

#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTimer>
#include <QValueAxis>
#include <QWidget>
#include <functional>
#include <vector>

#include "form/world.h"
#include "sim/series_history.h"

namespace desktop {

class GraphsWindow : public QWidget {
  public:
    /// A window of its own, owned by `mainWindow`; `nowMs` reads the timers'
    /// clock; `scale` as the main window's.
    GraphsWindow(const form::World& world, QWidget& mainWindow, double scale,
                 std::function<double()> nowMs);

    /// Opens the window beside the main window with a fresh series, or closes it.
    void toggle();

    /// After each iteration of the main loop: a sample when one is due.
    /// Nothing while the window is closed.
    void afterIteration();

    /// Writes the window's series as CSV (header and one line per sample);
    /// the reason when it could not.
    std::optional<std::string> saveCsv(const std::string& path) const;

    /// Brings the plots up to date with the samples taken (the window's own
    /// timer does this a few times a second).
    void refresh();

    const sim::SeriesHistory& history() const { return history_; }
    const QLineSeries& liveSeries() const { return *live_; }
    const QLineSeries& energySeries() const { return *energy_; }
    const QLineSeries& distanceSeries() const { return *distance_; }
    QString orbitText() const { return orbit_->text(); }
    QString statusText() const { return status_->text(); }

    /// Samples kept, and so points in a plot, at the most.
    static constexpr std::size_t kMaxSamples = 1000;
    static constexpr long long kFirstEvery = 100;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void start();
    void chooseAndSave();

    const form::World& world_;
    QWidget& main_;
    std::function<double()> nowMs_;
    sim::SeriesHistory history_{kFirstEvery, kMaxSamples};
    bool dirty_ = false;
    QTimer timer_;
    QLineSeries* live_;
    QLineSeries* mergers_;
    QLineSeries* escapes_;
    QLineSeries* novas_;
    QLineSeries* launches_;
    QLineSeries* energy_;
    QLineSeries* distance_;
    QValueAxis* countsX_;
    QValueAxis* liveY_;
    QValueAxis* eventsY_;
    QValueAxis* energyX_;
    QValueAxis* energyY_;
    QValueAxis* distanceX_;
    QValueAxis* distanceY_;
    QLabel* orbit_;
    QLabel* status_;
};

}  // namespace desktop
