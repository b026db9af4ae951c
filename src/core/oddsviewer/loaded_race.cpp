/*
 * Loads one race for the odds viewer. Load resets everything, then opens the race record, the
 * payouts, the six odds readers at one requested time, and the data-mining and weight files. It
 * then reads a HorseRow for each runner and fills the status panels. The readers are owned here
 * and replaced by every Reset; OddsTexts points at them and caches each combination's odds and
 * horse text, so its caches are dropped together with the readers. Ranking the odds waits for the
 * first Readers() call, and trio and trifecta are ranked only around an axis horse, through
 * RankAroundAxis.
 */
#include "oddsviewer/loaded_race.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "jvdata/record_file.h"
#include "readers/runner.h"

namespace harbrook {

void OpenRaceOdds(RaceReaders& r, const RaceKey& key, const std::string& when) {
  // All six readers open at one requested time, so every bet type shows the same moment.
  for (OddsReader* reader : std::initializer_list<OddsReader*>{&r.wak, &r.uma, &r.wide, &r.tan, &r.fuk, &r.tan3})
    reader->OpenAt(key, when);
}

void RankRaceOdds(RaceReaders& r) {
  // Trio and trifecta are not ranked here; RankAroundAxis ranks them around an axis horse.
  r.wak.Odds_Ninki_Sort();
  r.wak.Odds_Ninki();
  r.uma.Odds_Ninki();
  r.wide.Odds_Ninki();
  r.tan.Odds_Ninki();
}

// ---- combination texts ----------------------------------------------------------------------------

void OddsTexts::Reset(const RaceReaders* readers) {
  // Called with each new set of readers; the emptied caches are sized again on their first lookup.
  readers_ = readers;
  for (Cache* c : {&bracket_, &quinella_, &wide_, &exacta_, &trio_, &trifecta_}) {
    c->entries.clear();
    c->filled.clear();
  }
}

template <typename Format>
const OddsTexts::Entry& OddsTexts::Get(Cache& cache, int number, int size, Format format) {
  static const Entry kNone;
  // Combination number 0 is no combination: the readers show nothing for it.
  if (number < 1 || number > size || !readers_) return kNone;
  // Sized once to size + 1 and not resized until Reset, so entries returned earlier stay valid
  // while others are filled.
  if (cache.entries.empty()) {
    cache.entries.resize(static_cast<size_t>(size) + 1);
    cache.filled.assign(static_cast<size_t>(size) + 1, 0);
  }
  Entry& e = cache.entries[static_cast<size_t>(number)];
  // Each combination is formatted from the readers at most once per Reset; later calls return the
  // cached texts.
  if (!cache.filled[static_cast<size_t>(number)]) {
    format(e);
    cache.filled[static_cast<size_t>(number)] = 1;
  }
  return e;
}

const OddsTexts::Entry& OddsTexts::Bracket(int a, int b) {
  // Here a and b are bracket numbers, not horse numbers.
  return Get(bracket_, BracketComboNumber(a, b), vWak::kBrackets, [&](Entry& e) {
    e.odds = readers_->wak.Odds(a, b);
    e.horses = readers_->wak.Wak(a, b);
  });
}

const OddsTexts::Entry& OddsTexts::Quinella(int a, int b) {
  return Get(quinella_, PairNumber(a, b), vUma::kEntries, [&](Entry& e) {
    e.odds = readers_->uma.Odds(a, b);
    e.horses = readers_->uma.Uma(a, b);
  });
}

const OddsTexts::Entry& OddsTexts::Wide(int a, int b) {
  return Get(wide_, PairNumber(a, b), vWide::kEntries, [&](Entry& e) {
    e.odds = readers_->wide.WideL(a, b);
    e.horses = readers_->wide.Uma(a, b);
  });
}

const OddsTexts::Entry& OddsTexts::Exacta(int first, int second) {
  return Get(exacta_, OrderedPairNumber(first, second), vTan::kEntries, [&](Entry& e) {
    e.odds = readers_->tan.Odds(first, second);
    e.horses = readers_->tan.Uma(first, second);
  });
}

const OddsTexts::Entry& OddsTexts::Trio(int a, int b, int c) {
  return Get(trio_, TrioNumber(a, b, c), vFuk::kEntries, [&](Entry& e) {
    e.odds = readers_->fuk.Odds(a, b, c);
    e.horses = readers_->fuk.Uma(a, b, c);
  });
}

const OddsTexts::Entry& OddsTexts::Trifecta(int first, int second, int third) {
  return Get(trifecta_, OrderedTrioNumber(first, second, third), vTan3::kEntries, [&](Entry& e) {
    e.odds = readers_->tan3.Odds(first, second, third);
    e.horses = readers_->tan3.Uma(first, second, third);
  });
}

// ---- the race -------------------------------------------------------------------------------------

LoadedRace::LoadedRace(Settings& settings) : settings_(settings), paths_(settings) { Reset(); }

void LoadedRace::Reset() {
  readers_ = std::make_unique<RaceReaders>(settings_);
  ranked_ = false;
  // The text caches must follow the new readers, or they would keep the previous race's odds.
  texts_.Reset(readers_.get());
  runners_ = 0;
  // Element 0 stays unused, so horse h is rows_[h].
  rows_.assign(1, HorseRow{});
  dmTopValue_.clear();
  panels_ = {};
  caption_ = kOddsCaption;
  key_.reset();
}

const RaceReaders& LoadedRace::Readers() const {
  // Ranks on the first call after each Reset, then never again for the same readers.
  if (!ranked_) {
    RankRaceOdds(*readers_);
    ranked_ = true;
  }
  return *readers_;
}

void LoadedRace::RankAroundAxis(int kind, int axis) {
  // Kind 4 ranks the trio and kind 5 the trifecta around the axis horse; any other kind does
  // nothing.
  if (kind == 4) readers_->fuk.Odds_Ninki(axis);
  if (kind == 5) readers_->tan3.Odds_Ninki(axis);
}

const HorseRow& LoadedRace::Row(int horse) const {
  static const HorseRow kEmpty;
  // Any horse outside 1..runners, and every horse when no race is loaded, gets a shared empty row.
  return horse >= 1 && horse <= runners_ ? rows_[static_cast<size_t>(horse)] : kEmpty;
}

const std::string& LoadedRace::StatusPanel(int i) const {
  static const std::string kNone;
  return i >= 1 && i <= 7 ? panels_[static_cast<size_t>(i)] : kNone;
}

std::string LoadedRace::Title() const {
  const vDen& d = readers_->den;
  if (!d.File()) return "";
  return TrimBlanks(d.Baba() + " " + d.Race() + "R " + d.Hondai() + " " + d.JokenRyaku());
}

void LoadedRace::Reload() {
  // Re-reads the same race, or falls back to the empty state when none was loaded.
  if (const std::optional<RaceKey> key = key_)
    Load(*key);
  else
    Reset();
}

void LoadedRace::Load(const RaceKey& key) {
  // Reset runs first, so a failed load keeps nothing of the previous race. The key is stored
  // before the race record opens, so Reload can try again when the record is missing.
  Reset();
  key_ = key;
  RaceReaders& r = *readers_;
  r.den.Open(key);
  if (!r.den.File()) return;
  r.pay.Open(key);
  settings_.PrintTitle = Title();
  caption_ = r.den.Baba() + " " + r.den.Race() + "R " + r.den.Kai() + " " + r.den.Hondai() + " " + r.den.JokenRyaku() +
             r.den.Sara() + " " + r.den.Kigo() + " " + r.den.Track() + " " + r.den.Kyori() + "m　発走 " +
             r.den.StartTime();

  // A field is never larger than 18: the combination tables are numbered out of 18, and a damaged
  // count must not make tables of a million rows.
  runners_ = std::clamp(ParseInt(r.den.Tosu()), 0, kMaxRunners);
  rows_.assign(static_cast<size_t>(runners_) + 1, HorseRow{});

  // The odds time comes from the viewer's chosen time together with the race's date and start
  // time.
  OpenRaceOdds(r, key, RequestedOddsTime(oddsTime_, r.den.xDate(), r.den.StartTime()));
  // The readers test for their files themselves; a missing one leaves File false.
  r.dmt.Jv_Open(paths_.RaceFile(StoreTree::Realtime, "DM", key).Path());
  r.tkg.Jv_Open(paths_.RaceFile(StoreTree::Realtime, "WH", key).Path());
  // Time_Ninki runs after the data-mining file opens and takes the clamped runner count.
  r.dmt.Time_Ninki(runners_);

  // Provisional finishing positions from the place payouts.
  if (r.pay.File())
    for (int i = 1; i <= 5; ++i) {
      // Place payout i names the horse in position i: entry 2 naming horse 7 gives horse 7
      // position 2. Numbers outside 1..runners are ignored, and LoadHorse replaces these positions
      // with the runner record's own when it has results.
      const int n = ParseInt(r.pay.Fuk(i));
      if (n >= 1 && n <= runners_) rows_[static_cast<size_t>(n)].Chaku = std::to_string(i);
    }

  for (int h = 1; h <= runners_; ++h) LoadHorse(h);

  // The status bar shows each bet type's odds time with the win odds ("確定" for final odds).
  if (!r.wak.File()) {
    panels_[1] = kNoOddsText;
    panels_[7] = Title();
    return;
  }
  const OddsReader* odds[6] = {&r.wak, &r.uma, &r.wide, &r.tan, &r.fuk, &r.tan3};
  static const char* kLabels[6] = {"単複枠　", "馬連　　", "ワイド　", "馬単　　", "３連複　", "３連単　"};
  for (int i = 0; i < 6; ++i) {
    const std::string t = odds[i]->OddsTime();
    // An odds time of 00:00 marks final odds and is shown as 確定.
    panels_[static_cast<size_t>(i + 1)] = std::string(kLabels[i]) + (t == "00:00" ? "確定" : t);
  }
  panels_[7] = Title();
}

void LoadedRace::LoadHorse(int h) {
  RaceReaders& r = *readers_;
  HorseRow& u = rows_[static_cast<size_t>(h)];
  vSei sei(settings_);
  sei.Open(*key_, h);
  // A missing runner record leaves the default row, with Found false.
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
  u.KettoNo = sei.KettoNo();
  // The silks path is kept only when the picture is stored.
  if (const auto silks = paths_.SilksPicture(u.BanusiCode).Path(); IsStoredFile(silks)) u.Silks = silks.string();
  if (r.wak.File()) {
    u.Tan = r.wak.Tan(h);
    u.FukL = r.wak.FukL(h);
    u.FukH = r.wak.FukH(h);
    u.TanNinki = r.wak.TanNinki(h);
    // The place popularity is passed through a number and back to text.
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
  // When the runner record holds results, its horse weight replaces the WH one. With final data,
  // its odds, popularity and forecasts also replace those from the odds and data-mining files.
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
    // The record's finishing position replaces the provisional one from the payouts, even when it
    // is empty.
    u.Chaku = sei.ChakuKakuteiRyaku();
    u.Ijo = sei.Ijo();
  } else if (const std::optional<RaceKey> race = RaceKey::ParseShort(sei.DateBabaRace())) {
    // A race without results: scratchings and jockey changes announced on the day, filed under the
    // race the runner record names.
    vIjo ijo;
    ijo.Jv_Open(paths_.RunnerFile(StoreTree::Realtime, "AV", *race, h).Path());
    if (ijo.File()) u.Ijo = ijo.Ijyo();
    vJokey jc;
    jc.Jv_Open(paths_.RunnerFile(StoreTree::Realtime, "JC", *race, h).Path());
    if (jc.File()) {
      // A jockey change replaces the jockey, apprentice mark and weight carried taken from the
      // runner record.
      u.Kisi = jc.Kisi();
      u.KisiCode = jc.KisiCode();
      u.Minarai = jc.Minarai();
      u.Futan = jc.Futan();
    }
  }
  // Taken after the final values have replaced the forecasts, so the top value matches what the
  // rows show; when two horses are ranked 1, the later one wins.
  if (u.DataMiningRank == "1") dmTopValue_ = u.DataMiningValue;
}

}  // namespace harbrook
