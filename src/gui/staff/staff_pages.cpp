/*
 * Builds the jockey and trainer list views and the favourite-horse panel over the lists held in
 * `staff_`. `FavouritesPanel` is only a widget: it turns typing, clicks and context-menu requests
 * into signals that `StaffPages` handles. Each change to `staff_` is followed by `Refresh`, which
 * redraws every view still alive. Favourite names come from the MyHouse file; each add or delete
 * rebuilds the shown list from `favouriteNames_` and warns if saving failed.
 */
#include "staff/staff_pages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "codes/bytefield.h"
#include "oddsviewer/viewer_window.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {

// ---- FavouritesPanel ----

FavouritesPanel::FavouritesPanel(QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  nameFrame_ = new QGroupBox(QStringLiteral("馬名入力"), this);
  auto* typed = new QHBoxLayout(nameFrame_);
  nameEdit_ = new QLineEdit(nameFrame_);
  addButton_ = new QPushButton(QStringLiteral("追加"), nameFrame_);
  typed->addWidget(nameEdit_, 1);
  typed->addWidget(addButton_);
  v->addWidget(nameFrame_);

  searchFrame_ = new QGroupBox(QStringLiteral("リストをダブルクリック"), this);
  auto* result = new QVBoxLayout(searchFrame_);
  searchResult_ = new QLineEdit(searchFrame_);
  searchResult_->setReadOnly(true);
  result->addWidget(searchResult_);
  v->addWidget(searchFrame_);

  nameList_ = new QListWidget(this);
  QFont font = nameList_->font();
  font.setPointSizeF(10.5);
  nameList_->setFont(font);
  nameList_->setContextMenuPolicy(Qt::CustomContextMenu);
  v->addWidget(nameList_, 1);

  // The raw text is emitted; the receiver in `StaffPages` skips blank names.
  connect(addButton_, &QPushButton::clicked, this, [this] { emit AddTyped(U(nameEdit_->text())); });
  connect(nameList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit EntryClicked(U(item->text().trimmed())); });
  connect(nameList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QListWidgetItem* item = nameList_->currentItem();
    // An empty name means the menu was asked for with no selected entry.
    emit MenuRequested(item && item->isSelected() ? U(item->text()) : std::string(), nameList_->mapToGlobal(pos));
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
  for (Person person : {Person::Jockey, Person::Trainer}) {
    const size_t i = static_cast<size_t>(person);
    // The views are parented to `parent`, not to this object, so they can be destroyed first; this
    // is why `QPointer` is checked before each use.
    dayViews_[i] = new GridView(&staff_.DayList(person), parent);
    ridesViews_[i] = new GridView(&staff_.Rides(person), parent);
    // Header clicks lead to sorting and double-clicks to showing the person, both through
    // `DayListClicked`.
    connect(dayViews_[i], &GridView::HeaderClicked, this,
            [this, person](int row, int col) { DayListClicked(person, row, col, false); });
    connect(dayViews_[i], &GridView::CellDoubleClicked, this,
            [this, person](int row, int col) { DayListClicked(person, row, col, true); });
  }

  favourites_ = new FavouritesPanel(parent);
  connect(favourites_, &FavouritesPanel::AddTyped, this, [this](const std::string& typed) {
    if (!TrimBlanks(typed).empty()) AddFavourite(typed);
  });
  connect(favourites_, &FavouritesPanel::EntryClicked, this, &StaffPages::SearchFavourite);
  connect(favourites_, &FavouritesPanel::MenuRequested, this, &StaffPages::FavouritesMenuRequested);
  favouriteNames_.Load();
  ShowFavourites();
}

StaffPages::~StaffPages() {
  // Detaches every remaining view from the grids owned by `staff_`, so none refers to them after
  // this object is destroyed.
  for (auto* views : {&dayViews_, &ridesViews_})
    for (const QPointer<GridView>& v : *views)
      if (v) v->SetGrid(nullptr);
}

QWidget* StaffPages::DayList(Person person) const { return dayViews_[static_cast<size_t>(person)]; }
QWidget* StaffPages::RidesList(Person person) const { return ridesViews_[static_cast<size_t>(person)]; }

void StaffPages::Refresh() {
  for (auto* views : {&dayViews_, &ridesViews_})
    for (const QPointer<GridView>& v : *views)
      if (v) v->Refresh();
}

void StaffPages::SelectDay(const std::string& date) {
  staff_.SelectDay(date);
  Refresh();
}

void StaffPages::ShowJockey(const std::string& code) {
  staff_.ShowJockey(code, raceDate_ ? raceDate_() : std::string());
  Refresh();
}

void StaffPages::ShowTrainer(const std::string& code) {
  staff_.ShowTrainer(code, raceDate_ ? raceDate_() : std::string());
  Refresh();
}

void StaffPages::DayListClicked(Person person, int row, int col, bool dbl) {
  Grid& g = staff_.DayList(person);
  // A grid with only its header row has nothing to sort or open.
  if (g.Rows() <= 1) return;
  if (!dbl) {
    // A single click sorts only when it lands on a header cell within range; clicks elsewhere are
    // ignored.
    if (row != 0 || col < 0 || col >= g.Cols()) return;
    g.SortByColumnDescending(col);
    if (GridView* v = dayViews_[static_cast<size_t>(person)]) v->Refresh();
    return;
  }
  if (row < 1 || row >= g.Rows()) return;
  // Column 4 holds the person's code that the show functions expect.
  const std::string code = g.Text(row, 4);
  if (person == Person::Jockey)
    ShowJockey(code);
  else
    ShowTrainer(code);
  emit ShowRightTab(person == Person::Jockey ? right_tab::Jockey : right_tab::Trainer);
}

void StaffPages::ShowFavourites() {
  if (!favourites_) return;
  QListWidget* list = favourites_->NameList();
  list->clear();
  // The list is rebuilt in full from `favouriteNames_`, so it always matches the stored names.
  for (const std::string& name : favouriteNames_.Names()) list->addItem(Q(name));
}

void StaffPages::AddFavourite(const std::string& name) {
  std::string error;
  const bool saved = favouriteNames_.Add(name, &error);
  // The list is redrawn even when saving failed, and only then is the warning shown.
  ShowFavourites();
  if (!saved) dialogs_.Message(favourites_, Q("MyHouse.txt に保存できません: " + error), Icon::Warning);
}

void StaffPages::SearchFavourite(const std::string& name) {
  if (!favourites_) return;
  QLineEdit* result = favourites_->SearchResult();
  // The callback shows progress text while the search runs.
  const std::string text = staff_.FindHorse(TrimBlanks(name), raceDate_ ? raceDate_() : std::string(),
                                            [&](const std::string& t) { result->setText(Q(t)); });
  // Empty when a build or search was running: the text it shows stays.
  if (!text.empty()) result->setText(Q(text));
  Refresh();
}

void StaffPages::DeleteFavourite() {
  if (!favourites_) return;
  QListWidget* list = favourites_->NameList();
  const QListWidgetItem* item = list->currentItem();
  if (!item || !item->isSelected()) return;
  std::string error;
  // The selected row's index is used as the position in `favouriteNames_`, which holds because the
  // list is always built from it in order.
  const bool saved = favouriteNames_.Remove(list->row(item), &error);
  ShowFavourites();
  // After a delete, the first remaining entry is selected.
  if (list->count() > 0) list->setCurrentRow(0);
  if (!saved) dialogs_.Message(favourites_, Q("MyHouse.txt に保存できません: " + error), Icon::Warning);
}

}  // namespace harbrook::gui
