/*
 * Lists the stored owner records in a twelve-column grid and makes silks pictures from their
 * colour descriptions through the form's JV-Link. ListOwners reads each owner file into a row,
 * marking "取得" and attaching the picture when one exists; RemakeSilks takes the rows as they
 * stand, makes each picture through MakeSilks and lists again. DownloadWeek, Download and
 * ReadRecords read owner records from the first of January of the current year, making silks from
 * each and, when withOwners_ is set, saving them through a RecordStore that lives only for the
 * read. ClickCell sorts on header clicks and toggles the "取得" mark.
 */
#include "owners/fuku.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "jvdata/layouts.h"
#include "jvlink/jv_error.h"
#include "platform/folders.h"
#include "platform/os.h"
#include "platform/sjis.h"
#include "readers/master.h"
#include "store/store_paths.h"

namespace harbrook {
namespace fs = std::filesystem;

const std::array<FukuButton, 5> kFukuButtons = {{
    {"勝負服ダウンロードすべて", "リストすべての勝負服をダウンロード"},
    {"勝負服ダウンロード未取得", "リスト未取得の勝負服をダウンロード"},
    {"馬主＋勝負服データ開催分", "開催の馬主＋勝負服ダウンロード"},
    {"勝負服ダウンロード開催分", "開催の勝負服をダウンロード"},
    {"馬主データビュア", "馬主データビュア"},
}};

namespace {

constexpr int kOwnerRowHeight = 780;  // twips
const char* const kNoOwners = "馬主データがありません。";

// An owner code fit to name a file: six ASCII letters or digits.
bool UsableCode(const std::string& code) { return code.size() == 6 && IsAlnum(code); }

// The stored digits are read as a number before "万" is added, as in "1016万".
std::string Prize(const std::string& digits) { return NumberText(ParseNumber(digits)) + "万"; }

// The three lines of finishing counts of a block: firsts and fourths, seconds and fifths, thirds
// and the rest, each count without the zeros it is stored with.
std::string Finishes(const vBanusi& owner, int block, const char* thirdLabel) {
  // The six counts go out in pairs: 1 with 4, 2 with 5, 3 with 6.
  auto c = [&](int i) { return CountText(owner.Chakukaisu(block, i)); };
  return "1着 4着　" + c(1) + "-" + c(4) + "\n" + "2着 5着　" + c(2) + "-" + c(5) + "\n" + thirdLabel + c(3) + "-" +
         c(6);
}

}  // namespace

Grid FukuGrid() {
  Grid g;
  // One header row and twelve columns, in the order fuku_col names them.
  g.Clear(1, 12);
  g.fontName = "ＭＳ ゴシック";
  g.fontSize = 10.5;
  g.headerFontSize = 10;
  g.selectionColour = FromBgr(0x00FF0000);
  g.fixedRows = 1;
  g.fixedCols = 0;
  g.resizableCols = g.resizableRows = true;
  g.SetHeader({{"No", 700, Align::Centre},
               {"CODE", 700, Align::Centre},
               {"馬主", 2500, Align::Left},
               {"服", 800, Align::Centre},
               {"本年本賞金", 1200, Align::Right},
               {"付加賞金", 1000, Align::Right},
               {"着回数", 2800, Align::Right},
               {"累計本賞金", 1200, Align::Right},
               {"付加賞金", 1000, Align::Right},
               {"着回数", 2500, Align::Right},
               {"服色表示", 3000, Align::Centre},
               {"取得", 600, Align::Centre}});
  return g;
}

void BasicFukuForm::SetStatusPanel(int panel, const std::string& text) {
  // Only panels 1 and 2 are kept; other numbers are ignored, and StatusPanel gives empty text for
  // them.
  if (panel == 1 || panel == 2) panels_[static_cast<size_t>(panel - 1)] = text;
}

std::string BasicFukuForm::StatusPanel(int panel) const {
  return panel == 1 || panel == 2 ? panels_[static_cast<size_t>(panel - 1)] : std::string();
}

FukuOwners::FukuOwners(const AppContext& app, FukuForm& form) : app_(app), form_(form), grid_(FukuGrid()) {}

std::string FukuOwners::SilksPath(const std::string& code) const {
  return StorePaths(app_.settings).SilksPicture(code).Path().string();
}

void FukuOwners::Load() {
  form_.SetStatusPanel(1, "データ：");
  form_.SetStatusPanel(2, "保存先：" + app_.settings.UmaDir());
  // The owner folder is made before JV-Link is initialised; a failing init shows its error and
  // nothing else stops.
  MakeFolder(StorePaths(app_.settings).CodeFolder("BN").string());
  form_.Pump().ProcessEvents();
  int r = form_.JVLink1().JVInit(JvSid());
  if (r != 0) form_.ShowError(JvInitErrorText(form_.JVLink1(), r));
}

void FukuOwners::ListOwners() {
  form_.SetStatusPanel(1, "");
  form_.SetStatusPanel(2, "");
  // The owner files by name: the order a Windows folder listing gives.
  const std::vector<fs::path> files = StorePaths(app_.settings).CodeFiles("BN");
  if (files.empty()) {
    form_.SetStatusPanel(2, kNoOwners);
    return;
  }
  // Panel 1 shows the file count first and the row count at the end, so the two differ when files
  // fail to open.
  form_.SetStatusPanel(1, "データ：" + std::to_string(files.size()));
  grid_.ClearData();
  for (const fs::path& file : files) {
    form_.Pump().ProcessEvents();
    vBanusi owner;
    owner.Jv_Open_Loop(file);
    if (!owner.File()) continue;
    const std::string code = owner.BanusiCode();
    const std::string fukusyoku = TrimBlanks(owner.Fukusyoku());
    form_.SetStatusPanel(2, TrimBlanks(owner.BanusiName()) + "　" + fukusyoku);
    // "No" is the row count before the row is added, so the first data row after the header reads
    // "1".
    const int row = grid_.AddRow({std::to_string(grid_.Rows()), code,
                                  TrimBlanks(owner.BanusiNameKana()) + "\n\n" + TrimBlanks(owner.BanusiName()), "",
                                  Prize(owner.HonSyokinTotal(1)), Prize(owner.Fukasyokin(1)),
                                  Finishes(owner, 1, "3着　外　"), Prize(owner.HonSyokinTotal(2)),
                                  Prize(owner.Fukasyokin(2)), Finishes(owner, 2, "3着  外　"), fukusyoku, ""});
    grid_.SetRowHeight(row, kOwnerRowHeight);
    // The prizes read "1016万": they sort by their number.
    const std::pair<int, std::string> prizes[] = {{fuku_col::Prize, owner.HonSyokinTotal(1)},
                                                  {fuku_col::Added, owner.Fukasyokin(1)},
                                                  {fuku_col::CareerPrize, owner.HonSyokinTotal(2)},
                                                  {fuku_col::CareerAdded, owner.Fukasyokin(2)}};
    // sortNumber holds the number read from the stored digits, so a sort does not go by the "万"
    // text.
    for (const auto& [col, digits] : prizes) grid_.At(row, col).sortNumber = ParseNumber(digits);
    grid_.At(row, fuku_col::Code).size = 9;
    grid_.At(row, fuku_col::CareerFinishes).size = 10;
    std::error_code ec;
    // The mark and picture need both a usable code and an existing picture file; any other row
    // keeps "取得" empty.
    if (UsableCode(code) && fs::exists(os::PathOf(SilksPath(code)), ec)) {
      grid_.SetText(row, fuku_col::Obtained, kObtainedMark);
      grid_.At(row, fuku_col::Picture).picture = SilksPath(code);
    }
  }
  form_.SetStatusPanel(1, "データ：" + std::to_string(grid_.Rows() - 1));
  grid_.currentRow = grid_.currentCol = 0;
  form_.SetStatusPanel(2, "保存先：" + app_.settings.UmaDir());
}

// False only for an unusable code; result then stays untouched, and it must point somewhere.
bool FukuOwners::MakeSilks(const std::string& code, const std::string& descriptionSjis, int* result) {
  if (!UsableCode(code)) return false;
  MakeFolder(StorePaths(app_.settings).CodeFolder("BN").string());
  *result = form_.JVLink1().JVFukuFile(descriptionSjis, SilksPath(code));
  return true;
}

std::vector<SilksMade> FukuOwners::RemakeSilks(bool missingOnly) {
  std::vector<SilksMade> made;
  // An empty grid (header only) is listed first.
  if (grid_.Rows() <= 1) ListOwners();
  // The rows as they stand: the loop lets window events run, and a click may sort the grid.
  std::vector<std::pair<std::string, std::string>> owners;
  for (int r = 1; r < grid_.Rows(); ++r) {
    if (missingOnly && !grid_.Text(r, fuku_col::Obtained).empty()) continue;
    owners.emplace_back(grid_.Text(r, fuku_col::Code), TrimBlanks(grid_.Text(r, fuku_col::Fukusyoku)));
  }
  for (const auto& [code, description] : owners) {
    form_.Pump().ProcessEvents();
    form_.SetStatusPanel(2, code + "　" + description);
    // A row with no description is shown in the status line but makes no picture.
    if (description.empty()) continue;
    int result = 0;
    // The description goes to JVFukuFile in Shift JIS; made records the UTF-8 text and the call's
    // result.
    if (MakeSilks(code, Utf8ToSjis(description), &result)) made.push_back(SilksMade{code, description, result});
  }
  form_.SetStatusPanel(2, "");
  // Listing again sets "取得" from the pictures now on disk.
  ListOwners();
  return made;
}

void FukuOwners::DownloadWeek(bool withOwners) {
  std::error_code ec;
  if (!fs::is_directory(os::PathOf(app_.settings.UmaDir()), ec)) {
    form_.ShowError(app_.settings.UmaDir() + "フォルダが見つかりません");
    return;
  }
  if (form_.DownloadRunning()) {
    form_.SetStatusPanel(2, kDownloadBusyText);
    return;
  }
  withOwners_ = withOwners;
  // Owner records ("RCVN", option 2) from the first of January of the current year.
  Download(FormatDate(app_.clock.Now(), "yyyy0101000000"), "RCVN", 2);
  ListOwners();
}

bool FukuOwners::Download(const std::string& fromTime, const std::string& dataspec, int32_t option) {
  DownloadSlot slot(form_);
  // Returns false without opening anything when the slot cannot be taken.
  if (!slot.Acquired()) return false;
  fukuStop_ = 0;
  skipped_ = 0;
  form_.SetStatusPanel(1, "ダウンロード");
  form_.SetStatusPanel(2, "");
  if (!OpenAccumulated(form_, dataspec, fromTime, option, /*errorsInBox=*/true, counts_)) return false;
  bool ended = false;
  // The download's progress goes to panel 2, as the read progress does.
  if (counts_.downloadCount == 0 || WaitForDownload(form_, 0, counts_.downloadCount, fukuStop_)) ended = ReadRecords();
  // Closed on every path that got past the open.
  form_.JVLink1().JVClose();
  return ended;
}

bool FukuOwners::ReadRecords() {
  JVLink& jv = form_.JVLink1();
  store_ = std::make_unique<RecordStore>(app_.settings);
  const ReadLoopStyle style{.errorsInBox = true, .showRecords = false, .request = "RCVN"};
  bool ended = AccumulatedReadLoop(form_, counts_.readCount, fukuStop_, style, [&](std::string_view record) {
    // Records of any other type are skipped and the lambda returns true for them.
    if (TextOf(record, head::kRecordSpec) != "BN") {
      jv.JVSkip();
      return true;
    }
    bool rejected = false;
    // A blank description makes no picture; the code and description go as stored, untrimmed.
    if (!TrimmedOf(record, bn::kFukusyoku).empty()) {
      int result = 0;
      rejected =
          !MakeSilks(std::string(RawOf(record, bn::kBanusiCode)), std::string(RawOf(record, bn::kFukusyoku)), &result);
    }
    if (withOwners_) {
      StoreResult s = SaveOwner(record);
      if (s.outcome == StoreOutcome::Failed) {
        form_.ShowError(DiskErrorMessage(s.path.string(), FileErrorFor(s.systemError)));
        // A failed save shows the disk error and sets fukuStop_, the stop value the read loop was
        // handed, to -1.
        fukuStop_ = -1;
      }
      rejected = rejected || s.outcome == StoreOutcome::Rejected;
    }
    // A record counts once even when both the picture and the save were refused.
    if (rejected) ++skipped_;
    return false;
  });
  // The skipped count is added to the first message line after the read.
  if (skipped_ > 0) form_.SetLabelJV(0, form_.LabelJV(0) + " " + SkippedRecordsText(skipped_));
  // The store lasts only for one read; SaveOwner makes one when none is there.
  store_.reset();
  return ended;
}

StoreResult FukuOwners::SaveOwner(std::string_view record) {
  // Any record type but "BN" is left unsaved with a default result.
  if (TextOf(record, head::kRecordSpec) != "BN") return StoreResult{};
  if (!store_) store_ = std::make_unique<RecordStore>(app_.settings);
  return store_->Jv_SaveRecord(record, "RCVN");
}

bool FukuOwners::ClickCell(int row, int col) {
  if (grid_.Rows() <= 1 || !grid_.InRange(row, col)) return false;
  if (row < grid_.fixedRows) {
    // A second click on the same column turns the order round.
    sortDescending_ = col == sortColumn_ && !sortDescending_;
    sortColumn_ = col;
    if (sortDescending_)
      grid_.SortByColumnDescending(col);
    else
      grid_.SortByColumn(col);
    return true;
  }
  // In the data rows only the "取得" column reacts, toggling its mark on and off.
  if (col != fuku_col::Obtained) return false;
  grid_.SetText(row, col, grid_.Text(row, col).empty() ? kObtainedMark : "");
  return true;
}

}  // namespace harbrook
