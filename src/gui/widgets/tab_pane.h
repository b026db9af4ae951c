#pragma once
// A tab control whose tabs wrap onto more rows when they do not fit the width, as the odds viewer's
// panes of eleven and seventeen tabs need: every tab stays one click away at any window size, where
// a single row would hide most of them behind scroll arrows.
#include <QWidget>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

namespace harbrook::gui {

class TabRows;

class TabPane : public QWidget {
  Q_OBJECT
 public:
  explicit TabPane(QWidget* parent = nullptr);

  int addTab(QWidget* page, const QString& caption);
  int count() const;
  QWidget* widget(int index) const;
  QString tabText(int index) const;
  int currentIndex() const;
  // A disabled tab cannot be chosen by the user; the program may still show it.
  void setCurrentIndex(int index);
  void setTabEnabled(int index, bool enabled);
  bool isTabEnabled(int index) const;
  // The button of a tab, where a user clicks.
  QAbstractButton* tabButton(int index) const;

 signals:
  void currentChanged(int index);

 private:
  TabRows* rows_;
  QButtonGroup* group_;
  QStackedWidget* stack_;
};

}  // namespace harbrook::gui
