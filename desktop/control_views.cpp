// The bindings that keep each control kind's widget and its model in step.
#include "desktop/control_views.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

#include "controls/canvas.h"
#include "controls/widgets.h"
#include "desktop/control_widgets.h"
#include "desktop/fonts.h"
#include "desktop/scaled_style.h"

namespace desktop {

namespace {

/// The program's texts end their lines with a carriage return alone.
QString shownText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // "\r\n" is replaced before a lone '\r'; otherwise "a\r\nb" would become two line breaks
    // instead of one.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace('\r', '\n');
    return s;
}

/// A control placed over a picture lets the picture show around its own text.
bool overPicture(const controls::Control& c) {
    // as<> gives null for a missing parent or a parent of another kind, so a control without a
    // picture behind it counts as not over one.
    return controls::as<controls::PictureBox>(c.parent()) != nullptr;
}

// --- Bindings ----------------------------------------------------------------

class TextBinding : public ControlBinding {
  public:
    TextBinding(const controls::TextBox& m, QWidget* parent, ViewScale s)
        : ControlBinding(m, new BoxEdit(parent), s), box_(m) {
        auto* e = edit();
        e->setFrame(true);
        e->setTextMargins(1, 0, 1, 0);
        // textEdited comes only from the user's edits, not from setText, so only typing becomes a
        // Type action. The model, not the widget, then decides the text.
        QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& t) {
            const std::string text = t.toStdString();
            act(program::ScriptVerb::Type, text);
        });
        // Leaving and double-clicking go through act like every other input, so onInput sees them
        // in order.
        e->onLeave = [this] { act(program::ScriptVerb::Leave); };
        e->onDoubleClick = [this] { act(program::ScriptVerb::DoubleClick); };
    }

  protected:
    void syncKind() override {
        auto* e = edit();
        e->setReadOnly(box_.locked());
        // A model maximum of 0 or less becomes 32767, which is Qt's own default limit.
        e->setMaxLength(box_.maxLength() > 0 ? box_.maxLength() : 32767);
        const QString text = QString::fromStdString(box_.text());
        // Comparing first keeps a sync that brings back the same text from moving the cursor.
        if (e->text() != text) {
            // The box being typed into keeps its cursor; any other shows the
            // beginning of a text set from code, as a freshly set box does.
            const int cursor = e->hasFocus() ? e->cursorPosition() : 0;
            e->setText(text);
            // The cursor is clamped for a shorter text: a cursor at 8 in a new 5-character text
            // lands at 5.
            e->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
        }
        QPalette p = e->palette();
        // Over a picture the box drops its frame and uses a transparent base, so the picture shows
        // through.
        e->setFrame(!overPicture(box_));
        p.setColor(QPalette::Base,
                   overPicture(box_) ? QColor(Qt::transparent) : qtColour(box_.backColour()));
        p.setColor(QPalette::Text, qtColour(box_.foreColour()));
        e->setPalette(p);
        // focusRequests is a counter. Each change seen at a sync moves the focus once, and several
        // requests between two syncs merge into one move.
        if (box_.focusRequests() != focusSeen_) {
            focusSeen_ = box_.focusRequests();
            takeFocus();
        }
    }

  private:
    BoxEdit* edit() const { return static_cast<BoxEdit*>(widget()); }
    /// Code moved the focus here; the box it leaves must not run its
    /// lost-focus a second time.
    void takeFocus() {
        // leaveRunByModel is raised only around setFocus, so only the focus-out caused by that
        // call is marked.
        auto* leaving = dynamic_cast<BoxEdit*>(QApplication::focusWidget());
        // When this box already has the focus there is nothing to move, and no flag is set.
        if (leaving == edit()) return;
        if (leaving) leaving->leaveRunByModel = true;
        edit()->setFocus(Qt::OtherFocusReason);
        if (leaving) leaving->leaveRunByModel = false;
    }
    const controls::TextBox& box_;
    std::uint64_t focusSeen_ = 0;
};

class LabelBinding : public ControlBinding {
  public:
    LabelBinding(const controls::Label& m, QWidget* parent, ViewScale s)
        : ControlBinding(m, new ClickLabel(parent), s), label_(m) {
        auto* l = static_cast<ClickLabel*>(widget());
        // Plain text shows captions exactly as stored, with nothing taken as markup.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->onClick = [this] { act(program::ScriptVerb::Click); };
        l->onDoubleClick = [this] { act(program::ScriptVerb::DoubleClick); };
    }

  protected:
    void syncKind() override {
        auto* l = static_cast<QLabel*>(widget());
        const QString text = shownText(label_.caption());
        if (l->text() != text) l->setText(text);
        // The label fills its own background only when it is opaque and not over a picture;
        // otherwise what lies behind shows through.
        l->setAutoFillBackground(!label_.transparent() && !overPicture(label_));
        QPalette p = l->palette();
        p.setColor(QPalette::Window, qtColour(label_.backColour()));
        p.setColor(QPalette::WindowText, qtColour(label_.foreColour()));
        l->setPalette(p);
    }

  private:
    const controls::Label& label_;
};

class ButtonBinding : public ControlBinding {
  public:
    ButtonBinding(const controls::Button& m, QWidget* parent, ViewScale s)
        : ControlBinding(m, new QPushButton(parent), s), button_(m) {
        auto* b = static_cast<QPushButton*>(widget());
        b->setAutoDefault(false);
        // The widget only reports the click. Whether a handler runs is up to the model;
        // Button::click, for instance, ignores a disabled or hidden button.
        QObject::connect(b, &QPushButton::clicked, b, [this] { act(program::ScriptVerb::Click); });
    }

  protected:
    void syncKind() override {
        auto* b = static_cast<QPushButton*>(widget());
        const QString text = shownText(button_.caption());
        if (b->text() != text) b->setText(text);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, qtColour(button_.backColour()));
        p.setColor(QPalette::ButtonText, qtColour(button_.foreColour()));
        b->setPalette(p);
    }

  private:
    const controls::Button& button_;
};

// One binding serves check boxes and option buttons. Model must offer caption(), a colour pair and
// checked() or selected(), chosen below at compile time.
template <typename Model, typename Widget>
class TickBinding : public ControlBinding {
  public:
    TickBinding(const Model& m, QWidget* parent, ViewScale s)
        : ControlBinding(m, new Widget(parent), s), tick_(m) {
        auto* w = static_cast<Widget*>(widget());
        if (s.factor != 1.0) w->setStyle(styleForScale(s.factor));
        w->setFocusPolicy(Qt::StrongFocus);
        // Qt's own exclusivity is off, so Qt never clears sibling radios. The model's OptionGroup
        // decides which option is marked, and each sync copies that mark.
        if constexpr (std::is_same_v<Widget, QRadioButton>) w->setAutoExclusive(false);
        QObject::connect(w, &Widget::clicked, w, [this] { act(program::ScriptVerb::Click); });
    }

  protected:
    void syncKind() override {
        auto* w = static_cast<Widget*>(widget());
        const QString text = shownText(tick_.caption());
        if (w->text() != text) w->setText(text);
        // if constexpr is needed because CheckBox has no selected() and OptionButton has no
        // checked(); the branch not taken is never compiled.
        if constexpr (std::is_same_v<Model, controls::CheckBox>)
            w->setChecked(tick_.checked());
        else
            w->setChecked(tick_.selected());
        // Buttons fill their background from the Button role.
        w->setAutoFillBackground(!overPicture(tick_));
        QPalette p = w->palette();
        p.setColor(QPalette::Button, qtColour(tick_.backColour()));
        p.setColor(QPalette::Window, qtColour(tick_.backColour()));
        p.setColor(QPalette::ButtonText, qtColour(tick_.foreColour()));
        p.setColor(QPalette::WindowText, qtColour(tick_.foreColour()));
        w->setPalette(p);
    }

  private:
    const Model& tick_;
};

class ScrollBinding : public ControlBinding {
  public:
    ScrollBinding(const controls::ScrollBar& m, QWidget* parent, ViewScale s)
        : ControlBinding(m, new QScrollBar(parent), s), bar_(m) {
        auto* b = static_cast<QScrollBar*>(widget());
        // The orientation is read once, because the model takes it only in its constructor.
        b->setOrientation(m.orientation() == controls::ScrollBar::Orientation::Vertical
                              ? Qt::Vertical
                              : Qt::Horizontal);
        b->setFocusPolicy(Qt::StrongFocus);
        // Drags, arrow clicks and page clicks all arrive as valueChanged and go to the model as a
        // Scroll action. Values set by syncKind do not come back, because sync blocks the widget's
        // signals.
        QObject::connect(b, &QScrollBar::valueChanged, b,
                         [this](int v) { act(program::ScriptVerb::Scroll, {}, v); });
    }

  protected:
    void syncKind() override {
        auto* b = static_cast<QScrollBar*>(widget());
        // The range is set before the value, so Qt does not clamp the value into the old range.
        // With an old range of 0..10 and a model at 40 of 0..50, setting the value first would
        // leave 10.
        b->setRange(bar_.min(), bar_.max());
        b->setSingleStep(bar_.smallStep());
        b->setPageStep(bar_.largeStep());
        b->setValue(bar_.value());
    }

  private:
    const controls::ScrollBar& bar_;
};

class PictureBinding : public ControlBinding {
  public:
    PictureBinding(const controls::PictureBox& m, QWidget* parent, ViewScale s)
        : ControlBinding(m, new CanvasWidget(m, s.factor, parent), s), picture_(m) {
        auto* w = static_cast<CanvasWidget*>(widget());
        w->onClick = [this] { act(program::ScriptVerb::Click); };
        w->onDoubleClick = [this] { act(program::ScriptVerb::DoubleClick); };
    }
    void syncCanvas() override {
        // The widget repaints only when the canvas revision has moved since the last repaint. A
        // hidden widget is painted anyway when it is shown, so it gets no update.
        if (picture_.canvas.revision() == canvasSeen_) return;
        canvasSeen_ = picture_.canvas.revision();
        if (widget()->isVisible()) widget()->update();
    }

  protected:
    // Any change to the control itself resets the seen revision, so the next syncCanvas repaints
    // even if the canvas did not change.
    void syncKind() override { canvasSeen_ = ~std::uint64_t{0}; }

  private:
    const controls::PictureBox& picture_;
    std::uint64_t canvasSeen_ = ~std::uint64_t{0};
};

class PlainBinding : public ControlBinding {
  public:
    using ControlBinding::ControlBinding;

  protected:
    // Frame, line and shape widgets paint from their models, so any model change only needs to
    // schedule a repaint.
    void syncKind() override { widget()->update(); }
};

}  // namespace

int ViewScale::px(int twips) const {
    // Twips become screen pixels by dividing by twips per pixel and multiplying by the factor,
    // rounded: 1440 twips at factor 1.5 gives 144.
    return static_cast<int>(std::lround(twips / double(controls::Canvas::kTwipsPerPixel) * factor));
}

QRect ViewScale::rect(const controls::Place& p) const {
    const int left = px(p.left);
    const int top = px(p.top);
    // Width and height come from the scaled far edge minus the scaled near edge, so neighbours
    // meet without gaps. At factor 1.5, left 15 and width 15 give x 2, width 1, and a neighbour at
    // 30 starts at 3.
    return QRect(left, top, px(p.left + p.width) - left, px(p.top + p.height) - top);
}

void ControlBinding::sync(bool force) {
    // An unchanged model revision skips the work unless forced. While the signals are blocked, the
    // values pushed into the widget are never reported back as user input.
    if (!force && model_.revision() == seen_) return;
    seen_ = model_.revision();
    const QSignalBlocker block(widget_);
    syncKind();
    syncCommon();
}

void ControlBinding::act(program::ScriptVerb verb, std::string text, int value) {
    program::ScriptAction a;
    a.verb = verb;
    a.control = model_.name();
    a.text = std::move(text);
    // Only a Type action marks its text, so typing an empty string is still told apart from an
    // action that carries no text.
    a.hasText = verb == program::ScriptVerb::Type;
    a.scrollValue = value;
    // Without onInput nothing reaches the model, but the forced sync below still puts the widget
    // back to the model's state.
    if (onInput) onInput(a);
    // The widget may have changed itself before the model answered.
    sync(true);
}

void ControlBinding::syncCommon() {
    Applied& a = applied_;
    // applied_ holds the values last pushed to the widget, so only changed properties touch it;
    // the first sync pushes all of them.
    if (a.first || a.place != model_.place()) {
        a.place = model_.place();
        widget_->setGeometry(scale_.rect(a.place));
    }
    if (a.first || !(a.font == model_.font())) {
        a.font = model_.font();
        // The font is scaled by the same factor as the geometry.
        widget_->setFont(qtFont(a.font, scale_.factor));
    }
    if (a.first || a.toolTip != model_.toolTip()) {
        a.toolTip = model_.toolTip();
        widget_->setToolTip(QString::fromStdString(a.toolTip));
    }
    if (a.first || a.enabled != model_.enabled()) {
        a.enabled = model_.enabled();
        widget_->setEnabled(a.enabled);
    }
    if (a.first || a.visible != model_.visible()) {
        a.visible = model_.visible();
        widget_->setVisible(a.visible);
    }
    a.first = false;
}

std::unique_ptr<ControlBinding> makeBinding(const controls::Control& model, QWidget* parent,
                                            ViewScale scale) {
    using namespace controls;
    // The switch has no default, as Kind asks, so a new kind shows up here at compile time. Each
    // static_cast relies on kind() matching the case.
    switch (model.kind()) {
        case Kind::TextBox:
            return std::make_unique<TextBinding>(static_cast<const TextBox&>(model), parent, scale);
        case Kind::Label:
            return std::make_unique<LabelBinding>(static_cast<const Label&>(model), parent, scale);
        case Kind::Button:
            return std::make_unique<ButtonBinding>(static_cast<const Button&>(model), parent,
                                                   scale);
        case Kind::CheckBox:
            return std::make_unique<TickBinding<CheckBox, QCheckBox>>(
                static_cast<const CheckBox&>(model), parent, scale);
        case Kind::OptionButton:
            return std::make_unique<TickBinding<OptionButton, QRadioButton>>(
                static_cast<const OptionButton&>(model), parent, scale);
        case Kind::ScrollBar:
            return std::make_unique<ScrollBinding>(static_cast<const ScrollBar&>(model), parent,
                                                   scale);
        case Kind::PictureBox:
            return std::make_unique<PictureBinding>(static_cast<const PictureBox&>(model), parent,
                                                    scale);
        case Kind::Frame:
            return std::make_unique<PlainBinding>(
                model, new FrameWidget(static_cast<const Frame&>(model), parent), scale);
        case Kind::Line:
            return std::make_unique<PlainBinding>(
                model, new LineWidget(static_cast<const Line&>(model), scale.factor, parent),
                scale);
        case Kind::Shape:
            return std::make_unique<PlainBinding>(
                model, new ShapeWidget(static_cast<const Shape&>(model), scale.factor, parent),
                scale);
        case Kind::Timer:
            // A timer has no widget: the scheduler runs it.
            break;
    }
    // Timers reach this line and get an empty widget.
    return std::make_unique<PlainBinding>(model, new QWidget(parent), scale);
}

void paintCanvas(QPainter& painter, const controls::Canvas& canvas, QPoint origin, double scale,
                 const QRect& exposed) {
    // An empty canvas draws nothing, and no zero-sized image is ever built.
    if (canvas.widthPx() <= 0 || canvas.heightPx() <= 0) return;
    // Wraps the buffer: nothing is copied.
    const QImage image(reinterpret_cast<const uchar*>(canvas.pixels().data()), canvas.widthPx(),
                       canvas.heightPx(), canvas.widthPx() * 4, QImage::Format_RGB32);
    // Unscaled, only the exposed part that lies inside the image is copied. The source rectangle
    // is shifted into image coordinates.
    if (scale == 1.0) {
        const QRect area = exposed.intersected(QRect(origin, image.size()));
        painter.drawImage(area.topLeft(), image, area.translated(-origin));
        return;
    }
    // The real device factor includes the screen's pixel ratio: scale 1.5 on a 2x screen gives 3
    // and takes the sharp path, while 1.5 on a 1x screen is smoothed.
    const double device = scale * painter.device()->devicePixelRatio();
    if (std::abs(device - std::round(device)) < 1e-9) {
        // Each pixel of the picture covers whole pixels of the screen: drawn
        // without smoothing it stays sharp, and only what is exposed is drawn.
        const QRect source =
            QRectF(QPointF(exposed.topLeft() - origin) / scale, QSizeF(exposed.size()) / scale)
                .toAlignedRect()
                .adjusted(-1, -1, 1, 1)
                .intersected(image.rect());
        // The target is rebuilt from the whole-pixel source, so each image pixel covers exactly
        // scale units. The source was widened by one pixel each side to catch partly exposed
        // pixels, then clipped to the image.
        const QRectF target(QPointF(origin) + QPointF(source.topLeft()) * scale,
                            QSizeF(source.size()) * scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image, source);
        return;
    }
    // Any other factor draws the whole image with smoothing.
    const QRectF target(origin, QSizeF(image.width() * scale, image.height() * scale));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
}

}  // namespace desktop
