#pragma once
// The odds chart: core's odds movement (oddsviewer/odds_movement.h) drawn with Qt Charts. One line
// a horse (or a pair of the axis horse) in its bracket's colour, time of day across, the odds on a
// log scale (or the popularity rank, 1 at the top) up, the start time and the chosen time as
// vertical lines, the last odds labelled at the right edge. Hovering a point tells horse, time and
// odds; a click on a legend entry (or Highlight) brings one line forward. The lines are one
// ChartLines item on the chart; the legend's entries and the vertical lines are its series. A race without snapshots
// shows a plain message instead of an empty frame.
//
// OddsChartPanel is the odds viewer's "オッズ推移" tab: the chart, its switches (kind, axis horse,
// odds or rank) and the table of moves worth a look beside it. RenderOddsChart draws the same chart
// into a picture (PNG, SVG) without a window.
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "oddsviewer/chart_lines.h"
#include "oddsviewer/odds_movement.h"

class QChart;
class QChartView;
class QComboBox;
class QCheckBox;
class QLabel;
class QStackedWidget;

namespace harbrook::gui {

class GridView;

struct OddsChartOptions {
  bool rank = false;      // popularity rank instead of odds
  std::optional<int> at;  // the chosen time, minutes of the race day
  int highlighted = -1;   // the line brought forward (-1: none)
};

// Fills chart with the movement. The series and axes of an earlier drawing are kept and changed
// (an axis of another kind is replaced), those left over deleted. Gives the labels of the last odds
// at the right edge their places once the chart has its size.
void DrawOddsChart(QChart& chart, const OddsMovement& movement, const OddsChartOptions& options);

// Brings line highlighted (-1: none) of a chart drawn of the movement forward, the others faint:
// the pens alone change.
void HighlightOddsChart(QChart& chart, const OddsMovement& movement, int highlighted);

// The tops of labels in a column, each as near its wanted top (tops) as it can be without
// overlapping another (heights), the column kept between top and bottom (by at most half a label)
// while there is room.
std::vector<double> SpreadLabels(const std::vector<double>& tops, const std::vector<double>& heights, double top,
                                 double bottom);

// Writes the chart of a movement to path as PNG (or SVG), size in pixels. Empty when written, else
// the message.
QString RenderOddsChart(const QString& path, bool svg, const OddsMovement& movement, const OddsChartOptions& options,
                        const QString& title, QSize size = QSize(1200, 700));

class OddsChartPanel : public QWidget {
  Q_OBJECT
 public:
  OddsChartPanel(const Settings& settings, int dropPercent, QWidget* parent = nullptr);
  ~OddsChartPanel() override;

  // The race (nothing: none) and the chosen time (minutes of the race day; nothing: the latest).
  void SetRace(const std::optional<RaceKey>& key, std::optional<int> at);
  // Brings the line of a horse forward (win and place), or of the pair with the axis horse.
  void HighlightHorse(int horse);

  QChartView* ChartView() const { return view_; }
  // The lines of the chart on show (none without snapshots).
  ChartLines* Lines() const;
  QComboBox* KindBox() const { return kindBox_; }
  QComboBox* AxisBox() const { return axisBox_; }
  QCheckBox* RankBox() const { return rankBox_; }
  QLabel* Message() const { return message_; }
  GridView* MovesView() const { return movesView_; }
  // The table of moves worth a look (what the print preview prints for this tab).
  const Grid& Moves() const;
  const OddsMovement& Movement() const { return movement_; }
  // The chart as a picture, for printing.
  QImage Picture(QSize size) const;

 private:
  void Reload();     // reads the movement again (race, kind or axis changed)
  void Redraw();     // draws the movement read (rank switch)
  void Highlight();  // brings the line highlighted_ forward in the chart drawn

  const Settings& settings_;
  int dropPercent_;
  std::optional<RaceKey> key_;
  std::optional<int> at_;
  OddsMovement movement_;
  std::unique_ptr<QChart> standIn_;  // shown while the chart is drawn
  std::unique_ptr<QChart> retired_;  // the chart shown before the last new one
  int highlighted_ = -1;
  std::unique_ptr<Grid> moves_;
  QComboBox* kindBox_ = nullptr;
  QComboBox* axisBox_ = nullptr;
  QCheckBox* rankBox_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QLabel* message_ = nullptr;
  QChartView* view_ = nullptr;
  GridView* movesView_ = nullptr;
};

}  // namespace harbrook::gui
