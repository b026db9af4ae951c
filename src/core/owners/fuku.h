#pragma once
// The owner window ("馬主別勝負服"): the owners whose records are stored in the master folder,
// with prizes, finishing counts, silks description and silks picture; the pictures made through the
// window's own JV-Link control (JVFukuFile); and the window's own download of the week's data, of
// which it keeps only the owner records.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/app_context.h"
#include "jvlink/download_form.h"
#include "jvlink/downloads.h"
#include "store/record_store.h"
#include "tables/grid.h"

namespace harbrook {

// The window: caption, design size and the smallest normal size (twips), the five buttons along the
// top with their tooltips, the width of status panel 1.
inline constexpr const char* kFukuCaption = "馬主別勝負服";
inline constexpr int kFukuWidth = 10740, kFukuHeight = 6660;
inline constexpr int kFukuMinWidth = 10860, kFukuMinHeight = 6740;
inline constexpr int kFukuPanel1Width = 2000;
struct FukuButton {
  const char* caption;
  const char* tooltip;
};
extern const std::array<FukuButton, 5> kFukuButtons;

// Columns of the owner grid.
namespace fuku_col {
inline constexpr int No = 0, Code = 1, Name = 2, Picture = 3, Prize = 4, Added = 5, Finishes = 6, CareerPrize = 7,
                     CareerAdded = 8, CareerFinishes = 9, Fukusyoku = 10, Obtained = 11;
}
inline constexpr const char* kObtainedMark = "○";

// The owner window as its commands see it. The window has no progress labels: what a download puts
// in LabelJV(0) shows in status panel 2, LabelJV(1) in panel 1.
class FukuForm : public DownloadForm {
 public:
  void SetLabelJV(int index, const std::string& text) final { SetStatusPanel(index == 0 ? 2 : 1, text); }
  std::string LabelJV(int index) const final { return StatusPanel(index == 0 ? 2 : 1); }
};

// An owner window without a window (the command line, tests): panels and messages in memory.
class BasicFukuForm : public FukuForm {
 public:
  BasicFukuForm(JVLink& jv, EventPump& pump) : jv_(jv), pump_(pump) {}
  JVLink& JVLink1() override { return jv_; }
  void SetStatusPanel(int panel, const std::string& text) override;
  std::string StatusPanel(int panel) const override;
  void ShowError(const std::string& text) override { messages_.push_back(text); }
  EventPump& Pump() override { return pump_; }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  JVLink& jv_;
  EventPump& pump_;
  std::array<std::string, 2> panels_;
  std::vector<std::string> messages_;
};

// A silks picture asked of JVFukuFile for a listed owner, with its result (0: made).
struct SilksMade {
  std::string code, description;
  int result = 0;
};

class FukuOwners {
 public:
  FukuOwners(const AppContext& app, FukuForm& form);

  // Load: the status panels, the silks folder made when missing, JVInit (a failure is shown as
  // "JvInitエラー:" & code; the window stays). The grid holds the header row only.
  void Load();

  // "馬主データビュア" (button 5): lists the stored owners (file name order). Without any, the grid stays as it was.
  // Files without a readable owner record are left out.
  void ListOwners();

  // Buttons 1 (every listed owner) and 2 (owners whose "取得" cell is empty): the silks
  // pictures made anew, then the list again. An empty grid is listed first.
  std::vector<SilksMade> RemakeSilks(bool missingOnly);

  // Buttons 3 ("馬主＋勝負服データ開催分", withOwners true: owner records stored and pictures made)
  // and 4 ("勝負服ダウンロード開催分", withOwners false: pictures only): this year's "RCVN"
  // data, then the list. Refused while another download runs anywhere in the program.
  void DownloadWeek(bool withOwners);

  // The accumulated download keeping owner records only: other record types are passed over a file
  // at a time (JVSkip). True when it read to the end of the data.
  bool Download(const std::string& fromTime, const std::string& dataspec, int32_t option);
  // Stores an owner record as accumulated downloads do: a newer creation date replaces, "0" deletes.
  StoreResult SaveOwner(std::string_view record);
  // Asks the running download to stop before its next read.
  void StopMode() { fukuStop_ = -1; }

  // A left click on grid cell (row, col): on a header cell the owner rows are sorted by that column
  // (ascending, descending on a second click on the same column, numbers by their value);
  // on the "取得" cell of an owner the mark is toggled. Nothing on a grid without owners. True when
  // the grid changed.
  bool ClickCell(int row, int col);

  Grid& Table() { return grid_; }
  const Grid& Table() const { return grid_; }
  bool WithOwners() const { return withOwners_; }
  int SkippedRecords() const { return skipped_; }

 private:
  bool ReadRecords();
  // JVFukuFile for an owner; false when its code cannot name a file.
  bool MakeSilks(const std::string& code, const std::string& descriptionSjis, int* result);
  std::string SilksPath(const std::string& code) const;

  const AppContext& app_;
  FukuForm& form_;
  Grid grid_;
  std::unique_ptr<RecordStore> store_;  // one for each download: its folder handles last as long
  OpenCounts counts_;
  bool withOwners_ = false;
  int16_t fukuStop_ = 0;
  int skipped_ = 0;
  int sortColumn_ = -1;  // the column of the last header click, and its order
  bool sortDescending_ = false;
};

// The owner grid with its header row and column layout, no owners.
Grid FukuGrid();

}  // namespace harbrook
