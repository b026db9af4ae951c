#pragma once
// Stand-ins for the dialogs a window asks through: they keep what it says and answer for the user.
#include <QPrinter>
#include <QString>
#include <string>
#include <vector>

#include "printing/print_page.h"
#include "widgets/dialogs.h"

namespace harbrook::gui {

// Messages and questions are kept in order; every question gets `answer`.
class RecordingDialogs : public Dialogs {
 public:
  void Message(QWidget*, const QString& text, Icon) override { messages.push_back(text.toStdString()); }
  bool Ask(QWidget*, const QString& text) override {
    questions.push_back(text.toStdString());
    return answer;
  }
  std::vector<std::string> messages, questions;
  bool answer = true;
};

// The printer dialog is cancelled (and counted); a PDF goes to `path` ("" cancels).
class PdfTo : public PrintDialogs {
 public:
  bool ChoosePrinter(QWidget*, QPrinter&) override { return ++printerDialogs, false; }
  QString ChoosePdfFile(QWidget*, const QString&) override { return path; }
  QString path;
  int printerDialogs = 0;
};

}  // namespace harbrook::gui
