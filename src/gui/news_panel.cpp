/*
 * Builds a panel that shows one race's newspaper or pedigree page in a grid, with show and print
 * buttons above it. The constructor fixes the page kind, which picks the grid layout and the
 * starting caption. SetRace stores a key. ShowPage parses that key, draws through JvNews or JvPED2
 * into the grid, refreshes the view and shows the resulting title. PrintPage prints what the grid
 * holds, and both steps disable the panel while they run.
 */
#include "news_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid_view.h"
#include "news_icons.h"
#include "news_print.h"
#include "newspaper/jv_news.h"
#include "newspaper/jv_ped2.h"
#include "newspaper/page_layout.h"
#include "twips.h"

namespace harbrook::gui {

NewsPanel::NewsPanel(AppContext& app, NewsPage page, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), app_(app), page_(page), dialogs_(dialogs) {
  RegisterNewsIcons();
  // The pages leave silks out when the newspaper window's "勝負服を非表示" says so.
  app_.settings.FukuHide = NewsWindow_Load(app_.iniPath).hideSilks;
  if (page_ == NewsPage::Newspaper)
    News_InitNewsGrid(grid_, true);
  else
    News_InitPedigreeGrid(grid_);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* top = new QHBoxLayout;
  show_ = new QPushButton(QStringLiteral("表示"), this);
  print_ = new QPushButton(QStringLiteral("プリント"), this);
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::PlainText);
  label_->setFont(QFont(kFixedGothic, 10));
  title_ = page_ == NewsPage::Newspaper ? kViewerNewsNotes : kViewerPedigreeNotes;
  label_->setText(Q(title_));
  top->addWidget(show_);
  top->addWidget(print_);
  top->addWidget(label_, 1);
  v->addLayout(top);
  gridView_ = new GridView(&grid_, this);
  v->addWidget(gridView_, 1);

  connect(show_, &QPushButton::clicked, this, [this] { ShowPage(); });
  connect(print_, &QPushButton::clicked, this, [this] { PrintPage(); });
}

void NewsPanel::ShowPage() {
  const std::optional<RaceKey> key = RaceKey::Parse(key_);
  if (!key) return;
  // The draw is handed the panel's event pump, so disabling the panel first keeps clicks that
  // arrive meanwhile from starting another draw or print.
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
  // One row or fewer is only the heading row, so there is nothing to print.
  if (grid_.Rows() <= 1) return;
  setEnabled(false);
  gridView_->ScrollToTopLeft();
  const QString error = PrintNewsPages(printer_, {NewsPrintedPage(grid_, title_)});
  setEnabled(true);
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Warning);
}

}  // namespace harbrook::gui
