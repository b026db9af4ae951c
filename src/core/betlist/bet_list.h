#pragma once
// The bet list and the bet file. "買目追加" in the odds viewer turns every picked odds cell into a
// row of the main window's bet list and clears the picks (CollectBets, AddBet); "BET出力" on the
// main window writes the list to a dated file of fixed-width CP932 lines in the bet folder
// (WriteBetFile) for the user's voting software.
//
// How the windows use it:
//   "買目追加"  CollectBets(viewer, the main window's bet list, settings, a message box); then the
//              viewer shows its grids again (the picks are white) and the main window its list.
//   "BET出力"  WriteBetFile(the bet list, the main window's meeting table, settings); a message in
//              the result is shown in a message box.
#include <filesystem>
#include <functional>
#include <string>

#include "config/settings.h"
#include "mainwindow/meeting.h"
#include "oddsviewer/odds_viewer.h"
#include "tables/list_model.h"

namespace harbrook {

// Columns of the bet list that the viewer fills and the bet file reads.
namespace bet_col {
inline constexpr int Baba = 0, Race = 1, Siki = 2, Jiku = 3, Ai1 = 4, Ai2 = 5, Odds = 6, Money = 7, Method = 9,
                     Time = 10;
}

// A line of the bet file: fixed byte widths in CP932, without the line end. Between the race and
// the type stand "R" and two blanks, after the venue one blank.
namespace bet_line {
struct Field {
  int from, width;  // 0-based byte offset, bytes
};
inline constexpr Field kVenue{0, 4}, kRace{5, 2}, kType{10, 8}, kTime{18, 6}, kMethod{24, 10}, kNumbers{34, 8},
    kOdds{42, 8}, kStake{50, 8};
inline constexpr int kLength = 58;
}  // namespace bet_line

inline constexpr int kBetListMax = 2700;
inline constexpr const char* kBetListFull = "最高２，７００件です。";
inline constexpr const char* kNoMeeting = "開催情報を取得してください";

// Shows an error message to the user (a message box with the error icon).
using ShowError = std::function<void(const std::string& text)>;

enum class BetAddResult { Added, Full, Dropped };

// Checks one bet and appends it to the list: refused when the list holds kBetListMax rows (after
// telling the user kBetListFull), dropped when no race is loaded (race "0"), when a number the bet
// type needs is missing or zero, when a horse bet names one horse twice or the type is unknown.
// The numbers are stored in the bet type's order (smaller first for 枠連, 馬連, ワイド, ascending
// for ３連複, as picked for 馬単 and ３連単); the amount is the Money setting.
BetAddResult AddBet(ListModel& list, const Settings& settings, const std::string& venue, const std::string& race,
                    const std::string& type, const std::string& h1, const std::string& h2, const std::string& h3,
                    const std::string& odds, const ShowError& showError = {});

struct BetCount {
  int added = 0, full = 0, dropped = 0;
};

// Every picked cell of the viewer's grids, in the grids' order (win/place table, the two- and
// three-horse tables, race card, the six matrices, prediction pairs), each grid column by column
// and each column from the top: one AddBet each, and the cell turns white whether or not a row
// was added. Every grid visited is left with its current cell at (0, 0).
BetCount CollectBets(OddsViewer& viewer, ListModel& list, const Settings& settings, const ShowError& showError = {});

// Why a bet-list row cannot go to the bet file: a race number not 1 to 12, a horse (or bracket)
// number out of range, an amount that is not a stake (StakeProblem). Empty when it can.
std::string BetRowProblem(const ListRow& row);

// One bet-list row as a line of the bet file: CP932, fixed byte widths, without the line end.
std::string BetLine(const ListRow& row);

struct BetOutputResult {
  enum Status { Written, Empty, NoMeeting, Failed } status = Empty;
  std::filesystem::path path;  // the file written
  std::string message;         // what to show the user (NoMeeting, Failed)
};

// The number the next bet file of a date (yymmdd) gets in folder: one above the highest number of
// the files yymmddNN.bet there, 1 when there is none, so an existing file is never taken even
// after one before it was deleted. 100 when 99 is taken.
int NextBetNumber(const std::filesystem::path& folder, const std::string& yymmdd);

// "BET出力": nothing for an empty list; kNoMeeting without a meeting table; Failed naming the first
// row BetRowProblem refuses (nothing written); else writes every row
// to BetDir & yymmdd (the meeting date) & NN & ".bet" with NextBetNumber, created whole and never
// over an existing file.
BetOutputResult WriteBetFile(const ListModel& list, const Meeting& meeting, const Settings& settings);
// What "BET出力" says in the status bar: the file written, or that the list is empty. Empty text
// for a result that shows a message box instead.
std::string BetOutputStatusText(const BetOutputResult& result, const Settings& settings);

}  // namespace harbrook
