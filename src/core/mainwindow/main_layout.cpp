/*
 * The main window's fixed texts and layouts: button and tab captions, help texts, the column sets
 * of the bet, race and notice lists, and the seven status panels. Several other parts of the
 * program depend on the order of these arrays and columns.
 */
#include "mainwindow/main_layout.h"

namespace harbrook::main_layout {

const std::array<const char*, 5> kTopButtons = {"初期設定", "Quillton仔馬", "発走一覧", "オッズビュア", "閉じる"};
const std::array<const char*, 8> kTabs = {"BET出力",  "開催情報",     "天候馬場状態", "取消・除外",
                                          "騎手変更", "発走時刻変更", "コース変更",   "ダウンロード"};
// The position of each caption is the index RunDownloadButton switches on: 0 and 1 fetch this
// year's races (1 also RCVN), and 2 to 5 are the realtime downloads refused while the race list is
// empty.
const std::array<const char*, 6> kDownloadButtons = {"今週レース＋開催情報　（オッズビュア）",
                                                     "今週レース＋補てん＋開催情報　（Quillton仔馬・Laurelstone）",
                                                     "データマイニング予想",
                                                     "速報オッズ・馬体重・払戻・お知らせ",
                                                     "速報レース成績払戻",
                                                     "速報開催情報(お知らせ)各種変更情報"};
// Index 2 only reads the meeting again. RunMeetingButton allows it while a download runs and
// leaves the failure shown.
const std::array<const char*, 3> kMeetingButtons = {"今週レース＋開催情報ダウンロード", "開催情報ダウンロード",
                                                    "開催情報の再読込"};
// The embedded CR LF puts the first caption on two lines.
const std::array<const char*, 2> kNoticeButtons = {"お知らせ変更内容\r\nダウンロード", "お知らせ変更内容の更新"};
const std::array<const char*, 3> kBetButtons = {"BET出力", "全削除", "削除"};
const char* const kNewspaperButton = "Quillton仔馬";
const char* const kLatestOddsFrame = "独自の時系列オッズは無効になります";
const char* const kLatestOddsOnly = "速報オッズ最新のみ保存";

std::string MeetingNoteText() { return "\r\n\r\nオッズビュアには今週レースが必要です"; }
std::string ProgressStartText() { return "確定データは上記のボタンをクリックして実行してください。\r\n"; }
std::string AutoOddsHelpText() {
  const char* lines[] = {"オッズ自動取得は発走前のデータをダウンロードします",
                         "オッズ取得間隔を１０分以上にしている場合",
                         "ＭＥＮＵ→オッズダウンロード→自動取得開始をクリック",
                         "解除するときは",
                         "ＭＥＮＵ→オッズダウンロード→オッズ取得中止をクリック",
                         "",
                         "土曜日ＰＭ５～８時以内に",
                         "開催情報を自動取得し翌日の９時まで待機します。",
                         "それ以外の曜日は自動ダウンロードを終了します。"};
  std::string s;
  // Lines are joined with CR LF between them and none after the last; the empty entry leaves one
  // blank line between the two paragraphs.
  for (size_t i = 0; i < std::size(lines); ++i) {
    if (i) s += "\r\n";
    s += lines[i];
  }
  return s;
}

namespace {
// Short aliases keep the column tables below compact; they stay local to this file.
constexpr Align L = Align::Left, C = Align::Centre, R = Align::Right;
}

std::vector<ListColumn> BetListColumns() {
  return {{"馬場", 1200, L},     {"発走", 600, C},      {"式別", 800, C},      {"軸", 600, C},   {"相1", 500, C},
          {"相2", 500, C},       {"オッズ", 1000, R},   {"金額", 800, R},      {"送出", 600, C}, {"投票方式", 1200, C},
          {"投票時間", 1000, C}, {"成績", 1200, C},     {"配当", 1000, R},     {"結果", 600, C}, {"開催日", 1500, C},
          {"発走時間", 1000, C}, {"自動単価", 1000, C}, {"単価計算", 1000, C}, {"ID", 500, C}};
}

// ReadMeeting adds each row's cells in exactly this order, putting the start key under "KEY" and
// the race key under "SORT". Reordering columns here without changing that call would misplace
// cells, including the key column FirstRaceOnSale reads.
std::vector<ListColumn> RaceListColumns() {
  return {{"開催日", 1500, L}, {"曜日", 600, C}, {"時間", 900, C}, {"馬場", 800, C},
          {"回", 400, C},      {"日", 400, C},   {"発走", 600, C}, {"条件", 1000, C},
          {"頭数", 600, C},    {"開催", 800, C}, {"KEY", 1500, L}, {"SORT", 1500, L}};
}

// MainState builds lists 0 to 4 from this; any other index gives an empty column set.
std::vector<ListColumn> NoticeColumns(int list) {
  switch (list) {
    case 0:
      return {{"開催日", 1200, L},   {"発表", 800, C},  {"馬場", 600, C}, {"回", 400, C},  {"日", 400, C},
              {"変更識別", 1400, L}, {"天候", 1400, L}, {"芝", 1400, L},  {"ダ", 1400, L}, {"KEY", 2000, L}};
    case 1:
      return {{"開催日", 1200, L}, {"発表", 1400, C}, {"馬場", 600, C},  {"回", 400, C},  {"日", 400, C},
              {"発走", 600, C},    {"馬名", 2000, L}, {"事由", 2000, L}, {"KEY", 2000, L}};
    case 2:
      return {{"開催日", 1200, L}, {"発表", 1400, C}, {"馬場", 600, C},  {"回", 400, C},      {"日", 400, C},
              {"発走", 600, C},    {"馬名", 2000, L}, {"騎手", 2000, L}, {"変更前", 2000, L}, {"KEY", 2000, L}};
    case 3:
      return {{"開催日", 1200, L}, {"発表", 1400, C}, {"馬場", 600, C},    {"回", 400, C},  {"日", 400, C},
              {"発走", 600, C},    {"時間", 1000, C}, {"変更前", 1000, C}, {"KEY", 2000, L}};
    case 4:
      return {{"開催日", 1200, L}, {"発表", 1400, C}, {"馬場", 600, C},    {"回", 400, C},    {"日", 400, C},
              {"発走", 600, C},    {"距離", 1000, L}, {"変更前", 1000, L}, {"事由", 2000, L}, {"KEY", 2000, L}};
    default:
      return {};
  }
}

// ReloadMeeting and the buttons write to panels 1, 2 and 4 by position, so adding or reordering
// panels changes what those calls address.
const std::array<StatusPanel, 7> kStatusPanels = {{{1000, Align::Left, true, false},
                                                   {1500, Align::Centre, false, false},
                                                   {800, Align::Centre, false, true},
                                                   {2000, Align::Left, false, false},
                                                   {1600, Align::Right, false, false},
                                                   {1600, Align::Right, false, false},
                                                   {1600, Align::Right, false, false}}};

}  // namespace harbrook::main_layout
