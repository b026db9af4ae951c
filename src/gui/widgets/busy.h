#pragma once
// A window stays disabled, with the hourglass, while a loop that lets window events run (listing
// folders, drawing pages, printing) works for it: nothing may start a second one meanwhile.
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace harbrook::gui {

class Busy {
 public:
  explicit Busy(QWidget* window) : window_(window), focus_(QApplication::focusWidget()) {
    window_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Busy() {
    QApplication::restoreOverrideCursor();
    window_->setEnabled(true);
    if (focus_) focus_->setFocus();  // typing a year goes on where it was
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  QWidget* window_;
  QPointer<QWidget> focus_;
};

}  // namespace harbrook::gui
