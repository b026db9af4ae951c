#pragma once
// The print preview's choices: the four menus (colour, orientation, zoom, paper), the text each
// shows in its status panel, what each stored index asks of the printer, and their place in the
// settings file ([Printer]). Also the page arithmetic every printout shares.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"

namespace harbrook {

enum class PrintMenu { Colour, Orientation, Zoom, Paper };
inline constexpr std::array<PrintMenu, 4> kPrintMenus = {PrintMenu::Colour, PrintMenu::Orientation, PrintMenu::Zoom,
                                                         PrintMenu::Paper};

struct PrintMenuItem {
  int index;            // what is stored when the item is chosen
  std::string caption;  // "-" for a separator
  bool separator = false;
};

// "色(&C)", "方向(&D)", "拡大縮小(&Z)", "用紙(&S)".
std::string PrintMenuTitle(PrintMenu menu);
// The menu's items in order; the zoom menu holds two separators (indexes 1 and 5).
const std::vector<PrintMenuItem>& PrintMenuItems(PrintMenu menu);
// The status panel text for a stored index: the item's caption, or "-" for a separator or an
// index that names no item (a hand-edited settings file).
std::string PrintPanelText(PrintMenu menu, int index);

// The settings field that stores a menu's choice.
int16_t& PrintChoice(Settings& settings, PrintMenu menu);
int16_t PrintChoice(const Settings& settings, PrintMenu menu);

enum class PrintOrientation { Portrait, Landscape };
enum class PaperSize { A4, B5, A3, B4, A5 };  // the B sizes are the Japanese (JIS) ones

// What the stored choices ask of the printer. A choice whose index names no item asks nothing, so
// the printer keeps its own setting for it.
struct PrinterSetup {
  std::optional<bool> colour;
  std::optional<PrintOrientation> orientation;
  std::optional<int> zoom;  // percent
  std::optional<PaperSize> paper;
};
PrinterSetup PrinterSetupOf(const Settings& settings);

// Reads the four [Printer] keys into the settings record (missing keys read as 0); writes them back.
void LoadPrintChoices(const std::filesystem::path& iniPath, Settings& settings);
void SavePrintChoices(const std::filesystem::path& iniPath, const Settings& settings);

struct Extent {
  double width = 0, height = 0;
};

// The largest size of a picture's proportions that fits the area; 0 × 0 when either has no size.
Extent FitPicture(Extent picture, Extent area);

// The preview window's size (twips) for a picture (twips): the picture plus room for the menus and
// the status bar, but never more than 9600 × 7000.
Extent PreviewWindowSize(Extent picture);

}  // namespace harbrook
