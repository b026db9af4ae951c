/*
 * Turns a race's stored odds announcements into time series of win, place or quinella odds, and
 * summarises their moves. BuildOddsMovement splits the series bytes into records and keeps one
 * interim record per announcement minute, counted from the race day's 0:00. It then appends a
 * final snapshot and gives each horse or pair a line of points: odds in tenths and a rank, one
 * point per snapshot where odds exist. LoadOddsMovement gathers the inputs from the store: the
 * series file, the race tree's final record and the race card's post time. MovesWorthALook reduces
 * each line to its first, lowest and latest odds, recent changes and a sharp-drop mark. MovesGrid
 * and MovementRows lay those results out as a grid or as text rows.
 */
#include "oddsviewer/odds_movement.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "codes/keys.h"
#include "jvdata/layouts.h"
#include "jvdata/record_file.h"
#include "platform/atomic_file.h"
#include "readers/odds_source.h"
#include "readers/race.h"
#include "store/store_paths.h"

namespace harbrook {
namespace {

// Offsets announcements on earlier days and wraps labels back to a time of day.
constexpr int kMinutesADay = 24 * 60;
// The quinella record numbers its pairs out of 18 horses; the win record has room for 28.
constexpr int kMaxPairHorses = 18;

// A positive whole number of digits only; 0 for anything else (blanks, "****", "----").
int DigitsValue(std::string_view raw) {
  // No leading sign or space is accepted; "0012" gives 12.
  if (raw.empty() || !IsDigits(raw)) return 0;
  int v = 0;
  for (char c : raw) v = v * 10 + (c - '0');
  return v;
}

// hh:mm or hhmm as minutes of the day; nothing when it is no time of day.
std::optional<int> ClockMinutes(std::string_view text) {
  // Colons are dropped, so "09:05" and "0905" both give 545.
  std::string digits;
  for (char c : text)
    if (c != ':') digits += c;
  if (digits.size() != 4 || !IsDigits(digits)) return std::nullopt;
  const int h = DigitsValue(digits.substr(0, 2)), m = DigitsValue(digits.substr(2, 2));
  if (h > 23 || m > 59) return std::nullopt;
  return h * 60 + m;
}

// The minutes from the race day's 0:00 of an announcement time MMDDhhmm in the race's year.
std::optional<int> AnnouncedMinute(const RaceKey& key, std::string_view mmddhhmm, Date* day) {
  // An announcement the day before the race at 15:00 gives -1440 + 900 = -540. The date found is
  // written to day.
  if (mmddhhmm.size() != 8 || !IsDigits(mmddhhmm)) return std::nullopt;
  const Date d{key.Day().year, DigitsValue(mmddhhmm.substr(0, 2)), DigitsValue(mmddhhmm.substr(2, 2))};
  const std::optional<int> clock = ClockMinutes(mmddhhmm.substr(4));
  if (!d.Valid() || !clock) return std::nullopt;
  const long days = d.DaysSinceEpoch() - key.Day().DaysSinceEpoch();
  // A series holds the race day and the days just before it; anything further is a damaged time.
  if (days < -7 || days > 1) return std::nullopt;
  *day = d;
  return static_cast<int>(days) * kMinutesADay + *clock;
}

// One readable snapshot of the series: its time and its record.
struct Taken {
  MovementSnapshot when;
  std::string_view record;
};

// The odds (tenths) and rank of one line in a record.
struct Reading {
  int odds = 0, rank = 0;
};

// Win and place read the horse's own slot, and both place kinds share the place popularity. A
// quinella reads the slot PairNumber gives for the pair; a 0 from PairNumber reads as no odds.
Reading ReadLine(std::string_view record, MovementKind kind, int horse, int axis) {
  switch (kind) {
    case MovementKind::Win:
      return {DigitsValue(RawOf(record, o1::kTanOdds, horse)), DigitsValue(RawOf(record, o1::kTanNinki, horse))};
    case MovementKind::PlaceLow:
      return {DigitsValue(RawOf(record, o1::kFukOddsLow, horse)), DigitsValue(RawOf(record, o1::kFukNinki, horse))};
    case MovementKind::PlaceHigh:
      return {DigitsValue(RawOf(record, o1::kFukOddsHigh, horse)), DigitsValue(RawOf(record, o1::kFukNinki, horse))};
    case MovementKind::Quinella: {
      const int k = PairNumber(axis, horse);
      if (k == 0) return {};
      return {DigitsValue(RawOf(record, o2::kOdds, k)), DigitsValue(RawOf(record, o2::kNinki, k))};
    }
  }
  return {};
}

std::string PercentText(const std::optional<int>& p) {
  if (!p) return {};
  // 5 gives "+5%", -12 gives "-12%" and 0 gives "0%"; no value gives an empty cell.
  return (*p > 0 ? "+" : "") + std::to_string(*p) + "%";
}

// The last point of a line not after minute m (nothing when there is none).
const MovementPoint* PointAt(const OddsMovement& mv, const MovementLine& line, int m) {
  // Relies on points being in snapshot order, with snapshots in ascending minutes, as
  // BuildOddsMovement makes them.
  const MovementPoint* found = nullptr;
  for (const MovementPoint& p : line.points) {
    if (mv.snapshots[static_cast<size_t>(p.snapshot)].minute > m) break;
    found = &p;
  }
  return found;
}

}  // namespace

std::optional<MovementKind> MovementKindNamed(std::string_view name) {
  if (name == "win") return MovementKind::Win;
  // "place" maps to the low end of the place odds.
  if (name == "place") return MovementKind::PlaceLow;
  if (name == "placehigh") return MovementKind::PlaceHigh;
  if (name == "quinella") return MovementKind::Quinella;
  return std::nullopt;
}

std::string MovementKindWord(MovementKind kind) {
  switch (kind) {
    case MovementKind::Win:
      return "単勝";
    case MovementKind::PlaceLow:
      return "複勝(下限)";
    case MovementKind::PlaceHigh:
      return "複勝(上限)";
    case MovementKind::Quinella:
      return "馬連";
  }
  return {};
}

std::string MovementCaption(const OddsMovement& mv, bool rank) {
  std::string caption = MovementKindWord(mv.kind);
  // A positive axis gives "軸N"; otherwise the line set is every pair.
  if (mv.kind == MovementKind::Quinella) caption += mv.axis > 0 ? " 軸" + std::to_string(mv.axis) : " 全組";
  if (rank) caption += " 人気順";
  return caption;
}

std::string MovementSnapshot::Label() const {
  if (final) return "final";
  char buf[32];
  // Minutes before the race day are negative, so they are wrapped into 0..1439: -540 becomes 900,
  // shown as 15:00 on the stored day.
  const int m = ((minute % kMinutesADay) + kMinutesADay) % kMinutesADay;
  std::snprintf(buf, sizeof buf, "%02d/%02d %02d:%02d", day.month, day.day, m / 60, m % 60);
  return buf;
}

// 153 tenths gives "15.3".
std::string TenthsText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

double ChartValue(const MovementPoint& point, bool rank) {
  // Zero or missing values give 0, which callers treat as not drawn.
  const double v = rank ? point.rank : point.odds / 10.0;
  return v > 0 ? v : 0;
}

std::string DrawnPointText(const OddsMovement& mv, size_t i, size_t nth, bool rank) {
  if (i >= mv.lines.size()) return {};
  size_t drawn = 0;
  for (const MovementPoint& p : mv.lines[i].points) {
    // Only drawn points count towards nth; drawn increments only when the value is positive,
    // because of the short-circuit.
    if (ChartValue(p, rank) <= 0 || drawn++ != nth) continue;
    const MovementSnapshot& when = mv.snapshots[static_cast<size_t>(p.snapshot)];
    const std::string value = rank ? std::to_string(p.rank) + "番人気" : TenthsText(p.odds) + "倍";
    return mv.lines[i].label + "  " + (when.final ? std::string("最終") : when.Label()) + "  " + value;
  }
  return {};
}

OddsMovement BuildOddsMovement(const RaceKey& key, MovementKind kind, int axis, std::string_view seriesBytes,
                               std::string_view finalRecord, std::string_view postTime) {
  OddsMovement mv;
  mv.kind = kind;
  // The axis is kept only for quinella.
  mv.axis = kind == MovementKind::Quinella ? axis : 0;
  mv.day = key.Day();
  mv.postMinute = ClockMinutes(postTime);
  const Layout& type = kind == MovementKind::Quinella ? o2::kLayout : o1::kLayout;

  // The snapshots by time; a later one of the same time replaces the earlier.
  std::map<int, std::string_view> interim;
  std::optional<std::string_view> final;
  auto take = [&](std::string_view record) {
    // Data kubun "1" marks an interim snapshot. Any other value here counts as final, and the last
    // one read wins ("0" never reaches take).
    if (RawOf(record, head::kDataKubun) != "1") {
      final = record;  // a later stage (confirmed after final odds) replaces an earlier one
      return;
    }
    Date day;
    const std::optional<int> minute = AnnouncedMinute(key, RawOf(record, odds::kHappyoTime), &day);
    // An unreadable or out-of-range announcement time is counted as skipped.
    if (!minute) {
      ++mv.skipped;
      return;
    }
    auto [it, added] = interim.insert_or_assign(*minute, record);
    // A record of the same minute replaces the earlier one, and the replaced record counts as
    // skipped.
    if (!added) ++mv.skipped;
  };
  RecordFile series(type);
  {
    // The series as lines: a line that is no whole record of the type is skipped and counted.
    size_t start = 0;
    while (start < seriesBytes.size()) {
      size_t nl = seriesBytes.find('\n', start);
      std::string_view line =
          seriesBytes.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
      start = nl == std::string_view::npos ? seriesBytes.size() : nl + 1;
      // CRLF lines are accepted, and blank lines are ignored without being counted.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty()) continue;
      if (!series.IsRecord(line) || RawOf(line, head::kDataKubun) == "0") {
        ++mv.skipped;
        continue;
      }
      take(line);
    }
  }
  // The final odds beside the race data stand in when the series ends before them.
  if (!final && !finalRecord.empty() && series.IsRecord(finalRecord) && RawOf(finalRecord, head::kDataKubun) != "0" &&
      RawOf(finalRecord, head::kDataKubun) != "1")
    final = finalRecord;

  std::vector<Taken> taken;
  // The map iterates in ascending minutes, so the snapshots come out in time order.
  for (const auto& [minute, record] : interim) {
    Date day;
    // The time already parsed when the record was inserted, so only the day is read back here.
    AnnouncedMinute(key, RawOf(record, odds::kHappyoTime), &day);
    taken.push_back({MovementSnapshot{minute, false, day}, record});
  }
  if (final) {
    // The final snapshot sits at the post time, but at least one minute after the last interim
    // snapshot. With the last interim at 900, a post time of 925 gives 925 and a post time of 890
    // gives 901. With neither, it sits at minute 0.
    int at = mv.postMinute.value_or(taken.empty() ? 0 : taken.back().when.minute + 1);
    if (!taken.empty()) at = std::max(at, taken.back().when.minute + 1);
    taken.push_back({MovementSnapshot{at, true, key.Day()}, *final});
  }

  // Runners is the largest registered count across snapshots, capped at 18 for quinella or at the
  // win field's repeat count otherwise.
  for (const Taken& t : taken) mv.runners = std::max(mv.runners, DigitsValue(RawOf(t.record, odds::kTorokuTosu)));
  const int limit = kind == MovementKind::Quinella ? kMaxPairHorses : o1::kTanOdds.repeat;
  mv.runners = std::min(mv.runners, limit);

  // The lines: every horse, or every pair of the axis (every pair at all when no axis is chosen).
  std::vector<std::pair<int, int>> members;  // (axis, horse)
  if (kind != MovementKind::Quinella) {
    for (int h = 1; h <= mv.runners; ++h) members.emplace_back(0, h);
  } else if (mv.axis >= 1 && mv.axis <= mv.runners) {
    for (int h = 1; h <= mv.runners; ++h)
      if (h != mv.axis) members.emplace_back(mv.axis, h);
  } else if (mv.axis == 0) {
    // With 4 runners and no axis, this gives 6 pairs: 1-2, 1-3, 1-4, 2-3, 2-4 and 3-4.
    for (int a = 1; a <= mv.runners; ++a)
      for (int b = a + 1; b <= mv.runners; ++b) members.emplace_back(a, b);
  }
  mv.lines.resize(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const auto [a, h] = members[i];
    MovementLine& line = mv.lines[i];
    line.horse = h;
    // Pairs are labelled smaller horse first, so axis 7 with horse 3 gives "3-7".
    line.label = a == 0 ? std::to_string(h) : std::to_string(std::min(a, h)) + "-" + std::to_string(std::max(a, h));
    line.points.reserve(taken.size());
  }
  mv.snapshots.reserve(taken.size());
  for (size_t s = 0; s < taken.size(); ++s) {
    mv.snapshots.push_back(taken[s].when);
    for (size_t i = 0; i < members.size(); ++i) {
      const Reading r = ReadLine(taken[s].record, kind, members[i].second, members[i].first);
      // Points exist only where the odds are positive, so a line may skip snapshots; each point
      // keeps its snapshot index.
      if (r.odds > 0) mv.lines[i].points.push_back({static_cast<int>(s), r.odds, r.rank});
    }
  }
  return mv;
}

OddsMovement LoadOddsMovement(const Settings& settings, const RaceKey& key, MovementKind kind, int axis) {
  const StorePaths paths(settings);
  const char* id = kind == MovementKind::Quinella ? "O2" : "O1";
  // A missing series file reads as empty, which leaves at most the final snapshot.
  const std::string series = ReadFileBytes(paths.OddsSeries(id, key).Path()).value_or(std::string());
  // The race tree's file holds the final odds as one record.
  std::string final;
  {
    RecordFile file(kind == MovementKind::Quinella ? o2::kLayout : o1::kLayout);
    if (file.OpenTail(paths.RaceFile(StoreTree::Race, id, key).Path()))
      if (auto record = file.Latest()) final = std::string(*record);
  }
  vDen race(settings);
  race.Open(key);
  // The post time is read only when the race card opens; otherwise the final snapshot falls back
  // as BuildOddsMovement describes.
  return BuildOddsMovement(key, kind, axis, series, final, race.File() ? race.HassoTime() : std::string());
}

std::optional<int> MovementMinute(const RaceKey& key, std::string_view time) {
  // A 12-digit year-date-time must be in the race's year. Otherwise the text is read as hh:mm
  // counted from the race day's 0:00.
  if (time.size() == 12 && IsDigits(time)) {
    Date day;
    if (time.substr(0, 4) != std::to_string(key.Day().year)) return std::nullopt;
    return AnnouncedMinute(key, time.substr(4), &day);
  }
  return ClockMinutes(time);
}

std::vector<Move> MovesWorthALook(const OddsMovement& mv, std::optional<int> at, int dropPercent) {
  std::vector<Move> moves;
  if (mv.snapshots.empty()) return moves;
  // Without a chosen minute, the last snapshot's minute is used.
  const int now = at.value_or(mv.snapshots.back().minute);
  for (const MovementLine& line : mv.lines) {
    Move m;
    m.label = line.label;
    // A line with no point by then keeps the Move defaults.
    const MovementPoint* latest = PointAt(mv, line, now);
    if (latest) {
      m.first = line.points.front().odds;
      m.latest = latest->odds;
      m.lowest = m.first;
      for (const MovementPoint& p : line.points) {
        // Points live in one vector, so comparing addresses stops at the latest point.
        if (&p > latest) break;
        m.lowest = std::min(m.lowest, p.odds);
      }
      auto change = [&](int minutes) -> std::optional<int> {
        const MovementPoint* before = PointAt(mv, line, now - minutes);
        if (!before) return std::nullopt;
        // Rounded to the nearest whole percent, halves away from zero.
        const int diff = (latest->odds - before->odds) * 100;
        return (diff >= 0 ? diff + before->odds / 2 : diff - before->odds / 2) / before->odds;
      };
      m.change30 = change(30);
      m.change10 = change(10);
      // A sharp drop: from the highest odds standing within the last 30 minutes (those 30 minutes
      // before included) down to the latest.
      const MovementPoint* from = PointAt(mv, line, now - 30);
      // With no point 30 minutes back, the span starts at the line's first point.
      if (!from) from = &line.points.front();
      int highest = 0;
      for (const MovementPoint* p = from; p <= latest; ++p) highest = std::max(highest, p->odds);
      // With a drop percent of 33, highest odds 60 and latest 40: 2000 ≥ 1980, so the drop is
      // sharp. The comparison stays in integers with no division.
      m.sharpDrop = (highest - latest->odds) * 100 >= dropPercent * highest;
    }
    moves.push_back(std::move(m));
  }
  return moves;
}

Grid MovesGrid(const std::vector<Move>& moves, MovementKind kind) {
  Grid g;
  // Row 0 holds the headers; each Move is appended as one data row by AddRow.
  g.Clear(1, 7);
  const char* headers[] = {
      kind == MovementKind::Quinella ? "組番" : "馬番", "最初", "最低", "最新", "30分", "10分", "急落"};
  for (int c = 0; c < 7; ++c) {
    g.SetText(0, c, headers[c]);
    g.Column(c).width = c == 0 ? 700 : 800;
    g.Column(c).align = c == 0 || c == 6 ? Align::Centre : Align::Right;
  }
  for (const Move& m : moves) {
    // Odds of 0 (no point) show as blank.
    auto odds = [](int t) { return t > 0 ? TenthsText(t) : std::string(); };
    const int r = g.AddRow({m.label, odds(m.first), odds(m.lowest), odds(m.latest), PercentText(m.change30),
                            PercentText(m.change10), m.sharpDrop ? "▼" : ""});
    if (m.sharpDrop) g.SetFore(r, 6, 0xFF0000);
  }
  return g;
}

std::vector<std::vector<std::string>> MovementRows(const OddsMovement& mv, bool rank) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> head{"time"};
  for (const MovementLine& line : mv.lines) head.push_back(line.label);
  rows.push_back(std::move(head));
  // next holds one cursor per line, because lines skip snapshots; a cell is filled only when that
  // line's next point belongs to snapshot s.
  std::vector<size_t> next(mv.lines.size(), 0);
  for (size_t s = 0; s < mv.snapshots.size(); ++s) {
    std::vector<std::string> row{mv.snapshots[s].Label()};
    for (size_t i = 0; i < mv.lines.size(); ++i) {
      const auto& points = mv.lines[i].points;
      std::string cell;
      if (next[i] < points.size() && points[next[i]].snapshot == static_cast<int>(s)) {
        const MovementPoint& p = points[next[i]++];
        // A rank of 0 shows blank in rank mode.
        cell = rank ? (p.rank > 0 ? std::to_string(p.rank) : std::string()) : TenthsText(p.odds);
      }
      row.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int SharpDropPercent(const SettingsFile& file) {
  const std::string text = file.Text(ini::kSharpDrop);
  // "5" gives 5. Text longer than two characters, non-digit text and 0 all fall back to 33.
  const int v = text.size() <= 2 ? DigitsValue(text) : 0;
  return v >= 1 && v <= 99 ? v : 33;
}

}  // namespace harbrook
