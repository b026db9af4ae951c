#include "widgets/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace harbrook::gui {

bool InstallJapaneseTranslations() {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  // Kept for the whole run: the application only holds a pointer to it.
  static QTranslator* qt = nullptr;
  if (qt) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(japanese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  qt = translator;
  return true;
}

}  // namespace harbrook::gui
