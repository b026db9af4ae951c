#pragma once
// Many lines of a chart drawn as one item on it. Qt Charts works out the drawing of every line
// series again (its outline, for hit tests) whenever the plot area or an axis changes, which for the
// 153 pairs of a quinella costs many times the painting: ChartLines keeps the lines' points as
// values, places them under the chart's axes when it paints, and finds the line under the pointer
// itself. The line brought forward is painted last, over the others.
#include <QGraphicsObject>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QChart;

namespace harbrook::gui {

struct ChartLine {
  QString name;
  QPen pen;
  QList<QPointF> points;  // in the axes' values: x across, y up
  bool mark = false;      // a mark on the chart (the start time), not one of its lines: no hover
};

// A point of a line: the line's place, and the point's in it.
struct LinePoint {
  size_t line = 0;
  size_t point = 0;
  bool operator==(const LinePoint&) const = default;
};

class ChartLines : public QGraphicsObject {
  Q_OBJECT
 public:
  enum { Type = UserType + 23 };

  // Made on chart, over its plot area, following it.
  explicit ChartLines(QChart& chart);
  // The item on chart, or none.
  static ChartLines* Of(const QChart& chart);

  void SetLines(std::vector<ChartLine> lines);
  const std::vector<ChartLine>& Lines() const { return lines_; }
  void SetPen(size_t line, const QPen& pen);
  // The line painted last (-1: none).
  void SetForward(int line);

  // Where a value stands on the chart (its coordinates), under the chart's axes now.
  QPointF PositionOf(QPointF value) const;
  // The line nearest a position (chart coordinates) no further than within pixels, and its point
  // nearest across; nothing when no line passes that near.
  std::optional<LinePoint> Nearest(QPointF position, double within = 6) const;
  // What a hover calls at each move of the pointer over a line, with the point under it, and once
  // with nothing when the pointer has left the lines; the pointer's place on the screen.
  std::function<void(std::optional<LinePoint>, QPoint screen)> hovered;

  int type() const override { return Type; }
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

 private:
  const QChart& chart_;
  std::vector<ChartLine> lines_;
  int forward_ = -1;
  std::optional<LinePoint> under_;  // the point last hovered
};

}  // namespace harbrook::gui
