#pragma once
// The main window's captions, list columns and status panels: the window builds itself from these.
#include <array>
#include <string>
#include <vector>

#include "tables/list_model.h"

namespace harbrook::main_layout {

extern const std::array<const char*, 5> kTopButtons;  // Command1(0..4)
extern const std::array<const char*, 8> kTabs;        // SSTab1
extern const std::array<const char*, 6> kCommandDL;
extern const std::array<const char*, 3> kCommandKS;
extern const std::array<const char*, 2> kCommandJV;
extern const std::array<const char*, 3> kBetButtons;  // Command2, Command3(0), Command3(1)
extern const char* const kCommandPED;
extern const char* const kFrameDL;
extern const char* const kCheckDL;

std::string LabelKS();
std::string LabelJV0();
std::string LabelJV1();

std::vector<ListColumn> BetListColumns();     // ListView1
std::vector<ListColumn> RaceListColumns();    // ListView2
std::vector<ListColumn> NoticeColumns(int list);  // ListViewJV(0..4)

struct StatusPanel {
  int width;  // twips
  Align align;
  bool stretch;
  bool raised;
};
extern const std::array<StatusPanel, 7> kStatusPanels;

// Window geometry in twips: a normal window has this width and at least this height (the design
// size, 12150 x 5895, is never shown).
inline constexpr int kNormalWidth = 12390, kMinHeight = 8800;

}  // namespace harbrook::main_layout
