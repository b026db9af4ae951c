/*
 * Maps each record field, by its name string, to an SQL column name and type, and names the
 * repeating groups of each record. An entry in kColumns with an empty record id serves every
 * record, while an entry that carries a record id applies to that record alone and overrides the
 * shared one. FindColumn performs that lookup, and SqlTypeOf turns the chosen entry into INTEGER
 * or TEXT, consulting the field's own kind and width when the entry leaves the type open.
 * GroupName looks up the name of a repeated group from its record id and the name of the group's
 * first field.
 */
#include "jvdata/columns.h"

namespace harbrook {
namespace {

// These short aliases keep the table rows narrow. Rows that give no type leave the member at
// ColumnName's default for it.
constexpr ColumnType I = ColumnType::kInteger, T = ColumnType::kText;

// clang-format off
const ColumnName kColumns[] = {
    // The head of every record.
    {"", "RecordSpec", "record_spec", T}, {"", "DataKubun", "data_kubun", T}, {"", "MakeDate", "make_date"},
    {"", "Year", "year"}, {"", "MonthDay", "month_day"}, {"", "JyoCD", "venue_code", T}, {"", "Kaiji", "kaiji"},
    {"", "Nichiji", "nichiji"}, {"", "RaceNum", "race_num"},
    {"", "Month", "month"}, {"", "Day", "day"}, {"", "YearMonthDay", "race_date"},
    // Race programme and result.
    {"", "YoubiCD", "weekday_code", T}, {"", "TokuNum", "special_race_num"}, {"", "Hondai", "race_name"},
    {"", "Fukudai", "race_subtitle"}, {"", "Kakko", "race_bracket_name"}, {"", "HondaiEng", "race_name_eng"},
    {"", "FukudaiEng", "race_subtitle_eng"}, {"", "KakkoEng", "race_bracket_name_eng"},
    {"", "Ryakusyo10", "short_name_10"}, {"", "Ryakusyo6", "short_name_6"}, {"", "Ryakusyo3", "short_name_3"},
    {"", "Kubun", "graded_count_kind", T}, {"", "Nkai", "graded_count"}, {"", "GradeCD", "grade_code", T},
    {"", "GradeCDBefore", "grade_code_before", T}, {"", "SyubetuCD", "race_kind_code", T},
    {"", "KigoCD", "race_sign_code", T}, {"", "KigoCD(2)", "race_sign_fillies", T},
    {"", "JyuryoCD", "weight_rule_code", T}, {"", "JyokenCD", "condition_code", T},
    {"", "JyokenName", "condition_name"}, {"", "Kyori", "distance"}, {"", "KyoriBefore", "distance_before"},
    {"", "TrackCD", "track_code", T}, {"", "TrackCDBefore", "track_code_before", T},
    {"", "CourseKubunCD", "course_code", T}, {"", "CourseKubunCDBefore", "course_code_before", T},
    {"", "Honsyokin", "prize"}, {"", "HonsyokinBefore", "prize_before"}, {"", "Fukasyokin", "added_prize"},
    {"", "FukasyokinBefore", "added_prize_before"}, {"", "HassoTime", "start_time"},
    {"", "HassoTimeBefore", "start_time_before"}, {"", "TorokuTosu", "entered_count"},
    {"", "SyussoTosu", "starter_count"}, {"", "NyusenTosu", "finisher_count"}, {"", "TenkoCD", "weather_code", T},
    {"", "SibaBabaCD", "turf_going_code", T}, {"", "DirtBabaCD", "dirt_going_code", T},
    {"", "TenkoCDBefore", "weather_code_before", T}, {"", "SibaBabaCDBefore", "turf_going_code_before", T},
    {"", "DirtBabaCDBefore", "dirt_going_code_before", T}, {"", "LapTime", "lap_time"},
    {"", "SyogaiMileTime", "jump_mile_time"}, {"", "HaronTimeS3", "first_3f"}, {"", "HaronTimeS4", "first_4f"},
    {"", "HaronTimeL3", "last_3f"}, {"", "HaronTimeL4", "last_4f"}, {"", "Corner", "corner"},
    {"", "Syukaisu", "lap_round"}, {"RA", "Jyuni", "corner_order"}, {"SE", "Jyuni", "corner_position"},
    {"", "RecordUpKubun", "record_kind", T},
    // Runners.
    {"", "Wakuban", "bracket"}, {"", "Umaban", "horse_num", I}, {"", "KettoNum", "ketto_num"},
    {"", "Bamei", "horse_name"}, {"", "UmaKigoCD", "horse_sign_code", T}, {"", "SexCD", "sex_code", T},
    {"", "HinsyuCD", "breed_code", T}, {"", "KeiroCD", "coat_code", T}, {"", "Barei", "age"},
    {"", "TozaiCD", "east_west_code", T}, {"", "ChokyosiCode", "trainer_code", T},
    {"", "ChokyosiRyakusyo", "trainer_short_name"}, {"", "BanusiCode", "owner_code", T},
    {"", "BanusiName", "owner_name"}, {"", "Fukusyoku", "silks"}, {"", "Reserved", "reserved"},
    {"", "Reserved1", "reserved_1"}, {"", "Reserved2", "reserved_2"}, {"", "Reserved3", "reserved_3"},
    {"", "Reserved4", "reserved_4"}, {"", "Futan", "weight_carried"}, {"", "FutanBefore", "weight_carried_before"},
    {"", "Blinker", "blinker"}, {"", "KisyuCode", "jockey_code", T}, {"", "KisyuCodeBefore", "jockey_code_before", T},
    {"", "KisyuRyakusyo", "jockey_short_name"}, {"", "KisyuRyakusyoBefore", "jockey_short_name_before"},
    {"", "MinaraiCD", "apprentice_code", T}, {"", "MinaraiCDBefore", "apprentice_code_before", T},
    {"", "BaTaijyu", "body_weight", I}, {"", "ZogenFugo", "weight_change_sign"}, {"", "ZogenSa", "weight_change", I},
    {"", "IJyoCD", "abnormality_code", T}, {"", "NyusenJyuni", "arrival_order"}, {"", "KakuteiJyuni", "finish"},
    {"", "DochakuKubun", "dead_heat_kind", T}, {"", "DochakuTosu", "dead_heat_count"}, {"", "Time", "race_time"},
    {"", "ChakusaCD", "margin_code", T}, {"", "ChakusaCDP", "margin_code_2", T},
    {"", "ChakusaCDPP", "margin_code_3", T}, {"", "Odds", "odds", I}, {"", "Ninki", "popularity", I},
    {"", "ChakuKettoNum", "placed_ketto_num"}, {"", "ChakuBamei", "placed_horse_name"},
    {"", "TimeDiff", "time_diff"}, {"", "DMKubun", "mining_kind", T}, {"", "DMTime", "mining_time", I},
    {"", "DMGosaP", "mining_error_plus", I}, {"", "DMGosaM", "mining_error_minus", I},
    {"", "DMJyuni", "mining_rank"}, {"", "KyakusituKubun", "running_style_code", T},
    // Payouts.
    {"", "FuseirituFlag", "void_flag"}, {"", "TokubaraiFlag", "special_payout_flag"},
    {"", "HenkanFlag", "refund_flag"}, {"", "HenkanUma", "refund_horse"}, {"", "HenkanWaku", "refund_bracket"},
    {"", "HenkanDoWaku", "refund_same_bracket"}, {"", "TansyoUmaban", "combination", T},
    {"", "TansyoPay", "payout", I}, {"", "TansyoNinki", "popularity", I}, {"", "FukusyoUmaban", "combination", T},
    {"", "FukusyoPay", "payout", I}, {"", "FukusyoNinki", "popularity", I}, {"", "WakurenKumi", "combination", T},
    {"", "WakurenPay", "payout", I}, {"", "WakurenNinki", "popularity", I}, {"", "UmarenKumi", "combination", T},
    {"", "UmarenPay", "payout", I}, {"", "UmarenNinki", "popularity", I}, {"", "WideKumi", "combination", T},
    {"", "WidePay", "payout", I}, {"", "WideNinki", "popularity", I}, {"", "UmatanKumi", "combination", T},
    {"", "UmatanPay", "payout", I}, {"", "UmatanNinki", "popularity", I}, {"", "SanrenpukuKumi", "combination", T},
    {"", "SanrenpukuPay", "payout", I}, {"", "SanrenpukuNinki", "popularity", I},
    {"", "SanrentanKumi", "combination", T}, {"", "SanrentanPay", "payout", I},
    {"", "SanrentanNinki", "popularity", I},
    // Odds.
    {"", "HappyoTime", "announced_at"}, {"", "HatubaiFlag", "sale_flag"}, {"", "FukuChakuBaraiKey", "place_pays_to"},
    {"", "TanUmaban", "combination", T}, {"", "TanOdds", "odds", I}, {"", "TanNinki", "popularity", I},
    {"", "FukUmaban", "combination", T}, {"", "FukOddsLow", "odds_low", I}, {"", "FukOddsHigh", "odds_high", I},
    {"", "FukNinki", "popularity", I}, {"", "WakKumi", "combination", T}, {"", "WakKumi1", "bracket_1"},
    {"", "WakKumi2", "bracket_2"}, {"", "WakOdds", "odds", I}, {"", "WakNinki", "popularity", I},
    {"", "TotalHyosuTansyo", "votes_win"}, {"", "TotalHyosuFukusyo", "votes_place"},
    {"", "TotalHyosuWakuren", "votes_bracket"}, {"", "Kumi", "combination", T}, {"", "Kumi1", "horse_1"},
    {"", "Kumi2", "horse_2"}, {"", "Kumi3", "horse_3"}, {"", "OddsLow", "odds_low", I},
    {"", "OddsHigh", "odds_high", I}, {"", "TotalHyosu", "votes"},
    // Horses and their statistics.
    {"", "DelKubun", "deleted_kind", T}, {"", "RegDate", "registered_on"}, {"", "DelDate", "deleted_on"},
    {"", "BirthDate", "birth_date"}, {"", "BirthYear", "birth_year"}, {"", "BirthMonth", "birth_month"},
    {"", "BirthDay", "birth_day"}, {"", "BameiKana", "horse_name_kana"}, {"", "BameiEng", "horse_name_eng"},
    {"", "ZaikyuFlag", "in_training_flag"}, {"", "KettoHansyokuNum", "breeding_num"},
    {"", "KettoBamei", "ancestor_name"}, {"", "Syotai", "trainer_base"}, {"", "BreederCode", "breeder_code", T},
    {"", "BreederName", "breeder_name"}, {"", "BreederNameCo", "breeder_name_co"}, {"", "SanchiName", "birthplace"},
    {"", "RuikeiHonsyoHeiti", "career_prize_flat"}, {"", "RuikeiHonsyoSyogai", "career_prize_jump"},
    {"", "RuikeiFukaHeichi", "career_added_flat"}, {"", "RuikeiFukaSyogai", "career_added_jump"},
    {"", "RuikeiSyutokuHeichi", "career_earned_flat"}, {"", "RuikeiSyutokuSyogai", "career_earned_jump"},
    {"", "ChakuSogo", "count"}, {"", "ChakuChuo", "count"}, {"", "ChakuBaba", "count"},
    {"", "ChakuJyotai", "count"}, {"", "ChakuKyori", "count"}, {"", "ChakuKyoriSiba", "count"},
    {"", "ChakuKyoriDirt", "count"}, {"", "ChakuJyoSiba", "count"}, {"", "ChakuJyoDirt", "count"},
    {"", "ChakuJyoSyogai", "count"}, {"", "Kyakusitu", "count"}, {"", "RaceCount", "race_count"},
    {"", "KisyuName", "jockey_name"}, {"", "KisyuNameBefore", "jockey_name_before"},
    {"", "KisyuSeiseki", "jockey_record"}, {"", "KisyuSetYear", "jockey_record_year"},
    {"", "ChokyosiName", "trainer_name"}, {"", "ChokyosiSeiseki", "trainer_record"},
    {"", "ChokyosiSetYear", "trainer_record_year"}, {"", "BanusiNameCo", "owner_name_co"},
    {"", "BanusiSeiseki", "owner_record"}, {"", "BanusiSetYear", "owner_record_year"},
    {"", "BreederSeiseki", "breeder_record"}, {"", "BreederSetYear", "breeder_record_year"},
    // Owners and breeding horses.
    {"", "BanusiNameKana", "owner_name_kana"}, {"", "BanusiNameEng", "owner_name_eng"}, {"", "SetYear", "year"},
    {"", "HonSyokinTotal", "prize_total"}, {"", "FukaSyokin", "added_prize"}, {"", "ChakuKaisu", "count"},
    {"", "ChakuKaisuRuikei", "count"}, {"", "HansyokuNum", "breeding_num"}, {"", "HansyokuMochiKubun", "held_kind", T},
    {"", "ImportYear", "import_year"}, {"", "HansyokuFNum", "sire_breeding_num"},
    {"", "HansyokuMNum", "dam_breeding_num"},
    // Notices, weights, forecasts.
    {"", "HenkoID", "change_id", T}, {"", "JiyuKubun", "reason_code", T}, {"", "JiyuCD", "reason_code", T},
    {"", "MakeHM", "made_at"},
};

// Describes one repeating group by three things: the record it belongs to, the name of the group's
// first field, and the name given to the whole group.
struct Group {
  const char* recordId;
  // This is matched against field name strings as the layouts spell them, such as KisyuSeiseki for
  // the CK jockey block, not against SQL column names.
  const char* firstField;
  const char* name;
};

// Groups whose fields interleave are keyed by their first field only. For example, the HR win
// group is keyed by TansyoUmaban, not by TansyoPay or TansyoNinki. ChakuSogo appears under both UM
// and CK, which is why a lookup must match the record id as well as the field.
const Group kGroups[] = {
    {"RA", "JyokenCD", "condition"},       {"RA", "Honsyokin", "prize"},
    {"RA", "HonsyokinBefore", "prize_before"}, {"RA", "Fukasyokin", "added_prize"},
    {"RA", "FukasyokinBefore", "added_prize_before"}, {"RA", "LapTime", "lap"},
    {"RA", "Corner", "corner"},
    {"SE", "Jyuni", "corner"},             {"SE", "ChakuKettoNum", "placed"},
    {"HR", "FuseirituFlag", "void"},       {"HR", "TokubaraiFlag", "special_payout"},
    {"HR", "HenkanFlag", "refund"},        {"HR", "HenkanUma", "refund_horse"},
    {"HR", "HenkanWaku", "refund_bracket"}, {"HR", "HenkanDoWaku", "refund_same_bracket"},
    {"HR", "TansyoUmaban", "win"},         {"HR", "FukusyoUmaban", "place"},
    {"HR", "WakurenKumi", "bracket_quinella"}, {"HR", "UmarenKumi", "quinella"},
    {"HR", "WideKumi", "wide"},            {"HR", "Reserved", "reserved"},
    {"HR", "UmatanKumi", "exacta"},        {"HR", "SanrenpukuKumi", "trio"},
    {"HR", "SanrentanKumi", "trifecta"},
    {"O1", "HatubaiFlag", "sale"},         {"O1", "TanUmaban", "win"},
    {"O1", "FukUmaban", "place"},          {"O1", "WakKumi", "bracket_quinella"},
    {"O2", "Kumi", "quinella"},            {"O3", "Kumi", "wide"},
    {"O4", "Kumi", "exacta"},              {"O5", "Kumi", "trio"},
    {"O6", "Kumi", "trifecta"},
    {"UM", "KettoHansyokuNum", "ancestor"}, {"UM", "ChakuSogo", "finish_total"},
    {"UM", "ChakuChuo", "finish_central"},  {"UM", "ChakuBaba", "finish_by_going"},
    {"UM", "ChakuJyotai", "finish_by_course"}, {"UM", "ChakuKyori", "finish_by_distance"},
    {"UM", "Kyakusitu", "running_style"},
    {"CK", "ChakuSogo", "finish_total"},   {"CK", "ChakuChuo", "finish_central"},
    {"CK", "ChakuBaba", "finish_by_going"}, {"CK", "ChakuJyotai", "finish_by_course"},
    {"CK", "ChakuKyoriSiba", "finish_by_turf_distance"}, {"CK", "ChakuKyoriDirt", "finish_by_dirt_distance"},
    {"CK", "ChakuJyoSiba", "finish_by_turf_venue"}, {"CK", "ChakuJyoDirt", "finish_by_dirt_venue"},
    {"CK", "ChakuJyoSyogai", "finish_by_jump_venue"}, {"CK", "Kyakusitu", "running_style"},
    {"CK", "KisyuSeiseki", "jockey_record"}, {"CK", "ChokyosiSeiseki", "trainer_record"},
    {"CK", "BanusiSeiseki", "owner_record"}, {"CK", "BreederSeiseki", "breeder_record"},
    {"BN", "SetYear", "year_record"},      {"BN", "ChakuKaisu", "finish_this_year"},
    {"BN", "ChakuKaisuRuikei", "finish_career"},
    {"WH", "Umaban", "weight"},            {"DM", "Umaban", "forecast"},
};
// clang-format on

}  // namespace

// Scans the whole table. An entry for the exact record id returns at once, while a shared entry is
// only remembered, so a record-specific row wins even when a shared row with the same field comes
// first. FindColumn("SE", "Jyuni") gives corner_position. FindColumn("HR", "Jyuni") returns
// nullptr, because Jyuni has no shared row. FindColumn("RA", "Kyori") falls back to the shared
// distance row.
const ColumnName* FindColumn(std::string_view recordId, std::string_view field) {
  const ColumnName* shared = nullptr;
  for (const ColumnName& c : kColumns) {
    if (field != c.field) continue;
    // When recordId is itself empty, this matches a shared row and returns the first one found.
    if (recordId == c.recordId) return &c;
    // If several shared rows named the same field, the last of them would be kept. A field with no
    // row at all leaves shared as nullptr.
    if (*c.recordId == '\0') shared = &c;
  }
  return shared;
}

// An explicit column type takes precedence over the field definition, and only kFromKind defers to
// the field's kind and width.
const char* SqlTypeOf(const ColumnName& column, const FieldDef& f) {
  switch (column.type) {
    // Forcing INTEGER also covers fields that the feed layouts hold as half-width text, such as
    // the HR payouts (TansyoPay) and the O1 odds (TanOdds).
    case ColumnType::kInteger:
      return "INTEGER";
    // Forcing TEXT keeps number-kind codes as they are written, so a venue code of 05 stays 05
    // instead of becoming 5.
    case ColumnType::kText:
      return "TEXT";
    case ColumnType::kFromKind:
      break;
  }
  // Any value of up to 18 decimal digits fits in a signed 64-bit integer, whose maximum has 19
  // digits. A 4-digit number such as Kyori therefore becomes INTEGER, while a 1220-digit block
  // such as KisyuSeiseki, or any field of another kind, becomes TEXT.
  return f.kind == Kind::kNumber && f.width <= 18 ? "INTEGER" : "TEXT";
}

// A linear search that requires both keys to match. GroupName("RA", "Honsyokin") gives prize,
// while GroupName("SE", "Honsyokin") has no entry because that field is a single value in SE.
const char* GroupName(std::string_view recordId, std::string_view firstField) {
  for (const Group& g : kGroups)
    if (recordId == g.recordId && firstField == g.firstField) return g.name;
  // nullptr also comes back for the later fields of a group, such as TansyoPay, since only a
  // group's first field is listed.
  return nullptr;
}

}  // namespace harbrook
