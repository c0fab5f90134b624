// One Qt widget per model control, and the binding that keeps the two in step:
// the model is copied into the widget when its revision changed, and the
// user's input on the widget goes to the program's input path as a journal
// action.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/canvas.h"
#include "controls/control.h"
#include "program/script.h"

namespace desktop {

/// Places in twips become pixels on the screen at one scale for the window.
struct ViewScale {
    double factor = 1.0;
    int px(int twips) const;
    QRect rect(const controls::Place& place) const;
};

class ControlBinding {
  public:
    ControlBinding(const controls::Control& model, QWidget* widget, ViewScale scale)
        : model_(model), widget_(widget), scale_(scale) {}
    virtual ~ControlBinding() = default;
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    const controls::Control& model() const { return model_; }
    QWidget* widget() const { return widget_; }

    /// Copies the model into the widget when it changed (always when `force`),
    /// without the widget's signals reaching the model again.
    void sync(bool force = false);
    /// Repaints a picture whose drawing changed; nothing for other kinds.
    virtual void syncCanvas() {}

    /// Where the user's input on this control goes, as a journal action: the
    /// program's one input path, which records it and performs it. A binding
    /// only reads its model; it never runs the model's handlers itself.
    std::function<void(const program::ScriptAction&)> onInput;

  protected:
    virtual void syncKind() = 0;
    /// Called by the widgets' input handlers: the input goes to onInput, and
    /// the widget is brought back in step with the model at once.
    void act(program::ScriptVerb verb, std::string text = {}, int value = 0);
    ViewScale scale() const { return scale_; }

  private:
    void syncCommon();
    const controls::Control& model_;
    QWidget* widget_;
    ViewScale scale_;
    std::uint64_t seen_ = ~std::uint64_t{0};
    struct Applied {
        controls::Place place{-1, -1, -1, -1};
        controls::Font font{"", -1, false};
        common::Rgb fore{1, 2, 3};
        common::Rgb back{1, 2, 3};
        std::string toolTip = "\x01";
        bool visible = false;
        bool enabled = false;
        bool first = true;
    } applied_;
};

/// Makes the widget and binding for `model` as a child of `parent`.
std::unique_ptr<ControlBinding> makeBinding(const controls::Control& model, QWidget* parent,
                                            ViewScale scale);

/// Paints `canvas` into `target` at `scale`, with the canvas's top left at `origin`.
void paintCanvas(QPainter& painter, const controls::Canvas& canvas, QPoint origin, double scale,
                 const QRect& exposed);

}  // namespace desktop
