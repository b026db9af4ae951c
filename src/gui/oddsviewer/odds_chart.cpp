#include "oddsviewer/odds_chart.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "codes/bracket.h"
#include "oddsviewer/chart_lines.h"
#include "platform/atomic_file.h"
#include "tables/grid.h"
#include "widgets/grid_view.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

// Names of the objects a drawing leaves on its chart, so that the next drawing finds and replaces
// them.
const char* const kLabelTag = "odds-chart-label";
const char* const kPlacerName = "odds-chart-placer";

QColor ColourOf(Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The line colour of a horse: its bracket's, with bracket 1's white drawn grey to be seen.
QColor LineColour(int runners, int horse) {
  const int bracket = Wakjun(runners, horse);
  if (bracket == 1) return QColor(150, 150, 150);
  if (bracket == 5) return QColor(220, 190, 0);  // yellow, a little darker on white
  return ColourOf(WakColor(bracket));
}

// hh:mm of minutes of the day.
QString ClockText(int minute) {
  const int m = ((minute % (24 * 60)) + 24 * 60) % (24 * 60);
  return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar('0')).arg(m % 60, 2, 10, QChar('0'));
}

// Takes off the labels of the last odds and what places them.
void ClearLabels(QChart& chart) {
  for (QGraphicsItem* item : chart.childItems())
    if (item->data(0).toString() == kLabelTag) delete item;
  if (QObject* placer = chart.findChild<QObject*>(kPlacerName, Qt::FindDirectChildrenOnly)) delete placer;
}

// The chart's axis of a kind on a side, or nothing.
template <typename Axis>
Axis* AxisOf(QChart& chart, Qt::Orientation orientation) {
  const QList<QAbstractAxis*> axes = chart.axes(orientation);
  return axes.isEmpty() ? nullptr : qobject_cast<Axis*>(axes.front());
}

// Lays a chart out at its size now, not at the next turn of the event loop, so that a picture of it
// shows the plot area and the labels that follow it.
void LayOut(QChart& chart) {
  QCoreApplication::sendPostedEvents();
  if (chart.layout()) chart.layout()->activate();
  emit chart.plotAreaChanged(chart.plotArea());
}

// Where each snapshot stands across: the race day's at their minute, the earlier ones evenly in a
// band left of axisLeft (as wide as a tenth of the day's span, at least 30 minutes).
struct XPlaces {
  std::vector<double> x;  // by snapshot
  double left = 0;        // the axis's left end
};

XPlaces PlaceSnapshots(const OddsMovement& mv, int axisLeft, int last) {
  XPlaces places;
  places.left = axisLeft;
  int before = 0;
  for (const MovementSnapshot& s : mv.snapshots)
    if (s.minute < axisLeft) ++before;
  const double band = before ? std::max(30.0, (last - axisLeft) / 10.0) : 0;
  places.left = axisLeft - band;
  int k = 0;
  for (const MovementSnapshot& s : mv.snapshots)
    places.x.push_back(s.minute < axisLeft ? places.left + band * (k++ + 0.5) / before : s.minute);
  return places;
}

}  // namespace

std::vector<double> SpreadLabels(const std::vector<double>& tops, const std::vector<double>& heights, double top,
                                 double bottom) {
  std::vector<size_t> order(tops.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return tops[a] < tops[b]; });
  std::vector<double> at(tops);
  // Down from the top: each below the one above it; then, from the bottom, up where the column ran
  // out of room below.
  double next = top - (heights.empty() ? 0 : heights[order.front()] / 2);
  for (size_t i : order) {
    at[i] = std::max(at[i], next);
    next = at[i] + heights[i];
  }
  double limit = bottom + (heights.empty() ? 0 : heights[order.back()] / 2);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    at[*it] = std::min(at[*it], limit - heights[*it]);
    limit = at[*it];
  }
  return at;
}

namespace {

// More lines than this and the chart has no legend: the lines are drawn thin, and only the
// lowest last odds are labelled at the right edge.
constexpr size_t kLegendLines = 18;

// The pen of a line: its horse's colour, faint beside a line brought forward, wide when it is the
// one; thin among more lines than a legend lists, where wide ones would cover each other.
QPen LinePen(const OddsMovement& mv, size_t i, int highlighted) {
  const MovementLine& line = mv.lines[i];
  QColor colour = LineColour(mv.runners, line.horse);
  const bool dim = highlighted >= 0 && highlighted != static_cast<int>(i);
  if (dim) colour.setAlpha(50);
  const bool crowd = mv.lines.size() > kLegendLines;
  QPen pen(colour, highlighted == static_cast<int>(i) ? (crowd ? 3 : 4) : (crowd ? 1 : 2));
  // Two horses of a bracket share its colour: the second is dashed.
  if (line.horse > 1 && Wakjun(mv.runners, line.horse - 1) == Wakjun(mv.runners, line.horse))
    pen.setStyle(Qt::DashLine);
  return pen;
}

// The legend's entries: a series without points for each line (the item draws the lines), named
// and coloured as its line, in the lines' order. The series there are kept and changed (making and
// deleting one, with its legend entry, costs far more), those missing made, those left over deleted.
void FillLegend(QChart& chart, const std::vector<ChartLine>& entries) {
  const QList<QAbstractSeries*> existing = chart.series();
  for (qsizetype k = static_cast<qsizetype>(entries.size()); k < existing.size(); ++k) {
    chart.removeSeries(existing[k]);
    delete existing[k];
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    const bool kept = static_cast<qsizetype>(k) < existing.size();
    auto* series = kept ? qobject_cast<QLineSeries*>(existing[static_cast<qsizetype>(k)]) : new QLineSeries;
    if (series->name() != entries[k].name) series->setName(entries[k].name);
    if (series->pen() != entries[k].pen) series->setPen(entries[k].pen);
    if (!kept) chart.addSeries(series);
  }
}

}  // namespace

void DrawOddsChart(QChart& chart, const OddsMovement& mv, const OddsChartOptions& options) {
  ClearLabels(chart);
  chart.legend()->setVisible(mv.lines.size() <= 18);
  chart.legend()->setAlignment(Qt::AlignBottom);
  chart.setMargins(QMargins(8, 8, 64, 8));  // room for the last odds at the right edge
  if (mv.Empty()) {
    chart.removeAllSeries();
    if (ChartLines* item = ChartLines::Of(chart)) item->SetLines({});
    for (QAbstractAxis* axis : chart.axes()) {
      chart.removeAxis(axis);
      delete axis;
    }
    return;
  }

  int last = mv.snapshots.back().minute;
  if (mv.postMinute) last = std::max(last, *mv.postMinute);
  if (options.at) last = std::max(last, *options.at);
  // Snapshots of the days before would squeeze the race day: the time axis starts with the day's
  // first snapshot (or the chosen time), and the earlier ones stand evenly in a band "前日" to its
  // left, in their order.
  std::optional<int> dayFirst;
  for (const auto& s : mv.snapshots)
    if (s.minute >= 0 && !s.final) dayFirst = std::min(dayFirst.value_or(s.minute), s.minute);
  if (!dayFirst) dayFirst = mv.snapshots.front().minute;  // only the evening before, or the final odds
  if (options.at) dayFirst = std::min(*dayFirst, *options.at);
  const int axisLeft = *dayFirst - 10;
  const XPlaces places = PlaceSnapshots(mv, axisLeft, last);
  // Time of day across: minutes of the race day, labelled on the hour (every half hour when the
  // chart spans less than three hours). The axes of the last drawing are kept where they fit.
  auto* x = AxisOf<QCategoryAxis>(chart, Qt::Horizontal);
  if (x) {
    for (const QString& label : x->categoriesLabels()) x->remove(label);
  } else {
    x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(x, Qt::AlignBottom);
  }
  x->setRange(places.left, last + 5);
  if (places.left < axisLeft) x->append(QStringLiteral("前日"), (places.left + axisLeft) / 2.0);
  const int step = last - axisLeft < 180 ? 30 : 60;
  for (int m = (axisLeft + step - 1) / step * step; m <= last + 5; m += step) x->append(ClockText(m), m);

  double lo = 1e9, hi = 0;
  for (const auto& line : mv.lines)
    for (const auto& p : line.points) {
      const double v = ChartValue(p, options.rank);
      if (v <= 0) continue;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  if (hi <= 0) lo = hi = 1;
  QAbstractAxis* y = nullptr;
  QAbstractAxis* shownY = chart.axes(Qt::Vertical).isEmpty() ? nullptr : chart.axes(Qt::Vertical).front();
  if (options.rank) {
    auto* axis = qobject_cast<QValueAxis*>(shownY);
    if (!axis) {
      axis = new QValueAxis;
      axis->setReverse(true);  // the favourite at the top
      axis->setLabelFormat(QStringLiteral("%d"));
      axis->setTickType(QValueAxis::TicksDynamic);
      axis->setTickAnchor(1);
      axis->setTitleText(QStringLiteral("人気"));
    }
    axis->setRange(0.5, std::max(hi, 2.0) + 0.5);
    axis->setTickInterval(hi > 20 ? 5 : 1);
    y = axis;
  } else {
    auto* axis = qobject_cast<QLogValueAxis*>(shownY);
    if (!axis) {
      axis = new QLogValueAxis;
      axis->setBase(10);
      axis->setLabelFormat(QStringLiteral("%.1f"));
      axis->setMinorTickCount(8);
    }
    axis->setRange(std::max(1.0, lo / 1.2), hi * 1.2);
    axis->setTitleText(Q(MovementKindWord(mv.kind)) + QStringLiteral("オッズ"));
    y = axis;
  }
  const bool newY = y != shownY;
  if (newY) {
    if (shownY) {
      chart.removeAxis(shownY);
      delete shownY;
    }
    chart.addAxis(y, Qt::AlignLeft);
  }

  auto xOf = [&](int minute) { return static_cast<double>(std::max(minute, axisLeft)); };
  const double yLow = options.rank ? 0.5 : std::max(1.0, lo / 1.2), yHigh = options.rank ? hi + 0.5 : hi * 1.2;
  std::vector<ChartLine> lines;
  lines.reserve(mv.lines.size());
  for (size_t i = 0; i < mv.lines.size(); ++i) {
    const MovementLine& line = mv.lines[i];
    ChartLine drawn;
    drawn.name = QString::fromStdString(line.label);
    drawn.pen = LinePen(mv, i, options.highlighted);
    drawn.points.reserve(static_cast<qsizetype>(line.points.size()));
    for (const MovementPoint& p : line.points) {
      const double v = ChartValue(p, options.rank);
      if (v > 0) drawn.points.append(QPointF(places.x[static_cast<size_t>(p.snapshot)], v));
    }
    lines.push_back(std::move(drawn));
  }
  FillLegend(chart, mv.lines.size() <= kLegendLines ? lines : std::vector<ChartLine>{});
  // The start time and the chosen time as vertical lines.
  std::vector<ChartLine> marks;
  auto vertical = [&](int minute, QColor colour, Qt::PenStyle style, const QString& name) {
    marks.push_back(
        ChartLine{name, QPen(colour, 1.5, style), {QPointF(xOf(minute), yLow), QPointF(xOf(minute), yHigh)}, true});
  };
  if (places.left < axisLeft) vertical(axisLeft, QColor(190, 190, 190), Qt::DotLine, QStringLiteral("前日"));
  if (mv.postMinute) vertical(*mv.postMinute, QColor(200, 0, 0), Qt::DashLine, QStringLiteral("発走"));
  if (options.at) vertical(*options.at, QColor(0, 90, 200), Qt::DotLine, QStringLiteral("指定時間"));
  ChartLines* item = ChartLines::Of(chart);
  if (!item) item = new ChartLines(chart);
  item->SetForward(options.highlighted);

  // The last odds of each line at the right edge (of the lowest ones, among more lines than the
  // legend lists), placed whenever the plot area changes.
  std::vector<size_t> labelled;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].points.isEmpty()) labelled.push_back(i);
  if (labelled.size() > kLegendLines) {
    std::stable_sort(labelled.begin(), labelled.end(),
                     [&](size_t a, size_t b) { return lines[a].points.back().y() < lines[b].points.back().y(); });
    labelled.resize(kLegendLines);
    std::sort(labelled.begin(), labelled.end());
  }
  std::vector<std::pair<QGraphicsSimpleTextItem*, QPointF>> labels;
  for (size_t i : labelled) {
    const QPointF lastPoint = lines[i].points.back();
    const QString value = options.rank ? QString::number(lastPoint.y()) : QString::number(lastPoint.y(), 'f', 1);
    auto* label = new QGraphicsSimpleTextItem(lines[i].name + QStringLiteral(": ") + value, &chart);
    label->setData(0, QString::fromLatin1(kLabelTag));
    label->setData(1, static_cast<qulonglong>(i));
    label->setBrush(lines[i].pen.color());
    QFont f = label->font();
    f.setPointSizeF(7.5);
    label->setFont(f);
    labels.emplace_back(label, lastPoint);
  }
  lines.insert(lines.end(), marks.begin(), marks.end());
  item->SetLines(std::move(lines));
  auto* placer = new QObject(&chart);
  placer->setObjectName(kPlacerName);
  auto place = [&chart, labels, item] {
    const QRectF area = chart.plotArea();
    // Each label at the height of its line's end, moved apart where they would overlap.
    std::vector<double> tops;
    for (const auto& [label, point] : labels)
      tops.push_back(item->PositionOf(point).y() - label->boundingRect().height() / 2);
    std::vector<double> heights;
    for (const auto& label : labels) heights.push_back(label.first->boundingRect().height());
    const std::vector<double> spread = SpreadLabels(tops, heights, area.top(), area.bottom());
    for (size_t i = 0; i < labels.size(); ++i) labels[i].first->setPos(area.right() + 4, spread[i]);
  };
  QObject::connect(&chart, &QChart::plotAreaChanged, placer, place);
  place();
}

void HighlightOddsChart(QChart& chart, const OddsMovement& mv, int highlighted) {
  const QList<QAbstractSeries*> all = chart.series();
  ChartLines* item = ChartLines::Of(chart);
  for (size_t i = 0; i < mv.lines.size(); ++i) {
    const QPen pen = LinePen(mv, i, highlighted);
    if (item) item->SetPen(i, pen);
    // The legend's entries stand first, in the lines' order.
    if (mv.lines.size() > kLegendLines || static_cast<qsizetype>(i) >= all.size()) continue;
    if (auto* series = qobject_cast<QLineSeries*>(all[static_cast<qsizetype>(i)]); series && series->pen() != pen)
      series->setPen(pen);
  }
  if (item) item->SetForward(highlighted);
  for (QGraphicsItem* label : chart.childItems())
    if (label->data(0).toString() == kLabelTag) {
      const auto i = label->data(1).toULongLong();
      if (i < mv.lines.size())
        static_cast<QGraphicsSimpleTextItem*>(label)->setBrush(LinePen(mv, i, highlighted).color());
    }
}

QString RenderOddsChart(const QString& path, bool svg, const OddsMovement& mv, const OddsChartOptions& options,
                        const QString& title, QSize size) {
  QChart chart;
  chart.setAnimationOptions(QChart::NoAnimation);
  chart.setTitle(title);
  DrawOddsChart(chart, mv, options);
  QGraphicsScene scene;
  scene.addItem(&chart);
  chart.resize(size);
  LayOut(chart);
  scene.setSceneRect(QRectF(QPointF(0, 0), size));
  // Drawn beside the target and put in place only when whole, as the PDFs are: a failure keeps the
  // old picture, and a target that is not a regular file (a link, a device) is refused.
  auto draw = [&](const QString& file) {
    if (svg) {
      QSvgGenerator generator;
      generator.setFileName(file);
      generator.setSize(size);
      generator.setViewBox(QRect(QPoint(0, 0), size));
      generator.setTitle(title);
      QPainter painter;
      if (!painter.begin(&generator)) return false;
      painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
      scene.render(&painter);
      return painter.end();
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter);
    painter.end();
    return image.save(file, "PNG");
  };
  // A whole picture: a PNG ends with its IEND chunk, an SVG with its closing tag.
  auto whole = [svg](const std::filesystem::path& file) {
    QFile f(QString::fromStdU16String(file.u16string()));
    if (!f.open(QIODevice::ReadOnly)) return false;
    if (!svg && !f.read(8).startsWith("\x89PNG\r\n\x1a\n")) return false;
    f.seek(std::max<qint64>(0, f.size() - 16));
    return f.readAll().contains(svg ? QByteArray("</svg>") : QByteArray("IEND"));
  };
  std::string error;
  const bool written = WriteFileThrough(
      std::filesystem::path(path.toStdU16String()),
      [&](const std::filesystem::path& temporary) { return draw(QString::fromStdU16String(temporary.u16string())); },
      whole, &error);
  scene.removeItem(&chart);
  return written ? QString() : QString::fromStdString(error);
}

// ---- the tab ----

OddsChartPanel::OddsChartPanel(const Settings& settings, int dropPercent, QWidget* parent)
    : QWidget(parent), settings_(settings), dropPercent_(dropPercent), moves_(std::make_unique<Grid>()) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  auto* switches = new QHBoxLayout;
  kindBox_ = new QComboBox(this);
  for (const char* k : {"単勝", "複勝(下限)", "複勝(上限)", "馬連"}) kindBox_->addItem(QString::fromUtf8(k));
  axisBox_ = new QComboBox(this);
  axisBox_->setEnabled(false);
  rankBox_ = new QCheckBox(QStringLiteral("人気順"), this);
  switches->addWidget(new QLabel(QStringLiteral("種類"), this));
  switches->addWidget(kindBox_);
  switches->addWidget(new QLabel(QStringLiteral("軸馬"), this));
  switches->addWidget(axisBox_);
  switches->addWidget(rankBox_);
  switches->addStretch(1);
  v->addLayout(switches);

  auto* body = new QHBoxLayout;
  stack_ = new QStackedWidget(this);
  message_ = new QLabel(this);
  message_->setAlignment(Qt::AlignCenter);
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  view_ = new QChartView(chart, this);
  view_->setRenderHint(QPainter::Antialiasing);
  standIn_ = std::make_unique<QChart>();
  standIn_->setAnimationOptions(QChart::NoAnimation);
  stack_->addWidget(message_);
  stack_->addWidget(view_);
  body->addWidget(stack_, 1);
  movesView_ = new GridView(moves_.get(), this);
  // The table as wide as its columns; the chart takes the rest.
  movesView_->setFixedWidth(TwipsToPx(MovesGrid({}, MovementKind::Win).TotalWidth()) +
                            movesView_->verticalScrollBar()->sizeHint().width() + 4);
  body->addWidget(movesView_);
  v->addLayout(body, 1);

  connect(kindBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
    axisBox_->setEnabled(kindBox_->currentIndex() == 3);
    highlighted_ = -1;
    Reload();
  });
  connect(axisBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
    if (kindBox_->currentIndex() != 3) return;
    highlighted_ = -1;
    Reload();
  });
  connect(rankBox_, &QCheckBox::toggled, this, [this](bool) { Redraw(); });
  connect(movesView_, &GridView::CellClicked, this, [this](int row, int) {
    const int line = row - moves_->fixedRows;
    highlighted_ = highlighted_ == line ? -1 : line;
    Highlight();
  });
  SetRace(std::nullopt, std::nullopt);
}

OddsChartPanel::~OddsChartPanel() = default;

const Grid& OddsChartPanel::Moves() const { return *moves_; }

ChartLines* OddsChartPanel::Lines() const { return ChartLines::Of(*view_->chart()); }

void OddsChartPanel::SetRace(const std::optional<RaceKey>& key, std::optional<int> at) {
  const bool sameRace = key && key_ && *key == *key_;
  key_ = key;
  at_ = at;
  if (!sameRace) highlighted_ = -1;
  Reload();
}

void OddsChartPanel::HighlightHorse(int horse) {
  for (size_t i = 0; i < movement_.lines.size(); ++i)
    if (movement_.lines[i].horse == horse) {
      highlighted_ = static_cast<int>(i);
      Highlight();
      return;
    }
}

void OddsChartPanel::Reload() {
  const MovementKind kinds[] = {MovementKind::Win, MovementKind::PlaceLow, MovementKind::PlaceHigh,
                                MovementKind::Quinella};
  const MovementKind kind = kinds[std::clamp(kindBox_->currentIndex(), 0, 3)];
  const int axis = std::max(axisBox_->currentIndex(), 0);  // 0: every pair
  movement_ = key_ ? LoadOddsMovement(settings_, *key_, kind, axis) : OddsMovement{};
  // The axis list follows the runners of the race: "全組" and the horse numbers.
  const QSignalBlocker block(axisBox_);
  const int keep = axisBox_->currentIndex();
  if (axisBox_->count() != movement_.runners + 1 && movement_.runners > 0) {
    axisBox_->clear();
    axisBox_->addItem(QStringLiteral("全組"));
    for (int h = 1; h <= movement_.runners; ++h) axisBox_->addItem(QString::number(h));
    axisBox_->setCurrentIndex(std::clamp(keep, 0, movement_.runners));
  }
  Redraw();
}

void OddsChartPanel::Redraw() {
  OddsChartOptions options;
  options.rank = rankBox_->isChecked();
  options.at = at_;
  options.highlighted = highlighted_;
  *moves_ = MovesGrid(MovesWorthALook(movement_, at_, dropPercent_), movement_.kind);
  movesView_->Refresh();
  // The chart is drawn again with its series and axes kept and changed, taken off the view
  // meanwhile: a chart on show lays itself out again with every line added, which costs many times
  // the drawing of a hundred lines. An empty chart stands in. A switch between odds and rank
  // starts a new chart: an axis taken off a chart leaves its drawing there until the event loop
  // deletes it.
  QChart* shown = view_->chart();
  const bool rankAxis =
      !shown->axes(Qt::Vertical).isEmpty() && qobject_cast<QValueAxis*>(shown->axes(Qt::Vertical).front());
  if (rankAxis != options.rank) {
    auto* fresh = new QChart;
    fresh->setAnimationOptions(QChart::NoAnimation);
    DrawOddsChart(*fresh, movement_, options);
    view_->setChart(fresh);
    // Kept until the next new chart, as a signal of it may be what asked for this one.
    retired_.reset(shown);
  } else {
    view_->setChart(standIn_.release());
    DrawOddsChart(*shown, movement_, options);
    standIn_.reset(view_->chart());
    view_->setChart(shown);
  }
  QChart& chart = *view_->chart();
  if (movement_.Empty()) {
    message_->setText(key_ ? QStringLiteral("このレースのオッズの時系列は保存されていません")
                           : QStringLiteral("レースが選択されていません"));
    stack_->setCurrentWidget(message_);
    return;
  }
  // Hover tells horse, time and odds of the snapshot nearest the pointer; a legend entry brings its
  // line forward (the entries stand in the lines' order, each wired once, when it is new).
  if (ChartLines* lines = ChartLines::Of(chart); lines && !lines->hovered)
    lines->hovered = [this](std::optional<LinePoint> under, QPoint screen) {
      if (!under) return QToolTip::hideText();
      const QString text = Q(DrawnPointText(movement_, under->line, under->point, rankBox_->isChecked()));
      if (text.isEmpty()) return QToolTip::hideText();
      QToolTip::showText(screen, text, view_->viewport());
    };
  for (QAbstractSeries* series : chart.series()) {
    if (series->property("odds-chart-wired").toBool()) continue;
    series->setProperty("odds-chart-wired", true);
    for (QLegendMarker* marker : chart.legend()->markers(series))
      connect(marker, &QLegendMarker::clicked, this, [this, series] {
        const auto i = static_cast<int>(view_->chart()->series().indexOf(series));
        if (i < 0 || i >= static_cast<int>(movement_.lines.size())) return;
        highlighted_ = highlighted_ == i ? -1 : i;
        Highlight();
      });
  }
  stack_->setCurrentWidget(view_);
}

void OddsChartPanel::Highlight() { HighlightOddsChart(*view_->chart(), movement_, highlighted_); }

QImage OddsChartPanel::Picture(QSize size) const {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (movement_.Empty()) return image;
  QChart chart;
  chart.setAnimationOptions(QChart::NoAnimation);
  OddsChartOptions options;
  options.rank = rankBox_->isChecked();
  options.at = at_;
  options.highlighted = highlighted_;
  DrawOddsChart(chart, movement_, options);
  QGraphicsScene scene;
  scene.addItem(&chart);
  chart.resize(size);
  LayOut(chart);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, QRectF(), QRectF(QPointF(0, 0), size));
  painter.end();
  scene.removeItem(&chart);
  return image;
}

}  // namespace harbrook::gui
