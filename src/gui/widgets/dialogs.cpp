/*
 * Shows real message boxes behind the Dialogs interface. Each box is titled with AppTitle and is
 * modal to its parent.
 */
#include "widgets/dialogs.h"

#include <QMessageBox>

#include "config/app_context.h"

namespace harbrook::gui {

void MessageBoxDialogs::Message(QWidget* parent, const QString& text, Icon icon) {
  QMessageBox::Icon i = QMessageBox::NoIcon;
  // Icon::None, and any value not listed, leaves the box without an icon; Error maps to Qt's
  // Critical.
  switch (icon) {
    case Icon::Information:
      i = QMessageBox::Information;
      break;
    case Icon::Warning:
      i = QMessageBox::Warning;
      break;
    case Icon::Error:
      i = QMessageBox::Critical;
      break;
    case Icon::Question:
      i = QMessageBox::Question;
      break;
    case Icon::None:
      break;
  }
  QMessageBox box(i, QString::fromUtf8(AppTitle), text, QMessageBox::Ok, parent);
  box.exec();
}

bool MessageBoxDialogs::Ask(QWidget* parent, const QString& text) {
  // Any answer but Yes, including closing the box, returns false.
  return QMessageBox::question(parent, QString::fromUtf8(AppTitle), text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

}  // namespace harbrook::gui
