#include "widgets/grid_view.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "support/temp_dir.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

// A race-card-like grid: one header row, the horse number as a fixed column.
Grid SmallGrid() {
  Grid g;
  g.Clear(4, 4);
  g.fixedCols = 1;
  g.SetHeader({{"馬", 400}, {"馬名", 1500, Align::Left}, {"単勝", 700, Align::Right}, {"人気", 500}});
  for (int r = 1; r < 4; ++r) {
    g.SetText(r, 0, std::to_string(r));
    g.SetText(r, 1, "ホース" + std::to_string(r));
    g.SetText(r, 2, std::to_string(r * 2.5));
    g.SetText(r, 3, std::to_string(r));
  }
  g.SetText(2, 1, "一行目\n二行目");
  g.SetRowHeight(2, 600);
  g.SetColours(1, 2, 0xFF0000, 0xFFFF00);
  Cell& small = g.At(3, 3);
  small.bold = true;
  small.size = 9;
  small.valign = VAlign::Top;
  return g;
}

// Clicks the middle of a grid cell wherever it shows: data area, header row, fixed column.
void ClickCell(GridView& view, int r, int c, Qt::MouseButton button = Qt::LeftButton, bool twice = false) {
  QPoint centre = view.CellRect(r, c).center();
  QWidget* target = view.childAt(centre);
  ASSERT_NE(target, nullptr) << r << "," << c;
  QPoint local = target->mapFrom(&view, centre);
  QTest::mouseClick(target, button, Qt::NoModifier, local);
  if (twice) {  // what a double click delivers to a widget: a second press, the double click, a release
    QTest::mousePress(target, button, Qt::NoModifier, local);
    QTest::mouseDClick(target, button, Qt::NoModifier, local);
    QTest::mouseRelease(target, button, Qt::NoModifier, local);
  }
}

struct Shown {
  explicit Shown(Grid* g) : view(g) {
    view.resize(600, 300);
    view.show();
  }
  GridView view;
};

TEST(GridView, ModelReportsTheDataCellsBelowTheHeaderAndRightOfTheFixedColumns) {
  Grid g = SmallGrid();
  RegisterIcon("test-mark", QImage(4, 4, QImage::Format_RGB32));
  g.At(3, 1).picture = "icon:test-mark";
  GridModel model;
  model.SetGrid(&g);
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), QString("一行目\n二行目"));  // grid cell (2, 1)
  EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x00));
  EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0x00, 0x00));
  EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
  EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
  EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(model.data(model.index(2, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignTop));
  QFont small = model.data(model.index(2, 2), Qt::FontRole).value<QFont>();
  EXPECT_TRUE(small.bold());
  EXPECT_EQ(small.pointSizeF(), 9);
  EXPECT_EQ(small.family(), QString("IPAGothic"));
  EXPECT_EQ(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().pointSizeF(), 10.5);
  EXPECT_FALSE(model.data(model.index(2, 0), Qt::DecorationRole).value<QImage>().isNull());
  EXPECT_FALSE(model.data(model.index(1, 0), Qt::DecorationRole).isValid());
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString("馬名"));
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), QString("3"));
  EXPECT_EQ(model.GridRow(model.index(2, 0)), 3);
  EXPECT_EQ(model.IndexOf(0, 1), QModelIndex());  // header cells are not model cells

  g.fixedCols = 0;
  g.fontName = "ＭＳ Ｐゴシック";
  model.Reset();
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString("1"));
  EXPECT_EQ(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().family(), QString("IPAPGothic"));
}

TEST(GridView, ClicksArriveWithTheGridsRowAndColumn) {
  Grid g = SmallGrid();
  Shown s(&g);
  GridView& view = s.view;
  QSignalSpy header(&view, &GridView::HeaderClicked), cell(&view, &GridView::CellClicked),
      twice(&view, &GridView::CellDoubleClicked), right(&view, &GridView::CellRightClicked);

  ClickCell(view, 0, 2);
  ASSERT_EQ(header.count(), 1);
  EXPECT_EQ(header[0][0].toInt(), 0);
  EXPECT_EQ(header[0][1].toInt(), 2);
  EXPECT_EQ(cell.count(), 0);
  EXPECT_EQ(g.currentRow, 0);  // a header cell never becomes the current cell

  ClickCell(view, 2, 3);
  ASSERT_EQ(cell.count(), 1);
  EXPECT_EQ(cell[0][0].toInt(), 2);
  EXPECT_EQ(cell[0][1].toInt(), 3);
  EXPECT_EQ(g.currentRow, 2);  // moved before the click arrived
  EXPECT_EQ(g.currentCol, 3);

  ClickCell(view, 3, 0);  // the fixed column: forwarded, the current cell stays
  ASSERT_EQ(cell.count(), 2);
  EXPECT_EQ(cell[1][0].toInt(), 3);
  EXPECT_EQ(cell[1][1].toInt(), 0);
  EXPECT_EQ(g.currentRow, 2);

  ClickCell(view, 1, 1, Qt::RightButton);
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right[0][0].toInt(), 1);
  EXPECT_EQ(right[0][1].toInt(), 1);
  EXPECT_EQ(g.currentRow, 2);  // a right click does not move it

  ClickCell(view, 1, 2, Qt::LeftButton, true);
  ASSERT_EQ(twice.count(), 1);
  EXPECT_EQ(twice[0][0].toInt(), 1);
  EXPECT_EQ(twice[0][1].toInt(), 2);
  EXPECT_EQ(cell.count(), 3);  // the first press of a double click is a click, the second is not
}

TEST(GridView, ResizingWritesTheNewSizeBackToTheGridWhenItAllowsIt) {
  Grid g = SmallGrid();
  Shown s(&g);
  GridView& view = s.view;

  // A drag on the bottom line of row 1 in the data area.
  auto drag = [&](int r, int dy) {
    QRect rect = view.CellRect(r, 2);
    QPoint edge = view.viewport()->mapFrom(&view, QPoint(rect.center().x(), rect.bottom()));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    QTest::mouseMove(view.viewport(), edge + QPoint(0, dy));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(0, dy));
  };
  EXPECT_EQ(g.RowHeight(2), 600);  // showing the grid keeps its sizes
  EXPECT_EQ(view.rowHeight(1), TwipsToPx(600));
  EXPECT_EQ(view.columnWidth(0), TwipsToPx(1500));
  int before = g.RowHeight(1);
  drag(1, 20);
  EXPECT_EQ(g.RowHeight(1), before);  // this grid does not let rows be resized

  g.resizableRows = g.resizableCols = true;
  view.Refresh();
  drag(1, 20);
  EXPECT_NEAR(g.RowHeight(1), PxToTwips(TwipsToPx(before) + 20), 15);
  view.horizontalHeader()->resizeSection(1, 90);  // the header's own handle: grid column 2
  EXPECT_NEAR(g.ColWidth(2), PxToTwips(90), 15);
  EXPECT_EQ(view.Picture().WidthTwips(), g.TotalWidth());  // the picture follows
}

// A view that fits its columns widens those whose texts are cut (a scratched runner's mark in an
// odds column, a two-line header) and never narrows one; without fitting the layout stays.
TEST(GridView, FittingWidensColumnsToTheirTextsAndNeverNarrowsThem) {
  Grid g = SmallGrid();
  g.SetText(2, 2, "出走取消");
  g.SetText(0, 3, "人気\n単勝人気順");
  const Grid layout = g;
  Shown s(&g);
  EXPECT_EQ(g.ColWidth(2), 700) << "fitting is off unless asked for";

  s.view.SetFitColumns(true);
  s.view.Refresh();
  const auto needs = [&](int r, int c, const QString& text) {
    return QFontMetrics(CellFont(g, r, c)).horizontalAdvance(text) + 4;  // the text margins
  };
  EXPECT_GE(TwipsToPx(g.ColWidth(2)), needs(2, 2, QStringLiteral("出走取消")));
  EXPECT_GE(TwipsToPx(g.ColWidth(3)), needs(0, 3, QStringLiteral("単勝人気順")));
  EXPECT_EQ(s.view.columnWidth(1), TwipsToPx(g.ColWidth(2))) << "the view shows the fitted width";
  EXPECT_EQ(g.ColWidth(1), layout.ColWidth(1)) << "a column its texts fit keeps its width";
  EXPECT_EQ(g.ColWidth(0), layout.ColWidth(0));

  g.SetText(2, 2, "1.5");
  s.view.Refresh();
  EXPECT_GE(TwipsToPx(g.ColWidth(2)), needs(2, 2, QStringLiteral("出走取消"))) << "never narrowed";
}

TEST(GridView, RefreshFollowsTheRebuiltGridAndABigGridScrollsToItsEnd) {
  Grid g;
  g.Clear(1, 17);
  for (int c = 0; c < 17; ++c) g.SetText(0, c, "列" + std::to_string(c));
  for (int r = 1; r <= 4896; ++r) g.AddRow(std::vector<std::string>(17, std::to_string(r)));
  g.SetBack(4896, 16, 0x00FF00);
  Shown s(&g);
  GridView& view = s.view;
  EXPECT_EQ(view.Model()->rowCount(), 4896);
  view.scrollToBottom();
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
  int r, c;
  QRect last = view.CellRect(4896, 16);
  ASSERT_TRUE(view.CellAt(last.center(), &r, &c));
  EXPECT_EQ(r, 4896);
  EXPECT_EQ(c, 16);
  EXPECT_TRUE(view.viewport()->geometry().contains(last.center()));

  g.currentRow = 7;
  g.currentCol = 2;
  view.Refresh();
  EXPECT_EQ(view.currentIndex(), view.Model()->IndexOf(7, 2));

  g.Clear(3, 2);  // core rebuilds the grid; its current cell is the corner again
  view.Refresh();
  EXPECT_EQ(view.Model()->rowCount(), 2);
  EXPECT_EQ(view.Model()->columnCount(), 2);
  EXPECT_FALSE(view.currentIndex().isValid());
  EXPECT_EQ(g.currentRow, 0);
  view.ScrollToTopLeft();
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST(GridPicture, HoldsTheWholeGridNotOnlyWhatAViewShows) {
  Grid g;
  g.Clear(1, 3);
  for (int r = 1; r <= 200; ++r) g.AddRow({std::to_string(r), "x", "y"});
  g.SetBack(200, 2, 0x00FF00);
  double scale = ScreenScale();
  QImage image = GridImage(g, scale);
  EXPECT_EQ(image.width(), static_cast<int>(std::ceil(g.TotalWidth() * scale)));
  EXPECT_EQ(image.height(), static_cast<int>(std::ceil(g.TotalHeight() * scale)));
  EXPECT_EQ(QColor(image.pixel(image.width() - 4, image.height() - 4)), QColor(0, 0xFF, 0));

  PrintPicture picture = PrintPicture::OfGrid(g);
  g.AddRow({"later"});
  EXPECT_EQ(picture.HeightTwips(), g.TotalHeight() - g.RowHeight(201));  // a snapshot
  EXPECT_EQ(PrintPicture::OfImage(QImage(96, 48, QImage::Format_RGB32)).WidthTwips(), 1440);
}

TEST(GridPicture, PicturesSitWhereTheCellPutsThem) {
  test::TempDir dir;
  QImage red(20, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  QString bmp = QString::fromStdString((dir / "BN000001.bmp").string());
  ASSERT_TRUE(red.save(bmp, "BMP"));
  QImage blue(10, 10, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  RegisterIcon("test-blue", blue);

  Grid g;
  g.Clear(1, 2);
  g.fixedRows = 0;
  g.gridLines = false;
  g.SetColWidth(0, 1500);
  g.SetColWidth(1, 1500);
  g.SetRowHeight(0, 900);
  g.At(0, 0).picture = bmp.toStdString();
  g.At(0, 0).pictureAlign = Align::Right;
  g.At(0, 0).pictureVAlign = VAlign::Top;
  g.At(0, 1).picture = "icon:test-blue";
  g.At(0, 1).pictureAlign = Align::Left;
  g.At(0, 1).pictureVAlign = VAlign::Bottom;
  QImage image = GridImage(g, 1.0 / 15);  // 100 × 60 pixels a cell
  EXPECT_EQ(QColor(image.pixel(95, 3)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(95, 25)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(103, 57)), QColor(Qt::blue));
  EXPECT_EQ(QColor(image.pixel(103, 45)), QColor(Qt::white));

  // A picture larger than its cell is shrunk to fit, proportions kept.
  g.SetRowHeight(0, 150);  // 10 pixels
  g.At(0, 0).pictureAlign = Align::Left;
  image = GridImage(g, 1.0 / 15);
  EXPECT_EQ(QColor(image.pixel(8, 8)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(12, 5)), QColor(Qt::white));
}

TEST(GridPicture, TheViewShowsTheSamePixelsAsThePicture) {
  Grid g = SmallGrid();
  g.fixedRows = 0;  // no frozen parts: the viewport starts at cell (0, 0) like the picture
  g.fixedCols = 0;
  g.currentRow = 3;  // its focus frame is the one thing the picture does not show: keep it out of sight
  g.currentCol = 3;
  for (int c = 0; c < g.Cols(); ++c) g.SetColWidth(c, 15 * (g.ColWidth(c) / 15));  // whole pixels
  Shown s(&g);
  QImage shown = s.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage picture = GridImage(g);
  int w = std::min(shown.width(), picture.width());
  int h = std::min(shown.height(), s.view.CellRect(3, 0).top() - s.view.viewport()->y());
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 50);
  EXPECT_EQ(shown.copy(0, 0, w, h), picture.copy(0, 0, w, h));
}

}  // namespace
}  // namespace harbrook::gui
