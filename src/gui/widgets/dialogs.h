#pragma once
// Message boxes go through this seam so that tests can answer them.
#include <QString>
#include <functional>

class QWidget;

namespace harbrook::gui {

enum class Icon { None, Information, Warning, Error, Question };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void Message(QWidget* parent, const QString& text, Icon icon) = 0;
  // Yes (true) or No (false).
  virtual bool Ask(QWidget* parent, const QString& text) = 0;
};

// Real message boxes, titled with the program's name.
class MessageBoxDialogs : public Dialogs {
 public:
  void Message(QWidget* parent, const QString& text, Icon icon) override;
  bool Ask(QWidget* parent, const QString& text) override;
};

}  // namespace harbrook::gui
