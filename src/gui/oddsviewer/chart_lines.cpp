#include "oddsviewer/chart_lines.h"

#include <QChart>
#include <QGraphicsSceneHoverEvent>
#include <QLogValueAxis>
#include <QPainter>
#include <QPolygonF>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace harbrook::gui {
namespace {

// One axis as the chart places values on it: its range, on a log scale or not, reversed or not.
struct AxisScale {
  double low = 0, high = 1;
  bool log = false;
  bool reverse = false;

  // Where a value stands between the axis's ends, 0 at low and 1 at high.
  double Fraction(double v) const {
    if (log) {
      if (v <= 0 || low <= 0 || high <= low) return std::numeric_limits<double>::quiet_NaN();
      return std::log(v / low) / std::log(high / low);
    }
    return high > low ? (v - low) / (high - low) : 0;
  }
};

AxisScale ScaleOf(const QChart& chart, Qt::Orientation orientation) {
  AxisScale scale;
  const QList<QAbstractAxis*> axes = chart.axes(orientation);
  if (axes.isEmpty()) return scale;
  if (const auto* log = qobject_cast<const QLogValueAxis*>(axes.front())) {
    scale = {log->min(), log->max(), true, log->isReverse()};
  } else if (const auto* value = qobject_cast<const QValueAxis*>(axes.front())) {
    scale = {value->min(), value->max(), false, value->isReverse()};
  }
  return scale;
}

// The plot area and the axes of a chart as they stand: where each value goes.
struct Placement {
  QRectF area;
  AxisScale x, y;

  explicit Placement(const QChart& chart)
      : area(chart.plotArea()), x(ScaleOf(chart, Qt::Horizontal)), y(ScaleOf(chart, Qt::Vertical)) {}
  QPointF At(QPointF value) const {
    const double across = x.reverse ? 1 - x.Fraction(value.x()) : x.Fraction(value.x());
    const double up = y.reverse ? 1 - y.Fraction(value.y()) : y.Fraction(value.y());
    return {area.left() + across * area.width(), area.bottom() - up * area.height()};
  }
};

// Distance from p to the segment a-b.
double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length = QPointF::dotProduct(ab, ab);
  const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

}  // namespace

ChartLines::ChartLines(QChart& chart) : QGraphicsObject(&chart), chart_(chart) {
  setZValue(4.5);  // over the grid and axes, beside Qt Charts' own series
  setAcceptHoverEvents(true);
  connect(&chart, &QChart::plotAreaChanged, this, [this] {
    prepareGeometryChange();
    update();
  });
}

ChartLines* ChartLines::Of(const QChart& chart) {
  for (QGraphicsItem* item : chart.childItems())
    if (item->type() == Type) return static_cast<ChartLines*>(item);
  return nullptr;
}

void ChartLines::SetLines(std::vector<ChartLine> lines) {
  lines_ = std::move(lines);
  if (forward_ >= static_cast<int>(lines_.size())) forward_ = -1;
  under_.reset();
  update();
}

void ChartLines::SetPen(size_t line, const QPen& pen) {
  if (line >= lines_.size() || lines_[line].pen == pen) return;
  lines_[line].pen = pen;
  update();
}

void ChartLines::SetForward(int line) {
  if (line == forward_) return;
  forward_ = line;
  update();
}

QPointF ChartLines::PositionOf(QPointF value) const { return Placement(chart_).At(value); }

std::optional<LinePoint> ChartLines::Nearest(QPointF position, double within) const {
  const Placement placement(chart_);
  std::optional<LinePoint> nearest;
  double best = within;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].mark) continue;
    const QList<QPointF>& points = lines_[i].points;
    QPointF previous;
    for (qsizetype k = 0; k < points.size(); ++k) {
      const QPointF at = placement.At(points[k]);
      const double d =
          k == 0 ? std::hypot(position.x() - at.x(), position.y() - at.y()) : DistanceToSegment(position, previous, at);
      // The line brought forward wins a tie: it is drawn over the others.
      if (d < best || (d == best && static_cast<int>(i) == forward_)) {
        best = d;
        nearest = LinePoint{i, 0};
      }
      previous = at;
    }
  }
  if (!nearest) return nearest;
  // The point of that line nearest across.
  const QList<QPointF>& points = lines_[nearest->line].points;
  double across = std::numeric_limits<double>::infinity();
  for (qsizetype k = 0; k < points.size(); ++k) {
    const double d = std::abs(placement.At(points[k]).x() - position.x());
    if (d < across) {
      across = d;
      nearest->point = static_cast<size_t>(k);
    }
  }
  return nearest;
}

QRectF ChartLines::boundingRect() const { return chart_.plotArea().adjusted(-4, -4, 4, 4); }

void ChartLines::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const Placement placement(chart_);
  if (placement.area.isEmpty()) return;
  painter->save();
  painter->setClipRect(placement.area.adjusted(-1, -1, 1, 1));
  painter->setRenderHint(QPainter::Antialiasing);
  QPolygonF polygon;
  auto draw = [&](const ChartLine& line) {
    polygon.clear();
    for (const QPointF& value : line.points) {
      const QPointF at = placement.At(value);
      if (std::isfinite(at.x()) && std::isfinite(at.y())) polygon.append(at);
    }
    painter->setPen(line.pen);
    if (polygon.size() == 1) {  // a lone point draws no line: a dot then
      painter->setBrush(line.pen.color());
      const double r = std::max(3.0, line.pen.widthF() + 1);
      painter->drawEllipse(polygon.front(), r, r);
      painter->setBrush(Qt::NoBrush);
    } else {
      painter->drawPolyline(polygon);
    }
  };
  for (size_t i = 0; i < lines_.size(); ++i)
    if (static_cast<int>(i) != forward_) draw(lines_[i]);
  if (forward_ >= 0) draw(lines_[static_cast<size_t>(forward_)]);
  painter->restore();
}

void ChartLines::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  const std::optional<LinePoint> under = Nearest(mapToParent(event->pos()));
  // Told at every move over a line, not only when the point changes: a tooltip the system took
  // away in between comes back.
  if (!under && !under_) return;
  under_ = under;
  if (hovered) hovered(under, event->screenPos());
}

void ChartLines::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  if (under_ && hovered) hovered(std::nullopt, event->screenPos());
  under_.reset();
}

}  // namespace harbrook::gui
