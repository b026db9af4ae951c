/*
 * Builds the main window's five change-notice lists from stored realtime files, and sends realtime
 * requests for the days and races of the meeting table. ReadNotices clears each list, giving it
 * its columns on first use, and picks the days to read with MeetingDays. FillDay then reads the
 * WE, AV, JC, TC and CC notice files of each day into lists 0 to 4. Both download functions walk
 * the meeting table through one JvODDS object, with one JvOpen per dataspec and day or per race.
 * DownloadRealtimeByDate then rebuilds the notice lists when notices were flagged.
 */
#include "mainwindow/realtime.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/race_key.h"
#include "jvlink/downloads.h"
#include "mainwindow/main_layout.h"
#include "readers/notice.h"
#include "store/store_paths.h"

namespace harbrook {
namespace {

// "before→new", or empty when there is no new value.
std::string Change(const std::string& before, const std::string& now) {
  // Example: before "晴", now "雨" gives "晴→雨"; an empty new value gives an empty cell even when a
  // before value exists.
  return now.empty() ? std::string() : before + "→" + now;
}

// The course change's announcement time, stored MMDDhhmm, as the other lists show theirs
// ("MM/DD hh:mm"); anything else as it stands.
std::string AnnouncedText(const std::string& mmddhhmm) {
  // Example: "03151025" becomes "03/15 10:25"; "0315" or any text with a non-digit comes back
  // unchanged.
  if (mmddhhmm.size() != 8 ||
      !std::all_of(mmddhhmm.begin(), mmddhhmm.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return mmddhhmm;
  return mmddhhmm.substr(0, 2) + "/" + mmddhhmm.substr(2, 2) + " " + mmddhhmm.substr(4, 2) + ":" +
         mmddhhmm.substr(6, 2);
}

// Appends one row per readable record of each notice type for one day, in list order 0 to 4. The
// last column of every row is the record's KEY, which ReadNotices sorts on afterwards.
void FillDay(const AppContext& app, const Date& day, NoticeLists& lists) {
  const StorePaths paths(app.settings);
  auto noticeFiles = [&](const char* recordId) { return paths.DayFiles(StoreTree::Realtime, day, recordId); };

  for (const auto& f : noticeFiles("WE")) {
    vTenko we;
    we.Jv_Open_Loop(f);
    // A WE file holds Count() records, read by 1-based index; the other types give one row per
    // file.
    for (int i = 1; i <= we.Count(); ++i) {
      // A record that fails to read is skipped, and the rest of the file is still read.
      if (!we.Jv_Read(i)) continue;
      lists[0].AddRow({we.JvDate(), we.HappyoTime(), we.Baba(), we.Kaiji(), we.Nichi(), we.Henko(),
                       Change(we.TenkoBefore(), we.Tenko()), Change(we.SibaBefore(), we.Siba()),
                       Change(we.DirtBefore(), we.Dirt()), we.KEY()});
    }
    // Each WE file is closed before the loop opens the next one.
    we.Jv_Close();
  }
  for (const auto& f : noticeFiles("AV")) {
    vIjo av;
    av.Jv_Open_Loop(f);
    // A file for which File() is false adds no row; the same check guards the JC, TC and CC loops.
    if (!av.File()) continue;
    lists[1].AddRow({av.JvDate(), av.HappyoTime(), av.Baba(), av.Kaiji(), av.Nichi(), RaceNumberText(av.Race()),
                     av.Bamei(), av.Ijyo(), av.KEY()});
  }
  for (const auto& f : noticeFiles("JC")) {
    vJokey jc;
    jc.Jv_Open_Loop(f);
    if (!jc.File()) continue;
    // Weight, jockey and apprentice mark are joined into one cell, the new values first and then
    // the before values.
    lists[2].AddRow({jc.JvDate(), jc.HappyoTime(), jc.Baba(), jc.Kaiji(), jc.Nichi(), RaceNumberText(jc.Race()),
                     jc.Bamei(), jc.Futan() + jc.Kisi() + jc.Minarai(),
                     jc.FutanBefore() + jc.KisiBefore() + jc.MinaraiBefore(), jc.KEY()});
  }
  for (const auto& f : noticeFiles("TC")) {
    vHasso tc;
    tc.Jv_Open_Loop(f);
    if (!tc.File()) continue;
    lists[3].AddRow({tc.JvDate(), tc.HappyoTime(), tc.Baba(), tc.Kaiji(), tc.Nichi(), RaceNumberText(tc.Race()),
                     tc.HassoTime(), tc.HassoTimeBefore(), tc.KEY()});
  }
  for (const auto& f : noticeFiles("CC")) {
    vTrack cc;
    cc.Jv_Open_Loop(f);
    if (!cc.File()) continue;
    // Only the course-change list passes its announcement time through AnnouncedText; the other
    // lists show HappyoTime as read.
    lists[4].AddRow({cc.JvDate(), AnnouncedText(cc.HappyoTime()), cc.Baba(), cc.Kaiji(), cc.Nichi(),
                     RaceNumberText(cc.Race()), cc.TrackRyaku() + cc.Kyori(), cc.TrackRyakuBefore() + cc.KyoriBefore(),
                     cc.Jiyu(), cc.KEY()});
  }
}

// The distinct date keys of the table, in table order.
std::vector<std::string> MeetingDays(const Meeting& meeting) {
  // Each key is compared only with the last one kept, so only adjacent repeats collapse: keys
  // A,A,B give A,B, but A,B,A gives A,B,A.
  std::vector<std::string> days;
  for (const auto& info : meeting.KaisaiTable)
    if (days.empty() || days.back() != info.DateKey) days.push_back(info.DateKey);
  return days;
}

}  // namespace

void ReadNotices(const AppContext& app, const Meeting& meeting, NoticeLists& lists) {
  for (int i = 0; i < 5; ++i) {
    // A list without columns gets them from main_layout, so the first call sets the lists up and
    // later calls only clear their rows.
    if (lists[static_cast<size_t>(i)].Columns().empty())
      lists[static_cast<size_t>(i)] = ListModel(main_layout::NoticeColumns(i));
    lists[static_cast<size_t>(i)].Clear();
  }
  std::string today = FormatDate(app.clock.Now(), "yyyymmdd");
  std::vector<std::string> days = MeetingDays(meeting);
  // When today is one of the meeting days, only today's notices are read; otherwise every listed
  // day's are read.
  if (std::find(days.begin(), days.end(), today) != days.end()) days = {today};
  for (const auto& day : days)
    if (const std::optional<Date> date = ParseDateKey(day)) FillDay(app, *date, lists);
  // Sorts each list by its last column, the KEY column that FillDay puts at the end of every row.
  for (auto& list : lists) list.SortByColumn(static_cast<int>(list.Columns().size()) - 1);
}

void DownloadRealtimeByDate(const AppContext& app, const Meeting& meeting, RtFlags flags, DownloadForm& form,
                            NoticeLists& lists) {
  JvODDS odds(app);
  const std::pair<bool, const char*> dataspecs[] = {
      {flags.weights, "0B11"}, {flags.payouts, "0B12"}, {flags.mining, "0B13"}, {flags.notices, "0B14"}};
  // For each day, the flagged dataspecs are requested in the order 0B11 to 0B14; with no flag set,
  // nothing is requested.
  for (const auto& day : MeetingDays(meeting))
    for (const auto& [on, dataspec] : dataspecs)
      if (on) odds.JvOpen(dataspec, day, 0, form);
  // The lists are rebuilt only after every request, so they include the files those requests
  // stored.
  if (flags.notices) ReadNotices(app, meeting, lists);
}

void DownloadRealtimeAllRaces(const AppContext& app, const Meeting& meeting, DownloadForm& form) {
  JvODDS odds(app);
  std::string previous;
  for (const auto& info : meeting.KaisaiTable) {
    // Race slots run from 1 to 12, because slot 0 of KaisaiInfo::Race stays empty.
    for (int r = 1; r <= 12; ++r) {
      const KaisaiRace& race = info.Race[static_cast<size_t>(r)];
      // A race is requested only when its trimmed key has the full 12 characters and its start key
      // is not blank.
      if (TrimBlanks(race.RaceKey).size() == 12 && !TrimBlanks(race.StartKey).empty())
        odds.JvOpen("0B30", TrimBlanks(race.RaceKey), 0, form);
    }
    // The day-wide dataspecs go out once per change of DateKey, after that meeting's races. For
    // two meetings on one day, the order is meeting 1's races, the four day-wide dataspecs, then
    // meeting 2's races.
    if (info.DateKey != previous) {
      for (const char* dataspec : {"0B11", "0B12", "0B13", "0B14"}) odds.JvOpen(dataspec, info.DateKey, 0, form);
      previous = info.DateKey;
    }
  }
}

}  // namespace harbrook
