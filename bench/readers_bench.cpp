// Reader costs beside their floor, the cost of reading the same bytes once:
// - Jv_Open_Time over a trifecta ".odz" of 60 snapshots (a request in the middle, and one after the
//   last snapshot, which reads the whole series);
// - opening every reader of one 18-runner race (race, runners, six odds types, payouts, weights,
//   data mining, horse masters and career counts), with and without the viewer's popularity orders.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "codes/bytefield.h"
#include "config/settings.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "platform/atomic_file.h"
#include "readers/horse.h"
#include "readers/notice.h"
#include "readers/odds.h"
#include "readers/payout.h"
#include "readers/race.h"
#include "readers/runner.h"

namespace harbrook {
namespace {

namespace fs = std::filesystem;

// Runner count for the race: each per-runner file and each win and place slot is written for
// 1..kRunners.
constexpr int kRunners = 18;
// The key is the date followed by venue 05 and race 11, the same values Race() puts in the header.
// kFolder is the year/date folder that every stored file sits in.
const std::string kDate = "20250803", kKey = "202508030511", kFolder = "2025/20250803/";

// Fills the header fields that every record of the race shares: data kind "2", both dates kDate,
// venue 5, kaiji 3, nichiji 4 and race 11. It returns the builder so callers can chain the
// record's own fields.
RecordBuilder Race(const Layout& layout) {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, "2").Ascii(head::kMakeDate, kDate).Ascii(head::kRaceDate, kDate).Num(head::kJyoCD, 5);
  b.Num(head::kKaiji, 3).Num(head::kNichiji, 4).Num(head::kRaceNum, 11);
  return b;
}

// Odds digits that differ from entry to entry, so the popularity sorts do real work.
std::string Digits(long value, int width) {
  // Keeps the low `width` digits by taking the value modulo 10^width, then pads on the left with
  // zeros. For example, Digits(1234567, 4) gives 4567 → "4567", and Digits(7, 4) gives "0007".
  std::string s = std::to_string(value % static_cast<long>(std::pow(10, width)));
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// Race header plus the odds fields that all odds types share: the announcement time, 18 registered
// and 18 starting runners, and sale flag 7.
RecordBuilder OddsRecord(const Layout& layout, const std::string& announced) {
  RecordBuilder b = Race(layout);
  b.Ascii(odds::kHappyoTime, announced).Num(odds::kTorokuTosu, kRunners).Num(odds::kSyussoTosu, kRunners);
  b.Num(odds::kHatubaiFlag, 7);
  return b;
}

// One trifecta record. It walks every ordered triple of distinct runners (18×17×16 = 4896 entries)
// with k as the 1-based slot. Odds are 100 + 37k + salt in seven digits, and popularity is k. For
// example, with salt 0 the first triple (1,2,3) gets odds "0000137" and popularity "0001". The
// salt changes the odds from one snapshot to the next.
std::string Trifecta(const std::string& announced, int salt) {
  RecordBuilder b = OddsRecord(o6::kLayout, announced);
  int k = 0;
  for (int a = 1; a <= 18; ++a)
    for (int x = 1; x <= 18; ++x)
      for (int y = 1; y <= 18; ++y) {
        // A combination with a repeated runner is not a trifecta, so it takes no slot and k does
        // not advance.
        if (a == x || x == y || a == y) continue;
        ++k;
        b.Numbers(o6::kKumi, {a, x, y}, 2, k).Ascii(o6::kOdds, Digits(100 + k * 37 + salt, 7), k);
        b.Ascii(o6::kNinki, Digits(k, 4), k);
      }
  return b.Line();
}

// Builds, once, a temporary tree holding every file the race readers open. `files` lists each path
// written through Put, and that list is what the read floor reads. The .odz series is written with
// WriteFile, so it is not in that list.
struct RaceStore {
  fs::path root;
  Settings settings;
  std::vector<fs::path> files;
  fs::path odz;  // the 60-snapshot trifecta series

  RaceStore() {
    // The process id keeps concurrent runs apart. The remove_all clears anything left under the
    // same name before the tree is rebuilt.
    root = fs::temp_directory_path() / ("harbrook-bench-readers-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The folders end in "/" because every path below is built by string concatenation.
    settings.DenDir() = (root / "den").string() + "/";
    settings.UmaDir() = (root / "uma").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    Put(settings.DenDir() + kFolder + "RA" + kKey + ".txt", Race(ra::kLayout).Num(ra::kTorokuTosu, kRunners).Line());
    for (int h = 1; h <= kRunners; ++h) {
      // The horse number is "20211" plus h in five digits, so h = 7 gives "2021100007". Its folder
      // is UM/2021/2021100007/.
      const std::string ketto = "20211" + Digits(h, 5);
      Put(settings.DenDir() + kFolder + "SE" + kKey + TwoDigits(h) + ".txt",
          Race(se::kLayout).Num(se::kUmaban, h).Ascii(se::kKettoNum, ketto).Text(se::kBamei, "ベンチホース").Line());
      const std::string horse = settings.UmaDir() + "UM/" + ketto.substr(0, 4) + "/" + ketto + "/";
      RecordBuilder um(um::kLayout);
      // The horse master uses data kind "1" and has no race header.
      um.Ascii(head::kDataKubun, "1").Ascii(um::kKettoNum, ketto).Ascii(um::kBirthDate, "20210405");
      Put(horse + "UM" + ketto + ".txt", um.Line());
      // The career record carries the race header and the horse number. Its file name joins the
      // horse number and the race key.
      RecordBuilder ck = Race(ck::kLayout);
      ck.Ascii(ck::kKettoNum, ketto);
      Put(horse + "CK" + ketto + kKey + ".txt", ck.Line());
    }
    // One record for win, place and bracket odds, announced "00000000".
    RecordBuilder o1 = OddsRecord(o1::kLayout, "00000000");
    for (int h = 1; h <= kRunners; ++h) {
      // For runner h: win odds 15+7h with popularity h, and place odds from 11+h to 14+2h with
      // popularity h. So h = 1 gives win "0022" and place "0012" to "0016".
      o1.Num(o1::kTanUmaban, h, h).Ascii(o1::kTanOdds, Digits(15 + h * 7, 4), h).Num(o1::kTanNinki, h, h);
      o1.Num(o1::kFukUmaban, h, h).Ascii(o1::kFukOddsLow, Digits(11 + h, 4), h);
      o1.Ascii(o1::kFukOddsHigh, Digits(14 + h * 2, 4), h).Num(o1::kFukNinki, h, h);
    }
    // Fills every bracket slot the layout defines with 50+13k in five digits.
    for (int k = 1; k <= o1::kWakOdds.repeat; ++k) o1.Ascii(o1::kWakOdds, Digits(50 + k * 13, 5), k);
    Put(settings.DenDir() + kFolder + "ZO" + kKey + ".txt", o1.Line());
    // The four remaining pair-type odds differ only in layout, file prefix and odds field. Each
    // one gets every slot of that field filled with 30+11k at the field's own width.
    struct Combo {
      const Layout& layout;
      const char* prefix;
      const FieldDef& odds;
    } combos[] = {{o2::kLayout, "UO", o2::kOdds},
                  {o3::kLayout, "WO", o3::kOddsLow},
                  {o4::kLayout, "SO", o4::kOdds},
                  {o5::kLayout, "YO", o5::kOdds}};
    for (const auto& c : combos) {
      RecordBuilder b = OddsRecord(c.layout, "00000000");
      for (int k = 1; k <= c.odds.repeat; ++k) b.Ascii(c.odds, Digits(30 + k * 11, c.odds.width), k);
      Put(settings.DenDir() + kFolder + c.prefix + kKey + ".txt", b.Line());
    }
    // The .txt trifecta holds a single snapshot with salt 0. The 60-snapshot series below goes to
    // the odds folder.
    Put(settings.DenDir() + kFolder + "QO" + kKey + ".txt", Trifecta("00000000", 0));
    RecordBuilder payout = Race(hr::kLayout);
    payout.Ascii(hr::kTansyoUma, "03").Ascii(hr::kTansyoPay, "000000420").Ascii(hr::kTansyoNinki, "01");
    Put(settings.DenDir() + kFolder + "HR" + kKey + ".txt", payout.Line());
    Put(settings.OdzDir() + kFolder + "WH" + kKey + ".txt", Race(wh::kLayout).Line());
    Put(settings.OdzDir() + kFolder + "DM" + kKey + ".txt", Race(dm::kLayout).Line());

    std::string series;
    for (int i = 0; i < 60; ++i) {
      // Snapshots run every five minutes from 09:00. i = 0 is announced "08030900" and i = 59 (835
      // minutes) is "08031355", which is before RequestTime(1)'s 23:59.
      const int minutes = 9 * 60 + i * 5;
      char announced[32];
      std::snprintf(announced, sizeof announced, "0803%02d%02d", minutes / 60, minutes % 60);
      series += Trifecta(announced, i);
    }
    // Written with WriteFile rather than Put, so the race-level read floor does not include it.
    odz = settings.OdzDir() + kFolder + "QO" + kKey + ".odz";
    WriteFile(odz, series);
  }
  // Uses the error_code overload so a failed cleanup cannot throw out of the destructor.
  ~RaceStore() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Put(const std::string& path, const std::string& bytes) {
    WriteFile(path, bytes);
    files.push_back(path);
  }
  static void WriteFile(const fs::path& path, const std::string& bytes) {
    // Creates the parent folders on every write. The temporary ofstream writes and closes at the
    // end of the statement.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

// Function-local static: the tree is built on the first call and removed when the program exits.
RaceStore& Store() {
  static RaceStore store;
  return store;
}

// The time argument: 0 = a request in the middle of the series, 1 = after the last snapshot.
const char* RequestTime(int which) { return which == 0 ? "202508031130" : "202508032359"; }

// Each iteration builds a fresh vTan3 and opens the series at the time picked by the argument.
// Bytes processed count the whole .odz, even for the mid-series request.
void BM_OpenTimeTrifecta60(benchmark::State& state) {
  RaceStore& store = Store();
  // The reader takes folder, prefix and key without an extension.
  const std::string yomi = kFolder + "QO" + kKey;
  for (auto _ : state) {
    vTan3 t(store.settings);
    t.Jv_Open_Time(yomi, RequestTime(static_cast<int>(state.range(0))));
    benchmark::DoNotOptimize(t.File());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(store.odz)));
}
BENCHMARK(BM_OpenTimeTrifecta60)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Floor for the after-the-last case: the whole .odz read once per iteration through ReadFloor.
void BM_OpenTimeTrifecta60_ReadBytesOnce(benchmark::State& state) {
  RaceStore& store = Store();
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadFloor(store.odz));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(store.odz)));
}
BENCHMARK(BM_OpenTimeTrifecta60_ReadBytesOnce)->Unit(benchmark::kMillisecond);

// The floor of the request in the middle of the series: reading the series as far as the reader
// has to, the end of the first snapshot after the requested time, in one read.
void BM_OpenTimeTrifecta60_ReadUntilStop(benchmark::State& state) {
  RaceStore& store = Store();
  // Computed once, outside the timed loop. The scan goes line by line and stops at the first
  // snapshot whose time is later than RequestTime(0), keeping that line and its newline. If no
  // line is later, or the last line has no newline, the result is the whole file.
  static const size_t prefix = [&store] {
    const std::string bytes = *ReadFileBytes(store.odz);
    size_t at = 0;
    for (;;) {
      size_t end = bytes.find('\n', at);
      if (end == std::string::npos) return bytes.size();
      if (SnapshotTime(std::string_view(bytes).substr(at, end - at)) > RequestTime(0)) return end + 1;
      at = end + 1;
    }
  }();
  // Static buffer sized to the prefix, reused by every iteration.
  static std::string buffer(prefix, '\0');
  for (auto _ : state) {
    // A single open, read and close per iteration, matching "in one read".
    int fd = ::open(store.odz.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), prefix));
    ::close(fd);
  }
  // Bytes are counted over the prefix only, not over the whole file.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(prefix));
}
BENCHMARK(BM_OpenTimeTrifecta60_ReadUntilStop)->Unit(benchmark::kMillisecond);

// Opens every reader of the race, each newly constructed on each call, so no reader object carries
// over between iterations. With `popularity` set, the bracket orders are sorted first and then
// each odds reader builds its popularity orders.
void OpenRace(bool popularity) {
  RaceStore& store = Store();
  const Settings& s = store.settings;
  vDen den(s);
  den.Jv_Open(kFolder + "RA" + kKey);
  for (int h = 1; h <= kRunners; ++h) {
    vSei sei(s);
    sei.Jv_Open_AUTO(kFolder + "SE" + kKey + TwoDigits(h) + ".txt");
    // Rebuilds the horse number the way RaceStore does with Digits(h, 5).
    const std::string ketto = "20211" + std::string(5 - std::to_string(h).size(), '0') + std::to_string(h);
    const std::string horse = s.UmaDir() + "UM/" + ketto.substr(0, 4) + "/" + ketto + "/";
    JvUma uma;
    uma.Jv_Open(horse + "UM" + ketto + ".txt");
    JvSYU syu;
    syu.Jv_Open(horse + "CK" + ketto + kKey + ".txt");
    benchmark::DoNotOptimize(sei.File() && uma.File() && syu.File());
  }
  vWak wak(s);
  vUma uma(s);
  vWide wide(s);
  vTan tan(s);
  vFuk fuk(s);
  vTan3 tan3(s);
  // Each odds reader is opened with an empty time string and the key without an extension.
  wak.Jv_Open_Time(kFolder + "ZO" + kKey, "");
  uma.Jv_Open_Time(kFolder + "UO" + kKey, "");
  wide.Jv_Open_Time(kFolder + "WO" + kKey, "");
  tan.Jv_Open_Time(kFolder + "SO" + kKey, "");
  fuk.Jv_Open_Time(kFolder + "YO" + kKey, "");
  tan3.Jv_Open_Time(kFolder + "QO" + kKey, "");
  vPay pay(s);
  pay.Jv_Open_AUTO(kFolder + "HR" + kKey + ".txt");
  vTkg tkg;
  // These two readers take full paths under the odds folder, where RaceStore wrote WH and DM, and
  // take no Settings.
  tkg.Jv_Open(s.OdzDir() + kFolder + "WH" + kKey + ".txt");
  vDmt dmt;
  dmt.Jv_Open(s.OdzDir() + kFolder + "DM" + kKey + ".txt");
  if (popularity) {
    wak.Odds_Ninki_Sort();
    wak.Odds_Ninki();
    uma.Odds_Ninki();
    wide.Odds_Ninki();
    tan.Odds_Ninki();
    fuk.Odds_Ninki(1);
    tan3.Odds_Ninki(1);
  }
  benchmark::DoNotOptimize(den.File() && wak.File() && uma.File() && wide.File() && tan.File() && fuk.File() &&
                           tan3.File() && pay.File() && tkg.File() && dmt.File());
}

// Argument 0 opens the readers only; argument 1 also builds the popularity orders.
void BM_OpenRace18(benchmark::State& state) {
  for (auto _ : state) OpenRace(state.range(0) != 0);
}
BENCHMARK(BM_OpenRace18)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reads each file that Put wrote once, summing what ReadFloor returns so the reads are kept.
void BM_OpenRace18_ReadBytesOnce(benchmark::State& state) {
  RaceStore& store = Store();
  for (auto _ : state) {
    long total = 0;
    for (const auto& f : store.files) total += bench::ReadFloor(f);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_OpenRace18_ReadBytesOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace harbrook

// Each entry names a reported ratio, the benchmark being measured and the floor benchmark it is
// set against.
int main(int argc, char** argv) {
  return harbrook::bench::RunWithRatios(
      argc, argv,
      {{"trifecta at a time, mid-series / read to its stop", "BM_OpenTimeTrifecta60/0",
        "BM_OpenTimeTrifecta60_ReadUntilStop", 2},
       {"trifecta at a time, after the last / read floor", "BM_OpenTimeTrifecta60/1",
        "BM_OpenTimeTrifecta60_ReadBytesOnce", 2},
       {"18-runner race readers / read floor", "BM_OpenRace18/0", "BM_OpenRace18_ReadBytesOnce", 0},
       {"... with popularity orders / read floor", "BM_OpenRace18/1", "BM_OpenRace18_ReadBytesOnce", 2}});
}
