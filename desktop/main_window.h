// The main window: borderless, black, the window's own surface as its
// background and one widget per control on top, refreshed from the model by
// a frame timer.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/control_views.h"
#include "desktop/control_widgets.h"
#include "desktop/find_field.h"
#include "desktop/selection_mark.h"
#include "form/world.h"
#include "program/script.h"
#include "sim/main_views.h"

namespace desktop {

class MainWindow : public QWidget {
  public:
    /// `scale` is 1 for a 1600 x 900 window.
    MainWindow(form::World& world, double scale, QWidget* parent = nullptr);

    /// Brings every widget up to date with the model now.
    void syncAll();
    /// The widget that shows `control` (null for a control the window lacks).
    QWidget* widgetFor(const controls::Control& control) const;
    double scale() const { return scale_.factor; }
    /// Stops the frame timer for good: the widgets then change only on syncAll().
    void holdFrames();
    /// Where the user's input on the controls and views goes, as journal
    /// actions: the program's one input path. The window then refreshes.
    std::function<void(const program::ScriptAction&)> onInput;
    /// The "PAUSED" mark over the main view and the wide view.
    const QLabel& pauseMark() const { return *pauseMark_; }
    /// The window's speed, for its title and the counter's tool tip; none
    /// while it is not known.
    void showRate(std::optional<double> perSecond);
    /// Opens the find field (Ctrl+F).
    void openFindField();
    FindField& findField() { return *findField_; }
    /// The centre of the ring that marks the selected body over the main,
    /// edge or side view, in pixels of the window; none where it is hidden.
    std::optional<QPointF> selectionMarkAt(sim::View view) const;
    /// The share of the replay of `path` played so far, shown over the window
    /// until hideReplayProgress().
    void showReplayProgress(const std::string& path, double share);
    void hideReplayProgress();
    const QLabel& replayProgress() const { return *replayMark_; }

    /// 30 frames a second: smooth enough, and the simulation keeps the time.
    static constexpr int kFrameIntervalMs = 33;

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    /// A hidden window is not refreshed.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void updateSurface();
    void updatePauseMark();
    void updateSelectionMarks();
    /// The mouse's actions on `view`, each followed by a refresh of the widgets.
    ViewPointer pointerFor(const controls::Canvas& view, std::string viewName);
    /// Hands an input to onInput and refreshes the widgets.
    void input(const program::ScriptAction& action);
    /// Where the user sees the window's own surface: nothing lies over it there.
    bool surfaceShowsAt(QPoint pos) const;

    form::World& world_;
    ViewScale scale_;
    std::vector<std::unique_ptr<ControlBinding>> bindings_;
    std::unordered_map<const controls::Control*, ControlBinding*> byControl_;
    QTimer frameTimer_;
    /// What the screen shows of the surface, to find the tiles that changed.
    std::vector<std::uint32_t> shownSurface_;
    std::uint64_t surfaceSeen_ = ~std::uint64_t{0};
    bool framesHeld_ = false;
    QLabel* pauseMark_ = nullptr;
    /// Over the main, edge and side views, in that order.
    struct MarkedView {
        sim::View view;
        SelectionMark* mark;
    };
    std::vector<MarkedView> selectionMarks_;
    FindField* findField_ = nullptr;
    /// The speed as the title shows it; empty when unknown or nothing runs.
    std::string rateShown_;
    void updateRate();
    QLabel* replayMark_ = nullptr;
    ViewPointer surfacePointer_;
    WheelNotches wheel_;
};

/// The one scale factor for a screen whose available area is w x h pixels
/// (Qt's device-independent pixels, `devicePixelRatio` device pixels each):
/// the largest that fits, grown only so far that a picture's pixel covers a
/// whole number of device pixels (2 on a 3840 x 2160 screen, 1 on 1920 x
/// 1080), shrunk by any factor when 1600 x 900 does not fit.
double fitScale(int availableWidth, int availableHeight, double devicePixelRatio = 1.0);
/// fitScale for the primary screen.
double screenScale();

}  // namespace desktop
