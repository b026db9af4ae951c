// The main window's bet list with "買目追加", "BET出力", and the odds viewer's staff and favourites
// pages.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/oddsviewer/viewer_store.h"
#ifdef HARBROOK_WITH_DATABASE
#include "ledger/ledger_pane.h"
#endif
#include "mainwindow/main_window.h"
#include "oddsviewer/odds_viewer.h"
#include "platform/sjis.h"
#include "staff/staff_pages.h"
#include "support/stand_in_jvlink.h"
#include "widgets/grid_view.h"
#include "widgets/list_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

namespace fs = std::filesystem;
// Race key of the store's race, used below to name its payout file.
const std::string kKey = test::kViewerKey;

// Records each message instead of showing it and answers yes to every question, so no modal dialog
// stops a test and the messages can be asserted.
class RecordingDialogs : public Dialogs {
 public:
  void Message(QWidget*, const QString& text, Icon) override { messages.push_back(text.toStdString()); }
  bool Ask(QWidget*, const QString&) override { return true; }
  std::vector<std::string> messages;
};

// Race 11 at Tokyo on 2023-08-26 with 8 runners and final odds, listed in Jvinfo.txt.
struct RaceDay : ::testing::Test {
  // Store with an eight-runner card and final win odds of 100 - 7h for horse h (93 for horse 1
  // down to 44 for horse 8). The clock is fixed at 09:00 on the race day.
  test::ViewerStore store;
  FixedClock clock{DateTime{{2023, 8, 26}, 9, 0, 0}};
  RecordingDialogs dialogs;
  RaceDay() {
    store.Card(8);
    test::FieldOdds f;
    for (int h = 1; h <= 8; ++h) f.win.push_back(100 - 7 * h);
    store.FinalOdds(f);
  }
  // LoadMeeting needs this Jvinfo.txt. Without it, bet output refuses to write, as the next test
  // shows.
  void ListTheRace() const { test::WriteBytes(store.home() / "Jvinfo.txt", test::RaLine(8)); }
};

// Each pick becomes one bet row. The win bet comes first although it was picked second, the
// quinella shows as 2-5, and adding the picks clears the quinella grid's picks.
TEST_F(RaceDay, PicksBecomeBetRowsAndBetFiles) {
  ListTheRace();
  AppContext app = AppContext::Open(store.home(), clock);
  StandInJVLink jvlink;
  MainWindow w(app, jvlink, dialogs);
  w.LoadMeeting();
  OddsViewer viewer(app.settings);
  viewer.SelectRace(test::KeyOf(kKey));
  ASSERT_TRUE(viewer.ClickPick(ViewerGrid::Quinella, 5, 2));
  ASSERT_TRUE(viewer.ClickPick(ViewerGrid::WinPlace, 1, 5));
  EXPECT_EQ(w.AddBetPicks(viewer), 2);
  ASSERT_EQ(w.BetListView()->rowCount(), 2);
  EXPECT_EQ(w.BetListView()->item(0, 2)->text().toStdString(), "単勝");
  EXPECT_EQ(w.BetListView()->item(1, 0)->text().toStdString(), "東京(土)");
  EXPECT_EQ(w.BetListView()->item(1, 3)->text().toStdString() + "-" + w.BetListView()->item(1, 4)->text().toStdString(),
            "2-5");
  EXPECT_TRUE(viewer.GridOf(ViewerGrid::Quinella).Picks().empty());

  // Two clicks write two files, named with the date as yymmdd followed by a running number:
  // 23082601 and then 23082602.
  const fs::path bet = store.home() / "JRA-VAN" / "BET";
  w.BetFileButton()->click();
  w.BetFileButton()->click();
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_TRUE(fs::exists(bet / "23082601.bet"));
  const std::string lines = SjisToUtf8(test::ReadBytes(bet / "23082602.bet"));
  // The file is Shift-JIS. Its first line is the win bet, it holds one line per bet, and the
  // quinella is written as 02-05.
  EXPECT_EQ(lines.rfind("東京 11R  単勝    ", 0), 0u) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
  EXPECT_NE(lines.find("   02-05"), std::string::npos);

#ifdef HARBROOK_WITH_DATABASE
  // Both files' bets are in the ledger, open until the race has payouts.
  const Grid* ledger = w.LedgerTab()->BetView()->grid();
  // A header row plus the four bets from the two files; the day view at the end also counts 4.
  ASSERT_EQ(ledger->Rows(), 5);
  EXPECT_EQ(ledger->Text(1, 7), "未確定");
  // A payout of 2, 5, 7 settles the race, and row 1's bet turns from open to 不的中.
  store.Den("HR" + kKey + ".txt", test::HrLine({2, 5, 7}));
  w.LedgerTab()->Refresh();
  ledger = w.LedgerTab()->BetView()->grid();
  EXPECT_EQ(ledger->Text(1, 7), "不的中");
  EXPECT_EQ(w.LedgerTab()->DayView()->grid()->Text(1, 1), "4");
#endif

  // After clearing the list, a third click must not create 23082603.bet.
  w.RemoveBetsButton(0)->click();  // 全削除
  w.BetFileButton()->click();      // an empty list writes nothing
  EXPECT_FALSE(fs::exists(bet / "23082603.bet"));
}

// Without Jvinfo.txt the meeting is not loaded, so a bet row alone gets only the message asking
// the user to fetch the meeting info.
TEST_F(RaceDay, BetOutputWantsTheMeeting) {
  AppContext app = AppContext::Open(store.home(), clock);
  StandInJVLink jvlink;
  MainWindow w(app, jvlink, dialogs);
  w.LoadMeeting();  // no Jvinfo.txt
  w.BetList().AddRow({"東京(土)", "11", "単勝", "3", "", "", "2.5", "100"});
  w.BetFileButton()->click();
  EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"開催情報を取得してください"}));
}

// Clicks (or double-clicks) the middle of a grid cell.
void ClickCell(GridView& view, int r, int c, bool twice) {
  // Mouse events go to the child widget under the cell centre, in that widget's coordinates, as a
  // real click would. The double click repeats press, double-click and release after the first
  // click, in a real double click's order.
  const QPoint centre = view.CellRect(r, c).center();
  QWidget* target = view.childAt(centre);
  ASSERT_NE(target, nullptr) << r << "," << c;
  const QPoint local = target->mapFrom(&view, centre);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
  if (twice) {
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
  }
}

// Puts the jockey day list, the rides list and the favourites in one shown window so that clicks
// reach visible widgets. The date supplier stands for the viewer's race day.
struct Pages : RaceDay {
  AppContext app = AppContext::Open(store.home(), clock);
  QWidget window;
  std::unique_ptr<StaffPages> pages;
  void Open() {
    pages = std::make_unique<StaffPages>(
        app, dialogs, [] { return std::string("20230826"); }, &window);
    auto* v = new QVBoxLayout(&window);
    v->addWidget(pages->DayList(Person::Jockey));
    v->addWidget(pages->RidesList(Person::Jockey));
    v->addWidget(pages->Favourites());
    window.resize(1200, 900);
    window.show();
  }
};

// Grid row 0 is the header, so 9 rows are the header and 8 jockeys. Clicking it sorts the names
// descending, bringing 騎手8 to row 1. A double-click on that row emits ShowRightTab with 11 and
// fills the rides, whose model omits the header row.
TEST_F(Pages, ADoubleClickOnAJockeyShowsTheRides) {
  Open();
  pages->SelectDay("20230826");
  GridView& day = *pages->DayView(Person::Jockey);
  ASSERT_EQ(day.grid()->Rows(), 9);
  ClickCell(day, 0, 1, false);  // the header sorts the names descending
  EXPECT_EQ(day.grid()->Text(1, 1), "騎手8");

  QSignalSpy tab(pages.get(), &StaffPages::ShowRightTab);
  ClickCell(day, 1, 2, true);
  ASSERT_EQ(tab.count(), 1);
  EXPECT_EQ(tab.at(0).at(0).toInt(), 11);
  const Grid& rides = *pages->RidesView(Person::Jockey)->grid();
  EXPECT_GT(rides.Rows(), 1);
  EXPECT_EQ(pages->RidesView(Person::Jockey)->Model()->rowCount(), rides.Rows() - 1);

  // A day without runners empties both the day list and the rides.
  pages->SelectDay("20230827");  // no runners that day
  EXPECT_EQ(day.Model()->rowCount(), 0);
  EXPECT_EQ(pages->RidesView(Person::Jockey)->Model()->rowCount(), 0);
}

// MyHouse.txt holds half-width kana in Shift-JIS; the list shows it as full-width アサヒ.
TEST_F(Pages, FavouritesAreSearchedAddedAndKept) {
  test::WriteBytes(store.home() / "MyHouse.txt", Utf8ToSjis("ｱｻﾋ\r\n"));
  Open();
  FavouritesPanel& f = *pages->Favourites();
  EXPECT_EQ(f.NameFrame()->title().toStdString(), "馬名入力");
  ASSERT_EQ(f.NameList()->count(), 1);
  EXPECT_EQ(f.NameList()->item(0)->text().toStdString(), "アサヒ");

  // A click on an entry searches the day of the viewer's race.
  QListWidgetItem* item = f.NameList()->item(0);
  QTest::mouseClick(f.NameList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    f.NameList()->visualItemRect(item).center());
  EXPECT_EQ(f.SearchResult()->text().toStdString(), "東京11R 1枠 1番 騎手1 牡 4 （着人）");

  // The padded half-width name is trimmed and stored full-width; a blank one is ignored. The file
  // is rewritten with CRLF after each change.
  f.NameEdit()->setText(QStringLiteral(" ﾌﾞﾙｰﾍﾞﾙ "));
  f.AddButton()->click();
  f.NameEdit()->setText(QStringLiteral("  "));
  f.AddButton()->click();  // blank: nothing added
  ASSERT_EQ(f.NameList()->count(), 2);
  EXPECT_EQ(SjisToUtf8(test::ReadBytes(store.home() / "MyHouse.txt")), "アサヒ\r\nブルーベル\r\n");

  pages->SearchFavourite("ナイ");
  EXPECT_EQ(f.SearchResult()->text().toStdString(), "出走していません。");

  // Deleting row 0 keeps the selection on row 0, now ブルーベル.
  f.NameList()->setCurrentRow(0);
  pages->DeleteFavourite();
  ASSERT_EQ(f.NameList()->count(), 1);
  EXPECT_EQ(f.NameList()->currentRow(), 0);
  EXPECT_EQ(SjisToUtf8(test::ReadBytes(store.home() / "MyHouse.txt")), "ブルーベル\r\n");
  pages->AddFavourite("ｱｻﾋ");  // the menu's "追加" with a name from a grid
  EXPECT_EQ(pages->FavouriteNames().back(), "アサヒ");
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace harbrook::gui
