#pragma once
// The odds viewer's pages about people and favourite horses, ready to be put into its tabs:
//   DayList(Jockey / Trainer)    left tabs "騎手" / "調教師": the day's jockeys / trainers; a header
//                                click sorts the list descending by that column, a double click on
//                                a row shows that person's rides
//   RidesList(Jockey / Trainer)  right tabs "騎手" / "調教師": one jockey's rides / one trainer's
//                                runners
//   Favourites()                 left tab "注目馬": the frame "馬名入力" with the name box and
//                                "追加", the frame with the search result, the list of favourites
// The viewer tells the pages what happens in it (SelectDay, ShowJockey, ShowTrainer and the
// favourites menu's AddFavourite, SearchFavourite, DeleteFavourite) and follows their signals
// (ShowRightTab after a double click in a day list, FavouritesMenuRequested for a right click in
// the favourites list). All the logic is core's (Staff, Favourites).
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "config/app_context.h"
#include "staff/favourites.h"
#include "staff/staff.h"
#include "widgets/dialogs.h"
#include "widgets/qt_pump.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace harbrook::gui {

class GridView;

class FavouritesPanel : public QWidget {
  Q_OBJECT
 public:
  QGroupBox* NameFrame() const { return nameFrame_; }
  QLineEdit* NameEdit() const { return nameEdit_; }
  QPushButton* AddButton() const { return addButton_; }
  QGroupBox* SearchFrame() const { return searchFrame_; }
  QLineEdit* SearchResult() const { return searchResult_; }
  QListWidget* NameList() const { return nameList_; }

 signals:
  // "追加" with the typed name; a click on an entry (its text); a right click in the list (the
  // selected entry, "" when none) at a screen position.
  void AddTyped(const std::string& name);
  void EntryClicked(const std::string& name);
  void MenuRequested(const std::string& name, const QPoint& globalPos);

 private:
  friend class StaffPages;
  explicit FavouritesPanel(QWidget* parent = nullptr);

  QGroupBox* nameFrame_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QGroupBox* searchFrame_ = nullptr;
  QLineEdit* searchResult_ = nullptr;
  QListWidget* nameList_ = nullptr;
};

class StaffPages : public QObject {
  Q_OBJECT
 public:
  // raceDate gives the date (YYYYMMDD) of the race the viewer has loaded, for a search made before
  // any day was selected. The favourites are read from MyHouse.txt in the program folder here.
  StaffPages(AppContext& app, Dialogs& dialogs, std::function<std::string()> raceDate, QWidget* parent);
  ~StaffPages() override;

  QWidget* DayList(Person person) const;    // the day's jockeys or trainers
  QWidget* RidesList(Person person) const;  // one jockey's or one trainer's day
  FavouritesPanel* Favourites() const { return favourites_; }
  GridView* DayView(Person person) const { return dayViews_[static_cast<size_t>(person)]; }
  GridView* RidesView(Person person) const { return ridesViews_[static_cast<size_t>(person)]; }
  Staff& Model() { return staff_; }
  const std::vector<std::string>& FavouriteNames() const { return favouriteNames_.Names(); }

 public slots:
  // A meeting day was selected (YYYYMMDD).
  void SelectDay(const std::string& date);
  // A double click on a jockey or trainer (the race card's or a day list's): the rides in the
  // rides list. The caller shows its right tab.
  void ShowJockey(const std::string& code);
  void ShowTrainer(const std::string& code);
  // The favourites menu: "追加" (a name from a grid), "検索", "削除" (the selected entry).
  void AddFavourite(const std::string& name);
  void SearchFavourite(const std::string& name);
  void DeleteFavourite();

 signals:
  // A double click in a day list has filled a rides list: the viewer shows that right tab.
  void ShowRightTab(int index);
  // A right click in the favourites list: the viewer shows its favourites menu for that name.
  void FavouritesMenuRequested(const std::string& name, const QPoint& globalPos);

 private:
  void Refresh();
  void ShowFavourites();
  void DayListClicked(Person person, int row, int col, bool dbl);

  AppContext& app_;
  Dialogs& dialogs_;
  std::function<std::string()> raceDate_;
  QtPump pump_;
  Staff staff_;
  harbrook::Favourites favouriteNames_;
  // The views live in the viewer's tabs and may go before or after these pages: they let go of
  // the grids when the pages go.
  std::array<QPointer<GridView>, 2> dayViews_{};    // by Person
  std::array<QPointer<GridView>, 2> ridesViews_{};  // by Person
  QPointer<FavouritesPanel> favourites_;
};

}  // namespace harbrook::gui
