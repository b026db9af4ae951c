/*
 * A preview window for one PrintPicture: a title label above the picture in a scroll area, menus
 * for the stored print choices, and print, save-as-PDF and close commands. The print choices live
 * in app_.settings. Load reads them from the ini file, menu picks change them, ShowChoices mirrors
 * them into the checked items and the status panels, and closing writes them back. Preview also
 * stores the title in settings.PrintTitle, and Page() rebuilds the printed page from that title
 * and the shown picture, which Print and SavePdf pass to PrintPages or WritePdf. Closing clears
 * the picture and title and clears loaded_, so the next Preview loads the choices again.
 */
#include "printing/print_preview_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

#include "widgets/twips.h"

namespace harbrook::gui {

// PictureArea: shows the picture at the screen's size, drawing only what is exposed (a big grid's
// picture is never made into one huge image).
class PictureBox : public QWidget {
 public:
  using QWidget::QWidget;

  const PrintPicture& picture() const { return picture_; }
  void SetPicture(const PrintPicture& picture) {
    picture_ = picture;
    double s = ScreenScale();
    // The widget takes the picture's size in twips times the screen scale, rounded up, so the
    // scroll area scrolls over all of it. At a scale of 0.05, a picture 15000 twips wide is 750
    // pixels wide.
    setFixedSize(static_cast<int>(std::ceil(picture.WidthTwips() * s)),
                 static_cast<int>(std::ceil(picture.HeightTwips() * s)));
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(this);
    // Only the exposed rectangle is cleared, and that rectangle is also passed to Paint so only
    // that part is drawn.
    painter.fillRect(e->rect(), Qt::white);
    picture_.Paint(painter, ScreenScale(), e->rect());
  }

 private:
  PrintPicture picture_;
};

namespace {

// The same font serves the title label and the printed title, so the preview's title matches the
// printed one.
const TitleFont kTitleFont{"ＭＳ ゴシック", 11};

// A file name from the title: characters that no file system takes become "_".
QString FileNameOf(const std::string& title) {
  // simplified() collapses runs of white space, so " a/b  c " becomes "a_b c.pdf"; a title with
  // nothing left gives "プリント.pdf".
  QString name = Q(title).simplified();
  for (QChar bad : QStringLiteral("/\\:*?\"<>|")) name.replace(bad, QLatin1Char('_'));
  return (name.isEmpty() ? QStringLiteral("プリント") : name) + QStringLiteral(".pdf");
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(AppContext& app, Dialogs& dialogs, PrintDialogs& printDialogs, QWidget* parent)
    : QMainWindow(parent), app_(app), dialogs_(dialogs), printDialogs_(printDialogs) {
  setWindowTitle(QStringLiteral("プリント"));
  resize(TwipsToPx(8190), TwipsToPx(4200));

  for (PrintMenu menu : kPrintMenus) {
    QMenu* m = menuBar()->addMenu(Q(PrintMenuTitle(menu)));
    // The actions of one menu share a QActionGroup, which is exclusive by default, so checking one
    // item unchecks the others.
    auto* group = new QActionGroup(m);
    for (const PrintMenuItem& item : PrintMenuItems(menu)) {
      if (item.separator) {
        m->addSeparator();
        continue;
      }
      QAction* a = m->addAction(Q(item.caption));
      a->setCheckable(true);
      group->addAction(a);
      // Actions are keyed by menu and item index so that ShowChoices and MenuItem can find them;
      // separators have no entry.
      items_[{menu, item.index}] = a;
      connect(a, &QAction::triggered, this, [this, menu, index = item.index] { Choose(menu, index); });
    }
  }
  QMenu* run = menuBar()->addMenu(QStringLiteral("実行(&P)"));
  print_ = run->addAction(QStringLiteral("印刷"));
  pdf_ = run->addAction(QStringLiteral("PDFに保存"));
  connect(print_, &QAction::triggered, this, &PrintPreviewWindow::Print);
  connect(pdf_, &QAction::triggered, this, &PrintPreviewWindow::SavePdf);
  close_ = menuBar()->addAction(QStringLiteral("閉じる(&X)"));
  connect(close_, &QAction::triggered, this, &QWidget::close);

  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  title_ = new QLabel(central);
  title_->setFont(QFont(FontFamilyFor(kTitleFont.name), static_cast<int>(kTitleFont.size)));
  title_->setContentsMargins(6, 4, 6, 4);
  v->addWidget(title_);
  area_ = new QScrollArea(central);
  box_ = new PictureBox(area_);
  area_->setWidget(box_);
  area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(area_, 1);
  setCentralWidget(central);

  for (size_t p = 0; p < panels_.size(); ++p) {
    panels_[p] = new QLabel(this);
    panels_[p]->setAlignment(Qt::AlignCenter);
    panels_[p]->setFixedWidth(TwipsToPx(800));
    panels_[p]->setFrameShape(QFrame::Panel);
    panels_[p]->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(panels_[p]);
  }
  // The choices are loaded while the window is built, so loaded_ is already true for the first
  // Preview.
  Load();
}

void PrintPreviewWindow::Load() {
  LoadPrintChoices(app_.iniPath, app_.settings);
  ShowChoices();
  // The window is centred on the primary screen's usable area; with no screen it stays where it
  // is.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  loaded_ = true;
}

void PrintPreviewWindow::ShowChoices() {
  for (size_t p = 0; p < kPrintMenus.size(); ++p) {
    PrintMenu menu = kPrintMenus[p];
    int index = PrintChoice(app_.settings, menu);
    panels_[p]->setText(Q(PrintPanelText(menu, index)));
    for (const PrintMenuItem& item : PrintMenuItems(menu))
      if (QAction* a = MenuItem(menu, item.index)) a->setChecked(item.index == index);
  }
}

QAction* PrintPreviewWindow::MenuItem(PrintMenu menu, int index) const {
  auto it = items_.find({menu, index});
  // An unknown pair gives nullptr, which the callers skip.
  return it == items_.end() ? nullptr : it->second;
}

const PrintPicture& PrintPreviewWindow::Picture() const { return box_->picture(); }

void PrintPreviewWindow::Preview(const PrintPicture& picture, const std::string& title) {
  // After a close has cleared loaded_, the choices are read from the ini file again.
  if (!loaded_) Load();
  // The title goes into settings first, because Page() and SavePdf's file name read it back from
  // there.
  app_.settings.PrintTitle = title;
  title_->setText(Q(title));
  title_->setVisible(!title.empty());
  box_->SetPicture(picture);
  // A minimized window keeps its size. Otherwise it is sized from PreviewWindowSize, plus the
  // label's height when a title is shown.
  if (!isMinimized()) {
    Extent size = PreviewWindowSize({picture.WidthTwips(), picture.HeightTwips()});
    int extra = title.empty() ? 0 : title_->sizeHint().height();
    resize(TwipsToPx(size.width), TwipsToPx(size.height) + extra);
  }
  show();
  raise();
  activateWindow();
}

void PrintPreviewWindow::Choose(PrintMenu menu, int index) {
  // PrintChoice hands back a reference into the settings, so this assignment is the stored choice.
  PrintChoice(app_.settings, menu) = static_cast<int16_t>(index);
  ShowChoices();
}

PrintedPage PrintPreviewWindow::Page() const { return {Q(app_.settings.PrintTitle), Picture()}; }

void PrintPreviewWindow::Print() {
  PrinterSetup setup = PrinterSetupOf(app_.settings);
  QPrinter printer(QPrinter::HighResolution);
  // The choices are applied before the dialog opens, so the dialog starts from them; a cancel
  // prints nothing.
  ApplySetup(printer, setup);
  if (!printDialogs_.ChoosePrinter(this, printer)) return;
  QString error = PrintPages(printer, {Page()}, kTitleFont, setup.zoom.value_or(100));
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Warning);
}

void PrintPreviewWindow::SavePdf() {
  QString path = printDialogs_.ChoosePdfFile(this, QDir::home().filePath(FileNameOf(app_.settings.PrintTitle)));
  if (path.isEmpty()) return;
  // A missing extension is added, while an existing ".PDF" in any case is kept as it is.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  QString error = WritePdf(path, PrinterSetupOf(app_.settings), {Page()}, kTitleFont);
  if (!error.isEmpty()) dialogs_.Message(this, error, Icon::Error);
}

void PrintPreviewWindow::closeEvent(QCloseEvent* e) {
  // The picture and title are emptied, the choices saved, and loaded_ cleared, so a reopened
  // preview starts blank and loads the choices again.
  box_->SetPicture(PrintPicture());
  title_->clear();
  app_.settings.PrintTitle.clear();
  SavePrintChoices(app_.iniPath, app_.settings);
  loaded_ = false;
  e->accept();
}

}  // namespace harbrook::gui
