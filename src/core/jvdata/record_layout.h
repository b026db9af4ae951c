#pragma once
// The byte fields the store and the download loops cut from records to name files, and the JV-Data
// record lengths by record type. Positions are 1-based CP932 byte positions.
#include <string_view>

#include "jvdata/record_file.h"

namespace harbrook::jvfield {

// Every record starts with these.
inline constexpr FieldDef kRecordId{"RecordSpec", 1, 2};
inline constexpr FieldDef kDataKubun{"DataKubun", 3, 1};
inline constexpr FieldDef kMakeDate{"MakeDate", 4, 8};

// Race-level records (RA, SE, HR, O1-O6, WH, AV, JC, TC, CC, DM, TK, H1, H6, CK, WE).
inline constexpr FieldDef kYear{"Year", 12, 4};
inline constexpr FieldDef kRaceDate{"YearMonthDay", 12, 8};
inline constexpr FieldDef kJyoCD{"JyoCD", 20, 2};
inline constexpr FieldDef kRaceNum{"RaceNum", 26, 2};

// SE: horse number and pedigree number.
inline constexpr FieldDef kSeUmaban{"Umaban", 29, 2};
inline constexpr FieldDef kSeKettoNum{"KettoNum", 31, 10};
// AV, JC: horse number after the announcement time.
inline constexpr FieldDef kNoticeUmaban{"Umaban", 36, 2};
// O1-O6: announcement time (MMDDhhmm) and the sale flag of the bet type.
inline constexpr FieldDef kHappyoTime{"HappyoTime", 28, 8};
inline constexpr FieldDef kHatubaiFlag{"HatubaiFlag", 40, 1};

// UM and CK: pedigree numbers.
inline constexpr FieldDef kUmKettoNum{"KettoNum", 12, 10};
inline constexpr FieldDef kCkKettoNum{"KettoNum", 28, 10};

// Masters keyed by a code at byte 12.
inline constexpr FieldDef kKsChCode{"Code", 12, 5};  // KS jockey, CH trainer
inline constexpr FieldDef kBnCode{"BanusiCode", 12, 6};
inline constexpr FieldDef kBrCodeLegacy{"BreederCode", 12, 6};
inline constexpr FieldDef kBrCode{"BreederCode", 12, 8};  // current layout (545 bytes)
inline constexpr FieldDef kBnFukusyoku{"Fukusyoku", 296, 60};

// HN breeding horse: the breeding number grew from 8 to 10 digits.
inline constexpr FieldDef kHnNumLegacy{"HansyokuNum", 12, 8};
inline constexpr FieldDef kHnNum{"HansyokuNum", 12, 10};

// RC course record: venue, distance and track code.
inline constexpr FieldDef kRcJyoCD{"JyoCD", 21, 2};
inline constexpr FieldDef kRcKyori{"Kyori", 96, 4};
inline constexpr FieldDef kRcTrackCD{"TrackCD", 100, 2};

}  // namespace harbrook::jvfield

namespace harbrook {

// True when the record type is one whose JV-Data length is known.
bool KnownRecordType(std::string_view id);
// True when a line of lineLength bytes (including CR LF) has a JV-Data length of its record type
// (either layout where the type has two). Unknown types always pass.
bool RecordLengthFits(std::string_view id, size_t lineLength);
// The current layout's length of a record type including CR LF; 0 when unknown.
int RecordLength(std::string_view id);

}  // namespace harbrook
