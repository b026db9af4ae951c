/*
 * Turns the simulated world into fixed-layout feed lines, one string per record. Each builder
 * fills a RecordBuilder over its layout, usually starting with the shared head (data kind, make
 * date, race date, venue, meeting and day counters, race number), then writes fields by repetition
 * index and returns Line(). A kind from '3' to '7' marks a result record; other kinds give the
 * card view, which shows declared jockeys, weights, tracks and start times instead of the final
 * ones. CareerBefore supplies the record tallies for the horse and runner-career lines, and Market
 * tables supply odds and payouts.
 */
#include "feed/records.h"

#include <algorithm>
#include <cstdio>

#include "codes/code_tables.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"

namespace harbrook::feed {
namespace {

// Packs a date as a decimal yyyymmdd number, e.g. month 5, day 6 of year Y gives Y·10000 + 506.
long long DateNum(const Date& d) { return d.year * 10000LL + d.month * 100 + d.day; }

// Zero-pads to width and prints negatives as zeros, e.g. Digits(7, 3) is "007"; a longer value
// keeps all its digits.
std::string Digits(long long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, v < 0 ? 0 : v);
  return buf;
}

// Race number is written only when positive, so day-level records passing 0 leave it blank.
void Head(RecordBuilder& r, char kubun, const Date& made, const Date& date, int venue, int kaiji, int nichi, int no) {
  r.Ascii(head::kDataKubun, std::string(1, kubun));
  r.Num(head::kMakeDate, DateNum(made));
  r.Num(head::kYear, date.year);
  r.Num(head::kMonthDay, date.month * 100 + date.day);
  r.Num(head::kJyoCD, venue);
  r.Num(head::kKaiji, kaiji);
  r.Num(head::kNichiji, nichi);
  if (no > 0) r.Num(head::kRaceNum, no);
}

void RaceHead(RecordBuilder& r, char kubun, const Date& made, const Race& race) {
  Head(r, kubun, made, race.date, race.venue, race.kaiji, race.nichi, race.no);
}

std::string TrackCode(int track) { return Digits(track, 2); }

// Which of the seven surface-and-direction groups a track belongs to (0-based).
int DirectionGroup(int track) {
  // Any direction other than straight or right counts as the third group, and any surface other
  // than turf or jump counts as dirt: turf 0–2, dirt 3–5, jump 6.
  const std::string code = TrackCode(track);
  const std::string surface = Track_Short(code), rl = Track_RL(code);
  if (surface == "障") return 6;
  int base = surface == "芝" ? 0 : 3;
  return base + (rl == "直" ? 0 : rl == "右" ? 1 : 2);
}

// A horse's first start shows its weight without a change.
bool Debut(const World& w, const Horse& h, const Race& race) {
  // Compares addresses, so race must be the element of w.races itself; the front entry of starts
  // is taken as the first start.
  return h.starts.empty() || &w.races[static_cast<size_t>(h.starts.front().first)] == &race;
}

// Finishes 1–5 map to cells 0–4; every other value, including 0, goes to cell 5.
int Cell(int finish) { return finish >= 1 && finish <= 5 ? finish - 1 : 5; }

int Band(int distance) {
  // Upper bounds of nine distance bands: 1200 or less is band 0, 1201–1400 band 1, 2401–2800 band
  // 7, anything longer band 8.
  static const int kTop[8] = {1200, 1400, 1600, 1800, 2000, 2200, 2400, 2800};
  for (int k = 0; k < 8; ++k)
    if (distance <= kTop[k]) return k;
  return 8;
}

const Person* JockeyOnCard(const World& w, const Runner& run) {
  // The declared jockey when a change was recorded (jockeyBefore >= 0), otherwise the one who
  // rides.
  return &w.jockeys[static_cast<size_t>(run.jockeyBefore >= 0 ? run.jockeyBefore : run.jockey)];
}

// "(*3,5)-1,2-4" style passing order of one corner: horse numbers by position, close runners
// joined by "," and groups by "-".
std::string PassingOrder(const Race& race, int corner) {
  // Pairs of position and horse number; sorting orders by position, then by horse number on ties.
  std::vector<std::pair<int, int>> at;
  for (const Runner& run : race.runners)
    if (run.ijo == 0 && run.corner[corner] > 0) at.push_back({run.corner[corner], run.umaban});
  std::sort(at.begin(), at.end());
  std::string out;
  for (size_t k = 0; k < at.size(); ++k) {
    // The separator depends on the two horse numbers and the corner: corner 0 with horses 3, 5, 1
    // gives 3+5+0=8 → "," and 5+1+0=6 → "-", so "3,5-1".
    if (k > 0) out += (at[k].second + at[k - 1].second + corner) % 3 == 0 ? "-" : ",";
    out += std::to_string(at[k].second);
  }
  return out;
}

void PutCounts(RecordBuilder& r, const FieldDef& f, const int* cells, int count, int first = 0) {
  // Fills repetitions first+1 to first+count of f.
  for (int k = 0; k < count; ++k) r.Num(f, cells[k], first + k + 1);
}

template <size_t G>
void PutGroups(RecordBuilder& r, const FieldDef& f, const int (&groups)[G][6]) {
  // Group g takes repetitions g·6+1 to g·6+6, so group 2, cell 0 lands in repetition 13.
  for (size_t g = 0; g < G; ++g) PutCounts(r, f, groups[g], 6, static_cast<int>(g) * 6);
}

}  // namespace

Career CareerBefore(const World& w, const Horse& h, const Date& before) {
  Career c;
  for (const auto& [ri, k] : h.starts) {
    const Race& race = w.races[static_cast<size_t>(ri)];
    // Only finished races strictly before the cutoff count, and scratched runs are skipped below.
    if (!race.finished || !(race.date < before)) continue;
    const Runner& run = race.runners[static_cast<size_t>(k)];
    if (run.ijo != 0) continue;
    const int cell = Cell(run.finish);
    const int dir = DirectionGroup(race.track);
    c.sogo[cell]++;
    c.baba[dir][cell]++;
    // Jump races are graded by the turf going.
    const int going = race.Turf() || race.Jump() ? race.siba : race.dirt;
    const int surfaceBase = race.Jump() ? 8 : race.Turf() ? 0 : 4;
    // Rows 0–3 turf, 4–7 dirt, 8–11 jump; the clamp puts going codes outside 1–4 into the first or
    // last row of their surface.
    c.jyotai[surfaceBase + std::clamp(going, 1, 4) - 1][cell]++;
    if (!race.Jump()) {
      // Coarse distance rows: up to 1600, up to 2200, longer; turf rows 0–2, dirt rows 3–5.
      int band = race.distance <= 1600 ? 0 : race.distance <= 2200 ? 1 : 2;
      c.kyori[(race.Turf() ? 0 : 3) + band][cell]++;
      (race.Turf() ? c.kyoriSiba : c.kyoriDirt)[Band(race.distance)][cell]++;
    }
    // Venue tallies only cover venue codes 1 to 10.
    if (race.venue >= 1 && race.venue <= 10) {
      auto& byVenue = race.Jump() ? c.jyoJump : race.Turf() ? c.jyoSiba : c.jyoDirt;
      byVenue[race.venue - 1][cell]++;
    }
    if (run.styleRun >= 1 && run.styleRun <= 4) c.style[run.styleRun - 1]++;
    c.races++;
    (race.Jump() ? c.prizeJump : c.prizeFlat) += run.prize;
    // Earned money adds half the prize, and only for wins.
    if (run.finish == 1) (race.Jump() ? c.earnedJump : c.earnedFlat) += run.prize / 2;
  }
  return c;
}

std::string RaLine(const World& w, const Race& race, char kubun, const Date& made) {
  (void)w;
  using namespace ra;
  RecordBuilder r(kLayout);
  RaceHead(r, kubun, made, race);
  // Result kinds add starters, going, laps and passing orders; other kinds stop after the card
  // fields.
  const bool result = kubun >= '3' && kubun <= '7';
  r.Num(kYoubiCD, race.weekday);
  // Race names are written only when the race has a main title.
  if (!race.name.hondai.empty()) {
    r.Num(kTokuNum, race.tokuNum);
    r.Text(kHondai, race.name.hondai);
    r.Text(kRyakusyo10, race.name.ryakusyo10);
    r.Text(kRyakusyo6, race.name.ryakusyo6);
    r.Text(kRyakusyo3, race.name.ryakusyo3);
  }
  r.Num(kNkai, race.nkai);
  r.Ascii(kGradeCD, std::string(1, race.grade));
  r.Num(kSyubetuCD, race.syubetu);
  r.Ascii(kKigoCD, race.kigo);
  r.Num(kJyuryoCD, race.juryo);
  // Condition codes per age group: the ones the age group of the race admits.
  const int cond = race.joken;
  // Type 11 fills condition slot 1 only, type 12 slot 2, types 14 and 19 slots 3 and 4, every
  // other type slots 2 to 4; slot 5 is always filled below.
  switch (race.syubetu) {
    case 11:
      r.Num(kJyokenCD, cond, 1);
      break;
    case 12:
      r.Num(kJyokenCD, cond, 2);
      break;
    case 14:
    case 19:
      r.Num(kJyokenCD, cond, 3);
      r.Num(kJyokenCD, cond, 4);
      break;
    default:
      r.Num(kJyokenCD, cond, 2);
      r.Num(kJyokenCD, cond, 3);
      r.Num(kJyokenCD, cond, 4);
      break;
  }
  r.Num(kJyokenCD, cond, 5);
  r.Num(kKyori, race.distance);
  // The card is published before any course or start-time change; later records carry both.
  const bool changed = result;
  // A zero trackBefore means no change; the card shows the earlier track, a result shows the final
  // one plus the earlier one.
  r.Num(kTrackCD, race.trackBefore && !changed ? race.trackBefore : race.track);
  if (changed && race.trackBefore) r.Num(kTrackCDBefore, race.trackBefore);
  // Turf races get course code "A ", other races blanks.
  r.Ascii(kCourseKubunCD, race.Turf() ? "A " : "  ");
  for (int k = 0; k < 5; ++k) r.Num(kHonsyokin, race.prize[k], k + 1);
  r.Num(kHassoTime, race.hassoBefore && !changed ? race.hassoBefore : race.hasso);
  if (changed && race.hassoBefore) r.Num(kHassoTimeBefore, race.hassoBefore);
  r.Num(kTorokuTosu, race.Registered());
  if (result) {
    r.Num(kSyussoTosu, race.Starters());
    r.Num(kNyusenTosu, race.Starters());
    r.Num(kTenkoCD, race.tenko);
    if (race.Turf() || race.Jump()) r.Num(kSibaBabaCD, race.siba);
    if (!race.Turf()) r.Num(kDirtBabaCD, race.dirt);
    // At most 25 laps fit the record.
    for (size_t k = 0; k < race.laps.size() && k < 25; ++k) r.Num(kLapTime, race.laps[k], static_cast<int>(k) + 1);
    if (race.Jump()) r.Num(kSyogaiMileTime, race.mileTime);
    const size_t n = race.laps.size();
    // With laps L1…Ln the first three and four and the last three and four furlong times are sums
    // of those laps, so at least four laps are needed.
    if (n >= 4) {
      r.Num(kHaronTimeS3, race.laps[0] + race.laps[1] + race.laps[2]);
      r.Num(kHaronTimeS4, race.laps[0] + race.laps[1] + race.laps[2] + race.laps[3]);
      r.Num(kHaronTimeL3, race.laps[n - 1] + race.laps[n - 2] + race.laps[n - 3]);
      r.Num(kHaronTimeL4, race.laps[n - 1] + race.laps[n - 2] + race.laps[n - 3] + race.laps[n - 4]);
    }
    // Blocks are packed: corners without an order are skipped, so if corner 1 is empty, corner 2
    // takes block 1.
    int block = 1;
    for (int c = 0; c < 4; ++c) {
      std::string order = PassingOrder(race, c);
      if (order.empty()) continue;
      r.Num(kCorner, c + 1, block);
      r.Ascii(kJyuni, order, block);
      ++block;
    }
  }
  return r.Line();
}

std::string SeLine(const World& w, const Race& race, const Runner& run, char kubun, const Date& made) {
  using namespace se;
  const Horse& h = w.horses[static_cast<size_t>(run.horse)];
  const Person& trainer = w.trainers[static_cast<size_t>(h.trainer)];
  const Owner& owner = w.owners[static_cast<size_t>(h.owner)];
  const bool result = kubun >= '3' && kubun <= '7';
  RecordBuilder r(kLayout);
  RaceHead(r, kubun, made, race);
  r.Num(kWakuban, run.waku);
  r.Num(kUmaban, run.umaban);
  r.Ascii(kKettoNum, h.ketto);
  r.Text(kBamei, h.name);
  r.Num(kSexCD, h.sex);
  r.Num(kHinsyuCD, 1);
  r.Num(kKeiroCD, h.keiro);
  r.Num(kBarei, run.age);
  r.Num(kTozaiCD, h.tozai);
  r.Ascii(kChokyosiCode, trainer.code);
  r.Text(kChokyosiRyakusyo, trainer.name.Short());
  r.Ascii(kBanusiCode, owner.code);
  r.Text(kBanusiName, owner.name);
  r.Text(kFukusyoku, owner.silks);
  r.Num(kBlinker, h.blinker ? 1 : 0);
  // The card names the jockey first declared; a result names who rode and whom he replaced.
  const bool changed = result && run.jockeyBefore >= 0;
  const Person& jockey = result ? w.jockeys[static_cast<size_t>(run.jockey)] : *JockeyOnCard(w, run);
  // The card always shows the declared weight, even without a jockey change.
  r.Num(kFutan, result ? run.futan : run.futanBefore);
  if (changed) r.Num(kFutanBefore, run.futanBefore);
  r.Ascii(kKisyuCode, jockey.code);
  r.Text(kKisyuRyakusyo, jockey.name.Short());
  // The card takes the declared jockey's apprentice code when a change exists.
  r.Num(kMinaraiCD, result ? run.minarai : (run.jockeyBefore >= 0 ? run.minaraiBefore : run.minarai));
  if (changed) {
    const Person& before = w.jockeys[static_cast<size_t>(run.jockeyBefore)];
    r.Ascii(kKisyuCodeBefore, before.code);
    r.Text(kKisyuRyakusyoBefore, before.name.Short());
    r.Num(kMinaraiCDBefore, run.minaraiBefore);
  }
  // Mining data is left out of kind '1' and written for every other kind.
  r.Num(kDMKubun, kubun == '1' ? 0 : 1);
  if (kubun != '1') {
    // The quotient by 6000 moves to the ten-thousands place, e.g. 9123 becomes 1·10000 + 3123 =
    // 13123.
    r.Num(kDMTime, run.dmTime / 6000 * 10000 + run.dmTime % 6000);
    r.Num(kDMGosaP, run.dmPlus);
    r.Num(kDMGosaM, run.dmMinus);
    r.Num(kDMJyuni, run.dmRank);
  }
  // Card records end here.
  if (!result) return r.Line();
  // A scratched runner gets weight "000" and its code, without finish or time fields.
  if (run.ijo) {
    r.Ascii(kBaTaijyu, "000");
    r.Num(kIJyoCD, run.ijo);
    return r.Line();
  }
  r.Ascii(kBaTaijyu, Digits(run.bodyWeight, 3));
  // On a debut both the sign and the amount of the weight change stay blank.
  if (Debut(w, h, race)) {
    r.Ascii(kZogenFugo, " ");
    r.Ascii(kZogenSa, "   ");
  } else {
    r.Ascii(kZogenFugo, run.weightDiff < 0 ? "-" : run.weightDiff > 0 ? "+" : " ");
    r.Ascii(kZogenSa, Digits(std::abs(run.weightDiff), 3));
  }
  r.Num(kNyusenJyuni, run.finish);
  r.Num(kKakuteiJyuni, run.finish);
  // The quotient by 600 moves to the thousands place, e.g. 935 becomes 1335.
  r.Num(kTime, run.time / 600 * 1000 + run.time % 600);
  r.Ascii(kChakusaCD, run.chakusa);
  for (int c = 0; c < 4; ++c) r.Num(kJyuni, run.corner[c], c + 1);
  r.Num(kOdds, run.odds);
  r.Num(kNinki, run.ninki);
  r.Num(kHonsyokin, run.prize);
  r.Num(kHaronTimeL4, run.l4f);
  r.Num(kHaronTimeL3, run.l3f);
  // The other horse: the runner-up for the winner, the winner for everyone else.
  const Runner* other = nullptr;
  // Keeps the last match; if nobody finished in that place the margin horse fields stay empty.
  for (const Runner& o : race.runners)
    if (o.ijo == 0 && o.finish == (run.finish == 1 ? 2 : 1)) other = &o;
  if (other) {
    const Horse& oh = w.horses[static_cast<size_t>(other->horse)];
    r.Ascii(kChakuKettoNum, oh.ketto);
    r.Text(kChakuBamei, oh.name);
  }
  // Zero gets "+", and -5 becomes "-005".
  r.Ascii(kTimeDiff, std::string(run.timeDiff < 0 ? "-" : "+") + Digits(std::abs(run.timeDiff), 3));
  r.Num(kKyakusituKubun, run.styleRun);
  return r.Line();
}

std::string HrLine(const World& w, const Race& race, char kubun, const Date& made) {
  (void)w;
  using namespace hr;
  const Market& m = race.final;
  RecordBuilder r(kLayout);
  RaceHead(r, kubun, made, race);
  r.Num(kTorokuTosu, race.Registered());
  r.Num(kSyussoTosu, race.Starters());
  // Refunds: every bet type when a horse was scratched; brackets left without a horse, and the
  // same-bracket pair of a bracket left with one.
  int perBracket[9] = {}, runningPerBracket[9] = {};
  bool scratched = false;
  for (const Runner& run : race.runners) {
    perBracket[run.waku]++;
    if (run.ijo == 0) runningPerBracket[run.waku]++;
    if (run.ijo) {
      scratched = true;
      r.Num(kHenkanUma, 1, run.umaban);
    }
  }
  // Any scratch sets refund flags 1 to 9 except the sixth.
  if (scratched)
    for (int k = 0; k < 9; ++k)
      if (k != 5) r.Num(kHenkanFlag, 1, k + 1);
  for (int b = 1; b <= 8; ++b) {
    // A bracket whose entries all scratched is refunded; one with two or more entries left with
    // one runner refunds its same-bracket pair.
    if (perBracket[b] > 0 && runningPerBracket[b] == 0) r.Num(kHenkanWaku, 1, b);
    if (perBracket[b] >= 2 && runningPerBracket[b] == 1) r.Num(kHenkanDoWaku, 1, b);
  }
  std::vector<const Runner*> order;
  for (const Runner& run : race.runners)
    if (run.ijo == 0) order.push_back(&run);
  // Sorting by finish puts the winner first, provided finishes are distinct.
  std::sort(order.begin(), order.end(), [](const Runner* a, const Runner* b) { return a->finish < b->finish; });
  // With fewer than three finishers only the refund part is written.
  if (order.size() < 3) return r.Line();
  const int a = order[0]->umaban, b = order[1]->umaban, c = order[2]->umaban;
  // Odds in tenths times 10 give yen per 100: win odds 25 (2.5) pay 250.
  auto pay = [](long long yen) { return Digits(yen, 9); };
  auto uu = [](int u) { return Digits(u, 2); };
  auto sz = [](int x) { return static_cast<size_t>(x); };
  // Win: the final odds times 100 yen.
  r.Ascii(kTansyoUma, uu(a))
      .Ascii(kTansyoPay, pay(m.win[sz(a)] * 10LL))
      .Ascii(kTansyoNinki, Digits(m.winRank[sz(a)], 2));
  // Place: the payout lies between the low and the high end, higher the less the other placed
  // horses were backed.
  {
    // placePaid decides how many finishers are paid, 2 or 3.
    const int placed = m.placePaid;
    for (int k = 0; k < placed; ++k) {
      const int u = order[sz(k)]->umaban;
      int othersRank = 0;
      for (int q = 0; q < placed; ++q)
        if (q != k) othersRank += m.placeRank[sz(order[sz(q)]->umaban)];
      const int lo = m.placeLow[sz(u)], hi = m.placeHigh[sz(u)];
      const int maxRank = 2 * race.Starters();
      // Example: low 12, high 20, 10 starters (cap 20), other placed ranks 5 + 9 = 14 give 12 +
      // 8·14/20 = 17 in integer math, paying 170 yen.
      const int tenths = lo + (hi - lo) * std::min(othersRank, maxRank) / std::max(1, maxRank);
      r.Ascii(kFukusyoUma, uu(u), k + 1)
          .Ascii(kFukusyoPay, pay(tenths * 10LL), k + 1)
          .Ascii(kFukusyoNinki, Digits(m.placeRank[sz(u)], 2), k + 1);
    }
  }
  // Bracket quinella.
  int wa = order[0]->waku, wb = order[1]->waku;
  if (wa > wb) std::swap(wa, wb);
  // The bracket pair is sorted; a zero entry (not on sale) writes nothing.
  if (m.bracketQuinella[wa][wb] > 0) {
    r.Ascii(kWakurenKumi, std::to_string(wa) + std::to_string(wb))
        .Ascii(kWakurenPay, pay(m.bracketQuinella[wa][wb] * 10LL))
        .Ascii(kWakurenNinki, Digits(m.bracketRank[wa][wb], 2));
  }
  // Quinella tables are read with the lower horse number first.
  const int x = std::min(a, b), y = std::max(a, b);
  r.Ascii(kUmarenKumi, uu(x) + uu(y))
      .Ascii(kUmarenPay, pay(m.quinella[sz(x)][sz(y)] * 10LL))
      .Ascii(kUmarenNinki, Digits(m.quinellaRank[sz(x)][sz(y)], 3));
  // Quinella place: the three pairs of the first three, each between its low and high end.
  int pairs[3][2] = {{a, b}, {a, c}, {b, c}};
  for (int k = 0; k < 3; ++k) {
    int p = std::min(pairs[k][0], pairs[k][1]), q = std::max(pairs[k][0], pairs[k][1]);
    const int lo = m.wideLow[sz(p)][sz(q)], hi = m.wideHigh[sz(p)][sz(q)];
    // The k-th pair gets (k+1)/4 of the span: low 30, high 70 pay 40, 50 and 60 tenths.
    const int tenths = lo + (hi - lo) * (k + 1) / 4;
    r.Ascii(kWideKumi, uu(p) + uu(q), k + 1)
        .Ascii(kWidePay, pay(tenths * 10LL), k + 1)
        .Ascii(kWideNinki, Digits(m.wideRank[sz(p)][sz(q)], 3), k + 1);
  }
  r.Ascii(kUmatanKumi, uu(a) + uu(b))
      .Ascii(kUmatanPay, pay(m.exacta[sz(a)][sz(b)] * 10LL))
      .Ascii(kUmatanNinki, Digits(m.exactaRank[sz(a)][sz(b)], 3));
  int t[3] = {a, b, c};
  // Trio entries exist only for ascending triples, so the three numbers are sorted.
  std::sort(t, t + 3);
  r.Ascii(kSanrenpukuKumi, uu(t[0]) + uu(t[1]) + uu(t[2]))
      .Ascii(kSanrenpukuPay, pay(m.trio[sz(t[0])][sz(t[1])][sz(t[2])] * 10LL))
      .Ascii(kSanrenpukuNinki, Digits(m.trioRank[sz(t[0])][sz(t[1])][sz(t[2])], 3));
  r.Ascii(kSanrentanKumi, uu(a) + uu(b) + uu(c))
      .Ascii(kSanrentanPay, pay(m.trifecta[sz(a)][sz(b)][sz(c)] * 10LL))
      .Ascii(kSanrentanNinki, Digits(m.trifectaRank[sz(a)][sz(b)][sz(c)], 4));
  return r.Line();
}

std::vector<std::string> OddsLines(const Race& race, const Market& m, char kubun, const std::string& happyo,
                                   const Date& made) {
  std::vector<std::string> out;
  // Horses count as running only within 1..n and with a positive win chance, which is 0 for
  // scratched horses.
  const int n = race.Registered();
  auto sz = [](int x) { return static_cast<size_t>(x); };
  auto running = [&](int u) { return u >= 1 && u <= n && m.p[sz(u)] > 0; };
  auto head = [&](RecordBuilder& r) {
    RaceHead(r, kubun, made, race);
    r.Ascii(odds::kHappyoTime, happyo);
    r.Num(odds::kTorokuTosu, n);
    r.Num(odds::kSyussoTosu, race.Starters());
  };
  {
    using namespace o1;
    RecordBuilder r(kLayout);
    head(r);
    // Sale flag 7 for the first three bet types; win and place columns hold at most 28 horses.
    for (int k = 1; k <= 3; ++k) r.Num(kHatubaiFlag, 7, k);
    r.Num(kFukuChakuBaraiKey, m.placePaid);
    for (int u = 1; u <= n && u <= 28; ++u) {
      const int i = u;
      r.Num(kTanUmaban, u, i).Num(kFukUmaban, u, i);
      if (!running(u)) {
        r.Fill(kTanOdds, '-', i)
            .Fill(kTanNinki, '-', i)
            .Fill(kFukOddsLow, '-', i)
            .Fill(kFukOddsHigh, '-', i)
            .Fill(kFukNinki, '-', i);
        continue;
      }
      r.Num(kTanOdds, m.win[sz(u)], i).Num(kTanNinki, m.winRank[sz(u)], i);
      r.Num(kFukOddsLow, m.placeLow[sz(u)], i)
          .Num(kFukOddsHigh, m.placeHigh[sz(u)], i)
          .Num(kFukNinki, m.placeRank[sz(u)], i);
    }
    // Bracket pairs that the field can produce; all of them cancelled when their horses are out.
    int perBracket[9] = {};
    for (const Runner& run : race.runners) perBracket[run.waku]++;
    int k = 1;
    for (int a = 1; a <= 8; ++a)
      for (int b = a; b <= 8; ++b, ++k) {
        const bool possible = a == b ? perBracket[a] >= 2 : perBracket[a] >= 1 && perBracket[b] >= 1;
        if (!possible) continue;
        r.Numbers(kWakKumi, {a, b}, 1, k);
        if (m.bracketQuinella[a][b] > 0) {
          r.Num(kWakOdds, m.bracketQuinella[a][b], k).Num(kWakNinki, m.bracketRank[a][b], k);
        } else {
          r.Fill(kWakOdds, '-', k).Fill(kWakNinki, '-', k);
        }
      }
    // Pool totals are taken from race.pools in bet-type order, index 0 for win through 6 for trio.
    r.Num(kTotalTansyo, race.pools[0]);
    r.Num(kTotalFukusyo, race.pools[1]);
    r.Num(kTotalWakuren, race.pools[2]);
    out.push_back(r.Line());
  }
  // Two-horse bets: every pair of horse numbers out of 18 has its entry, blank beyond the field.
  auto pairs = [&](const Layout& layout, const FieldDef& kumi, const FieldDef& odds, const FieldDef* oddsHigh,
                   const FieldDef& ninki, const FieldDef& total, bool ordered, const std::vector<std::vector<int>>& o,
                   const std::vector<std::vector<int>>* hi, const std::vector<std::vector<int>>& rank,
                   long long votes) {
    RecordBuilder r(layout);
    head(r);
    r.Num(odds::kHatubaiFlag, 7);
    // Slots count every pair out of 1–18 even beyond the field: unordered gives 153 slots, (1,2)→1
    // and (2,3)→18; ordered gives 306, with (2,1)→18.
    int k = 0;
    for (int a = 1; a <= 18; ++a)
      for (int b = ordered ? 1 : a + 1; b <= 18; ++b) {
        if (a == b) continue;
        const int i = ++k;
        // Pairs beyond the field keep their slot but stay blank; pairs with a scratched horse get
        // dashes.
        if (a > n || b > n) continue;
        r.Numbers(kumi, {a, b}, 2, i);
        if (!running(a) || !running(b)) {
          r.Fill(odds, '-', i).Fill(ninki, '-', i);
          if (oddsHigh) r.Fill(*oddsHigh, '-', i);
          continue;
        }
        r.Num(odds, o[sz(a)][sz(b)], i);
        if (oddsHigh) r.Num(*oddsHigh, (*hi)[sz(a)][sz(b)], i);
        r.Num(ninki, rank[sz(a)][sz(b)], i);
      }
    r.Num(total, votes);
    out.push_back(r.Line());
  };
  pairs(o2::kLayout, o2::kKumi, o2::kOdds, nullptr, o2::kNinki, o2::kTotal, false, m.quinella, nullptr, m.quinellaRank,
        race.pools[3]);
  pairs(o3::kLayout, o3::kKumi, o3::kOddsLow, &o3::kOddsHigh, o3::kNinki, o3::kTotal, false, m.wideLow, &m.wideHigh,
        m.wideRank, race.pools[4]);
  pairs(o4::kLayout, o4::kKumi, o4::kOdds, nullptr, o4::kNinki, o4::kTotal, true, m.exacta, nullptr, m.exactaRank,
        race.pools[5]);
  auto triples = [&](const Layout& layout, const FieldDef& kumi, const FieldDef& odds, const FieldDef& ninki,
                     const FieldDef& total, bool ordered, const std::vector<std::vector<std::vector<int>>>& o,
                     const std::vector<std::vector<std::vector<int>>>& rank, long long votes) {
    RecordBuilder r(layout);
    head(r);
    r.Num(odds::kHatubaiFlag, 7);
    // Triples out of 18 give 816 slots unordered and 4896 ordered, numbered the same way.
    int k = 0;
    for (int a = 1; a <= 18; ++a)
      for (int b = ordered ? 1 : a + 1; b <= 18; ++b)
        for (int c = ordered ? 1 : b + 1; c <= 18; ++c) {
          if (a == b || b == c || a == c) continue;
          const int i = ++k;
          if (a > n || b > n || c > n) continue;
          r.Numbers(kumi, {a, b, c}, 2, i);
          if (!running(a) || !running(b) || !running(c)) {
            r.Fill(odds, '-', i).Fill(ninki, '-', i);
            continue;
          }
          r.Num(odds, o[sz(a)][sz(b)][sz(c)], i);
          r.Num(ninki, rank[sz(a)][sz(b)][sz(c)], i);
        }
    r.Num(total, votes);
    out.push_back(r.Line());
  };
  triples(o5::kLayout, o5::kKumi, o5::kOdds, o5::kNinki, o5::kTotal, false, m.trio, m.trioRank, race.pools[6]);
  // The trifecta pool comes from its own field rather than from pools.
  triples(o6::kLayout, o6::kKumi, o6::kOdds, o6::kNinki, o6::kTotal, true, m.trifecta, m.trifectaRank,
          race.poolTrifecta);
  return out;
}

std::string UmLine(const World& w, const Horse& h, const Date& asOf, const Date& made) {
  using namespace um;
  // Tallies count races strictly before asOf.
  const Career c = CareerBefore(w, h, asOf);
  const Person& trainer = w.trainers[static_cast<size_t>(h.trainer)];
  const Owner& owner = w.owners[static_cast<size_t>(h.owner)];
  const Breeder& breeder = w.breeders[static_cast<size_t>(h.breeder)];
  RecordBuilder r(kLayout);
  r.Ascii(head::kDataKubun, "4");
  r.Num(head::kMakeDate, DateNum(made));
  r.Ascii(kKettoNum, h.ketto);
  // Registration is set two years after the birth year with a fixed month and day.
  r.Num(kRegDate, (h.birth.year + 2) * 10000LL + 415);
  r.Num(kBirthDate, DateNum(h.birth));
  r.Text(kBamei, h.name);
  r.Text(kBameiKana, h.kana);
  r.Text(kBameiEng, h.eng + "(JPN)");
  r.Num(kZaikyuFlag, 1);
  r.Num(kSexCD, h.sex);
  r.Num(kHinsyuCD, 1);
  r.Num(kKeiroCD, h.keiro);
  for (int i = 0; i < 14; ++i) {
    const int a = h.ancestors[i];
    // Negative ancestor indices leave that pedigree slot empty.
    if (a < 0) continue;
    r.Ascii(kKettoHansyokuNum, w.breeding[static_cast<size_t>(a)].num, i + 1);
    r.Text(kKettoBamei, w.breeding[static_cast<size_t>(a)].name, i + 1);
  }
  r.Num(kTozaiCD, h.tozai);
  r.Ascii(kChokyosiCode, trainer.code);
  r.Text(kChokyosiRyakusyo, trainer.name.Short());
  r.Ascii(kBreederCode, breeder.code);
  r.Text(kBreederName, breeder.name);
  r.Text(kSanchiName, h.birthplace);
  r.Ascii(kBanusiCode, owner.code);
  r.Text(kBanusiName, owner.name);
  r.Num(kRuikeiHonsyoHeiti, c.prizeFlat);
  r.Num(kRuikeiHonsyoSyogai, c.prizeJump);
  r.Num(kRuikeiSyutokuHeichi, c.earnedFlat);
  r.Num(kRuikeiSyutokuSyogai, c.earnedJump);
  PutCounts(r, kChakuSogo, c.sogo, 6);
  // The central-race tallies repeat the overall ones.
  PutCounts(r, kChakuChuo, c.sogo, 6);
  PutGroups(r, kChakuBaba, c.baba);
  PutGroups(r, kChakuJyotai, c.jyotai);
  PutGroups(r, kChakuKyori, c.kyori);
  PutCounts(r, kKyakusitu, c.style, 4);
  r.Num(kRaceCount, c.races);
  return r.Line();
}

std::string CkLine(const World& w, const Race& race, const Runner& run, const Date& made) {
  using namespace ck;
  const Horse& h = w.horses[static_cast<size_t>(run.horse)];
  // Career counts races strictly before this race's date, so this race never counts.
  const Career c = CareerBefore(w, h, race.date);
  // The card names the declared jockey when a change exists.
  const Person& jockey = w.jockeys[static_cast<size_t>(run.jockeyBefore >= 0 ? run.jockeyBefore : run.jockey)];
  const Person& trainer = w.trainers[static_cast<size_t>(h.trainer)];
  const Owner& owner = w.owners[static_cast<size_t>(h.owner)];
  const Breeder& breeder = w.breeders[static_cast<size_t>(h.breeder)];
  RecordBuilder r(kLayout);
  RaceHead(r, '1', made, race);
  r.Ascii(kKettoNum, h.ketto);
  r.Text(kBamei, h.name);
  r.Num(kRuikeiHonsyoHeiti, c.prizeFlat);
  r.Num(kRuikeiHonsyoSyogai, c.prizeJump);
  r.Num(kRuikeiSyutokuHeichi, c.earnedFlat);
  r.Num(kRuikeiSyutokuSyogai, c.earnedJump);
  PutCounts(r, kChakuSogo, c.sogo, 6);
  PutCounts(r, kChakuChuo, c.sogo, 6);
  PutGroups(r, kChakuBaba, c.baba);
  PutGroups(r, kChakuJyotai, c.jyotai);
  PutGroups(r, kChakuKyoriSiba, c.kyoriSiba);
  PutGroups(r, kChakuKyoriDirt, c.kyoriDirt);
  PutGroups(r, kChakuJyoSiba, c.jyoSiba);
  PutGroups(r, kChakuJyoDirt, c.jyoDirt);
  PutGroups(r, kChakuJyoSyogai, c.jyoJump);
  PutCounts(r, kKyakusitu, c.style, 4);
  r.Num(kRaceCount, c.races);
  r.Ascii(kKisyuCode, jockey.code);
  r.Text(kKisyuName, jockey.name.Full());
  // Each yearly block writes the race year into repetition 1.
  r.Num(kKisyuYear, race.date.year, 1);
  r.Ascii(kChokyosiCode, trainer.code);
  r.Text(kChokyosiName, trainer.name.Full());
  r.Num(kChokyosiYear, race.date.year, 1);
  r.Ascii(kBanusiCode, owner.code);
  r.Text(kBanusiNameCo, owner.nameCo);
  r.Text(kBanusiName, owner.name);
  r.Num(kBanusiYear, race.date.year, 1);
  r.Ascii(kBreederCode, breeder.code);
  r.Text(kBreederNameCo, breeder.nameCo);
  r.Text(kBreederName, breeder.name);
  r.Num(kBreederYear, race.date.year, 1);
  return r.Line();
}

std::string BnLine(const World& w, int ownerIndex, const Date& asOf, const Date& made) {
  using namespace bn;
  const Owner& o = w.owners[static_cast<size_t>(ownerIndex)];
  // Lifetime totals start from the owner's prior counts and prize, then add every finished race
  // before asOf.
  long long prizeYear = 0, prizeAll = o.priorPrize;
  int year[6] = {}, all[6] = {};
  for (int k = 0; k < 6; ++k) all[k] = o.priorCounts[k];
  for (const Race& race : w.races) {
    if (!race.finished || !(race.date < asOf)) continue;
    for (const Runner& run : race.runners) {
      if (run.ijo || w.horses[static_cast<size_t>(run.horse)].owner != ownerIndex) continue;
      const int cell = Cell(run.finish);
      all[cell]++;
      prizeAll += run.prize;
      // Year totals take only races in the same year as asOf.
      if (race.date.year == asOf.year) {
        year[cell]++;
        prizeYear += run.prize;
      }
    }
  }
  RecordBuilder r(kLayout);
  r.Ascii(head::kDataKubun, "2");
  r.Num(head::kMakeDate, DateNum(made));
  r.Ascii(kBanusiCode, o.code);
  r.Text(kBanusiNameCo, o.nameCo);
  r.Text(kBanusiName, o.name);
  r.Text(kBanusiNameKana, o.kana);
  r.Text(kBanusiNameEng, o.eng);
  r.Text(kFukusyoku, o.silks);
  r.Num(kSetYear, asOf.year, 1);
  // Repetition 1 holds the year's prize and repetition 2 the lifetime prize.
  r.Num(kHonSyokinTotal, prizeYear, 1);
  r.Num(kHonSyokinTotal, prizeAll, 2);
  PutCounts(r, kChakuKaisu, year, 6);
  PutCounts(r, kChakuKaisuRuikei, all, 6);
  return r.Line();
}

std::string HnLine(const BreedingHorse& b, const World& w, const Date& made) {
  using namespace hn;
  RecordBuilder r(kLayout);
  r.Ascii(head::kDataKubun, "1");
  r.Num(head::kMakeDate, DateNum(made));
  r.Ascii(kHansyokuNum, b.num);
  if (!b.ketto.empty()) r.Ascii(kKettoNum, b.ketto);
  r.Text(kBamei, b.name);
  r.Text(kBameiKana, b.kana);
  r.Text(kBameiEng, b.eng);
  r.Num(kBirthYear, b.birthYear);
  r.Num(kSexCD, b.sex);
  r.Num(kHinsyuCD, 1);
  r.Num(kKeiroCD, b.keiro);
  r.Num(kMochiKubun, b.importYear ? 1 : 0);
  r.Num(kImportYear, b.importYear);
  // Imported horses take one of two fixed country names, chosen by whether the English name
  // contains "(USA)"; others use their own place.
  r.Text(kSanchiName, b.importYear ? (b.eng.find("(USA)") != std::string::npos ? "アメリカ" : "イギリス") : b.place);
  if (b.father >= 0) r.Ascii(kHansyokuFNum, w.breeding[static_cast<size_t>(b.father)].num);
  if (b.mother >= 0) r.Ascii(kHansyokuMNum, w.breeding[static_cast<size_t>(b.mother)].num);
  return r.Line();
}

std::string WeLine(const VenueDay& day, char kubun, const std::string& happyo, bool change, const Date& made) {
  using namespace we;
  RecordBuilder r(kLayout);
  Head(r, kubun, made, day.date, day.venue, day.kaiji, day.nichi, 0);
  r.Ascii(kHappyoTime, happyo);
  if (!change) {
    // The first report gives change id 1 with all current values.
    r.Num(kHenkoID, 1).Num(kTenkoCD, day.tenko).Num(kSibaBabaCD, day.siba).Num(kDirtBabaCD, day.dirt);
  } else {
    const bool weather = day.tenkoLater != day.tenko;
    const bool going = day.sibaLater != day.siba || day.dirtLater != day.dirt;
    // A later report gives id 1 when weather and going both changed, 2 for weather only, otherwise
    // 3, and writes before values only for fields that changed.
    r.Num(kHenkoID, weather && going ? 1 : weather ? 2 : 3);
    if (weather) r.Num(kTenkoCD, day.tenkoLater).Num(kTenkoCDBefore, day.tenko);
    if (day.sibaLater != day.siba) r.Num(kSibaBabaCD, day.sibaLater).Num(kSibaBabaCDBefore, day.siba);
    if (day.dirtLater != day.dirt) r.Num(kDirtBabaCD, day.dirtLater).Num(kDirtBabaCDBefore, day.dirt);
  }
  return r.Line();
}

std::string AvLine(const World& w, const Race& race, const Runner& run, const Date& made) {
  using namespace av;
  RecordBuilder r(kLayout);
  RaceHead(r, '1', made, race);
  r.Ascii(notice::kHappyoTime, run.scratchTime);
  r.Num(kUmaban, run.umaban);
  r.Text(kBamei, w.horses[static_cast<size_t>(run.horse)].name);
  r.Num(kJiyuKubun, 1);
  return r.Line();
}

std::string JcLine(const World& w, const Race& race, const Runner& run, const Date& made) {
  using namespace jc;
  const Person& now = w.jockeys[static_cast<size_t>(run.jockey)];
  // Indexes jockeys by jockeyBefore, so the runner must have a recorded change.
  const Person& before = w.jockeys[static_cast<size_t>(run.jockeyBefore)];
  RecordBuilder r(kLayout);
  RaceHead(r, '1', made, race);
  r.Ascii(notice::kHappyoTime, run.jockeyChangeTime);
  r.Num(kUmaban, run.umaban);
  r.Text(kBamei, w.horses[static_cast<size_t>(run.horse)].name);
  r.Num(kFutan, run.futan).Ascii(kKisyuCode, now.code).Text(kKisyuName, now.name.Full()).Num(kMinaraiCD, run.minarai);
  r.Num(kFutanBefore, run.futanBefore)
      .Ascii(kKisyuCodeBefore, before.code)
      .Text(kKisyuNameBefore, before.name.Full())
      .Num(kMinaraiCDBefore, run.minaraiBefore);
  return r.Line();
}

std::string TcLine(const Race& race, const Date& made) {
  using namespace tc;
  RecordBuilder r(kLayout);
  RaceHead(r, '1', made, race);
  r.Ascii(notice::kHappyoTime, race.hassoChangeTime);
  r.Num(kHassoTime, race.hasso).Num(kHassoTimeBefore, race.hassoBefore);
  return r.Line();
}

std::string CcLine(const Race& race, const Date& made) {
  using namespace cc;
  RecordBuilder r(kLayout);
  RaceHead(r, '1', made, race);
  r.Ascii(notice::kHappyoTime, race.courseChangeTime);
  // The distance is written as both current and before.
  r.Num(kKyori, race.distance)
      .Num(kTrackCD, race.track)
      .Num(kKyoriBefore, race.distance)
      .Num(kTrackCDBefore, race.trackBefore);
  r.Num(kJiyuCD, 4);
  return r.Line();
}

std::string WhLine(const World& w, const Race& race, const std::string& happyo, const Date& made) {
  using namespace wh;
  RecordBuilder r(kLayout);
  RaceHead(r, '1', made, race);
  r.Ascii(notice::kHappyoTime, happyo);
  // The slot is the horse number, so numbers above 18 are skipped.
  for (const Runner& run : race.runners) {
    const int i = run.umaban;
    if (i > 18) continue;
    const Horse& h = w.horses[static_cast<size_t>(run.horse)];
    r.Num(kUmaban, run.umaban, i);
    r.Text(kBamei, h.name, i);
    if (run.ijo) {
      // Scratched horses show weight "000" without a change.
      r.Ascii(kBaTaijyu, "000", i);
      continue;
    }
    r.Ascii(kBaTaijyu, Digits(run.bodyWeight, 3), i);
    if (Debut(w, h, race)) continue;
    r.Ascii(kZogenFugo, run.weightDiff < 0 ? "-" : run.weightDiff > 0 ? "+" : " ", i);
    r.Ascii(kZogenSa, Digits(std::abs(run.weightDiff), 3), i);
  }
  return r.Line();
}

std::string DmLine(const Race& race, char kubun, int madeHHMM, const Date& made) {
  using namespace dm;
  RecordBuilder r(kLayout);
  RaceHead(r, kubun, made, race);
  r.Num(kMakeHM, madeHHMM);
  for (const Runner& run : race.runners) {
    const int i = run.umaban;
    if (i > 18) continue;
    r.Ascii(kUmaban, Digits(run.umaban, 2), i);
    // Same time packing as the runner record, as five digits: 9123 becomes "13123".
    r.Ascii(kDMTime, Digits(run.dmTime / 6000 * 10000 + run.dmTime % 6000, 5), i);
    r.Ascii(kDMGosaP, Digits(run.dmPlus, 4), i);
    r.Ascii(kDMGosaM, Digits(run.dmMinus, 4), i);
  }
  return r.Line();
}

}  // namespace harbrook::feed
