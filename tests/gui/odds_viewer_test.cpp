// The odds viewer window on a small store: one Tokyo race of 2023-08-26 with eight runners.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "codes/bracket.h"
#include "codes/bytefield.h"
#include "codes/number.h"
#include "core/oddsviewer/viewer_store.h"
#include "jvlink/downloads.h"
#include "newspaper/news_panel.h"
#include "oddsviewer/odds_chart.h"
#include "oddsviewer/odds_viewer_window.h"
#include "oddsviewer/viewer_window.h"
#include "platform/ini.h"
#include "printing/print_preview_window.h"
#include "recording_dialogs.h"
#include "staff/staff_pages.h"
#include "support/jvlink_fixture.h"
#include "widgets/grid_view.h"
#include "widgets/list_view.h"
#include "widgets/tab_pane.h"

namespace harbrook::gui {
namespace {

using test::kViewerKey;

QString Str(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Clicks the middle of a grid cell, scrolled into view first.
void ClickCell(GridView* view, int r, int c, Qt::MouseButton button = Qt::LeftButton, bool twice = false) {
  const QModelIndex index = view->Model()->IndexOf(r, c);
  if (index.isValid()) view->scrollTo(index);
  const QPoint centre = view->CellRect(r, c).center();
  QWidget* target = view->childAt(centre);
  ASSERT_NE(target, nullptr) << r << "," << c;
  const QPoint local = target->mapFrom(view, centre);
  QTest::mouseClick(target, button, Qt::NoModifier, local);
  if (twice) {
    QTest::mousePress(target, button, Qt::NoModifier, local);
    QTest::mouseDClick(target, button, Qt::NoModifier, local);
    QTest::mouseRelease(target, button, Qt::NoModifier, local);
  }
}

test::FieldOdds Field(int n) {
  test::FieldOdds f;
  for (int h = 1; h <= n; ++h) f.win.push_back(30 + 7 * h);
  return f;
}

struct OddsViewerTest : ::testing::Test {
  test::ViewerStore store;
  FixedClock clock{DateTime{{2023, 8, 26}, 14, 0, 0}};
  AppContext app = AppContext::Open(store.home(), clock);
  test::RtJVLink jv;
  RecordingDialogs dialogs;
  PdfTo pdf;

  OddsViewerTest() {
    store.Card(8);
    store.FinalOdds(Field(8));
    // Each horse with a jockey and a trainer of its own.
    for (int h = 1; h <= 8; ++h)
      store.Den("SE" + std::string(kViewerKey) + TwoDigits(h) + ".txt", test::SeLine(h, 8, '2', [h](RecordBuilder& b) {
                  b.Set(297, "0500" + std::to_string(h)).Set(86, "0100" + std::to_string(h));
                }));
  }

  std::unique_ptr<OddsViewerWindow> Window() {
    auto w = std::make_unique<OddsViewerWindow>(app, jv, dialogs, pdf);
    w->Load();
    w->show();
    return w;
  }
  // The day and the race, as a user picks them.
  static void PickRace(OddsViewerWindow& w) {
    w.SelectDay(0);
    w.SelectRace(0);
  }
  static std::vector<std::string> Column(const Grid& g, int c) {
    std::vector<std::string> out;
    for (int r = 1; r < g.Rows(); ++r) out.push_back(TrimBlanks(g.Text(r, c)));
    return out;
  }
};

TEST_F(OddsViewerTest, OpensOnTheMonthAndFillsEveryGridForTheChosenRace) {
  auto w = Window();
  EXPECT_EQ(w->windowTitle().toStdString(), "オッズビュア");
  EXPECT_EQ(w->YearEdit()->text().toStdString(), "2023");
  EXPECT_EQ(w->MonthBox()->currentText().toStdString(), "08月分");
  ASSERT_EQ(w->MeetingDayList()->rowCount(), 1);
  EXPECT_EQ(w->MeetingDayList()->item(0, 0)->text().toStdString(), "20230826");
  EXPECT_EQ(w->LeftTabs()->count(), 11);
  EXPECT_EQ(w->RightTabs()->count(), 18);
  EXPECT_FALSE(w->LeftTabs()->isTabEnabled(5));
  EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), "オッズページにて断層値表示");
  EXPECT_TRUE(w->MultiModeButton(0)->isChecked());
  EXPECT_TRUE(w->OddsTimeButton(0)->isChecked());

  w->SelectDay(0);
  EXPECT_EQ(w->LeftTabs()->currentIndex(), 1);
  ASSERT_EQ(w->RaceList()->rowCount(), 1);
  EXPECT_EQ(w->RaceList()->item(0, kRaceKey)->text().toStdString(), kViewerKey);
  ASSERT_EQ(w->VenueList()->count(), 1);
  EXPECT_EQ(w->VenueList()->item(0)->text().toStdString(), "東京20230826");

  // A race number with no venue chosen does nothing; with the venue it loads the race.
  w->RaceNumberList()->setCurrentRow(10);
  w->SelectRaceByNumber();
  EXPECT_FALSE(w->Viewer().Loaded());
  w->VenueList()->setCurrentRow(0);
  w->SelectRaceByNumber();
  ASSERT_TRUE(w->Viewer().Loaded());
  ASSERT_TRUE(w->SelectedRace());
  EXPECT_EQ(w->SelectedRace()->Text(), kViewerKey);

  w->SelectRace(0);
  EXPECT_EQ(w->LeftTabs()->currentIndex(), 2);
  EXPECT_NE(w->windowTitle().toStdString().find("東京 11R"), std::string::npos);
  EXPECT_EQ(w->StatusPanelLabel(1)->text().toStdString(), "単複枠　確定");
  EXPECT_EQ(w->StatusPanelLabel(7)->text().toStdString(), "東京 11R テスト記念 OP");
  EXPECT_EQ(w->AxisTrio()->count(), 9);
  EXPECT_EQ(w->AxisTrifecta()->itemText(0).toStdString(), "３連単");

  // The views of the tabs in front show the viewer's grids, header rows and fixed columns aside;
  // the others show theirs when their tab comes to the front.
  OddsViewer& v = w->Viewer();
  EXPECT_EQ(w->View(ViewerGrid::Card)->model()->rowCount(), 8);
  EXPECT_EQ(w->View(ViewerGrid::TripleOrder)->model()->rowCount(), 0);
  EXPECT_EQ(w->View(ViewerGrid::WinPlace)->model()->index(0, 0).data().toString().toStdString(),
            v.GridOf(ViewerGrid::WinPlace).Text(1, 1));
  EXPECT_EQ(TrimBlanks(v.GridOf(ViewerGrid::WinPlace).Text(1, 1)), test::HorseName(1));
  EXPECT_EQ(TrimBlanks(v.GridOf(ViewerGrid::Card).Text(1, 5)), "3.7");
  const Grid& quinella = v.GridOf(ViewerGrid::Quinella);
  EXPECT_EQ(TrimBlanks(quinella.Text(1, 2)),
            TrimBlanks(v.Race().Readers().uma.Odds(ParseInt(quinella.Text(1, 0)), ParseInt(quinella.Text(0, 2)))));
  EXPECT_EQ(v.GridOf(ViewerGrid::Silks).Rows(), 9);
  w->RightTabs()->setCurrentIndex(right_tab::TripleOrder);
  EXPECT_EQ(v.GridOf(ViewerGrid::TripleOrder).Rows(), 1 + 56);  // every trio of eight, in popularity order
  EXPECT_EQ(w->View(ViewerGrid::TripleOrder)->model()->rowCount(), 56);
  w->RightTabs()->setCurrentIndex(right_tab::Card);

  // A year that is none leaves the day list as it was.
  w->YearEdit()->setText("1984");
  EXPECT_EQ(w->MeetingDayList()->rowCount(), 1);
  w->YearDownButton()->click();  // 1983
  EXPECT_EQ(w->YearEdit()->text().toStdString(), "1983");
  EXPECT_EQ(w->MeetingDayList()->rowCount(), 1);
}

TEST_F(OddsViewerTest, MarksPicksSortsAndThePeopleOfARow) {
  auto w = Window();
  PickRace(*w);
  OddsViewer& v = w->Viewer();
  GridView* odds = w->View(ViewerGrid::WinPlace);

  // Marks: ◎ on horses 1 and 2 box them; the multi-odds follow each click.
  ClickCell(odds, 1, 2);
  EXPECT_EQ(v.GridOf(ViewerGrid::WinPlace).Text(1, 2), "◎");
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiPairs).Rows(), 1);
  ClickCell(odds, 2, 2);
  ASSERT_EQ(v.GridOf(ViewerGrid::MultiPairs).Rows(), 2);
  EXPECT_EQ(TrimBlanks(v.GridOf(ViewerGrid::MultiPairs).Text(1, 2)), "01-02");
  EXPECT_EQ(w->View(ViewerGrid::MultiPairs)->model()->rowCount(), 1);

  // "◎○△クリア" empties the cells only; marking a cleared horse again counts it once.
  w->ClearMarksButton()->click();
  EXPECT_EQ(v.GridOf(ViewerGrid::WinPlace).Text(1, 2), "");
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiPairs).Rows(), 2);
  ClickCell(odds, 1, 2);
  EXPECT_EQ(v.Combinations().GetMarks().Count(0), 2);
  ClickCell(odds, 1, 2);  // and off again
  EXPECT_EQ(v.Combinations().GetMarks().Count(0), 1);
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiPairs).Rows(), 1);

  // A double click on a horse: the one-horse flow.
  ClickCell(odds, 3, 1, Qt::LeftButton, true);
  EXPECT_EQ(v.GridOf(ViewerGrid::MultiPairs).Rows(), 1 + 8);

  // Picks in a matrix: on and off again; the fixed column takes none.
  w->RightTabs()->setCurrentIndex(1);
  GridView* quinella = w->View(ViewerGrid::Quinella);
  ClickCell(quinella, 2, 3);
  EXPECT_TRUE(v.GridOf(ViewerGrid::Quinella).IsPicked(2, 3));
  ClickCell(quinella, 2, 3);
  EXPECT_FALSE(v.GridOf(ViewerGrid::Quinella).IsPicked(2, 3));
  ClickCell(quinella, 2, 0);
  EXPECT_TRUE(v.GridOf(ViewerGrid::Quinella).Picks().empty());

  // The race card: a header click sorts; a pick in the win column; the jockey of a row is that row's
  // horse's, wherever the sort left it.
  w->RightTabs()->setCurrentIndex(0);
  GridView* card = w->View(ViewerGrid::Card);
  ClickCell(card, 0, 3);  // by name
  std::vector<std::string> names = Column(v.GridOf(ViewerGrid::Card), 3);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(v.Card().HorseOnRow(2), 5);  // エガオ
  ClickCell(card, 4, 5);
  EXPECT_TRUE(v.GridOf(ViewerGrid::Card).IsPicked(4, 5));
  QSignalSpy jockey(w.get(), &OddsViewerWindow::ShowJockey), trainer(w.get(), &OddsViewerWindow::ShowTrainer);
  ClickCell(card, 2, kCardJockeyCol, Qt::LeftButton, true);
  ASSERT_EQ(jockey.count(), 1);
  EXPECT_EQ(jockey[0][0].value<std::string>(), v.Race().Row(5).KisiCode);
  EXPECT_NE(v.Race().Row(5).KisiCode, v.Race().Row(2).KisiCode);
  EXPECT_EQ(w->RightTabs()->currentIndex(), 11);
  w->RightTabs()->setCurrentIndex(0);
  ClickCell(card, 2, kCardTrainerCol, Qt::LeftButton, true);
  ASSERT_EQ(trainer.count(), 1);
  EXPECT_EQ(trainer[0][0].value<std::string>(), v.Race().Row(5).ChokCode);
  EXPECT_EQ(w->RightTabs()->currentIndex(), 12);

  // A right click on a horse offers "追加" with its name.
  w->RightTabs()->setCurrentIndex(0);
  ClickCell(card, 2, 3, Qt::RightButton);
  EXPECT_EQ(w->FavouriteName(), test::HorseName(5));
  EXPECT_TRUE(w->FavouritesItem(favourites_item::Add)->isEnabled());
  EXPECT_FALSE(w->FavouritesItem(favourites_item::Search)->isEnabled());
  EXPECT_FALSE(w->FavouritesItem(favourites_item::Delete)->isEnabled());
  QSignalSpy add(w.get(), &OddsViewerWindow::FavouriteAdd);
  w->FavouritesItem(favourites_item::Add)->trigger();
  w->FavouritesMenu()->hide();
  ASSERT_EQ(add.count(), 1);
  EXPECT_EQ(add[0][0].value<std::string>(), w->FavouriteName());

  // "馬単人気": the exacta order on the right tab "人気"; "買目追加" hands over to the bet list.
  w->ExactaOrderButton()->click();
  EXPECT_EQ(w->RightTabs()->currentIndex(), 8);
  EXPECT_EQ(v.GridOf(ViewerGrid::PairOrder).Rows(), 1 + 56);
  QSignalSpy collect(w.get(), &OddsViewerWindow::CollectPicks);
  w->AddBetsButton()->click();
  EXPECT_EQ(collect.count(), 1);
}

TEST_F(OddsViewerTest, SettingsAreKeptAcrossWindows) {
  {
    auto w = Window();
    w->OddsTimeButton(2)->setChecked(true);
    w->MinutesBeforeBox()->setCurrentIndex(6);
    w->ViewItem(3, 4)->trigger();  // 馬単 view 4
    EXPECT_EQ(w->RightTabs()->currentIndex(), 3);
    w->ViewItem(0, 1)->trigger();  // the bracket matrix shows on its own tab
    EXPECT_EQ(w->RightTabs()->currentIndex(), 10);
    w->resize(1100, 760);
    w->close();
  }
  EXPECT_EQ(Ini_Read(app.iniPath, "Option", "OdzTime"), "2");
  EXPECT_EQ(Ini_Read(app.iniPath, "Odds Viewer", "UmaTan"), "4");
  auto w = Window();
  EXPECT_TRUE(w->OddsTimeButton(2)->isChecked());
  EXPECT_EQ(w->MinutesBeforeBox()->currentText().toStdString(), "30 分前");
  EXPECT_TRUE(w->ViewItem(3, 4)->isChecked());
  EXPECT_TRUE(w->ViewItem(0, 1)->isChecked());
  EXPECT_EQ(w->Viewer().Race().OddsTime().OdzStart, 6);
  EXPECT_EQ(w->Viewer().Matrices().Views()[3], 4);
  EXPECT_EQ(w->width(), 1100);
}

TEST_F(OddsViewerTest, ThePreviewOfTheShownGridPrintsItsTitleAboveItsPicture) {
  auto w = Window();
  PickRace(*w);
  w->RightTabs()->setCurrentIndex(14);  // two grids: the one last clicked is printed
  ClickCell(w->View(ViewerGrid::PrizePairs), 0, 1);
  w->PrintPreviewButton()->click();
  ASSERT_NE(w->Preview(), nullptr);
  EXPECT_EQ(w->Preview()->Picture().WidthTwips(), w->Viewer().GridOf(ViewerGrid::PrizePairs).TotalWidth());
  EXPECT_EQ(w->Preview()->TitleLabel()->text().toStdString(), "東京 11R テスト記念 OP");

  w->RightTabs()->setCurrentIndex(0);
  w->PrintPreviewButton()->click();
  EXPECT_EQ(w->Preview()->Picture().WidthTwips(), w->Viewer().GridOf(ViewerGrid::Card).TotalWidth());
  pdf.path = Str(store.home() / "card.pdf");
  w->Preview()->SavePdf();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

  QProcess info;
  info.start("pdfinfo", {pdf.path});
  info.waitForFinished();
  EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
  QProcess render;
  const QString png = Str(store.home() / "card");
  render.start("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf.path, png});
  render.waitForFinished();
  const QImage page = QImage(png + ".png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(page.isNull());
  // From the top: the title's line, blank rows, then the picture (the race card with its red bracket).
  auto blank = [&](int y) {
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 200) return false;
    return true;
  };
  auto red = [&](int y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y);
      if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) return true;
    }
    return false;
  };
  int y = 0;
  while (y < page.height() && blank(y)) ++y;
  const int titleTop = y;
  while (y < page.height() && !blank(y)) ++y;
  const int titleBottom = y;
  while (y < page.height() && blank(y)) ++y;
  const int pictureTop = y;
  int firstRed = 0;
  while (firstRed < page.height() && !red(firstRed)) ++firstRed;
  EXPECT_LT(titleTop, titleBottom);
  EXPECT_LT(titleBottom - titleTop, 30);  // one line of 11 points
  EXPECT_GT(pictureTop, titleBottom);
  EXPECT_GT(firstRed, pictureTop);
  EXPECT_LT(firstRed, page.height());
}

TEST_F(OddsViewerTest, DownloadsTheRaceAloneInTheProgramAndShowsItAgain) {
  auto w = Window();
  PickRace(*w);
  {
    // Another window's download runs: this one is refused and asks for nothing.
    BasicDownloadForm other(jv, w->Pump());
    DownloadSlot running(other);
    w->DownloadButton()->click();
    EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), kDownloadBusyText);
    EXPECT_TRUE(jv.requests.empty());
  }
  // While this one runs, another window's download is refused.
  BasicDownloadForm other(jv, w->Pump());
  bool otherRan = true;
  jv.duringFirst = [&] {
    EXPECT_FALSE(w->DownloadButton()->isEnabled());
    otherRan = JvODDS(app).JvOpen("0B11", "20230826", 0, other);
  };
  w->Viewer().SetMark(0, 3, true);
  w->DownloadButton()->click();
  EXPECT_FALSE(otherRan);
  EXPECT_EQ(other.StatusPanel(2), kDownloadBusyText);
  EXPECT_EQ(jv.requests, (std::vector<std::string>{"0B30 202308260511", "0B11 20230826", "0B12 20230826",
                                                   "0B13 20230826", "0B14 20230826"}));
  EXPECT_TRUE(w->DownloadButton()->isEnabled());
  EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), "");
  EXPECT_TRUE(w->Viewer().Loaded());
  EXPECT_TRUE(w->Viewer().Combinations().GetMarks().Marked(0, 3));
}

// Another window's download renewed the files of some races (the autopilot's steps): the shown race
// is read again only when it is one of them, its marks kept.
TEST_F(OddsViewerTest, FollowsTheRacesAnotherWindowRenewed) {
  auto w = Window();
  PickRace(*w);
  w->Viewer().SetMark(0, 3, true);
  EXPECT_EQ(TrimBlanks(w->Viewer().GridOf(ViewerGrid::Card).Text(1, 5)), "3.7");
  test::FieldOdds later = Field(8);
  later.win[0] = 52;
  store.FinalOdds(later);
  w->RacesChanged({"202308260512"});
  EXPECT_EQ(TrimBlanks(w->Viewer().GridOf(ViewerGrid::Card).Text(1, 5)), "3.7");
  w->RacesChanged({"202308260512", kViewerKey});
  EXPECT_EQ(TrimBlanks(w->Viewer().GridOf(ViewerGrid::Card).Text(1, 5)), "5.2");
  // The view shows it too.
  const QAbstractItemModel* card = w->View(ViewerGrid::Card)->model();
  QStringList firstRow;
  for (int c = 0; c < card->columnCount(); ++c) firstRow << card->index(0, c).data().toString().trimmed();
  EXPECT_TRUE(firstRow.contains("5.2")) << firstRow.join('|').toStdString();
  EXPECT_FALSE(firstRow.contains("3.7"));
  EXPECT_TRUE(w->Viewer().Combinations().GetMarks().Marked(0, 3));
  EXPECT_EQ(w->SelectedRace()->Text(), kViewerKey);

  // While the main window's automatic download runs, "ダウンロード" waits for it.
  std::vector<std::function<void()>> waiting;
  w->SetDownloadGate([&](const std::function<void()>& download) {
    waiting.push_back(download);
    return true;
  });
  w->DownloadButton()->click();
  EXPECT_TRUE(jv.requests.empty());
  ASSERT_EQ(waiting.size(), 1u);
  w->SetDownloadGate(nullptr);
  waiting[0]();
  ASSERT_FALSE(jv.requests.empty());
  EXPECT_EQ(jv.requests.front(), "0B30 202308260511");
  EXPECT_TRUE(w->Viewer().Combinations().GetMarks().Marked(0, 3));
}

// "オッズ推移": a plain message without a race; with snapshots a line a horse, the start time, the
// moves table, the kind switch and a highlight from a race-card row. "時系列オッズ" asks for the
// time series too.
TEST_F(OddsViewerTest, TheMovementTabChartsTheSeriesAndTheDownloadFetchesTheTimeSeries) {
  auto w = Window();
  PickRace(*w);
  w->RightTabs()->setCurrentIndex(right_tab::Movement);
  OddsChartPanel* panel = w->Movement();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Movement().snapshots.size(), 1u) << "the race folder's final odds alone";
  panel->SetRace(std::nullopt, std::nullopt);
  EXPECT_TRUE(panel->Message()->isVisible()) << "a plain message, not an empty frame";
  EXPECT_EQ(panel->Message()->text().toStdString(), "レースが選択されていません");

  test::FieldOdds morning = Field(8), noon = Field(8);
  morning.announced = "08261000";
  noon.announced = "08261200";
  noon.win[0] = 20;  // horse 1 shortens
  store.Snapshot(morning);
  store.Snapshot(noon);
  PickRace(*w);
  ASSERT_FALSE(panel->Movement().Empty());
  EXPECT_TRUE(panel->ChartView()->isVisible());
  // Eight horses and the start time; a legend entry a horse; the final odds of the race folder
  // close every line.
  ASSERT_NE(panel->Lines(), nullptr);
  EXPECT_EQ(panel->Lines()->Lines().size(), 8u + 1);
  EXPECT_TRUE(panel->Lines()->Lines().back().mark);
  EXPECT_EQ(panel->ChartView()->chart()->series().size(), 8);
  EXPECT_EQ(panel->Moves().Rows(), 1 + 8);
  EXPECT_EQ(panel->Moves().Text(1, 1), "3.7");
  panel->KindBox()->setCurrentIndex(3);  // 馬連
  panel->AxisBox()->setCurrentIndex(1);  // the pairs of horse 1
  EXPECT_EQ(panel->Movement().lines.size(), 7u);
  panel->KindBox()->setCurrentIndex(0);
  w->RightTabs()->setCurrentIndex(right_tab::Card);
  ClickCell(w->View(ViewerGrid::Card), 2, 3);
  w->RightTabs()->setCurrentIndex(right_tab::Movement);
  EXPECT_EQ(panel->Lines()->Lines().at(1).pen.width(), 4) << "the card's row brought its horse forward";
  const auto* legend = qobject_cast<QLineSeries*>(panel->ChartView()->chart()->series().at(1));
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->pen().width(), 4) << "and its legend entry";

  w->TimeSeriesBox()->setChecked(true);
  w->DownloadButton()->click();
  EXPECT_EQ(std::vector<std::string>(jv.requests.begin(), jv.requests.begin() + 3),
            (std::vector<std::string>{"0B30 202308260511", "0B41 202308260511", "0B42 202308260511"}));
}

// The chart draws the points jvtool chart prints (MovementRows), the evening before in its own
// band, each line's points apart; hovering tells the nearest snapshot; its picture is not blank.
TEST_F(OddsViewerTest, TheChartDrawsThePointsJvtoolPrintsAndItsPictureIsNotBlank) {
  test::FieldOdds eve = Field(8), late = Field(8), morning = Field(8), noon = Field(8);
  eve.announced = "08251700";
  late.announced = "08252000";
  morning.announced = "08260930";
  noon.announced = "08261200";
  noon.win[2] = test::kScratched;  // horse 3 scratched by noon
  noon.win[3] = 25;                // horse 4 shortens
  for (const auto& f : {eve, late, morning, noon}) store.Snapshot(f);
  test::FieldOdds closing = Field(8);
  closing.win[2] = test::kScratched;
  store.FinalOdds(closing);
  auto w = Window();
  PickRace(*w);
  w->RightTabs()->setCurrentIndex(right_tab::Movement);
  OddsChartPanel* panel = w->Movement();
  const OddsMovement& mv = panel->Movement();
  ASSERT_EQ(mv.snapshots.size(), 5u) << "four snapshots and the race folder's final odds";

  const std::vector<std::vector<std::string>> rows = MovementRows(mv, false);
  const ChartLines& lines = *panel->Lines();
  ASSERT_GE(lines.Lines().size(), mv.lines.size());
  for (size_t i = 0; i < mv.lines.size(); ++i) {
    SCOPED_TRACE(mv.lines[i].label);
    std::vector<std::string> printed, drawn;
    for (size_t r = 1; r < rows.size(); ++r)
      if (!rows[r][i + 1].empty()) printed.push_back(rows[r][i + 1]);
    const QList<QPointF> points = lines.Lines()[i].points;
    for (const QPointF& p : points) drawn.push_back(QString::number(p.y(), 'f', 1).toStdString());
    EXPECT_EQ(drawn, printed);
    for (qsizetype k = 1; k < points.size(); ++k) EXPECT_LT(points[k - 1].x(), points[k].x()) << "point " << k;
  }
  EXPECT_EQ(lines.Lines()[2].points.size(), 3) << "horse 3 ends where it was scratched";
  auto* x = qobject_cast<QCategoryAxis*>(panel->ChartView()->chart()->axes(Qt::Horizontal).at(0));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->categoriesLabels().at(0).toStdString(), "前日");

  // Hovering near a line names it and its snapshot nearest across; away from every line, nothing.
  panel->ChartView()->resize(900, 600);
  QCoreApplication::sendPostedEvents();
  ASSERT_FALSE(panel->ChartView()->chart()->plotArea().isEmpty());
  const QList<QPointF> four = lines.Lines()[3].points;
  auto nearTo = [&](QPointF value, QPointF offset) { return lines.Nearest(lines.PositionOf(value) + offset); };
  EXPECT_EQ(nearTo(four.at(1), {2, 1}), (LinePoint{3, 1}));
  const QPointF between = (lines.PositionOf(four.at(2)) + lines.PositionOf(four.at(3))) / 2;
  const std::optional<LinePoint> midway = lines.Nearest(between);
  ASSERT_TRUE(midway.has_value());
  EXPECT_EQ(midway->line, 3u);
  EXPECT_EQ(lines.Nearest(QPointF(0, 0)), std::nullopt) << "the corner of the chart, far from every line";
  // The pointer moved over the view as a mouse moves it.
  QChartView* view = panel->ChartView();
  auto pointAt = [&](QPointF value, QPointF offset) {
    return view->mapFromScene(view->chart()->mapToScene(lines.PositionOf(value) + offset));
  };
  QTest::mouseMove(view->viewport(), pointAt(four.at(1), {2, 1}));
  EXPECT_EQ(QToolTip::text().toStdString(), "4  08/25 20:00  5.8倍");
  lines.hovered(LinePoint{3, 3}, QPoint(10, 10));  // as a move over the noon point tells it
  EXPECT_EQ(QToolTip::text().toStdString(), "4  08/26 12:00  2.5倍");

  // The picture jvtool chart --png writes: its size, and lines in the brackets' colours.
  test::TempDir dir;
  const QString png = Str(dir / "chart.png");
  ASSERT_EQ(RenderOddsChart(png, false, mv, OddsChartOptions{}, QStringLiteral("t")), QString());
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(1200, 700));
  for (int horse : {4, 6}) {
    const QColor want = QColor::fromRgb(WakColor(Wakjun(8, horse)));
    int near = 0;
    for (int py = 0; py < image.height(); ++py)
      for (int px = 0; px < image.width(); ++px) {
        const QColor c = image.pixelColor(px, py);
        near +=
            std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) + std::abs(c.blue() - want.blue()) < 40;
      }
    EXPECT_GT(near, 500) << "horse " << horse << "'s line";
  }
  const QString svg = Str(dir / "chart.svg");
  ASSERT_EQ(RenderOddsChart(svg, true, mv, OddsChartOptions{}, QStringLiteral("t")), QString());
  EXPECT_NE(test::ReadBytes(svg.toStdString()).find("<svg"), std::string::npos);

  // The tab's print preview prints the chart, and so writes it to PDF.
  w->PrintPreviewButton()->click();
  ASSERT_NE(w->Preview(), nullptr);
  EXPECT_EQ(w->Preview()->TitleLabel()->text().toStdString(), "東京 11R テスト記念 OP");
  EXPECT_GT(w->Preview()->Picture().WidthTwips(), 0);
  pdf.path = Str(dir / "chart.pdf");
  w->Preview()->SavePdf();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_GT(test::ReadBytes(pdf.path.toStdString()).size(), 10000u);
}

// The last odds at the right edge: each label near its line's end, none over another, the column
// kept in the plot area while there is room.
TEST(OddsChartLabels, SpreadApartWithinTheArea) {
  struct Case {
    const char* name;
    std::vector<double> tops, want;
  } cases[] = {
      {"apart already", {10, 50, 90}, {10, 50, 90}},
      {"two together", {40, 45, 90}, {40, 50, 90}},
      {"order kept by height", {45, 40}, {50, 40}},
      {"a crowd at the bottom moves up", {95, 95, 95}, {75, 85, 95}},
      {"a crowd at the top moves down", {-20, -20}, {-5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SpreadLabels(c.tops, std::vector<double>(c.tops.size(), 10), 0, 100), c.want);
  }
}

TEST_F(OddsViewerTest, ThePeopleTabsFollowTheDayTheCardAndTheFavouritesMenu) {
  auto w = Window();
  StaffPages& people = *w->People();
  EXPECT_EQ(w->LeftTab(left_tab::Jockeys)->layout()->indexOf(people.DayList(Person::Jockey)), 0);
  EXPECT_EQ(w->RightTab(right_tab::Trainer)->layout()->indexOf(people.RidesList(Person::Trainer)), 0);

  PickRace(*w);  // choosing the day builds its jockeys and trainers
  EXPECT_EQ(people.DayView(Person::Jockey)->grid()->Rows(), 1 + 8);
  EXPECT_EQ(people.DayView(Person::Trainer)->grid()->Rows(), 1 + 8);

  // A double click on the card's jockey shows that jockey's rides on right tab 11.
  GridView* card = w->View(ViewerGrid::Card);
  ClickCell(card, 1, kCardJockeyCol, Qt::LeftButton, true);
  EXPECT_EQ(w->RightTabs()->currentIndex(), right_tab::Jockey);
  EXPECT_EQ(people.RidesView(Person::Jockey)->Model()->rowCount(), 1);

  // A double click in the trainers' day list: that trainer's runners, on right tab 12.
  w->LeftTabs()->setCurrentIndex(left_tab::Trainers);
  ClickCell(people.DayView(Person::Trainer), 1, 1, Qt::LeftButton, true);
  EXPECT_EQ(w->RightTabs()->currentIndex(), right_tab::Trainer);
  EXPECT_EQ(people.RidesView(Person::Trainer)->Model()->rowCount(), 1);

  // "追加" in the card's favourites menu puts the horse into the favourites list and MyHouse.txt.
  w->RightTabs()->setCurrentIndex(right_tab::Card);
  ClickCell(card, 2, 3, Qt::RightButton);
  w->FavouritesItem(favourites_item::Add)->trigger();
  w->FavouritesMenu()->hide();
  ASSERT_EQ(people.Favourites()->NameList()->count(), 1);
  EXPECT_EQ(people.Favourites()->NameList()->item(0)->text().toStdString(), w->FavouriteName());
  EXPECT_TRUE(std::filesystem::exists(store.home() / "MyHouse.txt"));
}

// Another day or year leaves no race behind: the caption is the window's own, no race is
// highlighted, the status bar is empty and the newspaper tab says that no race is chosen. A
// refusal of "ダウンロード" goes once its state has passed.
TEST_F(OddsViewerTest, AnotherDayForgetsTheRaceAndRefusalsGoWithTheirState) {
  auto w = Window();
  w->DownloadButton()->click();
  EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), kNoRaceText);
  PickRace(*w);
  EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), "") << "a race is loaded now";
  {
    BasicDownloadForm other(jv, w->Pump());
    DownloadSlot running(other);
    w->DownloadButton()->click();
    EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), kDownloadBusyText);
  }
  QTest::qWait(1200);
  EXPECT_EQ(w->MessageLabel(0)->text().toStdString(), "") << "the other download has ended";

  w->RaceList()->selectRow(0);
  ASSERT_NE(w->windowTitle().toStdString(), "オッズビュア");
  w->SelectDay(0);
  EXPECT_EQ(w->windowTitle().toStdString(), "オッズビュア");
  EXPECT_FALSE(w->SelectedRace());
  EXPECT_TRUE(w->RaceList()->selectedItems().isEmpty());
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(w->StatusPanelLabel(p)->text().toStdString(), "") << p;
  NewsPanel* news = w->News(NewsPage::Newspaper);
  news->Command(0)->click();
  EXPECT_EQ(news->Label()->text().toStdString(), kNoRaceText);

  PickRace(*w);
  news->Command(0)->click();
  EXPECT_GT(news->Page().Rows(), 1);
  w->YearEdit()->setText("2022");
  EXPECT_EQ(w->windowTitle().toStdString(), "オッズビュア");
  EXPECT_EQ(w->StatusPanelLabel(1)->text().toStdString(), "");
  EXPECT_EQ(news->Race(), "");
}

// At the smallest size a refusal still reads whole (the message lines have a line of their own);
// where there is room the axis lists are wide enough for a horse number and the longest name.
TEST_F(OddsViewerTest, AtTheSmallestSizeARefusalReadsWholeAndAnAxisShowsANameWhole) {
  auto w = Window();
  w->resize(w->minimumSize());
  QApplication::processEvents();
  w->DownloadButton()->click();
  QApplication::processEvents();
  QLabel* message = w->MessageLabel(0);
  ASSERT_EQ(message->text().toStdString(), kNoRaceText);
  EXPECT_GE(message->contentsRect().width(), message->fontMetrics().horizontalAdvance(message->text()));

  const QString longest = QStringLiteral("18 ") + QString(9, QChar(0x30A2));  // nine full-width characters
  for (QComboBox* axis : {w->AxisTrio(), w->AxisTrifecta()})
    EXPECT_GT(axis->sizeHint().width(), axis->fontMetrics().horizontalAdvance(longest) + 16) << "the arrow beside it";
}

// A race whose odds are not stored yet lists its runners, so marks can be set, and says so.
TEST(OddsViewerWithoutOdds, ListsTheRunnersForMarks) {
  test::ViewerStore store;
  store.Card(8);
  FixedClock clock{DateTime{{2023, 8, 26}, 9, 0, 0}};
  AppContext app = AppContext::Open(store.home(), clock);
  test::RtJVLink jv;
  RecordingDialogs dialogs;
  PdfTo pdf;
  OddsViewerWindow w(app, jv, dialogs, pdf);
  w.Load();
  w.show();
  w.SelectDay(0);
  w.SelectRace(0);
  ASSERT_TRUE(w.Viewer().Loaded());
  GridView* view = w.View(ViewerGrid::WinPlace);
  ASSERT_EQ(view->model()->rowCount(), 8);
  EXPECT_EQ(w.StatusPanelLabel(1)->text().toStdString(), kNoOddsText);
  ClickCell(view, 2, WinPlaceTables::kFirstMarkCol);
  EXPECT_EQ(w.Viewer().GridOf(ViewerGrid::WinPlace).Text(2, WinPlaceTables::kFirstMarkCol), "◎");
}

}  // namespace
}  // namespace harbrook::gui
