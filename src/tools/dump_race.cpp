// jvtool dump for vDen, JvDen, vSei, JvSei, vBanusi, JvHan, vTenko, vIjo, vJokey, vHasso, vTrack, vTkg, vDmt.
#include "dump_race.h"

#include <algorithm>
#include <cstdio>

#include "codes/number.h"
#include "readers/master.h"
#include "readers/notice.h"
#include "readers/race.h"
#include "readers/runner.h"

namespace harbrook::tool {
namespace {

// The highest horse number a record can carry; a garbage runner count prints no more than this.
constexpr int kMaxHorse = 28;

// Prints the race, runner, owner, breeding, notice and data-mining readers as Name(args) lines,
// and registers each as a jvtool dump class. Shared template helpers print the race identity, the
// race key, and the property sets the two race readers or the two runner readers have in common,
// so each Dump function adds only its own members. Readers opened by a full path go through ByPath
// and never see the settings, readers opened below the data folders go through BelowFolders, and
// vDmt takes --tosu. Runner loops are bounded by kMaxHorse or the reader's kEntries, so a runner
// count read from a record cannot extend them.
std::string Colour(Rgb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c));
  return buf;
}

// Parses the runner count text and clamps it to 0 to 28; e.g. "16" gives 16 and "99" gives 28.
int Runners(const std::string& tosu) { return std::clamp(ParseInt(tosu), 0, kMaxHorse); }

// Race identification members, as each class offers them.
template <class R>
void PrintRaceId(const R& r, Printer& out) {
  // Shared by every reader that names a meeting: PrintRaceKey adds the race number and keys, and
  // PrintNoticeId adds the file flag and JvDate.
  out.Prop("Year", r.Year());
  out.Prop("Month", r.Month());
  out.Prop("Day", r.Day());
  out.Prop("BabaNo", r.BabaNo());
  out.Prop("Baba", r.Baba());
  out.Prop("Kaiji", r.Kaiji());
  out.Prop("Nichi", r.Nichi());
}

template <class R>
void PrintRaceKey(const R& r, Printer& out) {
  PrintRaceId(r, out);
  out.Prop("Race", r.Race());
  out.Prop("xDate", r.xDate());
  out.Prop("DateBabaRace", r.DateBabaRace());
}

// Properties both race readers share.
template <class R>
void PrintRaShared(const R& r, Printer& out) {
  // vDen and JvDen both print this block between their own key members and their trailing members.
  out.Prop("Hondai", r.Hondai());
  out.Prop("Ryakusyo6", r.Ryakusyo6());
  out.Prop("Grade", r.Grade());
  out.Prop("Sara", r.Sara());
  out.Prop("Kigo", r.Kigo());
  out.Prop("Kyori", r.Kyori());
  out.Prop("Track", r.Track());
  out.Prop("TrackRyaku", r.TrackRyaku());
  out.Prop("TrackRL", r.TrackRL());
  out.Prop("HassoTime", r.HassoTime());
  out.Prop("JotaiSiba", r.JotaiSiba());
  out.Prop("JotaiDirt", r.JotaiDirt());
  out.Prop("Tosu", r.Tosu());
  out.Prop("StartTime", r.StartTime());
  out.Prop("Class", r.Class());
  out.Prop("JokenRyaku", r.JokenRyaku());
}

// Properties both runner readers share.
template <class S>
void PrintSeShared(const S& s, Printer& out) {
  // vSei and JvSei both print this block right after File, so the two dumps keep the same order up
  // to their own members.
  out.Prop("DataKubun", s.DataKubun());
  out.Bool("DataFile", s.DataFile());
  out.Bool("DataKubunKakutei", s.DataKubunKakutei());
  PrintRaceKey(s, out);
  out.Prop("Wak", s.Wak());
  out.Prop("Uma", s.Uma());
  out.Prop("UmaNo", s.UmaNo());
  out.Prop("KettoNo", s.KettoNo());
  out.Prop("Bamei", s.Bamei());
  out.Prop("Sex", s.Sex());
  out.Prop("Keiro", s.Keiro());
  out.Prop("Age", s.Age());
  out.Prop("Tozai", s.Tozai());
  out.Prop("Syozoku", s.Syozoku());
  out.Prop("ChokCode", s.ChokCode());
  out.Prop("Chok", s.Chok());
  out.Prop("BanusiCode", s.BanusiCode());
  out.Prop("Banusi", s.Banusi());
  out.Prop("Futan", s.Futan());
  out.Prop("Blinker", s.Blinker());
  out.Prop("KisiCode", s.KisiCode());
  out.Prop("Kisi", s.Kisi());
  out.Prop("KisiBefore", s.KisiBefore());
  out.Prop("Minarai", s.Minarai());
  out.Prop("Batai", s.Batai());
  out.Prop("ZogenFugo", s.ZogenFugo());
  out.Prop("Zogen", s.Zogen());
  out.Prop("Ijo", s.Ijo());
  out.Prop("IjoRyaku", s.IjoRyaku());
  out.Prop("Ijo4", s.Ijo4());
  out.Prop("ChakuNyusen", s.ChakuNyusen());
  out.Prop("ChakuKakutei", s.ChakuKakutei());
  out.Prop("ChakuKakuteiRyaku", s.ChakuKakuteiRyaku());
  out.Prop("Time", s.Time());
  out.Prop("Chakusa", s.Chakusa());
  out.Prop("Odds", s.Odds());
  out.Prop("Ninki", s.Ninki());
  for (int i = 1; i <= 3; ++i) out.Prop("ChakuWinName", i, s.ChakuWinName(i));
  out.Prop("TimeDiff", s.TimeDiff());
  out.Prop("Kyakusitu", s.Kyakusitu());
  // Bracket colours and font colours are printed for brackets 1 to 8, whatever the runner's own
  // bracket is.
  for (int b = 1; b <= 8; ++b) out.Prop("WakColor", b, Colour(s.WakColor(b)));
  for (int b = 1; b <= 8; ++b) out.Prop("Wkcfont", b, Colour(s.Wkcfont(b)));
}

template <class N>
void PrintNoticeId(const N& n, Printer& out) {
  // File is printed first, so a notice that failed to open still shows it before its empty fields.
  out.Bool("File", n.File());
  PrintRaceId(n, out);
  out.Prop("Race", n.Race());
  out.Prop("JvDate", n.JvDate());
}

}  // namespace

void DumpVDen(const Settings& settings, const std::string& yomi, Printer& out) {
  vDen r(settings);
  r.Jv_Open(yomi);
  out.Bool("File", r.File());
  out.Prop("Count", std::to_string(r.Count()));
  PrintRaceKey(r, out);
  out.Prop("JraDate", r.JraDate());
  out.Prop("Week", r.Week());
  PrintRaShared(r, out);
  out.Prop("Kai", r.Kai());
  out.Prop("TorokuTosu", r.TorokuTosu());
  out.Prop("SyussoTosu", r.SyussoTosu());
  out.Prop("Tenki", r.Tenki());
  out.Bool("DataKubunSei", r.DataKubunSei());
  out.Bool("DataKubunFlag", r.DataKubunFlag());
  // Uses the reader's StoredTosu, not the Tosu text, clamped to 0 to 28; e.g. a stored 30 prints
  // 28 Wakjun lines.
  int n = std::clamp(r.StoredTosu(), 0, kMaxHorse);
  for (int u = 1; u <= n; ++u) out.Prop("Wakjun", u, std::to_string(r.Wakjun(u)));
}

void DumpJvDen(const std::string& path, Printer& out) {
  JvDen r;
  r.Jv_Open(path);
  out.Bool("File", r.File());
  PrintRaceKey(r, out);
  out.Prop("JvDate", r.JvDate());
  PrintRaShared(r, out);
  out.Prop("Fukudai", r.Fukudai());
  out.Prop("Ryakusyo3", r.Ryakusyo3());
  out.Prop("Ryakusyo4", r.Ryakusyo4());
  out.Prop("Juryo", r.Juryo());
  out.Prop("TrackUchiSoto", r.TrackUchiSoto());
  // Seven prize places and then 25 lap slots are printed, whatever the race distance.
  for (int i = 1; i <= 7; ++i) out.Prop("Honsyokin", i, r.Honsyokin(i));
  out.Prop("TosuToroku", r.TosuToroku());
  out.Prop("TosuSyusso", r.TosuSyusso());
  for (int i = 1; i <= 25; ++i) out.Prop("LapTime", i, r.LapTime(i));
  out.Prop("SyogaiMileTime", r.SyogaiMileTime());
  out.Prop("JokenWide", r.JokenWide());
  out.Prop("JokenKigo", r.JokenKigo());
  out.Prop("Kigo2", r.Kigo2());
  out.Prop("Juryo2", r.Juryo2());
  out.Prop("LuckeyNumber", r.LuckeyNumber());
  out.Prop("Pace", r.Pace());
  out.Prop("Pace_Ryo", r.Pace_Ryo());
  out.Prop("Pace_Omo", r.Pace_Omo());
  out.Prop("Pace_LapTime", r.Pace_LapTime());
  // JvDen takes its runner count from the Tosu text, through the same 28 cap.
  int n = Runners(r.Tosu());
  for (int u = 1; u <= n; ++u) out.Prop("Wakjun", u, std::to_string(r.Wakjun(u)));
}

void DumpVSei(const Settings& settings, const std::string& below, Printer& out) {
  vSei s(settings);
  // Opens through Jv_Open_AUTO with a path below the data folders.
  s.Jv_Open_AUTO(below);
  out.Bool("File", s.File());
  PrintSeShared(s, out);
  out.Prop("ZogenSa", s.ZogenSa());
  out.Prop("DataMiningTime", s.DataMiningTime());
  out.Prop("DataMiningValue", s.DataMiningValue());
  out.Prop("DataMiningGosaP", s.DataMiningGosaP());
  out.Prop("DataMiningGosaM", s.DataMiningGosaM());
  out.Prop("DataMiningRank", s.DataMiningRank());
}

void DumpJvSei(const Settings& settings, const std::string& below, Printer& out) {
  JvSei s(settings);
  s.Jv_Open_AUTO(below);
  out.Bool("File", s.File());
  PrintSeShared(s, out);
  out.Prop("JvDate", s.JvDate());
  out.Prop("UmaKigo", s.UmaKigo());
  out.Prop("Fukusyoku", s.Fukusyoku());
  out.Prop("FutanW", s.FutanW());
  out.Prop("BataiZogen", s.BataiZogen());
  out.Prop("Time4", s.Time4());
  for (int i = 1; i <= 4; ++i) out.Prop("Corner", i, s.Corner(i));
  out.Prop("HaronTimeL3", s.HaronTimeL3());
}

void DumpVBanusi(const std::string& path, Printer& out) {
  vBanusi b;
  b.Jv_Open_Loop(path);
  out.Bool("File", b.File());
  out.Prop("BanusiCode", b.BanusiCode());
  out.Prop("BanusiName", b.BanusiName());
  out.Prop("BanusiNameKana", b.BanusiNameKana());
  out.Prop("Fukusyoku", b.Fukusyoku());
  for (int k = 1; k <= 2; ++k) out.Prop("HonSyokinTotal", k, b.HonSyokinTotal(k));
  for (int k = 1; k <= 2; ++k) out.Prop("Fukasyokin", k, b.Fukasyokin(k));
  // Two kinds × six finishing places give 12 Chakukaisu lines.
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 6; ++i) out.Prop("Chakukaisu", k, i, b.Chakukaisu(k, i));
  for (int i = 1; i <= 6; ++i) out.Prop("ChakuKaisuHeichi_Honnen", i, b.ChakuKaisuHeichi_Honnen(i));
  for (int i = 1; i <= 6; ++i) out.Prop("ChakuKaisuHeichi_Zennen", i, b.ChakuKaisuHeichi_Zennen(i));
  for (int i = 1; i <= 6; ++i) out.Prop("ChakuKaisuHeichi_Ruikei", i, b.ChakuKaisuHeichi_Ruikei(i));
}

void DumpJvHan(const std::string& path, Printer& out) {
  JvHan h;
  h.Jv_Open(path);
  out.Bool("File", h.File());
  out.Prop("BirthYear", h.BirthYear());
}

void DumpVTenko(const std::string& path, Printer& out) {
  vTenko t;
  t.Jv_Open(path);
  out.Bool("File", t.File());
  out.Prop("Label", t.Label());
  PrintRaceId(t, out);
  out.Prop("JvDate", t.JvDate());
  // Then every notice of the file through the scan pattern, notice i as Name(i).
  t.Jv_Open_Loop(path);
  out.Prop("Count", std::to_string(t.Count()));
  // Count is read again on each pass; Jv_Read(i) loads notice i before its members are read, and
  // Jv_Close ends the scan after the last notice.
  for (int i = 1; i <= t.Count(); ++i) {
    t.Jv_Read(i);
    out.Prop("Henko", i, t.Henko());
    out.Prop("HappyoTime", i, t.HappyoTime());
    out.Prop("KEY", i, t.KEY());
    out.Prop("Tenko", i, t.Tenko());
    out.Prop("Siba", i, t.Siba());
    out.Prop("Dirt", i, t.Dirt());
    out.Prop("TenkoBefore", i, t.TenkoBefore());
    out.Prop("SibaBefore", i, t.SibaBefore());
    out.Prop("DirtBefore", i, t.DirtBefore());
  }
  t.Jv_Close();
}

void DumpVIjo(const std::string& path, Printer& out) {
  vIjo n;
  n.Jv_Open(path);
  PrintNoticeId(n, out);
  out.Prop("Bamei", n.Bamei());
  out.Prop("UmaNo", n.UmaNo());
  out.Prop("HappyoTime", n.HappyoTime());
  out.Prop("KEY", n.KEY());
  out.Prop("Ijyo", n.Ijyo());
  out.Prop("IjyoRyaku", n.IjyoRyaku());
}

void DumpVJokey(const std::string& path, Printer& out) {
  vJokey n;
  n.Jv_Open(path);
  PrintNoticeId(n, out);
  out.Prop("Bamei", n.Bamei());
  out.Prop("HappyoTime", n.HappyoTime());
  out.Prop("KEY", n.KEY());
  out.Prop("Kisi", n.Kisi());
  out.Prop("KisiBefore", n.KisiBefore());
  out.Prop("KisiCode", n.KisiCode());
  out.Prop("Minarai", n.Minarai());
  out.Prop("MinaraiBefore", n.MinaraiBefore());
  out.Prop("Futan", n.Futan());
  out.Prop("FutanBefore", n.FutanBefore());
}

void DumpVHasso(const std::string& path, Printer& out) {
  vHasso n;
  n.Jv_Open(path);
  PrintNoticeId(n, out);
  out.Prop("HassoTime", n.HassoTime());
  out.Prop("HassoTimeBefore", n.HassoTimeBefore());
  out.Prop("HappyoTime", n.HappyoTime());
  out.Prop("KEY", n.KEY());
}

void DumpVTrack(const std::string& path, Printer& out) {
  vTrack n;
  n.Jv_Open(path);
  PrintNoticeId(n, out);
  out.Prop("Kyori", n.Kyori());
  out.Prop("KyoriBefore", n.KyoriBefore());
  out.Prop("Track", n.Track());
  out.Prop("TrackRyaku", n.TrackRyaku());
  out.Prop("TrackRyakuBefore", n.TrackRyakuBefore());
  out.Prop("Jiyu", n.Jiyu());
  out.Prop("HappyoTime", n.HappyoTime());
  out.Prop("KEY", n.KEY());
}

void DumpVTkg(const std::string& path, Printer& out) {
  vTkg n;
  n.Jv_Open(path);
  PrintNoticeId(n, out);
  // Each array prints all vTkg::kEntries slots, whatever the runner count.
  for (int i = 1; i <= vTkg::kEntries; ++i) out.Prop("Batai", i, n.Batai(i));
  for (int i = 1; i <= vTkg::kEntries; ++i) out.Prop("ZogenFugo", i, n.ZogenFugo(i));
  for (int i = 1; i <= vTkg::kEntries; ++i) out.Prop("ZogenSa", i, n.ZogenSa(i));
  for (int i = 1; i <= vTkg::kEntries; ++i) out.Prop("Zogen", i, n.Zogen(i));
}

void DumpVDmt(const std::string& path, int tosu, Printer& out) {
  vDmt n;
  n.Jv_Open(path);
  PrintNoticeId(n, out);
  out.Prop("DataKubunTEXT", n.DataKubunTEXT());
  for (int i = 1; i <= vDmt::kEntries; ++i) out.Prop("DataMiningTime", i, n.DataMiningTime(i));
  for (int i = 1; i <= vDmt::kEntries; ++i) out.Prop("DataMiningValue", i, n.DataMiningValue(i));
  for (int i = 1; i <= vDmt::kEntries; ++i) out.Prop("DataMiningGosaP", i, n.DataMiningGosaP(i));
  for (int i = 1; i <= vDmt::kEntries; ++i) out.Prop("DataMiningGosaM", i, n.DataMiningGosaM(i));
  // The rank pass runs after the four value arrays are printed; only the first tosu ranks are
  // printed, clamped to kEntries for callers other than DmtDump.
  n.Time_Ninki(tosu);
  int ranked = std::clamp(tosu, 0, static_cast<int>(vDmt::kEntries));
  for (int i = 1; i <= ranked; ++i) out.Prop("DataMiningRank", i, n.DataMiningRank(i));
}

namespace {

// Classes that open a full path never touch the home's settings.
using PathDump = void (*)(const std::string&, Printer&);
using FolderDump = void (*)(const Settings&, const std::string&, Printer&);

// Passes FILE as a full path; the context is not used, and the result is always 0.
Dumper ByPath(PathDump f) {
  return [f](Context&, const DumpRequest& req, Printer& out) {
    f(req.file, out);
    return 0;
  };
}

// Passes the app settings and FILE as a path below the data folders.
Dumper BelowFolders(FolderDump f) {
  return [f](Context& ctx, const DumpRequest& req, Printer& out) {
    f(ctx.App().settings, req.file, out);
    return 0;
  };
}

int DmtDump(Context& ctx, const DumpRequest& req, Printer& out) {
  // --tosu defaults to "18"; a value outside 1 to vDmt::kEntries writes one error line and returns
  // 2 without opening the file.
  std::string value = "18";
  req.HasOption("--tosu", value);
  int tosu = ParseInt(value);
  if (tosu < 1 || tosu > vDmt::kEntries) {
    *ctx.err << "jvtool dump vDmt: --tosu must be 1 to " << vDmt::kEntries << "\n";
    return 2;
  }
  DumpVDmt(req.file, tosu, out);
  return 0;
}

// Each object registers during static initialisation, under the CLASS name jvtool dump is given.
RegisterDumper d1("vDen", BelowFolders(DumpVDen));
RegisterDumper d2("JvDen", ByPath(DumpJvDen));
RegisterDumper d3("vSei", BelowFolders(DumpVSei));
RegisterDumper d4("JvSei", BelowFolders(DumpJvSei));
RegisterDumper d5("vBanusi", ByPath(DumpVBanusi));
RegisterDumper d6("JvHan", ByPath(DumpJvHan));
RegisterDumper d7("vTenko", ByPath(DumpVTenko));
RegisterDumper d8("vIjo", ByPath(DumpVIjo));
RegisterDumper d9("vJokey", ByPath(DumpVJokey));
RegisterDumper d10("vHasso", ByPath(DumpVHasso));
RegisterDumper d11("vTrack", ByPath(DumpVTrack));
RegisterDumper d12("vTkg", ByPath(DumpVTkg));
RegisterDumper d13("vDmt", DmtDump);

}  // namespace
}  // namespace harbrook::tool
