/*
 * TabPane keeps a QStackedWidget of pages and a QButtonGroup of checkable tool buttons, which
 * TabRows lays out left to right and wraps into more rows by their size hints. Each button's id in
 * the group is its page's index in the stack, so one index names both. A click goes through
 * idClicked to setCurrentIndex, which checks the button and switches the page, emitting
 * currentChanged only when the page really changes. TabRows reports height-for-width, so the
 * vertical layout gives the button rows exactly the height their wrapping needs.
 */
#include "widgets/tab_pane.h"

#include <QButtonGroup>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace harbrook::gui {

// The tab buttons, left to right, wrapping to a new row where the width ends.
class TabRows : public QWidget {
 public:
  explicit TabRows(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // With this flag the layout asks heightForWidth for the row block's height, and the Fixed
    // vertical policy keeps it from stretching beyond that.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  void Add(QToolButton* button) {
    button->setParent(this);
    buttons_.push_back(button);
    // The hint grows with each button, so the layout must be told; Place is then called at once
    // because no resize event follows when the width stays the same.
    updateGeometry();
    Place(width());
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return Place(width, false); }
  // Before the first show width() can be 0, where every button would take its own row; measuring
  // at least at Widest keeps the hinted height from being too tall.
  QSize sizeHint() const override { return QSize(Widest(), heightForWidth(std::max(width(), Widest()))); }
  QSize minimumSizeHint() const override { return QSize(Widest(), heightForWidth(Widest())); }

 protected:
  void resizeEvent(QResizeEvent*) override { Place(width()); }

 private:
  static constexpr int kGap = 1;

  int Widest() const {
    int w = 0;
    for (const QToolButton* b : buttons_) w = std::max(w, b->sizeHint().width());
    return w;
  }

  // Lays the buttons out in rows within width (when move is set) and gives the height they need.
  int Place(int width, bool move = true) const {
    int x = 0, y = 0, rowHeight = 0;
    for (QToolButton* b : buttons_) {
      const QSize s = b->sizeHint();
      // A row's first button is placed even when it is wider than width, so no row is ever empty;
      // with width 100 and buttons 60 and 50 wide, the second starts at 61, 61+50 > 100, so it
      // wraps to y = 60's height + 1.
      if (x > 0 && x + s.width() > width) {
        x = 0;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      if (move) b->setGeometry(x, y, s.width(), s.height());
      x += s.width() + kGap;
      rowHeight = std::max(rowHeight, s.height());
    }
    // The bottom of the last row; with no buttons the height is 0.
    return y + rowHeight;
  }

  std::vector<QToolButton*> buttons_;
};

TabPane::TabPane(QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  rows_ = new TabRows(this);
  rows_->setStyleSheet(
      QStringLiteral("QToolButton { border: 1px solid #a0a0a0; border-bottom: none; border-top-left-radius: 3px;"
                     " border-top-right-radius: 3px; padding: 2px 6px; background: #dcdcdc; }"
                     "QToolButton:checked { background: white; }"
                     "QToolButton:hover:!checked { background: #ececec; }"
                     "QToolButton:disabled { color: #a0a0a0; }"));
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  stack_ = new QStackedWidget(this);
  stack_->setFrameShape(QFrame::StyledPanel);
  v->addWidget(rows_);
  v->addWidget(stack_, 1);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { setCurrentIndex(id); });
}

int TabPane::addTab(QWidget* page, const QString& caption) {
  // The stack's index becomes the button's id, which keeps both sides aligned because tabs are
  // only ever appended.
  const int index = stack_->addWidget(page);
  auto* button = new QToolButton;
  button->setText(caption);
  button->setCheckable(true);
  button->setFocusPolicy(Qt::TabFocus);
  group_->addButton(button, index);
  rows_->Add(button);
  // Only the first tab is checked here; the stack shows its first page on its own.
  if (index == 0) button->setChecked(true);
  return index;
}

int TabPane::count() const { return stack_->count(); }
QWidget* TabPane::widget(int index) const { return stack_->widget(index); }
QString TabPane::tabText(int index) const { return tabButton(index) ? tabButton(index)->text() : QString(); }
int TabPane::currentIndex() const { return stack_->currentIndex(); }
QAbstractButton* TabPane::tabButton(int index) const { return group_->button(index); }

void TabPane::setCurrentIndex(int index) {
  // Out-of-range indices are ignored, which also keeps group_->button from being null below.
  if (index < 0 || index >= count()) return;
  // The button is checked even when its page is already current, so a click never leaves the
  // exclusive group out of step with the stack.
  group_->button(index)->setChecked(true);
  if (index == stack_->currentIndex()) return;
  stack_->setCurrentIndex(index);
  emit currentChanged(index);
}

void TabPane::setTabEnabled(int index, bool enabled) {
  if (QAbstractButton* b = tabButton(index)) b->setEnabled(enabled);
}

bool TabPane::isTabEnabled(int index) const { return tabButton(index) && tabButton(index)->isEnabled(); }

}  // namespace harbrook::gui
