#include "mainwindow/main_commands.h"

#include "jvlink/downloads.h"
#include "mainwindow/main_layout.h"

namespace harbrook {
namespace {

const char* const kDownloading = "ダウンロード";

// A failed download keeps its message on show until the next download starts: in the labels
// (which the buttons clear after a success), as the failure showed it there ("JvOpenエラー:-301"
// over its text) or as the text over what was asked for, and in status panel 2 (which otherwise
// returns to the meeting date).
bool ShowFailure(MainForm& form) {
  const DownloadForm::Failure& f = form.FirstFailure();
  if (f.text.empty()) return false;
  form.SetLabelJV(0, f.heading.empty() ? f.text : f.heading);
  form.SetLabelJV(1, f.heading.empty() ? f.request : f.text);
  form.SetStatusPanel(2, f.text);
  return true;
}

// The weekly race download: this year's accumulated "RACE" data, which also rewrites Jvinfo.txt.
void WeeklyRaces(JvTOKU& toku, const AppContext& app, MainForm& form) {
  toku.JvOpen(FormatDate(app.clock.Now(), "yyyy0101000000"), "RACE", 2, form);
}

}  // namespace

MainState::MainState() : raceList(main_layout::RaceListColumns()) {
  for (int i = 0; i < 5; ++i) notices[static_cast<size_t>(i)] = ListModel(main_layout::NoticeColumns(i));
}

void ReloadMeeting(const AppContext& app, MainState& state, MainForm& form) {
  if (ReadMeeting(app, state.raceList, state.meeting)) {
    form.SetStatusPanel(1, kSendMode);
    form.SetStatusPanel(2, MeetingDateText(state.meeting));
    form.SetStatusPanel(4, SkippedLinesText(state.meeting));
  }
  form.ListsChanged();
  form.ScrollRaceList(FirstRaceOnSale(state.raceList, app.clock.Now()));
}

const char* const kNoRacesText = "レース一覧が空です。先に今週レースをダウンロードしてください";

void RunDownloadButton(int index, const AppContext& app, MainState& state, MainForm& form) {
  if (form.DownloadRunning()) {
    form.SetStatusPanel(2, kDownloadBusyText);
    return;
  }
  if (index >= 2 && state.raceList.Rows().empty()) {
    form.SetLabelJV(0, kNoRacesText);
    form.SetLabelJV(1, "");
    form.SetStatusPanel(2, kNoRacesText);
    return;
  }
  form.ClearFailure();
  form.SetStatusPanel(2, kDownloading);
  switch (index) {
    case 0: {
      JvTOKU toku(app);
      WeeklyRaces(toku, app, form);
      ReloadMeeting(app, state, form);
      break;
    }
    case 1: {
      JvTOKU toku(app);
      WeeklyRaces(toku, app, form);
      // The supplementary records of this week's runners, also after a failed "RACE".
      toku.JvOpen(FormatDate(app.clock.Now(), "yyyy0101000000"), "RCVN", 2, form);
      ReloadMeeting(app, state, form);
      break;
    }
    case 2:
      DownloadRealtimeByDate(app, state.meeting, RtFlags{false, false, true, false}, form, state.notices);
      break;
    case 3:
      DownloadRealtimeAllRaces(app, state.meeting, form);
      // The notices just fetched belong in the lists at once.
      if (!state.meeting.KaisaiTable.empty()) ReadNotices(app, state.meeting, state.notices);
      break;
    case 4:
      DownloadRealtimeByDate(app, state.meeting, RtFlags{true, true, false, true}, form, state.notices);
      break;
    case 5:
      DownloadRealtimeByDate(app, state.meeting, RtFlags{false, false, false, true}, form, state.notices);
      break;
    default:
      break;
  }
  if (!ShowFailure(form)) {
    form.SetLabelJV(0, "");
    form.SetLabelJV(1, "");
    form.SetStatusPanel(2, MeetingDateText(state.meeting));
  }
  form.ListsChanged();
}

void RunNoticeButton(int index, const AppContext& app, MainState& state, MainForm& form) {
  if (index == 0) {
    if (form.DownloadRunning()) {
      form.SetStatusPanel(2, kDownloadBusyText);
      return;
    }
    form.ClearFailure();
    form.SetStatusPanel(2, kDownloading);
    DownloadRealtimeByDate(app, state.meeting, RtFlags{true, true, false, true}, form, state.notices);
    if (!ShowFailure(form)) form.SetStatusPanel(2, MeetingDateText(state.meeting));
  } else {
    ReadNotices(app, state.meeting, state.notices);
  }
  form.ListsChanged();
}

void RunMeetingButton(int index, const AppContext& app, MainState& state, MainForm& form) {
  if (index != 2 && form.DownloadRunning()) {
    form.SetStatusPanel(2, kDownloadBusyText);
    return;
  }
  if (index != 2) form.ClearFailure();
  if (index == 0) {
    form.SetMeetingNote("ダウンロード中。。。");
    JvTOKU toku(app);
    WeeklyRaces(toku, app, form);
  } else if (index == 1) {
    form.SetMeetingNote("ダウンロード中。。。");
    JvRACE race(app);
    race.JvOpen(form);
  }
  // The race tab's own label tells of a failure too: the progress labels are on another tab.
  form.SetMeetingNote(index != 2 ? form.FirstFailure().text : std::string());
  ReloadMeeting(app, state, form);
  if (index != 2) ShowFailure(form);
}

}  // namespace harbrook
