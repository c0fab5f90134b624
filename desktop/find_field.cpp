// The find field's widgets and keys.
#include "desktop/find_field.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "desktop/fonts.h"
#include "program/find_body.h"

namespace desktop {

namespace {
// Unscaled pixels, multiplied by the scale when the field is placed.
constexpr int kLeftPx = 176;
constexpr int kTopPx = 80;
constexpr int kFieldWidthPx = 280;
/// Rows of matches shown at once; the list scrolls for more.
constexpr int kRowsShown = 12;
}  // namespace

FindField::FindField(const form::World& world, double scale, QWidget* parent)
    : QFrame(parent),
      world_(world),
      scale_(scale),
      text_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
    setObjectName("FindField");
    setFrameShape(QFrame::Box);
    // The "#FindField" selector keeps the yellow border on this frame alone; the list, itself a
    // QFrame, gets its own rule.
    setStyleSheet(
        "QFrame#FindField { background: rgb(16, 16, 16); border: 1px solid rgb(255, 214, 90); }"
        " QListWidget { background: rgb(16, 16, 16); color: rgb(220, 220, 220); border: none; }");
    auto* layout = new QVBoxLayout(this);
    const int margin = static_cast<int>(std::lround(4 * scale));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    layout->addWidget(text_);
    layout->addWidget(list_);
    const QFont font = qtFont({"Verdana", 9, false}, scale);
    text_->setFont(font);
    list_->setFont(font);
    text_->setObjectName(kTextName);
    text_->setPlaceholderText("Find a body by its name");
    // The filter sees the box's keys before QLineEdit handles them, which is how Escape, Enter and
    // the arrows reach eventFilter.
    text_->installEventFilter(this);
    // The keys stay in the box: Up and Down move through the list from there.
    list_->setFocusPolicy(Qt::NoFocus);
    // textEdited fires only on the user's edits, not on a setText from code.
    connect(text_, &QLineEdit::textEdited, this, [this] { refresh(); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(item); });
    setGeometry(static_cast<int>(std::lround(kLeftPx * scale)),
                static_cast<int>(std::lround(kTopPx * scale)),
                static_cast<int>(std::lround(kFieldWidthPx * scale)), 10);
    hide();
}

void FindField::open() {
    // The list is rebuilt on each opening, so it shows the bodies as they are now.
    refresh();
    show();
    raise();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void FindField::close() {
    hide();
    // Focus returns to the parent so the window's keys work again.
    if (parentWidget()) parentWidget()->setFocus(Qt::OtherFocusReason);
}

void FindField::refresh() {
    list_->clear();
    for (int row : program::bodiesNamed(world_, text_->text().toStdString())) {
        auto* item = new QListWidgetItem(QString::fromStdString(program::bodyEntry(world_, row)));
        // The row is kept in the item, so choose reads the row rather than parsing the entry's
        // text.
        item->setData(Qt::UserRole, row);
        list_->addItem(item);
    }
    // The first match is made current, so Enter selects it without any arrow key.
    if (list_->count() > 0) list_->setCurrentRow(0);
    fitHeight();
}

void FindField::fitHeight() {
    const int rows = std::min(list_->count(), kRowsShown);
    list_->setVisible(rows > 0);
    const int rowPx = list_->fontMetrics().height() + 2;
    // With a 15 px font and 20 matches, 12 rows show: 12 * 17 + 4 = 208 px.
    list_->setFixedHeight(rows * rowPx + 4);
    // The layout's margins lie inside the frame's border, which takes its own pixels.
    const QMargins m = layout()->contentsMargins();
    const int height = 2 * frameWidth() + m.top() + text_->sizeHint().height() + m.bottom() +
                       (rows > 0 ? layout()->spacing() + list_->height() : 0);
    resize(width(), height);
}

void FindField::choose(QListWidgetItem* item) {
    if (!item) return;
    const int row = item->data(Qt::UserRole).toInt();
    // The body may have merged away since the list was made.
    if (row < 0 || row > physics::kMaxRow || world_.table.Dead[row] != 0) {
        refresh();
        return;
    }
    close();
    // Closing first hands focus back to the parent before the selection runs.
    if (select) select(row);
}

bool FindField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != text_ || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(list_->currentItem());
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            // The arrows are consumed even with no matches, so they never reach the line edit.
            if (list_->count() == 0) return true;
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            // There is no wrapping: Down on the last row stays there. With no current row (-1),
            // Down clamps to row 0 and Up clamps to 0 as well.
            list_->setCurrentRow(std::clamp(list_->currentRow() + step, 0, list_->count() - 1));
            return true;
        }
        default:
            return QFrame::eventFilter(watched, event);
    }
}

}  // namespace desktop
