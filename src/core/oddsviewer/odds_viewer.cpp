// The viewer's race: grid layouts, Race_Reset, Race_Load with the per-horse rows and the
// prize-based prediction, and the window actions that are not a table's own construction.
#include "oddsviewer/odds_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "oddsviewer/viewer_text.h"
#include "readers/horse.h"
#include "readers/runner.h"
#include "tables/sort.h"

namespace harbrook {

namespace {

constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;

void Layout(Grid& grid, const std::vector<ColumnSpec>& specs) {
  grid.Clear(1, static_cast<int>(specs.size()));
  grid.SetHeader(specs);
}

std::vector<ColumnSpec> MultiColumns(int first, int width, const std::vector<const char*>& names, int oddsFrom,
                                     int oddsTo) {
  std::vector<ColumnSpec> specs{{"馬", first, C}};
  for (const char* n : names) {
    const int c = static_cast<int>(specs.size());
    specs.push_back({n, width, c >= oddsFrom && c <= oddsTo ? R : C});
  }
  return specs;
}

void PrepareGrids(OddsViewer& v) {
  Layout(v.MSFlexGrid1[0], {{"枠", 400, C},
                            {"馬", 400, C},
                            {"着", 400, C},
                            {"馬名", 2000, L},
                            {"勝負服", 700, C},
                            {"単勝", 800, R},
                            {"複勝L", 800, R},
                            {"複勝H", 800, R},
                            {"単勝", 500, C},
                            {"複勝", 500, C},
                            {"馬連", 500, C},
                            {"ワ", 500, C},
                            {"馬単", 500, C},
                            {"馬体", 700, C},
                            {"増減", 500, C},
                            {"騎手", 1200, C},
                            {"見習", 500, C},
                            {"斤量", 700, C},
                            {"調教師", 1200, C}});
  v.MSFlexGrid1[0].resizableCols = v.MSFlexGrid1[0].resizableRows = true;
  for (int k = 1; k <= 6; ++k) {
    v.MSFlexGrid1[k].Clear(1, 1);
    v.MSFlexGrid1[k].fixedCols = 1;
  }
  const std::vector<const char*> pairs = {"単勝人気", "馬番連勝", "馬連", "ワイド", "馬単", "馬単",    "枠連",
                                          "馬連",     "ワイド",   "馬単", "馬単",   "枠連", "複勝人気"};
  const std::vector<const char*> trios = {"単勝人気", "馬番連勝", "３連複", "ＡＢＣ", "ＡＣＢ", "ＢＡＣ",
                                          "ＢＣＡ",   "ＣＡＢ",   "ＣＢＡ", "３連複", "ＡＢＣ", "ＡＣＢ",
                                          "ＢＡＣ",   "ＢＣＡ",   "ＣＡＢ", "ＣＢＡ"};
  for (int t = 0; t < 2; ++t) {
    Layout(v.MSFlexGrid2[t], MultiColumns(500, 1000, pairs, 3, 7));
    Layout(v.MSFlexGrid3[t], MultiColumns(600, 1200, trios, 3, 9));
  }
  Layout(v.MSFlexGrid4[0], {{"馬", 350, C},
                            {"馬名", 1500, L},
                            {"1着", 400, C},
                            {"2着", 400, C},
                            {"3着", 400, C},
                            {"単勝", 700, R},
                            {"複Ｌ", 600, R},
                            {"複Ｈ", 600, R},
                            {"単勝", 700, R},
                            {"複Ｌ", 700, R},
                            {"複Ｈ", 700, R},
                            {"単勝", 500, C},
                            {"複L", 500, C},
                            {"複H", 500, C},
                            {"着順", 500, C}});
  v.MSFlexGrid4[0].fixedCols = 1;
  v.MSFlexGrid4[0].resizableCols = true;
  Layout(v.MSFlexGrid4[1], {{"馬", 350, C},
                            {"着", 350, C},
                            {"馬名", 1400, L},
                            {"単勝", 480, C},
                            {"複勝", 480, C},
                            {"馬連", 480, C},
                            {"ﾜｲﾄﾞ", 480, C},
                            {"馬単", 480, C}});
  Layout(v.MSFlexGrid4[2], {{"式別", 800, C}, {"組番", 1000, C}, {"人気", 500, C}, {"払戻金", 1000, R}});
  Layout(v.MSFlexGrid8, {{"馬", 400, C}, {"馬名", 2000, L}, {"服", 800, C}, {"馬主", 2000, L}});
  Layout(v.MSFlexGrid9, {{"馬", 360, C},
                         {"馬名", 1300, L},
                         {"ＤＭ", 500, C},
                         {"タイム", 900, C},
                         {"誤差＋", 700, C},
                         {"誤差－", 700, C}});
  std::vector<ColumnSpec> dm = {{"No", 400, C},   {"馬名", 1800, L}, {"秒差", 600, R}, {"ＤＭ", 470, C},
                                {"人気", 470, C}, {"着順", 470, C},  {"G", 700, C}};
  for (int i = 1; i <= 15; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f～", i * 0.2);
    dm.push_back({buf, 700, C});
  }
  dm.push_back({"Over", 700, C});
  Layout(v.MSFlexGrid10, dm);
  for (int c = 6; c < v.MSFlexGrid10.Cols(); ++c) v.MSFlexGrid10.At(0, c).align = Align::Left;
  Layout(v.MSFlexGridPrize[0], {{"No", 400, C}, {"馬名", 2000, L}, {"賞金", 840, R}, {"印", 500, C}, {"着順", 500, C}});
  Layout(v.MSFlexGridPrize[1], {{"No", 400, C},
                                {"◎", 500, C},
                                {"○", 500, C},
                                {"馬連", 900, C},
                                {"ワイド", 900, R},
                                {"馬単", 1000, R},
                                {"馬単", 1000, R},
                                {"枠連", 800, R},
                                {"◎", 500, C},
                                {"○", 500, C}});
}

}  // namespace

// ---- MarkSel ----------------------------------------------------------------------------------

bool MarkSel::Marked(int col, int horse) const {
  return col >= 0 && col < 3 && horse >= 1 && horse <= kMaxRunners && cols[col][horse] != 0;
}

int MarkSel::Count(int col) const { return col >= 0 && col < 3 ? cols[col][0] : 0; }

void MarkSel::Set(int col, int horse, bool on) {
  if (col < 0 || col >= 3 || horse < 1 || horse > kMaxRunners) return;
  auto& c = cols[col];
  c[horse] = on ? 1 : 0;
  // Counted from the elements: cells emptied by "◎○△クリア" and marked again never count twice.
  c[0] = static_cast<int16_t>(std::count(c.begin() + 1, c.end(), int16_t{1}));
}

void OpenRaceOdds(RaceReaders& r, const std::string& folder, const std::string& key, const std::string& when) {
  r.wak.Jv_Open_Time(folder + "ZO" + key, when);
  r.uma.Jv_Open_Time(folder + "UO" + key, when);
  r.wide.Jv_Open_Time(folder + "WO" + key, when);
  r.tan.Jv_Open_Time(folder + "SO" + key, when);
  r.fuk.Jv_Open_Time(folder + "YO" + key, when);
  r.tan3.Jv_Open_Time(folder + "QO" + key, when);
  r.wak.Odds_Ninki_Sort();
  r.wak.Odds_Ninki();
  r.uma.Odds_Ninki();
  r.wide.Odds_Ninki();
  r.tan.Odds_Ninki();
}

// ---- the viewer -------------------------------------------------------------------------------

OddsViewer::OddsViewer(Settings& settings) : settings_(settings), readers_(std::make_unique<RaceReaders>(settings)) {
  PrepareGrids(*this);
  Race_Reset();
  caption_ = "オッズビュア";
}

Grid& OddsViewer::GridOf(ViewerGrid g) {
  switch (g) {
    case ViewerGrid::Card:
      return MSFlexGrid1[0];
    case ViewerGrid::UmaRen:
      return MSFlexGrid1[1];
    case ViewerGrid::Wide:
      return MSFlexGrid1[2];
    case ViewerGrid::UmaTan:
      return MSFlexGrid1[3];
    case ViewerGrid::SanFuku:
      return MSFlexGrid1[4];
    case ViewerGrid::SanTan:
      return MSFlexGrid1[5];
    case ViewerGrid::WakuRen:
      return MSFlexGrid1[6];
    case ViewerGrid::Multi:
      return MSFlexGrid2[0];
    case ViewerGrid::Ninki:
      return MSFlexGrid2[1];
    case ViewerGrid::Multi3:
      return MSFlexGrid3[0];
    case ViewerGrid::Ninki3:
      return MSFlexGrid3[1];
    case ViewerGrid::WinPlace:
      return MSFlexGrid4[0];
    case ViewerGrid::Rank:
      return MSFlexGrid4[1];
    case ViewerGrid::Pay:
      return MSFlexGrid4[2];
    case ViewerGrid::Silks:
      return MSFlexGrid8;
    case ViewerGrid::DataMining:
      return MSFlexGrid9;
    case ViewerGrid::DmTime:
      return MSFlexGrid10;
    case ViewerGrid::Prize:
      return MSFlexGridPrize[0];
    case ViewerGrid::PrizePairs:
      return MSFlexGridPrize[1];
  }
  return MSFlexGrid1[0];
}

const Grid& OddsViewer::GridOf(ViewerGrid g) const { return const_cast<OddsViewer*>(this)->GridOf(g); }

const std::string& OddsViewer::StatusPanel(int i) const {
  static const std::string kNone;
  return i >= 1 && i <= 7 ? panels_[static_cast<size_t>(i)] : kNone;
}

const UmaRow& OddsViewer::Row(int horse) const {
  static const UmaRow kEmpty;
  return horse >= 1 && horse <= raceTosu_ ? rows_[static_cast<size_t>(horse)] : kEmpty;
}

int OddsViewer::CardHorse(int row) const {
  const Grid& g = MSFlexGrid1[0];
  if (row < 1 || row >= g.Rows()) return 0;
  const int h = ParseInt(g.Text(row, 1));
  return h >= 1 && h <= raceTosu_ ? h : 0;
}

std::string OddsViewer::RaceTitle() const {
  const vDen& d = readers_->den;
  if (!d.File()) return "";
  return TrimBlanks(d.Baba() + " " + d.Race() + "R " + d.Hondai() + " " + d.JokenRyaku());
}

std::vector<std::string> OddsViewer::ViewCaptions(int type) {
  if (type == 0) return {"標準", "枠番×人気"};
  static const char* kNames[6] = {"", "馬連", "ワイド", "馬単", "３連複", "３連単"};
  const std::string x = kNames[std::clamp(type, 1, 5)];
  return {"標準", "馬番×単勝", "馬番×" + x, "単勝×" + x, x + "×単勝", "単勝×単勝", x + "×" + x};
}

void OddsViewer::ClearTables() {
  MSFlexGrid1[0].ClearData();
  for (int k = 1; k <= 6; ++k) MSFlexGrid1[k].Clear(1, 1);
  for (Grid& g : MSFlexGrid2) g.ClearData();
  for (Grid& g : MSFlexGrid3) g.ClearData();
  for (Grid& g : MSFlexGrid4) g.ClearData();
  MSFlexGrid8.ClearData();
  // Data mining, prediction and status bar show the race too: a race without their data must not
  // keep the previous race's horses in them.
  MSFlexGrid9.ClearData();
  MSFlexGrid10.ClearData();
  MSFlexGrid10.SetText(0, 6, "G");
  MSFlexGrid10.background = kWhite;
  for (Grid& g : MSFlexGridPrize) g.ClearData();
  for (Grid* g : {&MSFlexGrid1[0], &MSFlexGrid4[0], &MSFlexGrid4[1], &MSFlexGrid4[2]})
    g->currentRow = g->currentCol = 0;
  panels_ = {};
  for (int t = 0; t < 2; ++t) {
    axisLists_[t] = {t == 0 ? "３連複" : "３連単"};
    axisIndex_[t] = 0;
    matrixAxis_[t] = 0;
  }
}

void OddsViewer::Race_Reset() {
  readers_ = std::make_unique<RaceReaders>(settings_);
  ClearTables();
  raceTosu_ = 0;
  rows_.assign(1, UmaRow{});
  dmTopValue_.clear();
  prizeOrder_.clear();
}

void OddsViewer::SelectRace(const std::string& key) {
  const std::string race = key.size() == 12 ? key.substr(10, 2) : "";
  Race_Load(key.size() == 12 ? DateFolder(key.substr(0, 8)) : "", key, race);
  Race_Show();
  marks.Clear();
}

void OddsViewer::Reload() {
  Race_Load(folder_, key_, race_);
  Race_Show();
}

std::string OddsViewer::SilksFile(const std::string& ownerCode) const {
  if (!IsAlnum(ownerCode)) return "";
  const auto path = BelowFolder(settings_.UmaDir(), "BN/BN" + ownerCode + ".bmp");
  return IsStoredFile(path) ? path.string() : "";
}

void OddsViewer::Race_Load(const std::string& folder, const std::string& key, const std::string& race) {
  Race_Reset();
  folder_ = folder;
  key_ = key;
  race_ = race;
  if (folder.empty() || key.empty() || race.empty()) return;
  RaceReaders& r = *readers_;
  // The key and folder name files in the store: nothing but a race key and its date folder may
  // reach a path.
  if (key.size() == 12 && IsDigits(key) && folder == DateFolder(key.substr(0, 8))) r.den.Jv_Open(folder + "RA" + key);
  if (!r.den.File()) {
    caption_ = "オッズビュア";
    return;
  }
  r.pay.Jv_Open_AUTO(folder + "HR" + key + ".txt");
  settings_.PrintTitle = RaceTitle();
  caption_ = r.den.Baba() + " " + r.den.Race() + "R " + r.den.Kai() + " " + r.den.Hondai() + " " + r.den.JokenRyaku() +
             r.den.Sara() + " " + r.den.Kigo() + " " + r.den.Track() + " " + r.den.Kyori() + "m　発走 " +
             r.den.StartTime();

  // A field is never larger than 18: the combination tables are numbered out of 18, and a damaged
  // count must not make tables of a million rows.
  raceTosu_ = std::clamp(ParseInt(r.den.Tosu()), 0, kMaxRunners);
  rows_.assign(static_cast<size_t>(raceTosu_) + 1, UmaRow{});

  const std::string when = RequestedOddsTime(oddsTime, r.den.xDate(), r.den.StartTime());
  OpenRaceOdds(r, folder, key, when);
  // The readers test for their files themselves; a missing one leaves File false.
  r.dmt.Jv_Open(BelowFolder(settings_.OdzDir(), folder + "DM" + key + ".txt"));
  r.tkg.Jv_Open(BelowFolder(settings_.OdzDir(), folder + "WH" + key + ".txt"));
  r.dmt.Time_Ninki(raceTosu_);

  // Provisional finishing positions from the place payouts.
  if (r.pay.File())
    for (int i = 1; i <= 5; ++i) {
      const int n = ParseInt(r.pay.Fuk(i));
      if (n >= 1 && n <= raceTosu_) rows_[static_cast<size_t>(n)].Chaku = std::to_string(i);
    }

  for (int h = 1; h <= raceTosu_; ++h) LoadHorse(h, folder, key);
  PrizePrediction();
}

void OddsViewer::LoadHorse(int h, const std::string& folder, const std::string& key) {
  RaceReaders& r = *readers_;
  UmaRow& u = rows_[static_cast<size_t>(h)];
  vSei sei(settings_);
  sei.Jv_Open_AUTO(folder + "SE" + key + TwoDigits(h) + ".txt");
  if (!sei.File()) return;
  u.Found = true;
  u.Wak = ParseInt(sei.Wak());
  u.WakBack = sei.WakColor(u.Wak);
  u.WakFore = sei.Wkcfont(u.Wak);
  u.Bamei = sei.Bamei();
  u.Sex = sei.Sex();
  u.Keiro = sei.Keiro();
  u.Age = ParseInt(sei.Age());
  u.Kisi = sei.Kisi();
  u.KisiCode = sei.KisiCode();
  u.Minarai = sei.Minarai();
  u.Futan = sei.Futan();
  u.Chok = sei.Chok();
  u.ChokCode = sei.ChokCode();
  u.BanusiCode = sei.BanusiCode();
  u.Banusi = sei.Banusi();
  u.Silks = SilksFile(u.BanusiCode);
  if (r.wak.File()) {
    u.Tan = r.wak.Tan(h);
    u.FukL = r.wak.FukL(h);
    u.FukH = r.wak.FukH(h);
    u.TanNinki = r.wak.TanNinki(h);
    u.FukNinki = NumberText(ParseNumber(r.wak.FukNinki(h)));
  }
  if (r.tkg.File()) {
    u.Batai = r.tkg.Batai(h);
    u.Zogen = r.tkg.Zogen(h);
  }
  if (r.dmt.File()) {
    u.DataMiningRank = r.dmt.DataMiningRank(h);
    u.DataMiningTime = r.dmt.DataMiningTime(h);
    u.DataMiningGosaP = r.dmt.DataMiningGosaP(h);
    u.DataMiningGosaM = r.dmt.DataMiningGosaM(h);
    u.DataMiningValue = r.dmt.DataMiningValue(h);
  }
  if (sei.DataFile()) {
    u.Batai = sei.Batai();
    u.Zogen = sei.Zogen();
    if (sei.DataKubunKakutei()) {
      u.Tan = sei.Odds();
      u.TanNinki = sei.Ninki();
      u.DataMiningRank = sei.DataMiningRank();
      u.DataMiningTime = sei.DataMiningTime();
      u.DataMiningGosaP = sei.DataMiningGosaP();
      u.DataMiningGosaM = sei.DataMiningGosaM();
      u.DataMiningValue = sei.DataMiningValue();
    }
    u.Chaku = sei.ChakuKakuteiRyaku();
    u.Ijo = sei.Ijo();
  } else if (const std::string dbr = sei.DateBabaRace(); IsDigits(dbr)) {
    // A race without results: scratchings and jockey changes announced on the day.
    vIjo ijo;
    ijo.Jv_Open(BelowFolder(settings_.OdzDir(), folder + "AV" + dbr + TwoDigits(h) + ".txt"));
    if (ijo.File()) u.Ijo = ijo.Ijyo();
    vJokey jc;
    jc.Jv_Open(BelowFolder(settings_.OdzDir(), folder + "JC" + dbr + TwoDigits(h) + ".txt"));
    if (jc.File()) {
      u.Kisi = jc.Kisi();
      u.KisiCode = jc.KisiCode();
      u.Minarai = jc.Minarai();
      u.Futan = jc.Futan();
    }
  }
  if (u.DataMiningRank == "1") dmTopValue_ = u.DataMiningValue;

  // Prize index: prize money per start per year of age, from the horse master.
  const std::string ketto = sei.KettoNo();
  if (ketto.size() < 4 || !IsDigits(ketto)) return;
  const auto path = BelowFolder(settings_.UmaDir(), "UM/" + ketto.substr(0, 4) + "/" + ketto + "/UM" + ketto + ".txt");
  JvUma um;
  um.Jv_Open(path);
  if (!um.File() || um.KettoNo() != ketto) return;
  double prize = 0, starts = 0;
  if (r.den.TrackRyaku() != "障") {
    prize = ParseNumber(um.RuikeiHonsyoHeiti());
    starts = ParseNumber(um.Total_Heichi());
    if (ParseNumber(um.RuikeiSyutokuHeichi()) > prize) {
      prize = ParseNumber(um.RuikeiSyutokuHeichi());
      starts = ParseNumber(um.Total_ALL()) - ParseNumber(um.Total_Jump());
    }
  } else {
    prize = ParseNumber(um.RuikeiHonsyoSyogai());
    starts = ParseNumber(um.Total_Jump());
    if (ParseNumber(um.RuikeiSyutokuSyogai()) > prize) {
      prize = ParseNumber(um.RuikeiSyutokuSyogai());
      starts = ParseNumber(um.Total_ALL()) - ParseNumber(um.Total_Heichi());
    }
  }
  const long long u64 = static_cast<long long>(std::llround(prize)), v64 = static_cast<long long>(std::llround(starts));
  if (u64 > 0 && v64 > 0 && u.Age > 0)
    u.PrizeIndex = RoundHundredths(static_cast<double>(u64) / static_cast<double>(v64) / u.Age);
}

// ---- prize-based prediction -----------------------------------------------------------------------

void OddsViewer::PrizePrediction() {
  const int n = raceTosu_;
  // Items: 1 horse, 2 bracket, 3 padded name, 4 rank key, 5 prize index text.
  SortTable table(static_cast<size_t>(n) + 1);
  int withPrize = 0;
  for (int h = 1; h <= n; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    const double p = u.PrizeIndex;
    int rank = n;
    if (p > 0) {
      rank = 1;
      for (int g = 1; g <= n; ++g) {
        const double q = rows_[static_cast<size_t>(g)].PrizeIndex;
        if (g != h && q > p && q > 0) ++rank;
      }
      ++withPrize;
    }
    SortValue key;
    if (TrimBlanks(u.Tan) == kTorikeshi) {
      key = kTorikeshi;
    } else if (const int ninki = ParseInt(u.TanNinki); ninki != 0) {
      key = static_cast<double>(rank * 100 + ninki);
    } else {
      key = static_cast<double>(rank);
    }
    table[static_cast<size_t>(h)] = {
        SortValue(), static_cast<double>(h), static_cast<double>(u.Wak), FixLeft(u.Bamei, 20), key, OneDecimalText(p)};
  }
  Sort().Sort_Min(table, static_cast<int16_t>(n), 4, 5);
  prizeOrder_.clear();
  std::vector<int> position(static_cast<size_t>(n) + 1, 0);
  for (int f = 1; f <= n; ++f) {
    const int h = static_cast<int>(std::get<double>(table[static_cast<size_t>(f)][1]));
    prizeOrder_.push_back(h);
    position[static_cast<size_t>(h)] = f;
  }

  static const char* kMarks[5] = {"　", "◎", "○", "▲", "△"};
  Grid& g = MSFlexGridPrize[0];
  g.ClearData();
  g.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    const UmaRow& u = rows_[static_cast<size_t>(h)];
    g.SetText(h, 0, std::to_string(h));
    if (u.Found) g.SetColours(h, 0, u.WakFore, u.WakBack);
    g.SetText(h, 1, FixLeft(u.Bamei, 20));
    g.At(h, 1).size = 9;
    if (auto c = FinishColour(u.Chaku)) g.SetBack(h, 1, *c);
    if (u.PrizeIndex > 0) {
      g.SetText(h, 2, OneDecimalText(u.PrizeIndex));
      const int f = position[static_cast<size_t>(h)];
      g.SetText(h, 3, f < 5 ? kMarks[f] : std::to_string(f));
    }
    g.SetText(h, 4, u.Chaku);
  }
  g.currentRow = g.currentCol = 0;
  PrizePairs(withPrize);
}

void OddsViewer::PrizePairs(int k) {
  const RaceReaders& r = *readers_;
  Grid& g = MSFlexGridPrize[1];
  g.ClearData();
  std::vector<std::pair<int, int>> pairs;
  if (k >= 4)
    for (int p = 1; p <= 3; ++p)
      for (int q = 2; q <= 4; ++q)
        if (p < q) pairs.emplace_back(p, q);
  int from = 0, to = -1;
  if (k >= 5 && k <= 7)
    from = 3, to = 5;
  else if (k >= 8 && k <= 12)
    from = 5, to = 8;
  else if (k >= 13 && k <= 18)
    from = 7, to = 10;
  for (int p = 1; p <= 2 && to > 0; ++p)
    for (int q = from; q <= to; ++q) pairs.emplace_back(p, q);

  const int f1 = ParseInt(r.pay.File() ? r.pay.Fuk(1) : ""), f2 = ParseInt(r.pay.File() ? r.pay.Fuk(2) : ""),
            f3 = ParseInt(r.pay.File() ? r.pay.Fuk(3) : "");
  auto same = [](int a, int b, int x, int y) { return x != 0 && y != 0 && ((a == x && b == y) || (a == y && b == x)); };
  for (const auto& [p, q] : pairs) {
    if (p > static_cast<int>(prizeOrder_.size()) || q > static_cast<int>(prizeOrder_.size())) continue;
    const int a = prizeOrder_[static_cast<size_t>(p - 1)], b = prizeOrder_[static_cast<size_t>(q - 1)];
    const int wa = rows_[static_cast<size_t>(a)].Wak, wb = rows_[static_cast<size_t>(b)].Wak;
    const int row = g.AddRow({std::to_string(g.Rows()), std::to_string(a), std::to_string(b),
                              r.uma.File() ? r.uma.Odds(a, b) : "", r.wide.File() ? r.wide.WideL(a, b) : "",
                              r.tan.File() ? r.tan.Odds(a, b) : "", r.tan.File() ? r.tan.Odds(b, a) : "",
                              r.wak.File() ? r.wak.Odds(wa, wb) : "", std::to_string(wa), std::to_string(wb)});
    const bool early = row <= 6;
    if (same(a, b, f1, f2))
      g.SetBack(row, 0, early ? kLightRed : kLightCyan);
    else if (same(a, b, f1, f3) || same(a, b, f2, f3))
      g.SetBack(row, 0, early ? kLightGreen : kLightYellow);
  }
  g.currentRow = g.currentCol = 0;
}

// ---- window actions -----------------------------------------------------------------------------

void OddsViewer::ChooseMultiMode(int mode) {
  MultiMode = static_cast<int16_t>(std::clamp(mode, 0, 3));
  Multi_Odds(MultiMode);
}

bool OddsViewer::ToggleMark(int row, int col) {
  Grid& g = MSFlexGrid4[0];
  if (row < 1 || row >= g.Rows() || col < 2 || col > 4) return false;
  const int h = ParseInt(g.Text(row, 0));
  if (h < 1 || h > raceTosu_) return false;
  SetMark(col - 2, h, g.Text(row, col).empty());
  return true;
}

void OddsViewer::SetMark(int col, int horse, bool on) {
  if (col < 0 || col > 2 || horse < 1 || horse > raceTosu_) return;
  static const char* kMarks[3] = {"◎", "○", "△"};
  Grid& g = MSFlexGrid4[0];
  for (int row = 1; row < g.Rows(); ++row)
    if (ParseInt(g.Text(row, 0)) == horse) g.SetText(row, col + 2, on ? kMarks[col] : "");
  marks.Set(col, horse, on);
  Multi_Odds(MultiMode);
}

void OddsViewer::ClearMarkCells() {
  Grid& g = MSFlexGrid4[0];
  for (int row = 1; row < g.Rows(); ++row)
    for (int c = 2; c <= 4; ++c) g.SetText(row, c, "");
}

void OddsViewer::FlowFromRow(int row) {
  const Grid& g = MSFlexGrid4[0];
  if (row < 1 || row >= g.Rows()) return;
  Multi_Uma(ParseInt(g.Text(row, 0)));
}

bool OddsViewer::HeaderSorts(ViewerGrid grid) {
  switch (grid) {
    case ViewerGrid::Card:
    case ViewerGrid::Multi:
    case ViewerGrid::Ninki:
    case ViewerGrid::Multi3:
    case ViewerGrid::Ninki3:
    case ViewerGrid::WinPlace:
    case ViewerGrid::Rank:
    case ViewerGrid::Pay:
    case ViewerGrid::PrizePairs:
      return true;
    default:
      return false;
  }
}

bool OddsViewer::SortByHeader(ViewerGrid grid, int col) {
  Grid& g = GridOf(grid);
  if (!HeaderSorts(grid) || col < 0 || col >= g.Cols() || g.Rows() <= 1) return false;
  g.SortByColumn(col);
  return true;
}

bool OddsViewer::ClickPick(ViewerGrid grid, int row, int col) {
  Grid& g = GridOf(grid);
  if (row < 1 || row >= g.Rows() || col < 0 || col >= g.Cols()) return false;
  bool allowed = false;
  switch (grid) {
    case ViewerGrid::Card:
      allowed = col >= 5 && col <= 7;
      break;
    case ViewerGrid::WinPlace:
      allowed = col == 5 || col == 6;
      break;
    case ViewerGrid::UmaRen:
    case ViewerGrid::Wide:
    case ViewerGrid::UmaTan:
    case ViewerGrid::SanFuku:
    case ViewerGrid::SanTan:
    case ViewerGrid::WakuRen:
      allowed = col > 0;
      break;
    case ViewerGrid::Multi:
    case ViewerGrid::Ninki:
      allowed = col > 2 && col < g.Cols() - 1;
      break;
    case ViewerGrid::Multi3:
    case ViewerGrid::Ninki3:
    case ViewerGrid::PrizePairs:
      allowed = col > 2;
      break;
    default:
      break;
  }
  if (!allowed) return false;
  g.TogglePick(row, col);
  return true;
}

}  // namespace harbrook
