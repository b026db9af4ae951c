// jvtool betfile ROWS: writes the bet file of "BET出力" from bet-list rows.
#include <ostream>

#include "betlist/bet_list.h"
#include "mainwindow/main_layout.h"
#include "mainwindow/meeting.h"
#include "platform/atomic_file.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// ROWS: UTF-8, one bet-list row a line, TAB-separated: the eight columns the viewer fills, then
// "投票方式" and "投票時間". Missing trailing columns are empty; empty lines are skipped.
ListModel ReadRows(const std::string& text) {
  // Each row is given as many cells as there are columns, so short lines leave the rest empty.
  ListModel list(main_layout::BetListColumns());
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Moving past the newline lets a last line without one end the loop, because start becomes
    // text.size()+1.
    start = end + 1;
    // Stripping the CR lets CRLF files read the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      // Adjacent tabs give empty fields, so "a\t\tb" yields three fields and the columns keep
      // their places.
      fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    std::vector<std::string> cells(list.Columns().size());
    // Fields 0 to 7 go straight to their columns, field 8 to bet_col::Method and field 9 to
    // bet_col::Time; anything past the tenth field is dropped.
    for (size_t i = 0; i < fields.size() && i < 10; ++i)
      cells[i < 8 ? i : i == 8 ? bet_col::Method : bet_col::Time] = fields[i];
    list.AddRow(std::move(cells));
  }
  return list;
}

int BetFile(Context& ctx, const Args& args) {
  if (args.size() != 1) {
    *ctx.err << "usage: jvtool betfile ROWS\n";
    return 2;
  }
  const auto bytes = ReadFileBytes(args[0]);
  if (!bytes) {
    *ctx.err << "jvtool betfile: cannot read " << args[0] << "\n";
    return 2;
  }
  const ListModel list = ReadRows(*bytes);
  ListModel raceList;
  Meeting meeting;
  // The meeting is read from the home's data so that WriteBetFile has the meeting the file belongs
  // to.
  ReadMeeting(ctx.App(), raceList, meeting);
  const BetOutputResult result = WriteBetFile(list, meeting, ctx.App().settings);
  switch (result.status) {
    case BetOutputResult::Written:
      *ctx.out << result.path.lexically_normal().string() << '\n';
      return 0;
    // WriteBetFile reports Empty when it has nothing to write, so this tells the user that the
    // rows file gave no rows.
    case BetOutputResult::Empty:
      *ctx.err << "jvtool betfile: no rows in " << args[0] << "\n";
      return 1;
    default:
      *ctx.err << "jvtool betfile: " << result.message << "\n";
      return 1;
  }
}

Register betFile("betfile",
                 "betfile ROWS   the bet file of \"BET出力\" for the meeting date of Jvinfo.txt from bet-list rows "
                 "(UTF-8, TAB-separated: the eight columns, 投票方式, 投票時間)",
                 BetFile);

}  // namespace
}  // namespace harbrook::tool
