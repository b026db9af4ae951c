// The odds viewer window's own logic: meeting days, the races and venues of a day, its settings,
// the race card's person lookup and the realtime download of the selected race.
#include "oddsviewer/viewer_window.h"

#include <gtest/gtest.h>

#include "codes/bytefield.h"
#include "jvlink/downloads.h"
#include "platform/ini.h"
#include "support/jvlink_fixture.h"
#include "viewer_store.h"

namespace harbrook {
namespace {

using test::FieldOdds;
using test::kViewerKey;

// Win odds rise by 7 tenths per horse from base, so horse 1 is favourite: Field(6) gives 37, 44,
// 51, 58, 65, 72.
FieldOdds Field(int n, int base = 30) {
  FieldOdds f;
  for (int h = 1; h <= n; ++h) f.win.push_back(base + 7 * h);
  return f;
}

// A race file with nothing but its name mattering to the listing.
void RaceFile(const Settings& s, const std::string& day, const std::string& venueRace) {
  // The content is a placeholder; the listing goes by the folder and file name only.
  test::WriteBytes(s.DenDir() + day.substr(0, 4) + "/" + day + "/RA" + day + venueRace + ".txt", "x");
}

TEST(ListMeetings, DaysWithAJraRaceFileNewestFirst) {
  test::ViewerStore store;
  const Settings& s = store.settings;
  RaceFile(s, "20230826", "0511");
  // Venue code 30 is not one of the listed venues, so this day is left out.
  RaceFile(s, "20230827", "3001");  // a local venue only: no meeting of ours
  RaceFile(s, "20230701", "0901");
  // A plain file named like a day folder.
  test::WriteBytes(s.DenDir() + "2023/20230805", "a file, not a day folder");
  std::filesystem::create_directories(s.DenDir() + "2023/20230812");  // no race file

  std::vector<std::string> seen;
  // The callback is told each day folder the scan looks into: 20230812 is reported though it has
  // no race file, the plain file 20230805 is not.
  auto all = ListMeetings(s, "2023", "00", nullptr, [&](const std::string& t) { seen.push_back(t); });
  ASSERT_TRUE(all);
  EXPECT_EQ(*all, (std::vector<std::string>{"20230826", "20230701"}));
  // Sorted because only which folders are reported is checked, not their order.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"RA20230701", "RA20230812", "RA20230826", "RA20230827"}));

  // Month "08" keeps only the August day.
  EXPECT_EQ(*ListMeetings(s, "2023", "08"), std::vector<std::string>{"20230826"});
  EXPECT_EQ(*ListMeetings(s, "２０２３", "07"), std::vector<std::string>{"20230701"});  // typed full-width
  EXPECT_EQ(*ListMeetings(s, "2024", "00"), std::vector<std::string>{});
  // No year, or a month that is none: the list keeps what it shows.
  for (const char* year : {"1984", "abc", "", "20230", "../.."}) EXPECT_FALSE(ListMeetings(s, year, "00")) << year;
  // Months must be two digits from 00 to 12, so "8" is refused as well as "13".
  for (const char* month : {"-1", "13", "8", "x1"}) EXPECT_FALSE(ListMeetings(s, "2023", month)) << month;
}

TEST(DayRaces, VenuesInRaceOrderAndARaceFoundByVenueAndNumber) {
  test::ViewerStore store;
  store.Card(8);  // Tokyo 11
  auto race = [&](const std::string& venue, const std::string& number) {
    const std::string key = std::string("20230826") + venue + number;
    std::string line = test::RaLine(10);
    // Offsets 19 and 25 are the 0-based forms of Ident's positions 20 and 26, where the "05" venue
    // and "11" race number sit.
    line.replace(19, 2, venue).replace(25, 2, number);
    store.Den("RA" + key + ".txt", line);
  };
  race("05", "01");
  race("09", "12");
  race("30", "01");  // a local venue is not listed

  const ListModel races = DayRaces(store.settings, "20230826");
  ASSERT_EQ(races.Rows().size(), 3u);
  // Rows run in key order: 0501, then the store's 0511, then 0912.
  EXPECT_EQ(races.Rows()[0].cells[kRaceKey], "202308260501");
  EXPECT_EQ(races.Rows()[1].cells[kRaceKey], kViewerKey);
  EXPECT_EQ(races.Rows()[2].cells[kRaceVenue], "阪神");
  EXPECT_EQ(races.Columns().size(), 9u);
  EXPECT_EQ(DayVenues(races), (std::vector<std::string>{"東京20230826", "阪神20230826"}));

  // FindRace returns the row index, and -1 when venue and number match no row.
  EXPECT_EQ(FindRace(races, "東京20230826", "11R"), 1);
  EXPECT_EQ(FindRace(races, "阪神20230826", "12R"), 2);
  EXPECT_EQ(FindRace(races, "阪神20230826", "01R"), -1);
  EXPECT_EQ(FindRace(races, "", "01R"), -1);  // no venue chosen

  EXPECT_TRUE(DayRaces(store.settings, "20230827").Rows().empty());
  // A day text that leaves the data folder yields no rows.
  EXPECT_TRUE(DayRaces(store.settings, "../../x").Rows().empty());
}

TEST(OddsWindowSettings, KeptAcrossWindowsWithBadValuesBroughtIntoRange) {
  test::TempDir dir;
  const auto ini = dir / "Harbrook.ini";
  OddsWindowSettings s;
  s.place = {true, 1200, 600, 15000, 9500};
  s.viewIndex = {1, 2, 3, 4, 5, 6};
  // OdzTime, OdzMinute and OdzStart are read back below as 2, 4 and 18.
  SaveOddsWindowSettings(ini, s, true, OddsTimeChoice{2, 3, 4, 18});
  const OddsWindowSettings back = LoadOddsWindowSettings(ini);
  EXPECT_EQ(back.place.top, 1200);
  EXPECT_EQ(back.place.width, 15000);
  EXPECT_EQ(back.viewIndex, s.viewIndex);
  EXPECT_EQ(Ini_Read(ini, "Option", "OdzTime"), "2");
  EXPECT_EQ(Ini_Read(ini, "Option", "OdzStart"), "18");
  EXPECT_EQ(Ini_Read(ini, "Odds Viewer", "SanTan"), "6");
  EXPECT_EQ(Ini_Read(ini, "Option", "OdzMinute"), "4");

  // Not in the normal state: the place stays as it was, the choices are written.
  s.place.top = 5;
  // Passing false leaves the window place unsaved while the time choices are still written.
  SaveOddsWindowSettings(ini, s, false, OddsTimeChoice{1, 3, 4, 18});
  EXPECT_EQ(LoadOddsWindowSettings(ini).place.top, 1200);
  EXPECT_EQ(Ini_Read(ini, "Option", "OdzTime"), "1");

  // A hand-edited file.
  Ini_Write(ini, "Odds Viewer", "Wak", "7");
  // A negative top is kept as written; only Wak's 7 is brought back into range, to 1.
  Ini_Write(ini, "Preview Window", "OddsTop", "-900");
  const OddsWindowSettings odd = LoadOddsWindowSettings(ini);
  EXPECT_EQ(odd.viewIndex[0], 1);
  EXPECT_EQ(odd.place.top, -900);  // the window brings a place no screen shows back onto the screen
}

TEST(OddsWindowLists, TextsOfTheCombosAndTheYearStep) {
  EXPECT_EQ(OdzHourList().front(), "07");
  EXPECT_EQ(OdzHourList().back(), "16");
  EXPECT_EQ(OdzMinuteList().size(), 12u);
  EXPECT_EQ(OdzStartList().back(), "90 分前");
  EXPECT_EQ(RaceNumberList()[8], "09R");
  EXPECT_EQ(MeetingMonths().front(), "全月");
  EXPECT_EQ(MeetingMonths()[8], "08月分");
  EXPECT_EQ(StepYear("2023", 1, 2025), "2024");
  // Full-width digits are accepted; text that is no year gives the upper limit.
  EXPECT_EQ(StepYear("２０２３", -1, 2025), "2022");
  EXPECT_EQ(StepYear("abc", 1, 2025), "2025");
}

TEST(RaceCard, APersonIsTheRowsOwnHorseAfterASort) {
  test::ViewerStore store;
  store.Card(6);
  // Odds fall with the horse number, so horse 6 is favourite and leads after sorting by the odds
  // column.
  store.FinalOdds(FieldOdds{{80, 70, 60, 50, 40, 30}});
  OddsViewer v(store.settings);
  v.SelectRace(test::KeyOf(kViewerKey));
  EXPECT_EQ(v.Card().HorseOnRow(2), 2);
  EXPECT_EQ(v.Race().Title(), "東京 11R テスト記念 OP");
  ASSERT_TRUE(v.SortByHeader(ViewerGrid::Card, 5));  // win odds: the last horse first
  for (int row = 1; row <= 6; ++row) {
    const int h = v.Card().HorseOnRow(row);
    // After the sort, the name and jockey on each row belong to the horse HorseOnRow reports, so
    // lookups follow the sorted rows.
    EXPECT_EQ(v.GridOf(ViewerGrid::Card).Text(row, 3), v.Race().Row(h).Bamei) << row;
    EXPECT_EQ(v.GridOf(ViewerGrid::Card).Text(row, kCardJockeyCol), v.Race().Row(h).Kisi) << row;
  }
  EXPECT_NE(v.Card().HorseOnRow(1), 1);
  // Row 0 and rows past the last runner map to no horse.
  EXPECT_EQ(v.Card().HorseOnRow(0), 0);
  EXPECT_EQ(v.Card().HorseOnRow(7), 0);
}

struct OddsDownload : ::testing::Test {
  test::ViewerStore store;
  // The clock stands at 14:00, an hour after the stored snapshot.
  FixedClock clock{DateTime{Date{2023, 8, 26}, 14, 0, 0}};
  AppContext app{store.home(), clock};
  test::RtJVLink jv;
  test::RecordingPump pump;
  BasicDownloadForm form{jv, pump};
  OddsDownload() {
    app.settings = store.settings;
    app.iniPath = store.home() / "Harbrook.ini";
    store.Card(6);
    FieldOdds f = Field(6);
    f.announced = "08261300";
    // The snapshot is announced at 13:00, which the status panel shows before the download.
    store.Snapshot(f);
  }
};

TEST_F(OddsDownload, FetchesTheRaceThenItsDayAndShowsTheNewOddsWithTheMarksKept) {
  OddsViewer v(app.settings);
  v.SelectRace(test::KeyOf(kViewerKey));
  EXPECT_EQ(v.Race().StatusPanel(1), "単複枠　13:00");
  // A mark set before the download must survive the reload.
  v.SetMark(0, 2, true);
  // With base 60 horse 1 has win odds 67, shown as 6.7 after the download.
  FieldOdds later = Field(6, 60);
  later.announced = "08261400";
  std::string o1 = test::O1Line(later);
  // Index 39 is position 40 of the record.
  o1[39] = '7';  // on sale: realtime odds are kept only then
  // The last two bytes, the line's CR LF, are dropped.
  jv.reads.push_back(test::ScriptedJVLink::Record(o1.substr(0, o1.size() - 2), "0B30.jvd"));

  EXPECT_TRUE(DownloadRaceOdds(app, v, form));
  // The race's own odds request comes first, then four requests for the whole day.
  EXPECT_EQ(jv.requests, (std::vector<std::string>{"0B30 202308260511", "0B11 20230826", "0B12 20230826",
                                                   "0B13 20230826", "0B14 20230826"}));
  EXPECT_EQ(v.Race().StatusPanel(1), "単複枠　14:00");
  EXPECT_EQ(TrimBlanks(v.GridOf(ViewerGrid::WinPlace).Text(1, 5)), "6.7");
  EXPECT_TRUE(v.Combinations().GetMarks().Marked(0, 2));
  EXPECT_EQ(form.LabelJV(0), "");
  EXPECT_EQ(form.LabelJV(1), "");
  EXPECT_FALSE(form.DownloadRunning());
}

TEST_F(OddsDownload, AFailureStaysOnShowAndNothingStartsWithoutARaceOrBesideAnotherDownload) {
  OddsViewer v(app.settings);
  // Without a selected race nothing is requested and the refusal text is shown.
  EXPECT_FALSE(DownloadRaceOdds(app, v, form));  // no race yet
  EXPECT_EQ(form.LabelJV(0), kNoRaceText);
  EXPECT_TRUE(jv.requests.empty());

  v.SelectRace(test::KeyOf(kViewerKey));
  {
    BasicDownloadForm mainWindow(jv, pump);
    // Holding a slot for another form marks a download as running, which refuses this one.
    DownloadSlot running(mainWindow);
    EXPECT_FALSE(DownloadRaceOdds(app, v, form));
    EXPECT_EQ(form.LabelJV(0), kDownloadBusyText);
    EXPECT_TRUE(jv.requests.empty());
  }

  // The failing open still leaves all five requests made and the loaded race in place.
  jv.openResult = -301;
  EXPECT_FALSE(DownloadRaceOdds(app, v, form));
  EXPECT_EQ(jv.requests.size(), 5u);
  EXPECT_NE(form.LabelJV(0).find("-301"), std::string::npos) << form.LabelJV(0);
  EXPECT_EQ(form.LabelJV(1), "0B30 202308260511");
  EXPECT_TRUE(v.Loaded());
}

// A refusal lives until the state it describes has changed; a download's failure is no refusal and
// stays on show.
TEST_F(OddsDownload, RefusalsGoWhenTheirStateHasPassed) {
  OddsViewer v(app.settings);
  DownloadRaceOdds(app, v, form);
  // With false the refusal stays, as the race is still missing.
  EXPECT_FALSE(ExpireRefusal(form, false)) << "still no race";
  EXPECT_EQ(form.LabelJV(0), kNoRaceText);
  EXPECT_TRUE(ExpireRefusal(form, true));
  EXPECT_EQ(form.LabelJV(0), "");

  v.SelectRace(test::KeyOf(kViewerKey));
  BasicDownloadForm mainWindow(jv, pump);
  {
    DownloadSlot running(mainWindow);
    DownloadRaceOdds(app, v, form);
    EXPECT_FALSE(ExpireRefusal(form, true)) << "the other download still runs";
    EXPECT_EQ(form.LabelJV(0), kDownloadBusyText);
    // A second slot on the other form is refused and shows the busy text in that form's panel 2.
    DownloadSlot second(mainWindow);  // refused there too, in its status panel 2
    EXPECT_EQ(mainWindow.StatusPanel(2), kDownloadBusyText);
    EXPECT_FALSE(ExpireBusyText(mainWindow));
  }
  EXPECT_TRUE(ExpireRefusal(form, true));
  EXPECT_EQ(form.LabelJV(0), "");
  EXPECT_TRUE(ExpireBusyText(mainWindow));
  EXPECT_EQ(mainWindow.StatusPanel(2), "");
  EXPECT_FALSE(ExpireBusyText(mainWindow));

  // An error text from a download is not a refusal, so ExpireRefusal leaves it.
  form.SetLabelJV(0, "JvOpenエラー:-301");
  EXPECT_FALSE(ExpireRefusal(form, true));
  EXPECT_EQ(form.LabelJV(0), "JvOpenエラー:-301");
}

}  // namespace
}  // namespace harbrook
