#pragma once
// The main window's download buttons and the data they refresh, without the window.
#include "jvlink/download_form.h"
#include "mainwindow/meeting.h"
#include "mainwindow/realtime.h"

namespace harbrook {

// What the main window holds: the race list, the meeting table and the five notice lists.
struct MainState {
  ListModel raceList;
  Meeting meeting;
  NoticeLists notices;
  MainState();
};

// The main window as the buttons see it: a download form with the race tab's label, told when the
// lists have changed and which race to show first after the race list was read again.
class MainForm : public DownloadForm {
 public:
  virtual void SetMeetingNote(const std::string& text) = 0;
  virtual void ListsChanged() = 0;
  // row: a row of the race list, or -1 for its top.
  virtual void ScrollRaceList(int row) = 0;
};

// ReadMeeting with the status panels it sets; the race list is then scrolled to the first race
// still on sale (FirstRaceOnSale).
void ReloadMeeting(const AppContext& app, MainState& state, MainForm& form);

// The realtime download buttons (2 to 5) with no race listed refuse with kNoRacesText in the first
// label and status panel 2: there is no meeting to download for.
void RunDownloadButton(int index, const AppContext& app, MainState& state, MainForm& form);
extern const char* const kNoRacesText;
void RunNoticeButton(int index, const AppContext& app, MainState& state, MainForm& form);
void RunMeetingButton(int index, const AppContext& app, MainState& state, MainForm& form);

}  // namespace harbrook
