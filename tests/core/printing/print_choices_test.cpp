/*
 * Checks how printer choices in Settings become panel captions and a PrinterSetup, how they
 * round-trip through the Printer section of the ini file, and how a picture is scaled into an area
 * and a preview window sized for it. Indexes that name no menu item show a dash and leave the
 * setup unset.
 */
#include "printing/print_choices.h"

#include <gtest/gtest.h>

#include "platform/ini.h"
#include "support/temp_dir.h"

namespace harbrook {
namespace {

TEST(PrintChoices, PanelsShowTheChosenCaptionAndADashForIndexesThatNameNoItem) {
  struct Case {
    PrintMenu menu;
    int index;
    const char* panel;
  } cases[] = {{PrintMenu::Colour, 0, "カラー"},  {PrintMenu::Colour, 1, "モノクロ"}, {PrintMenu::Colour, 2, "-"},
               {PrintMenu::Orientation, 1, "横"}, {PrintMenu::Orientation, -1, "-"},  {PrintMenu::Zoom, 0, "100%"},
               {PrintMenu::Zoom, 1, "-"},         {PrintMenu::Zoom, 5, "-"},          {PrintMenu::Zoom, 8, " 50%"},
               {PrintMenu::Zoom, 9, "-"},         {PrintMenu::Paper, 2, "Ａ３"},      {PrintMenu::Paper, 5, "-"}};
  for (const Case& c : cases) EXPECT_EQ(PrintPanelText(c.menu, c.index), c.panel) << c.index;
}

TEST(PrintChoices, OnlyIndexesThatNameAnItemChangeThePrinter) {
  Settings s;
  s.PrnColor = 1;
  s.PrnOrientation = 1;
  s.PrnZoom = 6;
  s.PrnPaperSize = 3;
  PrinterSetup setup = PrinterSetupOf(s);
  EXPECT_EQ(setup.colour, false);
  EXPECT_EQ(setup.orientation, PrintOrientation::Landscape);
  EXPECT_EQ(setup.zoom, 90);
  EXPECT_EQ(setup.paper, PaperSize::B4);

  s.PrnColor = 7;
  s.PrnOrientation = -3;
  s.PrnZoom = 5;  // a separator
  s.PrnPaperSize = 12;
  setup = PrinterSetupOf(s);
  // Every one of these indexes leaves its field of the setup empty.
  EXPECT_FALSE(setup.colour || setup.orientation || setup.zoom || setup.paper);
}

TEST(PrintChoices, AreReadFromAndWrittenToThePrinterSection) {
  test::TempDir dir;
  auto ini = dir / "Harbrook.ini";
  test::WriteBytes(ini, "[Printer]\r\nPrnZoom=abc\r\nPrnColor=1\r\nPrnPaperSize=-2\r\n");
  Settings s;
  s.PrnOrientation = 1;
  LoadPrintChoices(ini, s);
  // A value that is not a number reads as 0, while a negative number is kept as written.
  EXPECT_EQ(s.PrnZoom, 0);
  EXPECT_EQ(s.PrnColor, 1);
  EXPECT_EQ(s.PrnPaperSize, -2);
  EXPECT_EQ(s.PrnOrientation, 0);  // missing reads as 0

  s.PrnOrientation = 1;
  s.PrnPaperSize = 2;
  SavePrintChoices(ini, s);
  Settings again;
  LoadPrintChoices(ini, again);
  EXPECT_EQ(again.PrnOrientation, 1);
  EXPECT_EQ(again.PrnPaperSize, 2);
  EXPECT_EQ(Ini_Read(ini, "Printer", "PrnColor"), "1");
}

TEST(PrintChoices, PicturesFitTheAreaKeepingTheirProportions) {
  struct Case {
    Extent picture, area, fitted;
  } cases[] = {
      {{20000, 2000}, {11000, 15000}, {11000, 1100}},  // wide: limited by the width
      {{2000, 40000}, {11000, 15000}, {750, 15000}},   // tall: limited by the height
      {{100, 100}, {200, 100}, {100, 100}},            // small ones grow to the area
      {{0, 100}, {200, 100}, {0, 0}},                  // no picture
      {{100, 100}, {200, 0}, {0, 0}},                  // no room
  };
  // The scale is the smaller of the width and height ratios: 20000 by 2000 in 11000 by 15000 takes
  // 0.55 and gives 11000 by 1100; a zero side in either extent gives 0 by 0.
  for (const Case& c : cases) {
    Extent f = FitPicture(c.picture, c.area);
    EXPECT_DOUBLE_EQ(f.width, c.fitted.width);
    EXPECT_DOUBLE_EQ(f.height, c.fitted.height);
  }
}

TEST(PrintChoices, PreviewWindowGrowsWithThePictureUpToItsLimit) {
  // For 3000 by 2000 the window is 3130 by 2940; a 9500-wide picture gives 9600 by 7000 rather
  // than growing with it.
  Extent w = PreviewWindowSize({3000, 2000});
  EXPECT_EQ(w.width, 3130);
  EXPECT_EQ(w.height, 2940);
  w = PreviewWindowSize({9500, 2000});
  EXPECT_EQ(w.width, 9600);
  EXPECT_EQ(w.height, 7000);
}

}  // namespace
}  // namespace harbrook
