/*
 * Maps each of the four print menus to its captions, its Settings field and its settings-file key,
 * and turns the stored indexes into a PrinterSetup. ItemAt rejects separators and unknown indexes,
 * so those choices are left unset. It also holds the preview's sizing arithmetic: fitting a
 * picture into an area and sizing the preview window.
 */
#include "printing/print_choices.h"

#include <algorithm>

#include "codes/number.h"

namespace harbrook {

namespace {

const IniKey& KeyOf(PrintMenu menu) {
  switch (menu) {
    case PrintMenu::Colour:
      return ini::kPrnColor;
    case PrintMenu::Orientation:
      return ini::kPrnOrientation;
    case PrintMenu::Zoom:
      return ini::kPrnZoom;
    case PrintMenu::Paper:
      return ini::kPrnPaperSize;
  }
  return ini::kPrnColor;
}

// The zoom menu's percent per index; 0 marks the separators.
constexpr std::array<int, 9> kZoomPercent = {100, 0, 200, 150, 120, 0, 90, 70, 50};

// Finds an item by its stored index field, not by its position; a separator counts as no item.
const PrintMenuItem* ItemAt(PrintMenu menu, int index) {
  for (const PrintMenuItem& item : PrintMenuItems(menu))
    if (item.index == index) return item.separator ? nullptr : &item;
  return nullptr;
}

}  // namespace

std::string PrintMenuTitle(PrintMenu menu) {
  switch (menu) {
    case PrintMenu::Colour:
      return "色(&C)";
    case PrintMenu::Orientation:
      return "方向(&D)";
    case PrintMenu::Zoom:
      return "拡大縮小(&Z)";
    case PrintMenu::Paper:
      return "用紙(&S)";
  }
  return {};
}

const std::vector<PrintMenuItem>& PrintMenuItems(PrintMenu menu) {
  static const std::vector<PrintMenuItem> colour = {{0, "カラー"}, {1, "モノクロ"}};
  static const std::vector<PrintMenuItem> orientation = {{0, "縦"}, {1, "横"}};
  static const std::vector<PrintMenuItem> zoom = {{0, "100%"},    {1, "-", true}, {2, "200%"}, {3, "150%"}, {4, "120%"},
                                                  {5, "-", true}, {6, " 90%"},    {7, " 70%"}, {8, " 50%"}};
  static const std::vector<PrintMenuItem> paper = {{0, "Ａ４"}, {1, "Ｂ５"}, {2, "Ａ３"}, {3, "Ｂ４"}, {4, "Ａ５"}};
  switch (menu) {
    case PrintMenu::Colour:
      return colour;
    case PrintMenu::Orientation:
      return orientation;
    case PrintMenu::Zoom:
      return zoom;
    case PrintMenu::Paper:
      return paper;
  }
  return colour;
}

std::string PrintPanelText(PrintMenu menu, int index) {
  const PrintMenuItem* item = ItemAt(menu, index);
  return item ? item->caption : "-";
}

int16_t& PrintChoice(Settings& settings, PrintMenu menu) {
  switch (menu) {
    case PrintMenu::Colour:
      return settings.PrnColor;
    case PrintMenu::Orientation:
      return settings.PrnOrientation;
    case PrintMenu::Zoom:
      return settings.PrnZoom;
    case PrintMenu::Paper:
      return settings.PrnPaperSize;
  }
  return settings.PrnColor;
}

int16_t PrintChoice(const Settings& settings, PrintMenu menu) {
  // The const overload reuses the mutable lookup and only reads the field it returns.
  return PrintChoice(const_cast<Settings&>(settings), menu);
}

PrinterSetup PrinterSetupOf(const Settings& s) {
  PrinterSetup setup;
  if (ItemAt(PrintMenu::Colour, s.PrnColor)) setup.colour = s.PrnColor == 0;
  if (ItemAt(PrintMenu::Orientation, s.PrnOrientation))
    setup.orientation = s.PrnOrientation == 0 ? PrintOrientation::Portrait : PrintOrientation::Landscape;
  // ItemAt has already proved that PrnZoom names a non-separator item, so the index lies within
  // 0..8 and never meets a 0 entry: PrnZoom 3 gives 150.
  if (ItemAt(PrintMenu::Zoom, s.PrnZoom)) setup.zoom = kZoomPercent[static_cast<size_t>(s.PrnZoom)];
  // Paper indexes 0..4 follow the order of the PaperSize enumerators, A4 to A5.
  if (ItemAt(PrintMenu::Paper, s.PrnPaperSize)) setup.paper = static_cast<PaperSize>(s.PrnPaperSize);
  return setup;
}

void LoadPrintChoices(const std::filesystem::path& iniPath, Settings& settings) {
  const SettingsFile file = SettingsFile::Load(iniPath);
  for (PrintMenu menu : kPrintMenus) PrintChoice(settings, menu) = file.Int(KeyOf(menu));
}

void SavePrintChoices(const std::filesystem::path& iniPath, const Settings& settings) {
  SettingsFile file = SettingsFile::Load(iniPath);
  // The four keys are set in this order, not that of kPrintMenus, on the file just loaded, then
  // saved once.
  for (PrintMenu menu : {PrintMenu::Zoom, PrintMenu::Colour, PrintMenu::Paper, PrintMenu::Orientation})
    file.SetInt(KeyOf(menu), PrintChoice(settings, menu));
  file.Save();
}

Extent FitPicture(Extent picture, Extent area) {
  // This check also keeps the divisions below free of a zero divisor.
  if (picture.width <= 0 || picture.height <= 0 || area.width <= 0 || area.height <= 0) return {};
  double aspect = picture.width / picture.height;
  // A picture relatively wider than the area fills its width: 200 × 100 in 100 × 100 has aspect 2
  // ≥ 1 and gives 100 × 50.
  if (aspect >= area.width / area.height) return {area.width, area.width / aspect};
  return {area.height * aspect, area.height};
}

Extent PreviewWindowSize(Extent picture) {
  Extent window{picture.width + 130, picture.height + 940};
  // Too large in either direction gives the full 9600 × 7000, not only on the side that
  // overflowed: 9500 × 100 becomes 9630 × 1040 and so 9600 × 7000.
  if (window.width > 9600 || window.height > 7000) return {9600, 7000};
  return window;
}

}  // namespace harbrook
