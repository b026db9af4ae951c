/*
 * Builds a panel that shows one race's newspaper or pedigree page in a grid, with buttons for
 * showing, printing, choosing the printer and saving a PDF. The page kind, fixed at construction,
 * picks the grid layout, the drawing class and the starting caption. ShowPage draws the race whose
 * key SetRace stored. Printing and PDF saving both take the grid as it stands, and the printer
 * chosen in the setup dialog is the one PrintPage uses.
 */
#include "newspaper/news_panel.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "newspaper/jv_news.h"
#include "newspaper/jv_ped2.h"
#include "newspaper/news_icons.h"
#include "newspaper/news_print.h"
#include "newspaper/page_layout.h"
#include "oddsviewer/viewer_window.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {

NewsPanel::NewsPanel(AppContext& app, NewsPage page, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent)
    : QWidget(parent), app_(app), page_(page), dialogs_(dialogs), printDialogs_(printDialogs) {
  RegisterNewsIcons();
  // The pages leave silks out when the newspaper window's "勝負服を非表示" says so.
  app_.settings.FukuHide = LoadNewsWindowSettings(app_.iniPath).hideSilks;
  if (page_ == NewsPage::Newspaper)
    InitNewsGrid(grid_, true);
  else
    InitPedigreeGrid(grid_);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  // The caption order gives the button indices the connections below rely on: 0 show, 1 print, 2
  // printer setup, 3 PDF.
  const char* captions[] = {"表示", "プリント", "プリンタ設定", "PDF保存"};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
    top->addWidget(buttons_[i]);
  }
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);
  label_->setFont(QFont(kFixedGothic, 10));
  title_ = page_ == NewsPage::Newspaper ? kViewerNewsNotes : kViewerPedigreeNotes;
  label_->setText(Q(title_));
  top->addWidget(label_, 1);
  v->addLayout(top);
  gridView_ = new GridView(&grid_, this);
  v->addWidget(gridView_, 1);

  connect(buttons_[0], &QPushButton::clicked, this, [this] { ShowPage(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { PrintPage(); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { PrinterSetupDialog(); });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { SavePdf(); });
}

void NewsPanel::ShowPage() {
  const std::optional<RaceKey> key = RaceKey::Parse(key_);
  // An empty or unparsable key leaves the grid as it was and puts the no-race text in the label.
  if (!key) {
    label_->setText(Q(kNoRaceText));
    return;
  }
  // While the panel is disabled, clicks that arrive as the draw pumps events cannot start another
  // draw, print or save.
  setEnabled(false);
  if (page_ == NewsPage::Newspaper)
    JvNews(app_.settings, &pump_).Draw(*key, 0, grid_, title_);
  else
    JvPED2(app_.settings, &pump_).Draw(*key, grid_, title_);
  gridView_->Refresh();
  gridView_->ScrollToTopLeft();
  label_->setText(Q(title_));
  setEnabled(true);
}

void NewsPanel::PrintPage() {
  if (grid_.Rows() <= 1) return;
  setEnabled(false);
  gridView_->ScrollToTopLeft();
  const QString error = PrintNewsPages(printer_, {NewsPrintedPage(grid_, title_)});
  setEnabled(true);
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Warning);
}

void NewsPanel::PrinterSetupDialog() { printDialogs_.ChoosePrinter(this, printer_); }

void NewsPanel::SavePdf() {
  // Only fixed rows means no page has been drawn yet, so there is nothing to save.
  if (grid_.Rows() <= grid_.fixedRows) {
    dialogs_.Message(this, Q(kNoPageText), Icon::Warning);
    return;
  }
  // The suggested name puts the race key between "Quillton" and ".pdf" in the home folder. An
  // empty result means no file was chosen, and nothing is written.
  const QString path = printDialogs_.ChoosePdfFile(this, QDir::home().filePath(Q("Quillton" + key_ + ".pdf")));
  if (path.isEmpty()) return;
  const QString error = WriteNewsPdf(path, {NewsPrintedPage(grid_, title_)});
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Warning);
}

}  // namespace harbrook::gui
