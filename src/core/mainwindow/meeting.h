#pragma once
// The week's meetings: Jvinfo.txt read into the race list and the meeting table.
#include <array>
#include <string>
#include <vector>

#include "config/app_context.h"
#include "platform/clock.h"
#include "tables/list_model.h"

namespace harbrook {

struct KaisaiRace {
  std::string No;         // race number, two digits
  std::string StartTime;  // hh:mm
  std::string Tosu;       // runners as listed
  std::string RaceKey;    // yyyymmddJJRR
  std::string StartKey;   // yyyymmddhhmm
};

struct KaisaiInfo {
  std::string Baba, Kaiji, Nichi;
  std::string Year, Month, Day;  // plain numbers
  std::string DateKey, DateKey2;
  std::string Week;
  std::array<KaisaiRace, 13> Race;  // slot r = race r; slot 0 stays empty
  std::string JraDate;              // yyyy/mm/dd
};

struct Meeting {
  std::vector<KaisaiInfo> KaisaiTable;  // in race-list order
  Date KaisaiDate;
  int skippedLines = 0;     // lines of Jvinfo.txt that held no readable race
  bool unreadable = false;  // Jvinfo.txt is there but cannot be read (not a regular file, no permission)
  int KaisaiCount() const { return static_cast<int>(KaisaiTable.size()); }
};

// Column indexes of the race list.
namespace race_col {
inline constexpr int Date = 0, Week = 1, Time = 2, Baba = 3, Kaiji = 4, Nichi = 5, Race = 6, Class = 7, Tosu = 8,
                     State = 9, Key = 10, Sort = 11;
}

// Reads Jvinfo.txt into the race list and the meeting table and sets KaisaiDate. False (and the
// list and table left as they were, KaisaiDate today) when the file does not exist.
bool ReadMeeting(const AppContext& app, ListModel& raceList, Meeting& meeting);

// The row of the race list a user wants to see first: the first race of today still on sale, else
// the first race of the next racing day; -1 when every listed race is over.
int FirstRaceOnSale(const ListModel& raceList, const DateTime& now);

// The main window's status texts after a load: panel 1 and panel 2.
inline const char* const kSendMode = "送出モード";
std::string MeetingDateText(const Meeting& meeting);
// Panel 4: how many lines of Jvinfo.txt were left out, or that it cannot be read; empty when none.
inline const char* const kJvinfoUnreadableText =
    "Jvinfo.txt を読み込めません（通常のファイルではないか、読み取りが許可されていません）";
std::string SkippedLinesText(const Meeting& meeting);

}  // namespace harbrook
