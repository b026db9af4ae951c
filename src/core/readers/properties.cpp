/*
 * Builds, for each reader class, a table that drives a generic property dump. Each table is an
 * ordered list of groups: a group may run an action on the reader (open, compute, close) and then
 * reads named properties either once or once per argument list, with the lists fixed, taken from
 * the opened record, or taken from the dump options. Shared lists of race keys, RA and SE fields,
 * career counts and odds headers are reused across classes. Class pairs a table with a reader
 * factory for ReadProperties, and ReaderClasses registers the classes by name for FindReaderClass.
 */
#include "readers/properties.h"

#include <algorithm>

#include "codes/number.h"
#include "readers/horse.h"
#include "readers/master.h"
#include "readers/notice.h"
#include "readers/odds.h"
#include "readers/payout.h"
#include "readers/race.h"
#include "readers/runner.h"

namespace harbrook {
namespace {

// The highest horse number a record can carry; a garbage runner count reads no more than this.
constexpr int kMaxHorse = 28;
// Combination odds number horses out of 18.
constexpr int kComboHorses = 18;

// A table is a plain sequence of groups, and every builder below lists its groups in the order
// they are to be read, with the opening step first so that later groups see an opened record.
template <class R>
using Group = PropertyGroup<R>;
template <class R>
using Table = PropertyTable<R>;

// A group of properties read once, without arguments.
template <class R>
Group<R> Once(std::vector<Property<R>> properties) {
  // Neither fixedArgs nor args is set here; that absence is what sets such a group apart from the
  // Each and Do groups below.
  Group<R> g;
  g.properties = std::move(properties);
  return g;
}

// A group read for each of a fixed list of argument values.
template <class R>
Group<R> Each(std::vector<PropertyArgs> values, std::vector<Property<R>> properties) {
  // Each element of values is one argument list shared by all properties of the group; Ints,
  // Words, Product, Pairs and Triples build these lists.
  Group<R> g;
  g.fixedArgs = std::move(values);
  g.properties = std::move(properties);
  return g;
}

// A group whose argument values depend on the record or the options.
template <class R>
Group<R> Each(std::function<std::vector<PropertyArgs>(const R&, const PropertyOptions&)> values,
              std::vector<Property<R>> properties) {
  // The function receives the record and the options, so its lists can depend on what an earlier
  // step opened, as the per-horse Wakjun groups do with the runner count.
  Group<R> g;
  g.args = std::move(values);
  g.properties = std::move(properties);
  return g;
}

// A step with no properties of its own.
template <class R>
Group<R> Do(std::function<void(R&, const PropertyOptions&)> action) {
  // The action goes into before, and fixedArgs.emplace() default-constructs fixedArgs, so the
  // group is not an argument-less Once group; with no properties, the action is all it
  // contributes.
  Group<R> g;
  g.before = std::move(action);
  g.fixedArgs.emplace();
  return g;
}

template <class R>
Table<R> Join(std::initializer_list<Table<R>> parts) {
  // Appends each part's groups after the previous part's, so every part keeps its own order;
  // tables use this to place a shared block between their opening and their own fields.
  Table<R> out;
  for (const Table<R>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Finish-count cells: groups 1..n, finishes 1..6.
std::vector<PropertyArgs> Cells(int groups) { return Product(Ints(1, groups), Ints(1, 6)); }

// Text arguments for Words; their order fixes the order of the cells read, e.g. kDirections yields
// 直, then 右, then 左. kVenues are two-digit codes kept as text.
const std::initializer_list<const char*> kSurfaces = {"芝", "ダ", "障"};
const std::initializer_list<const char*> kDirections = {"直", "右", "左"};
const std::initializer_list<const char*> kGoings = {"良", "稍", "重", "不"};
const std::initializer_list<const char*> kWordBands = {"短", "中", "長"};
const std::initializer_list<const char*> kVenues = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};

// ---- race-level identification ----

template <class R>
std::vector<Property<R>> DayId() {
  // The seven date and meeting fields that open the race-keyed tables and, through Notice and
  // vTenko, the notice tables as well.
  return {Prop<R>("Year", &R::Year),     Prop<R>("Month", &R::Month), Prop<R>("Day", &R::Day),
          Prop<R>("BabaNo", &R::BabaNo), Prop<R>("Baba", &R::Baba),   Prop<R>("Kaiji", &R::Kaiji),
          Prop<R>("Nichi", &R::Nichi)};
}

template <class R>
std::vector<Property<R>> RaceKeyProps() {
  // DayId followed by Race and the two combined keys xDate and DateBabaRace; both RA tables and
  // the shared SE block start from this list.
  auto p = DayId<R>();
  p.push_back(Prop<R>("Race", &R::Race));
  p.push_back(Prop<R>("xDate", &R::xDate));
  p.push_back(Prop<R>("DateBabaRace", &R::DateBabaRace));
  return p;
}

template <class R>
std::vector<Property<R>> Plus(std::vector<Property<R>> a, std::vector<Property<R>> b) {
  // Takes both lists by value and appends b to a, so calls can be chained to build a property list
  // without changing the lists passed in.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- race (RA) ----

template <class R>
std::vector<Property<R>> RaShared() {
  // RA fields that vDen and JvDen expose under the same names; both tables insert them after their
  // date fields, so the common part reads in the same order.
  return {Prop<R>("Hondai", &R::Hondai),       Prop<R>("Ryakusyo6", &R::Ryakusyo6),
          Prop<R>("Grade", &R::Grade),         Prop<R>("Sara", &R::Sara),
          Prop<R>("Kigo", &R::Kigo),           Prop<R>("Kyori", &R::Kyori),
          Prop<R>("Track", &R::Track),         Prop<R>("TrackRyaku", &R::TrackRyaku),
          Prop<R>("TrackRL", &R::TrackRL),     Prop<R>("HassoTime", &R::HassoTime),
          Prop<R>("JotaiSiba", &R::JotaiSiba), Prop<R>("JotaiDirt", &R::JotaiDirt),
          Prop<R>("Tosu", &R::Tosu),           Prop<R>("StartTime", &R::StartTime),
          Prop<R>("Class", &R::Class),         Prop<R>("JokenRyaku", &R::JokenRyaku)};
}

// vDen: open the file named in the options, read the header fields once, then Wakjun for each
// horse.
Table<vDen> VDenTable() {
  using R = vDen;
  auto head = Plus<R>({Prop<R>("File", &R::File), Prop<R>("Count", &R::Count)}, RaceKeyProps<R>());
  head = Plus<R>(head, {Prop<R>("JraDate", &R::JraDate), Prop<R>("Week", &R::Week)});
  head = Plus<R>(head, RaShared<R>());
  head = Plus<R>(head, {Prop<R>("Kai", &R::Kai), Prop<R>("TorokuTosu", &R::TorokuTosu),
                        Prop<R>("SyussoTosu", &R::SyussoTosu), Prop<R>("Tenki", &R::Tenki),
                        Prop<R>("DataKubunSei", &R::DataKubunSei), Prop<R>("DataKubunFlag", &R::DataKubunFlag)});
  // The Do step must come first because the count lambda calls StoredTosu on the record it opened.
  // The count is clamped to 0..kMaxHorse, so a stored count of 35 reads Wakjun at 1..28 and a
  // count of 16 reads it at 1..16.
  return {Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }), Once<R>(head),
          Each<R>([](const R& r, const PropertyOptions&) { return Ints(1, std::clamp(r.StoredTosu(), 0, kMaxHorse)); },
                  {Prop<R>("Wakjun", &R::Wakjun)})};
}

Table<JvDen> JvDenTable() {
  using R = JvDen;
  auto head = Plus<R>({Prop<R>("File", &R::File)}, RaceKeyProps<R>());
  head = Plus<R>(head, {Prop<R>("JvDate", &R::JvDate)});
  head = Plus<R>(head, RaShared<R>());
  head = Plus<R>(
      head, {Prop<R>("Fukudai", &R::Fukudai), Prop<R>("Ryakusyo3", &R::Ryakusyo3), Prop<R>("Ryakusyo4", &R::Ryakusyo4),
             Prop<R>("Juryo", &R::Juryo), Prop<R>("TrackUchiSoto", &R::TrackUchiSoto)});
  // Same shape as vDen, plus seven Honsyokin and 25 LapTime entries at fixed indexes; the Wakjun
  // count here is the text field Tosu, run through ParseInt and clamped to 0..28, so "16" reads
  // 1..16.
  return {
      Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }),
      Once<R>(head),
      Each<R>(Ints(1, 7), {Prop<R>("Honsyokin", &R::Honsyokin)}),
      Once<R>({Prop<R>("TosuToroku", &R::TosuToroku), Prop<R>("TosuSyusso", &R::TosuSyusso)}),
      Each<R>(Ints(1, 25), {Prop<R>("LapTime", &R::LapTime)}),
      Once<R>({Prop<R>("SyogaiMileTime", &R::SyogaiMileTime), Prop<R>("JokenWide", &R::JokenWide),
               Prop<R>("JokenKigo", &R::JokenKigo), Prop<R>("Kigo2", &R::Kigo2), Prop<R>("Juryo2", &R::Juryo2),
               Prop<R>("LuckeyNumber", &R::LuckeyNumber), Prop<R>("Pace", &R::Pace), Prop<R>("Pace_Ryo", &R::Pace_Ryo),
               Prop<R>("Pace_Omo", &R::Pace_Omo), Prop<R>("Pace_LapTime", &R::Pace_LapTime)}),
      Each<R>([](const R& r, const PropertyOptions&) { return Ints(1, std::clamp(ParseInt(r.Tosu()), 0, kMaxHorse)); },
              {Prop<R>("Wakjun", &R::Wakjun)})};
}

// ---- runners (SE) ----

template <class R>
Table<R> SeShared() {
  // SE fields shared by vSei and JvSei, read once after the race key; each table wraps this block
  // between its own opening and its own trailing fields.
  auto head = Plus<R>({Prop<R>("DataKubun", &R::DataKubun), Prop<R>("DataFile", &R::DataFile),
                       Prop<R>("DataKubunKakutei", &R::DataKubunKakutei)},
                      RaceKeyProps<R>());
  head = Plus<R>(head, {Prop<R>("Wak", &R::Wak),
                        Prop<R>("Uma", &R::Uma),
                        Prop<R>("UmaNo", &R::UmaNo),
                        Prop<R>("KettoNo", &R::KettoNo),
                        Prop<R>("Bamei", &R::Bamei),
                        Prop<R>("Sex", &R::Sex),
                        Prop<R>("Keiro", &R::Keiro),
                        Prop<R>("Age", &R::Age),
                        Prop<R>("Tozai", &R::Tozai),
                        Prop<R>("Syozoku", &R::Syozoku),
                        Prop<R>("ChokCode", &R::ChokCode),
                        Prop<R>("Chok", &R::Chok),
                        Prop<R>("BanusiCode", &R::BanusiCode),
                        Prop<R>("Banusi", &R::Banusi),
                        Prop<R>("Futan", &R::Futan),
                        Prop<R>("Blinker", &R::Blinker),
                        Prop<R>("KisiCode", &R::KisiCode),
                        Prop<R>("Kisi", &R::Kisi),
                        Prop<R>("KisiBefore", &R::KisiBefore),
                        Prop<R>("Minarai", &R::Minarai),
                        Prop<R>("Batai", &R::Batai),
                        Prop<R>("ZogenFugo", &R::ZogenFugo),
                        Prop<R>("Zogen", &R::Zogen),
                        Prop<R>("Ijo", &R::Ijo),
                        Prop<R>("IjoRyaku", &R::IjoRyaku),
                        Prop<R>("Ijo4", &R::Ijo4),
                        Prop<R>("ChakuNyusen", &R::ChakuNyusen),
                        Prop<R>("ChakuKakutei", &R::ChakuKakutei),
                        Prop<R>("ChakuKakuteiRyaku", &R::ChakuKakuteiRyaku),
                        Prop<R>("Time", &R::Time),
                        Prop<R>("Chakusa", &R::Chakusa),
                        Prop<R>("Odds", &R::Odds),
                        Prop<R>("Ninki", &R::Ninki)});
  // ChakuWinName at 1..3, then two once-read fields, then WakColor and Wkcfont as separate groups
  // over 1..8, so all eight colors are read before all eight fonts.
  return {Once<R>(head), Each<R>(Ints(1, 3), {Prop<R>("ChakuWinName", &R::ChakuWinName)}),
          Once<R>({Prop<R>("TimeDiff", &R::TimeDiff), Prop<R>("Kyakusitu", &R::Kyakusitu)}),
          Each<R>(Ints(1, 8), {Prop<R>("WakColor", &R::WakColor)}),
          Each<R>(Ints(1, 8), {Prop<R>("Wkcfont", &R::Wkcfont)})};
}

Table<vSei> VSeiTable() {
  using R = vSei;
  // vSei opens through Jv_Open_AUTO with the options' file, reads File, the shared SE block, then
  // its own increase and data-mining fields.
  return Join<R>(
      {{Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open_AUTO(o.file); }), Once<R>({Prop<R>("File", &R::File)})},
       SeShared<R>(),
       {Once<R>({Prop<R>("ZogenSa", &R::ZogenSa), Prop<R>("DataMiningTime", &R::DataMiningTime),
                 Prop<R>("DataMiningValue", &R::DataMiningValue), Prop<R>("DataMiningGosaP", &R::DataMiningGosaP),
                 Prop<R>("DataMiningGosaM", &R::DataMiningGosaM), Prop<R>("DataMiningRank", &R::DataMiningRank)})}});
}

Table<JvSei> JvSeiTable() {
  using R = JvSei;
  // JvSei uses the same opening and shared block; its four Corner entries sit between its
  // once-read fields and HaronTimeL3.
  return Join<R>(
      {{Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open_AUTO(o.file); }), Once<R>({Prop<R>("File", &R::File)})},
       SeShared<R>(),
       {Once<R>({Prop<R>("JvDate", &R::JvDate), Prop<R>("UmaKigo", &R::UmaKigo), Prop<R>("Fukusyoku", &R::Fukusyoku),
                 Prop<R>("FutanW", &R::FutanW), Prop<R>("BataiZogen", &R::BataiZogen), Prop<R>("Time4", &R::Time4)}),
        Each<R>(Ints(1, 4), {Prop<R>("Corner", &R::Corner)}), Once<R>({Prop<R>("HaronTimeL3", &R::HaronTimeL3)})}});
}

// ---- masters and notices ----

Table<vBanusi> VBanusiTable() {
  using R = vBanusi;
  // vBanusi opens with Jv_Open_Loop; Chakukaisu is read at each of the 2×6 = 12 pairs (1,1) to
  // (2,6), while each ChakuKaisuHeichi list takes a single index 1..6.
  return {
      Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open_Loop(o.file); }),
      Once<R>({Prop<R>("File", &R::File), Prop<R>("BanusiCode", &R::BanusiCode), Prop<R>("BanusiName", &R::BanusiName),
               Prop<R>("BanusiNameKana", &R::BanusiNameKana), Prop<R>("Fukusyoku", &R::Fukusyoku)}),
      Each<R>(Ints(1, 2), {Prop<R>("HonSyokinTotal", &R::HonSyokinTotal)}),
      Each<R>(Ints(1, 2), {Prop<R>("Fukasyokin", &R::Fukasyokin)}),
      Each<R>(Product(Ints(1, 2), Ints(1, 6)), {Prop<R>("Chakukaisu", &R::Chakukaisu)}),
      Each<R>(Ints(1, 6), {Prop<R>("ChakuKaisuHeichi_Honnen", &R::ChakuKaisuHeichi_Honnen)}),
      Each<R>(Ints(1, 6), {Prop<R>("ChakuKaisuHeichi_Zennen", &R::ChakuKaisuHeichi_Zennen)}),
      Each<R>(Ints(1, 6), {Prop<R>("ChakuKaisuHeichi_Ruikei", &R::ChakuKaisuHeichi_Ruikei)})};
}

Table<JvHan> JvHanTable() {
  using R = JvHan;
  // JvHan reads only File and BirthYear after opening.
  return {Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }),
          Once<R>({Prop<R>("File", &R::File), Prop<R>("BirthYear", &R::BirthYear)})};
}

Table<vTenko> VTenkoTable() {
  using R = vTenko;
  // The merged label first; then every notice of the file through the scan pattern.
  Group<R> scan = Each<R>([](const R& r, const PropertyOptions&) { return Ints(1, r.Count()); },
                          {Prop<R>("Henko", &R::Henko), Prop<R>("HappyoTime", &R::HappyoTime), Prop<R>("KEY", &R::KEY),
                           Prop<R>("Tenko", &R::Tenko), Prop<R>("Siba", &R::Siba), Prop<R>("Dirt", &R::Dirt),
                           Prop<R>("TenkoBefore", &R::TenkoBefore), Prop<R>("SibaBefore", &R::SibaBefore),
                           Prop<R>("DirtBefore", &R::DirtBefore)});
  // The step selects entry a[0] with Jv_Read before that entry's notice fields are read; std::get
  // requires the argument's first element to hold an int, which Ints supplies.
  scan.step = [](R& r, const PropertyArgs& a) { r.Jv_Read(std::get<int>(a[0])); };
  // The file is opened twice: Jv_Open serves the label and day fields, then Jv_Open_Loop serves
  // Count, whose value sizes the scan, and Jv_Close ends the table. A Count of 3 reads notices 1,
  // 2 and 3; a Count of 0 gives Ints(1, 0).
  return {Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }),
          Once<R>(Plus<R>(Plus<R>({Prop<R>("File", &R::File), Prop<R>("Label", &R::Label)}, DayId<R>()),
                          {Prop<R>("JvDate", &R::JvDate)})),
          Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open_Loop(o.file); }),
          Once<R>({Prop<R>("Count", &R::Count)}),
          scan,
          Do<R>([](R& r, const PropertyOptions&) { r.Jv_Close(); })};
}

// Table for single-notice readers: open with Jv_Open, then one once-read group of File, DayId,
// Race, JvDate and the reader's own fields, in that order.
template <class R>
Table<R> Notice(std::vector<Property<R>> own) {
  auto id = Plus<R>({Prop<R>("File", &R::File)}, DayId<R>());
  id = Plus<R>(id, {Prop<R>("Race", &R::Race), Prop<R>("JvDate", &R::JvDate)});
  return {Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }), Once<R>(Plus<R>(id, std::move(own)))};
}

// vIjo, vJokey, vHasso and vTrack differ only in the own fields they pass to Notice.
Table<vIjo> VIjoTable() {
  using R = vIjo;
  return Notice<R>({Prop<R>("Bamei", &R::Bamei), Prop<R>("UmaNo", &R::UmaNo), Prop<R>("HappyoTime", &R::HappyoTime),
                    Prop<R>("KEY", &R::KEY), Prop<R>("Ijyo", &R::Ijyo), Prop<R>("IjyoRyaku", &R::IjyoRyaku)});
}

Table<vJokey> VJokeyTable() {
  using R = vJokey;
  return Notice<R>({Prop<R>("Bamei", &R::Bamei), Prop<R>("HappyoTime", &R::HappyoTime), Prop<R>("KEY", &R::KEY),
                    Prop<R>("Kisi", &R::Kisi), Prop<R>("KisiBefore", &R::KisiBefore), Prop<R>("KisiCode", &R::KisiCode),
                    Prop<R>("Minarai", &R::Minarai), Prop<R>("MinaraiBefore", &R::MinaraiBefore),
                    Prop<R>("Futan", &R::Futan), Prop<R>("FutanBefore", &R::FutanBefore)});
}

Table<vHasso> VHassoTable() {
  using R = vHasso;
  return Notice<R>({Prop<R>("HassoTime", &R::HassoTime), Prop<R>("HassoTimeBefore", &R::HassoTimeBefore),
                    Prop<R>("HappyoTime", &R::HappyoTime), Prop<R>("KEY", &R::KEY)});
}

Table<vTrack> VTrackTable() {
  using R = vTrack;
  return Notice<R>({Prop<R>("Kyori", &R::Kyori), Prop<R>("KyoriBefore", &R::KyoriBefore), Prop<R>("Track", &R::Track),
                    Prop<R>("TrackRyaku", &R::TrackRyaku), Prop<R>("TrackRyakuBefore", &R::TrackRyakuBefore),
                    Prop<R>("Jiyu", &R::Jiyu), Prop<R>("HappyoTime", &R::HappyoTime), Prop<R>("KEY", &R::KEY)});
}

Table<vTkg> VTkgTable() {
  using R = vTkg;
  // vTkg passes no own fields to Notice and appends four per-entry lists over 1..kEntries, each in
  // its own group, so every Batai value precedes every ZogenFugo value.
  return Join<R>({Notice<R>({}),
                  {Each<R>(Ints(1, R::kEntries), {Prop<R>("Batai", &R::Batai)}),
                   Each<R>(Ints(1, R::kEntries), {Prop<R>("ZogenFugo", &R::ZogenFugo)}),
                   Each<R>(Ints(1, R::kEntries), {Prop<R>("ZogenSa", &R::ZogenSa)}),
                   Each<R>(Ints(1, R::kEntries), {Prop<R>("Zogen", &R::Zogen)})}});
}

Table<vDmt> VDmtTable() {
  using R = vDmt;
  // The rank count comes from the options' tosu, not from the record, clamped to 0..kEntries; the
  // cast makes both clamp bounds int, as std::clamp needs one type. A tosu of 40 is cut to
  // kEntries.
  Group<R> ranks = Each<R>(
      [](const R&, const PropertyOptions& o) { return Ints(1, std::clamp(o.tosu, 0, static_cast<int>(R::kEntries))); },
      {Prop<R>("DataMiningRank", &R::DataMiningRank)});
  // before calls Time_Ninki with the same option count just before the ranks are read, so the four
  // per-entry lists above come before that call.
  ranks.before = [](R& r, const PropertyOptions& o) { r.Time_Ninki(o.tosu); };
  return Join<R>({Notice<R>({Prop<R>("DataKubunTEXT", &R::DataKubunTEXT)}),
                  {Each<R>(Ints(1, R::kEntries), {Prop<R>("DataMiningTime", &R::DataMiningTime)}),
                   Each<R>(Ints(1, R::kEntries), {Prop<R>("DataMiningValue", &R::DataMiningValue)}),
                   Each<R>(Ints(1, R::kEntries), {Prop<R>("DataMiningGosaP", &R::DataMiningGosaP)}),
                   Each<R>(Ints(1, R::kEntries), {Prop<R>("DataMiningGosaM", &R::DataMiningGosaM)}), ranks}});
}

// ---- odds ----

template <class R>
void OpenOdds(R& r, const PropertyOptions& o) {
  // An empty at means a plain Jv_Open; any other value is passed along with the file to
  // Jv_Open_Time.
  if (o.at.empty())
    r.Jv_Open(o.file);
  else
    r.Jv_Open_Time(o.file, o.at);
}

template <class R>
std::vector<Property<R>> OddsHeader() {
  // Header fields that every odds table reads once, right after opening.
  return {Prop<R>("File", &R::File), Prop<R>("Tosu", &R::Tosu), Prop<R>("Year", &R::Year),
          Prop<R>("GetOddsDate", &R::GetOddsDate), Prop<R>("OddsTime", &R::OddsTime)};
}

// The entries as stored, and the horses' rankings.
template <class R>
Table<R> ZAndRanks() {
  // Chosen at compile time from the reader's members: the z block only when zOdds exists, zUma3
  // only for readers that have it, Rank only when present; RankUma is read for horses 1..18 in
  // every case.
  Table<R> t;
  if constexpr (requires(const R& r) { r.zOdds(1); }) {
    std::vector<Property<R>> z = {Prop<R>("zOdds", &R::zOdds), Prop<R>("zUma", &R::zUma), Prop<R>("zUma1", &R::zUma1),
                                  Prop<R>("zUma2", &R::zUma2)};
    if constexpr (requires(const R& r) { r.zUma3(1); }) z.push_back(Prop<R>("zUma3", &R::zUma3));
    // All z properties share one group over entries 1..kEntries.
    t.push_back(Each<R>(Ints(1, R::kEntries), z));
  }
  if constexpr (requires(const R& r) { r.Rank(1); })
    t.push_back(Each<R>(Ints(1, kComboHorses), {Prop<R>("Rank", &R::Rank)}));
  t.push_back(Each<R>(Ints(1, kComboHorses), {Prop<R>("RankUma", &R::RankUma)}));
  return t;
}

Table<vWak> VWakTable() {
  using R = vWak;
  // Bracket pairs with a <= b, same-bracket pairs included: 8 + 7 + … + 1 = 36 lists, from (1,1),
  // (1,2) through (8,8).
  std::vector<PropertyArgs> brackets;  // a <= b: same-bracket pairs too
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b) brackets.push_back({a, b});
  return {
      Do<R>([](R& r, const PropertyOptions& o) {
        // The open step also runs Odds_Ninki_Sort and then Odds_Ninki, so every following group
        // reads a reader on which both have already run.
        OpenOdds(r, o);
        r.Odds_Ninki_Sort();
        r.Odds_Ninki();
      }),
      Once<R>(Plus<R>(OddsHeader<R>(), {Prop<R>("GetOdds", &R::GetOdds), Prop<R>("OddsDate", &R::OddsDate),
                                        Prop<R>("UmaOdds", &R::UmaOdds)})),
      Each<R>(Ints(1, R::kHorses),
              {Prop<R>("Tan", &R::Tan), Prop<R>("FukL", &R::FukL), Prop<R>("FukH", &R::FukH),
               Prop<R>("TanNinki", &R::TanNinki), Prop<R>("FukNinki", &R::FukNinki), Prop<R>("NinkiTan", &R::NinkiTan),
               Prop<R>("NinkiFuk", &R::NinkiFuk), Prop<R>("FukNinkiHigh", &R::FukNinkiHigh),
               Prop<R>("Wakjun", &R::Wakjun), Prop<R>("WakColor", &R::WakColor), Prop<R>("Wkcfont", &R::Wkcfont)}),
      Each<R>(Ints(1, R::kHorses), {Prop<R>("SrtTanUma", &R::SrtTanUma), Prop<R>("SrtTanSisu", &R::SrtTanSisu),
                                    Prop<R>("SrtFukLUma", &R::SrtFukLUma), Prop<R>("SrtFukLSisu", &R::SrtFukLSisu),
                                    Prop<R>("SrtFukHUma", &R::SrtFukHUma), Prop<R>("SrtFukHSisu", &R::SrtFukHSisu)}),
      Each<R>(brackets, {Prop<R>("Odds", &R::Odds), Prop<R>("Wak", &R::Wak)}),
      Each<R>(Ints(1, 8), {Prop<R>("WakNinki", &R::WakNinki), Prop<R>("WkRenColor", &R::WkRenColor),
                           Prop<R>("WkRenfont", &R::WkRenfont)})};
}

template <class R>
Table<R> ComboTable(std::vector<PropertyArgs> combinations, std::vector<Property<R>> byHorses,
                    std::vector<Property<R>> extra = {}) {
  // The same open step serves every combination reader; only the Odds_Ninki call differs by reader
  // type.
  Group<R> open = Do<R>([](R& r, const PropertyOptions& o) {
    OpenOdds(r, o);
    // Readers whose Odds_Ninki takes no argument get it bare, the others get the options' axis;
    // the choice is made at compile time, so one template compiles for both forms.
    if constexpr (requires { r.Odds_Ninki(); })
      r.Odds_Ninki();
    else
      r.Odds_Ninki(o.axis);
  });
  // Layout: open, header plus any extra once-read fields, the combinations with the byHorses
  // properties, then ZAndRanks.
  return Join<R>({{open, Once<R>(Plus<R>(OddsHeader<R>(), std::move(extra))),
                   Each<R>(std::move(combinations), std::move(byHorses))},
                  ZAndRanks<R>()});
}

// ---- payouts ----

Table<vPay> VPayTable() {
  using R = vPay;
  using Member = std::string (R::*)(int) const;
  // Three names and three getters per bet type: index 0 the combination, 1 the payout, 2 the
  // popularity.
  struct Bet {
    const char* names[3];
    Member members[3];
  };
  // Rows must follow kEntries' order, because row b is read at 1..kEntries[b]: row 5, Tan2, takes
  // kEntries[5], which is hr::kUmatanKumi.repeat.
  static const Bet kBets[8] = {
      {{"Tan", "TanPay", "TanNinki"}, {&R::Tan, &R::TanPay, &R::TanNinki}},
      {{"Fuk", "FukPay", "FukNinki"}, {&R::Fuk, &R::FukPay, &R::FukNinki}},
      {{"Wak", "WakPay", "WakNinki"}, {&R::Wak, &R::WakPay, &R::WakNinki}},
      {{"Uma", "UmaPay", "UmaNinki"}, {&R::Uma, &R::UmaPay, &R::UmaNinki}},
      {{"Wide", "WidePay", "WideNinki"}, {&R::Wide, &R::WidePay, &R::WideNinki}},
      {{"Tan2", "Tan2Pay", "Tan2Ninki"}, {&R::Tan2, &R::Tan2Pay, &R::Tan2Ninki}},
      {{"Fuk3", "Fuk3Pay", "Fuk3Ninki"}, {&R::Fuk3, &R::Fuk3Pay, &R::Fuk3Ninki}},
      {{"Tan3", "Tan3Pay", "Tan3Ninki"}, {&R::Tan3, &R::Tan3Pay, &R::Tan3Ninki}},
  };
  // vPay opens by the options' file through Jv_Open_AUTO and reads File before the bet groups.
  Table<R> t = {Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open_AUTO(o.file); }),
                Once<R>({Prop<R>("File", &R::File)})};
  // One group per bet type; for b = 0 the group reads Tan, TanPay and TanNinki at 1..kEntries[0].
  for (int b = 0; b < 8; ++b) {
    std::vector<Property<R>> props;
    for (int m = 0; m < 3; ++m) props.push_back(Prop<R>(kBets[b].names[m], kBets[b].members[m]));
    t.push_back(Each<R>(Ints(1, R::kEntries[b]), props));
  }
  // The per-horse refund flags close the table, over hr::kHenkanUma.repeat entries.
  t.push_back(Each<R>(Ints(1, hr::kHenkanUma.repeat), {Prop<R>("HenkanUma", &R::HenkanUma)}));
  return t;
}

// ---- horse master and career counts ----

template <class R>
Table<R> CommonCareer() {
  // Cells(7) yields the 7×6 = 42 pairs (1,1) to (7,6) for ChakuBaba, and Cells(12) yields 72 pairs
  // for ChakuJotai.
  Table<R> t = {Each<R>(Ints(1, 6), {Prop<R>("ChakuSogo", &R::ChakuSogo)}),
                Each<R>(Cells(7), {Prop<R>("ChakuBaba", &R::ChakuBaba)}),
                Each<R>(Cells(12), {Prop<R>("ChakuJotai", &R::ChakuJotai)}),
                Each<R>(Ints(1, 4), {Prop<R>("Kyakusitu", &R::Kyakusitu)}),
                Once<R>({Prop<R>("KyakusituText", &R::KyakusituText), Prop<R>("Sei_Total", &R::Sei_Total),
                         Prop<R>("Sei_Siba", &R::Sei_Siba), Prop<R>("Sei_Dirt", &R::Sei_Dirt),
                         Prop<R>("Sei_Jump", &R::Sei_Jump)})};
  // Each surface adds three groups in turn, so reading runs surface by surface: for 芝, Sei_Baba at
  // 芝, Sei_Chok_RL_TURF at (芝,直), (芝,右), (芝,左), then Sei_Baba_Yaya_OmoFuryo at its four goings.
  for (const char* s : kSurfaces) {
    t.push_back(Each<R>(Words({s}), {Prop<R>("Sei_Baba", &R::Sei_Baba)}));
    t.push_back(Each<R>(Product(Words({s}), Words(kDirections)), {Prop<R>("Sei_Chok_RL_TURF", &R::Sei_Chok_RL_TURF)}));
    t.push_back(
        Each<R>(Product(Words({s}), Words(kGoings)), {Prop<R>("Sei_Baba_Yaya_OmoFuryo", &R::Sei_Baba_Yaya_OmoFuryo)}));
  }
  // The career totals and prize sums close the block shared by JvUma and JvSYU.
  t.push_back(Once<R>({Prop<R>("Total_ALL", &R::Total_ALL), Prop<R>("Total_Heichi", &R::Total_Heichi),
                       Prop<R>("Total_Jump", &R::Total_Jump), Prop<R>("RuikeiHonsyoHeiti", &R::RuikeiHonsyoHeiti),
                       Prop<R>("RuikeiHonsyoSyogai", &R::RuikeiHonsyoSyogai),
                       Prop<R>("RuikeiSyutokuHeichi", &R::RuikeiSyutokuHeichi),
                       Prop<R>("RuikeiSyutokuSyogai", &R::RuikeiSyutokuSyogai)}));
  return t;
}

Table<JvUma> JvUmaTable() {
  using R = JvUma;
  // JvUma: opening and pedigree (14 KettoHansyokuNo and KettoBamei entries), the shared career
  // block, then its own counts; Seiseki_Chaku is read at 3×3×3 = 27 surface, direction and band
  // combinations.
  return Join<R>(
      {{Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }),
        Once<R>({Prop<R>("File", &R::File), Prop<R>("Legacy", &R::Legacy), Prop<R>("KettoNo", &R::KettoNo),
                 Prop<R>("BirthDateYear", &R::BirthDateYear), Prop<R>("BirthDateMonth", &R::BirthDateMonth),
                 Prop<R>("BirthDateDay", &R::BirthDateDay), Prop<R>("BirthDay", &R::BirthDay),
                 Prop<R>("LuckeyNumber", &R::LuckeyNumber)}),
        Each<R>(Ints(1, 14), {Prop<R>("KettoHansyokuNo", &R::KettoHansyokuNo), Prop<R>("KettoBamei", &R::KettoBamei)}),
        Once<R>({Prop<R>("Breeder", &R::Breeder), Prop<R>("Sanchi", &R::Sanchi)})},
       CommonCareer<R>(),
       {Each<R>(Cells(6), {Prop<R>("ChakuKyori", &R::ChakuKyori)}),
        Each<R>(Words(kDirections), {Prop<R>("Sei_Chok_Right_Left", &R::Sei_Chok_Right_Left)}),
        Each<R>(Words(kSurfaces), {Prop<R>("Sei_Baba_OmoFuryo", &R::Sei_Baba_OmoFuryo)}),
        Each<R>(Words(kWordBands), {Prop<R>("Sei_Kyori", &R::Sei_Kyori), Prop<R>("Sei_Kyori_Siba", &R::Sei_Kyori_Siba),
                                    Prop<R>("Sei_Kyori_Dirt", &R::Sei_Kyori_Dirt)}),
        Once<R>({Prop<R>("Sei_T1600", &R::Sei_T1600), Prop<R>("Sei_T2200", &R::Sei_T2200),
                 Prop<R>("Sei_T2201", &R::Sei_T2201)}),
        Each<R>(Product(Product(Words(kSurfaces), Words(kDirections)), Words(kWordBands)),
                {Prop<R>("Seiseki_Chaku", &R::Seiseki_Chaku)})}});
}

Table<JvSYU> JvSyuTable() {
  using R = JvSYU;
  // Sei_Kyori is read at the single distance given in the options; distanceModes pairs that
  // distance with 0 and 1, so a distance of 1600 yields (1600,0) and (1600,1).
  auto distance = [](const R&, const PropertyOptions& o) { return std::vector<PropertyArgs>{{o.distance}}; };
  auto distanceModes = [](const R&, const PropertyOptions& o) { return Product({{o.distance}}, Ints(0, 1)); };
  Table<R> t = Join<R>({{Do<R>([](R& r, const PropertyOptions& o) { r.Jv_Open(o.file); }),
                         Once<R>({Prop<R>("File", &R::File), Prop<R>("KettoNo", &R::KettoNo)})},
                        CommonCareer<R>(),
                        {Each<R>(Cells(9), {Prop<R>("ChakuKyoriSiba", &R::ChakuKyoriSiba)}),
                         Each<R>(Cells(9), {Prop<R>("ChakuKyoriDirt", &R::ChakuKyoriDirt)}),
                         Each<R>(Cells(10), {Prop<R>("ChakuJyoSiba", &R::ChakuJyoSiba)}),
                         Each<R>(Cells(10), {Prop<R>("ChakuJyoDirt", &R::ChakuJyoDirt)}),
                         Each<R>(Cells(10), {Prop<R>("ChakuJyoJump", &R::ChakuJyoJump)}),
                         Once<R>({Prop<R>("Sei_Turf", &R::Sei_Turf), Prop<R>("Sei_T1200", &R::Sei_T1200),
                                  Prop<R>("Sei_T1400", &R::Sei_T1400), Prop<R>("Sei_T1600", &R::Sei_T1600),
                                  Prop<R>("Sei_T1800", &R::Sei_T1800), Prop<R>("Sei_T2000", &R::Sei_T2000),
                                  Prop<R>("Sei_T2200", &R::Sei_T2200), Prop<R>("Sei_T2400", &R::Sei_T2400),
                                  Prop<R>("Sei_T2800", &R::Sei_T2800), Prop<R>("Sei_T3000", &R::Sei_T3000)}),
                         Each<R>(distance, {Prop<R>("Sei_Kyori", &R::Sei_Kyori)}),
                         Each<R>(distanceModes, {Prop<R>("Sei_Kyori_Siba", &R::Sei_Kyori_Siba),
                                                 Prop<R>("Sei_Kyori_Dirt", &R::Sei_Kyori_Dirt)})}});
// For venue N: Sei_Siba_N, Sei_Dirt_N and Sei_Jump_N at arguments 0 and 1, and Sei_Turf_N at 0
// only. #N spells the property name and ## pastes the member, so name and member always match.
#define HARBROOK_VENUE(N)                                                                                        \
  t.push_back(                                                                                                   \
      Each<R>(Ints(0, 1), {Prop<R>("Sei_Siba_" #N, &R::Sei_Siba_##N), Prop<R>("Sei_Dirt_" #N, &R::Sei_Dirt_##N), \
                           Prop<R>("Sei_Jump_" #N, &R::Sei_Jump_##N)}));                                         \
  t.push_back(Each<R>(Ints(0, 0), {Prop<R>("Sei_Turf_" #N, &R::Sei_Turf_##N)}));
  // Ten venues, each adding its two groups in the order written here.
  HARBROOK_VENUE(SAPPORO)
  HARBROOK_VENUE(HAKODATE)
  HARBROOK_VENUE(FUKUSHIMA)
  HARBROOK_VENUE(NIIGATA)
  HARBROOK_VENUE(TOKYO)
  HARBROOK_VENUE(NAKAYAMA)
  HARBROOK_VENUE(CHUKYO)
  HARBROOK_VENUE(KYOTO)
  HARBROOK_VENUE(HANSHIN)
  HARBROOK_VENUE(KOKURA)
#undef HARBROOK_VENUE
  t.push_back(Each<R>(Product(Product(Words({"芝", "ダ", "障", "他"}), Words(kVenues)), Ints(0, 1)),
                      {Prop<R>("Sei_Jyo", &R::Sei_Jyo)}));
  // After Sei_Jyo's 4×10×2 = 80 cells, the turf and jump finish counts are read at finishes 1..6.
  t.push_back(Each<R>(Ints(1, 6),
                      {Prop<R>("Sei_Turf_Chaku", &R::Sei_Turf_Chaku), Prop<R>("Sei_Jump_Chaku", &R::Sei_Jump_Chaku)}));
  // Seiseki_Chaku is read once, at the surface, venue, direction and distance from the options,
  // taken together as one argument list.
  t.push_back(Each<R>(
      [](const R&, const PropertyOptions& o) {
        return std::vector<PropertyArgs>{{o.surface, o.venue, o.direction, o.distance}};
      },
      {Prop<R>("Seiseki_Chaku", &R::Seiseki_Chaku)}));
  // Seiseki_Chaku_Track likewise, from the same options without the direction.
  t.push_back(Each<R>(
      [](const R&, const PropertyOptions& o) {
        return std::vector<PropertyArgs>{{o.surface, o.venue, o.distance}};
      },
      {Prop<R>("Seiseki_Chaku_Track", &R::Seiseki_Chaku_Track)}));
  return t;
}

// A class as the registry keeps it: its reader built from the settings, read through its table.
template <class R>
ReaderClass Class(const char* name, bool belowFolders, Table<R> (*table)()) {
  // The stored function builds a fresh reader on each call and passes it, the table, the options
  // and the emit callback to ReadProperties.
  return ReaderClass{name, belowFolders,
                     [table](const Settings& settings, const PropertyOptions& options, const PropertyEmit& emit) {
                       // A static local inside the lambda of Class<R>: one table per reader type,
                       // built on the first call and reused afterwards, so a second registration
                       // of the same R would reuse the first table.
                       static const Table<R> t = table();
                       // vPay, whose explicit constructor takes Settings, takes this branch;
                       // readers without such a constructor are default-constructed instead.
                       if constexpr (std::is_constructible_v<R, const Settings&>) {
                         R reader(settings);
                         ReadProperties(reader, t, options, emit);
                       } else {
                         R reader;
                         ReadProperties(reader, t, options, emit);
                       }
                     }};
}

Table<vUma> VUmaTable() {
  using R = vUma;
  // UmaFlag is vUma's extra once-read field, placed right after the odds header.
  return ComboTable<R>(Pairs(kComboHorses, false), {Prop<R>("Odds", &R::Odds), Prop<R>("Uma", &R::Uma)},
                       {Prop<R>("UmaFlag", &R::UmaFlag)});
}
Table<vWide> VWideTable() {
  using R = vWide;
  // vWide reads WideL alongside Odds and Uma for each pair.
  return ComboTable<R>(Pairs(kComboHorses, false),
                       {Prop<R>("Odds", &R::Odds), Prop<R>("WideL", &R::WideL), Prop<R>("Uma", &R::Uma)});
}
Table<vTan> VTanTable() {
  using R = vTan;
  return ComboTable<R>(Pairs(kComboHorses, true), {Prop<R>("Odds", &R::Odds), Prop<R>("Uma", &R::Uma)});
}
Table<vFuk> VFukTable() {
  using R = vFuk;
  return ComboTable<R>(Triples(kComboHorses, false), {Prop<R>("Odds", &R::Odds), Prop<R>("Uma", &R::Uma)});
}
Table<vTan3> VTan3Table() {
  using R = vTan3;
  return ComboTable<R>(Triples(kComboHorses, true), {Prop<R>("Odds", &R::Odds), Prop<R>("Uma", &R::Uma)});
}

}  // namespace

// Name, belowFolders flag and table builder for each class, built once on the first call;
// FindReaderClass matches on these names.
const std::vector<ReaderClass>& ReaderClasses() {
  static const std::vector<ReaderClass> classes = {
      Class("vDen", true, VDenTable),      Class("JvDen", false, JvDenTable),     Class("vSei", true, VSeiTable),
      Class("JvSei", true, JvSeiTable),    Class("vWak", true, VWakTable),        Class("vUma", true, VUmaTable),
      Class("vWide", true, VWideTable),    Class("vTan", true, VTanTable),        Class("vFuk", true, VFukTable),
      Class("vTan3", true, VTan3Table),    Class("vPay", true, VPayTable),        Class("JvUma", false, JvUmaTable),
      Class("JvSYU", false, JvSyuTable),   Class("vBanusi", false, VBanusiTable), Class("JvHan", false, JvHanTable),
      Class("vTenko", false, VTenkoTable), Class("vIjo", false, VIjoTable),       Class("vJokey", false, VJokeyTable),
      Class("vHasso", false, VHassoTable), Class("vTrack", false, VTrackTable),   Class("vTkg", false, VTkgTable),
      Class("vDmt", false, VDmtTable),
  };
  return classes;
}

// Linear search by exact name; the first match wins and an unknown name returns nullptr, which
// callers must check before use.
const ReaderClass* FindReaderClass(std::string_view name) {
  for (const ReaderClass& c : ReaderClasses())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace harbrook
