#pragma once
// The odds viewer's pages about people and favourite horses, ready to be put into its tabs:
//   DayList(0) / DayList(1)        left tabs 7 "騎手" / 8 "調教師": the day's jockeys / trainers
//                                  (MSFlexGrid6(0) / MSFlexGrid7(0)); a header click sorts the list
//                                  descending by that column, a double click on a row shows that
//                                  person's rides
//   DetailList(0) / DetailList(1)  right tabs 11 / 12: one jockey's rides / one trainer's runners
//                                  (MSFlexGrid6(1) / MSFlexGrid7(1))
//   Favourites()                   left tab 6 "注目馬": FrameUM(0) with TextUM(0) and CommandUM
//                                  "追加", FrameUM(1) with TextUM(1), the list ListUM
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
  QGroupBox* FrameUM(int i) const { return frame_[static_cast<size_t>(i)]; }
  QLineEdit* TextUM(int i) const { return text_[static_cast<size_t>(i)]; }
  QPushButton* CommandUM() const { return command_; }
  QListWidget* ListUM() const { return list_; }

 signals:
  // "追加" with the typed name; a click on an entry (its text); a right click in the list (the
  // selected entry, "" when none) at a screen position.
  void AddTyped(const std::string& name);
  void EntryClicked(const std::string& name);
  void MenuRequested(const std::string& name, const QPoint& globalPos);

 private:
  friend class StaffPages;
  explicit FavouritesPanel(QWidget* parent = nullptr);

  std::array<QGroupBox*, 2> frame_{};
  std::array<QLineEdit*, 2> text_{};
  QPushButton* command_ = nullptr;
  QListWidget* list_ = nullptr;
};

class StaffPages : public QObject {
  Q_OBJECT
 public:
  // raceDate gives the date (YYYYMMDD) of the race the viewer has loaded, for a search made before
  // any day was selected. The favourites are read from MyHouse.txt in the program folder here.
  StaffPages(AppContext& app, Dialogs& dialogs, std::function<std::string()> raceDate, QWidget* parent);
  ~StaffPages() override;

  QWidget* DayList(int i) const;     // 0 jockeys, 1 trainers
  QWidget* DetailList(int i) const;  // 0 one jockey, 1 one trainer
  FavouritesPanel* Favourites() const { return favourites_; }
  GridView* DayView(int i) const { return dayViews_[static_cast<size_t>(i)]; }
  GridView* DetailView(int i) const { return detailViews_[static_cast<size_t>(i)]; }
  Staff& Model() { return staff_; }
  const std::vector<std::string>& FavouriteNames() const { return favouriteNames_.Names(); }

 public slots:
  // A meeting day was selected (YYYYMMDD).
  void SelectDay(const std::string& date);
  // A double click on a jockey or trainer (the race card's or a day list's): the rides in the
  // detail list. The caller shows right tab 11 / 12.
  void ShowJockey(const std::string& code);
  void ShowTrainer(const std::string& code);
  // The favourites menu: "追加" (a name from a grid), "検索", "削除" (the selected entry).
  void AddFavourite(const std::string& name);
  void SearchFavourite(const std::string& name);
  void DeleteFavourite();

 signals:
  // A double click in a day list has filled a detail list: the viewer shows right tab 11 or 12.
  void ShowRightTab(int index);
  // A right click in the favourites list: the viewer shows its menu MENU_C for that name.
  void FavouritesMenuRequested(const std::string& name, const QPoint& globalPos);

 private:
  void Refresh();
  void ShowFavourites();
  void DayListClicked(int which, int row, int col, bool dbl);

  AppContext& app_;
  Dialogs& dialogs_;
  std::function<std::string()> raceDate_;
  QtPump pump_;
  Staff staff_;
  harbrook::Favourites favouriteNames_;
  // The views live in the viewer's tabs and may go before or after these pages: they let go of
  // the grids when the pages go.
  std::array<QPointer<GridView>, 2> dayViews_{};
  std::array<QPointer<GridView>, 2> detailViews_{};
  QPointer<FavouritesPanel> favourites_;
};

}  // namespace harbrook::gui
