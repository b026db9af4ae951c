#pragma once
// Realtime requests for the whole meeting table, and the five change-notice lists built from the
// stored notices.
#include <array>

#include "jvlink/download_form.h"
#include "mainwindow/meeting.h"
#include "tables/list_model.h"

namespace harbrook {

// The five notice lists of the main window: weather and going, scratches, jockey changes,
// start-time changes, course changes.
using NoticeLists = std::array<ListModel, 5>;

// Rebuilds the five lists: today's notices when the table has today, else every listed day's.
void ReadNotices(const AppContext& app, const Meeting& meeting, NoticeLists& lists);

struct RtFlags {
  bool weights = false, payouts = false, mining = false, notices = false;  // 0B11, 0B12, 0B13, 0B14
};

// Requests the flagged day-wide dataspecs once per meeting day; rebuilds the notice lists after it
// when notices were asked for.
void DownloadRealtimeByDate(const AppContext& app, const Meeting& meeting, RtFlags flags, DownloadForm& form,
                            NoticeLists& lists);

// Odds of every listed race, then all four day-wide dataspecs of every meeting day.
void DownloadRealtimeAllRaces(const AppContext& app, const Meeting& meeting, DownloadForm& form);

}  // namespace harbrook
