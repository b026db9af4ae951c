/*
 * Builds grid views over the two grid pairs of the core Staff model, and the favourites panel. It
 * then turns the viewer's calls and the panel's and views' signals into Staff and Favourites
 * calls. Each view shows one Grid that staff_ owns, and after any Staff call Refresh repaints
 * every view still alive. A header click in a day view sorts that grid. A double click fills the
 * matching detail grid and asks the viewer for right tab 11 or 12. Favourite names are loaded once
 * here, and the list is rebuilt from Favourites after each add or delete.
 */
#include "staff_pages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "codes/bytefield.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {

// ---- FavouritesPanel ----

FavouritesPanel::FavouritesPanel(QWidget* parent) : QWidget(parent) {
  // The panel is one column: the name frame on top, then the result frame, then the list. The list
  // takes stretch factor 1, so it alone grows with the tab.
  auto* v = new QVBoxLayout(this);
  frame_[0] = new QGroupBox(QStringLiteral("馬名入力"), this);
  auto* typed = new QHBoxLayout(frame_[0]);
  text_[0] = new QLineEdit(frame_[0]);
  command_ = new QPushButton(QStringLiteral("追加"), frame_[0]);
  typed->addWidget(text_[0], 1);
  typed->addWidget(command_);
  v->addWidget(frame_[0]);

  frame_[1] = new QGroupBox(QStringLiteral("リストをダブルクリック"), this);
  auto* result = new QVBoxLayout(frame_[1]);
  text_[1] = new QLineEdit(frame_[1]);
  // The result box only shows what SearchFavourite writes into it.
  text_[1]->setReadOnly(true);
  result->addWidget(text_[1]);
  v->addWidget(frame_[1]);

  list_ = new QListWidget(this);
  QFont font = list_->font();
  font.setPointSizeF(10.5);
  list_->setFont(font);
  // CustomContextMenu makes a right click raise customContextMenuRequested instead of showing a
  // built-in menu, and the handler below turns that into MenuRequested.
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  v->addWidget(list_, 1);

  // The typed text goes out as it is; StaffPages drops it when it is only blanks.
  connect(command_, &QPushButton::clicked, this, [this] { emit AddTyped(U(text_[0]->text())); });
  // The entry's text is trimmed before it becomes the name to search.
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit EntryClicked(U(item->text().trimmed())); });
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // A current item that is not selected counts as none, so the menu then gets an empty name.
    const QListWidgetItem* item = list_->currentItem();
    emit MenuRequested(item && item->isSelected() ? U(item->text()) : std::string(), list_->mapToGlobal(pos));
  });
}

// ---- StaffPages ----

StaffPages::StaffPages(AppContext& app, Dialogs& dialogs, std::function<std::string()> raceDate, QWidget* parent)
    : QObject(parent),
      app_(app),
      dialogs_(dialogs),
      raceDate_(std::move(raceDate)),
      staff_(app.settings, &pump_),
      favouriteNames_(app.home / kMyHouseFile) {
  // Index 0 of each array is the day list and index 1 the single person's list. Jockeys use
  // MSFlexGrid6 and trainers MSFlexGrid7, so position i means the same kind of person in dayViews_
  // and in detailViews_.
  Grid* days[2] = {&staff_.MSFlexGrid6[0], &staff_.MSFlexGrid7[0]};
  Grid* details[2] = {&staff_.MSFlexGrid6[1], &staff_.MSFlexGrid7[1]};
  for (int i = 0; i < 2; ++i) {
    // The views are parented to the viewer's widget, not to these pages, so the viewer may delete
    // them at any time; their QPointers then turn null.
    dayViews_[static_cast<size_t>(i)] = new GridView(days[i], parent);
    detailViews_[static_cast<size_t>(i)] = new GridView(details[i], parent);
    // i is captured by value, so each lambda keeps its own person index. Header clicks and double
    // clicks both reach DayListClicked, told apart by the last argument.
    connect(dayViews_[static_cast<size_t>(i)], &GridView::HeaderClicked, this,
            [this, i](int row, int col) { DayListClicked(i, row, col, false); });
    connect(dayViews_[static_cast<size_t>(i)], &GridView::CellDoubleClicked, this,
            [this, i](int row, int col) { DayListClicked(i, row, col, true); });
  }

  favourites_ = new FavouritesPanel(parent);
  connect(favourites_, &FavouritesPanel::AddTyped, this, [this](const std::string& typed) {
    // A name made only of blanks is never added.
    if (!TrimBlanks(typed).empty()) AddFavourite(typed);
  });
  // A single click on an entry searches for it at once.
  connect(favourites_, &FavouritesPanel::EntryClicked, this, &StaffPages::SearchFavourite);
  // A signal-to-signal connection: the right click goes on to the viewer unchanged.
  connect(favourites_, &FavouritesPanel::MenuRequested, this, &StaffPages::FavouritesMenuRequested);
  // The names are loaded after the panel exists, so ShowFavourites has a list to fill.
  favouriteNames_.Load();
  ShowFavourites();
}

StaffPages::~StaffPages() {
  // Each view still alive is detached from its grid, because the grids belong to staff_, which
  // goes with these pages. A view the viewer deleted earlier is null and is skipped.
  for (auto* views : {&dayViews_, &detailViews_})
    for (const QPointer<GridView>& v : *views)
      if (v) v->SetGrid(nullptr);
}

// Any index other than 1 falls back to 0, so a value out of range yields the jockeys' view instead
// of reading past the array.
QWidget* StaffPages::DayList(int i) const { return dayViews_[static_cast<size_t>(i == 1 ? 1 : 0)]; }
QWidget* StaffPages::DetailList(int i) const { return detailViews_[static_cast<size_t>(i == 1 ? 1 : 0)]; }

// Every live view is refreshed, so a change to any of the four grids shows; views already deleted
// are skipped.
void StaffPages::Refresh() {
  for (auto* views : {&dayViews_, &detailViews_})
    for (const QPointer<GridView>& v : *views)
      if (v) v->Refresh();
}

void StaffPages::SelectDay(const std::string& date) {
  staff_.Staff_Day(date);
  Refresh();
}

void StaffPages::ShowJockey(const std::string& code) {
  // Without a raceDate callback an empty date is passed. With one, the loaded race's date is asked
  // for on each call, not stored.
  staff_.Kisi_Show(code, raceDate_ ? raceDate_() : std::string());
  Refresh();
}

void StaffPages::ShowTrainer(const std::string& code) {
  staff_.Chok_Show(code, raceDate_ ? raceDate_() : std::string());
  Refresh();
}

void StaffPages::DayListClicked(int which, int row, int col, bool dbl) {
  // which 0 is the jockeys' day grid; any other value is the trainers'.
  Grid& g = which == 0 ? staff_.MSFlexGrid6[0] : staff_.MSFlexGrid7[0];
  // A grid of one row or fewer holds only its header, so there is nothing to sort or to open.
  if (g.Rows() <= 1) return;
  if (!dbl) {
    // Only a click in header row 0, inside the grid's columns, sorts. It sorts descending by that
    // column and repaints only this view.
    if (row != 0 || col < 0 || col >= g.Cols()) return;
    g.SortByColumnDescending(col);
    if (GridView* v = dayViews_[static_cast<size_t>(which)]) v->Refresh();
    return;
  }
  // A double click must land on a data row. Column 4 of that row gives the code that is passed on.
  if (row < 1 || row >= g.Rows()) return;
  const std::string code = g.Text(row, 4);
  if (which == 0)
    ShowJockey(code);
  else
    ShowTrainer(code);
  // The viewer's tab indexes are 11 for a jockey's rides and 12 for a trainer's runners. The
  // signal is emitted only after the detail grid is filled.
  emit ShowRightTab(which == 0 ? 11 : 12);
}

// The list is cleared and rebuilt from Favourites' names in their order, so list row n is name n;
// DeleteFavourite relies on this.
void StaffPages::ShowFavourites() {
  if (!favourites_) return;
  QListWidget* list = favourites_->ListUM();
  list->clear();
  for (const std::string& name : favouriteNames_.Names()) list->addItem(Q(name));
}

void StaffPages::AddFavourite(const std::string& name) {
  std::string error;
  const bool saved = favouriteNames_.Add(name, &error);
  // The list is rebuilt even when saving failed, showing what Favourites now holds, and then the
  // warning appears.
  ShowFavourites();
  if (!saved) dialogs_.Message(favourites_, Q("MyHouse.txt に保存できません: " + error), Icon::Warning);
}

void StaffPages::SearchFavourite(const std::string& name) {
  if (!favourites_) return;
  QLineEdit* result = favourites_->TextUM(1);
  // Uma_Search may call the lambda to show text while it works. The text it returns, when not
  // empty, replaces that text.
  const std::string text = staff_.Uma_Search(TrimBlanks(name), raceDate_ ? raceDate_() : std::string(),
                                             [&](const std::string& t) { result->setText(Q(t)); });
  // Empty when a build or search was running: the text it shows stays.
  if (!text.empty()) result->setText(Q(text));
  // The search may have changed grids, so all views repaint.
  Refresh();
}

void StaffPages::DeleteFavourite() {
  if (!favourites_) return;
  QListWidget* list = favourites_->ListUM();
  const QListWidgetItem* item = list->currentItem();
  // Nothing happens unless an entry is both current and selected.
  if (!item || !item->isSelected()) return;
  std::string error;
  // The list row is the index into Favourites, because ShowFavourites adds the names in order.
  const bool saved = favouriteNames_.Remove(list->row(item), &error);
  ShowFavourites();
  // After a delete the first entry, if there is one, becomes current.
  if (list->count() > 0) list->setCurrentRow(0);
  if (!saved) dialogs_.Message(favourites_, Q("MyHouse.txt に保存できません: " + error), Icon::Warning);
}

}  // namespace harbrook::gui
