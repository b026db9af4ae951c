/*
 * Builds the settings dialog and the folder browser it opens. The constructor loads the stored
 * credentials, builds three tabs over `app_.settings` and sizes itself, and each browse button
 * goes through `browse_`, which defaults to `BrowseFolderDialog`. Option and bank widgets write
 * into the settings record as soon as the user changes them. Folder and credential boxes are only
 * read back in `SaveAndClose`, which checks every folder before it writes anything, saves the
 * settings file, then fills emptied folders with defaults and hands the credentials to the store.
 * `NewFolderBrowser` adjusts Qt's own folder list so its kind and date columns read in Japanese
 * and fit their texts.
 */
#include "settings/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "config/settings_dialog.h"
#include "platform/folders.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

const char* kFolderFrames[5] = {"レースデータ保存先", "マスタデータ保存先", "速報データ保存先", "BETファイル保存先",
                                "LOGファイル保存先"};
const char* kBrowsePrompts[5] = {"レースデータフォルダを選択してください。", "マスタデータフォルダを選択してください。",
                                 "速報データフォルダを選択してください。", "ベットファイルフォルダを選択してください。",
                                 "ログファイルフォルダを選択してください。"};
const char* kCredentialFrames[5] = {"INET-ID", "加入者番号", "暗証番号", "P-ARS番号", "A-PAT番号"};
// Indexes into `kCredentialFrames`. These boxes start in password echo mode, and
// `ToggleMaskedNumbers` flips only these.
constexpr int kMasked[2] = {2, 4};  // 暗証番号 and A-PAT番号

std::string WithoutTrailingSep(std::string s) {
  // Only one trailing separator is dropped, so "a//" gives "a/". Empty input stays empty.
  if (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
  return s;
}

// The file list's kind and date columns as a Japanese user reads them. Qt's own translations name
// neither a folder's kind nor the date's form (it takes the system's locale for that).
class JapaneseFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Column numbers as `QFileSystemModel` lays them out: name 0, size 1, type 2, date modified 3.
  static constexpr int kKindCol = 2, kDateCol = 3;
  // Also used to measure the date column's width, so a shown date and the measured sample share
  // one format.
  static QString DateText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy/MM/dd HH:mm")); }

  QVariant data(const QModelIndex& index, int role) const override {
    // Null when the source model is not a `QFileSystemModel`; every request then passes through
    // unchanged.
    const auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // Files keep Qt's own kind text; only folders get "フォルダ".
    if (index.column() == kKindCol && files->isDir(source)) return QStringLiteral("フォルダ");
    // Every row of the date column is reformatted, whether it is a file or a folder.
    if (index.column() == kDateCol) return DateText(files->lastModified(source));
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

QFileDialog* NewFolderBrowser(QWidget* parent, const QString& title, const QString& start) {
  auto* dialog = new QFileDialog(parent, title, start);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setProxyModel(new JapaneseFileColumns(dialog));
  // The tree view exists only when Qt draws the dialog itself; with a native dialog nothing is
  // found and both widths are left alone.
  if (auto* list = dialog->findChild<QTreeView*>()) {
    QHeaderView* header = list->header();
    const QFontMetrics metrics(list->font());
    // Width is the larger of the widest sample text and the column's header text, plus 24 px of
    // padding.
    const auto fit = [&](int col, const QString& widest) {
      const QString head = dialog->proxyModel()->headerData(col, Qt::Horizontal).toString();
      header->resizeSection(
          col, std::max(metrics.horizontalAdvance(widest), header->fontMetrics().horizontalAdvance(head)) + 24);
    };
    fit(JapaneseFileColumns::kKindCol, QStringLiteral("フォルダ"));
    // 2000/12/31 23:59 uses two-digit fields throughout, so it is as wide as any date the format
    // can produce.
    fit(JapaneseFileColumns::kDateCol, JapaneseFileColumns::DateText(QDateTime(QDate(2000, 12, 31), QTime(23, 59))));
  }
  // The places on the left ("コンピュータ", the home folder) read whole.
  if (auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"))) {
    int widest = 0;
    for (int r = 0; r < places->model()->rowCount(); ++r)
      widest =
          std::max(widest, places->fontMetrics().horizontalAdvance(places->model()->index(r, 0).data().toString()));
    // The widest place name, plus room for its icon and 32 px of margin, becomes the sidebar's
    // least width.
    places->setMinimumWidth(widest + places->iconSize().width() + 32);
  }
  return dialog;
}

QString BrowseFolderDialog(QWidget* parent, const QString& prompt, const QString& start) {
  // An empty prompt falls back to a general "choose a folder" title.
  QString title = prompt.isEmpty() ? QString::fromUtf8("フォルダを選択して下さい。") : prompt;
  // The unique_ptr deletes the dialog on every return path, including cancel.
  std::unique_ptr<QFileDialog> dialog(NewFolderBrowser(parent, title, start));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  const QString chosen = dialog->selectedFiles().first();
  if (chosen.isEmpty()) return {};
  // The result always ends with a separator; `ChooseFolder` relies on this when it compares
  // against a bare separator.
  return Q(WithTrailingSep(U(chosen)));
}

SettingsDialog::SettingsDialog(AppContext& app, CredentialStore& store, Dialogs& dialogs, QWidget* parent,
                               BrowseFolder browse)
    : QDialog(parent), app_(app), store_(store), dialogs_(dialogs), browse_(std::move(browse)) {
  // Without an injected browser, the real dialog is used, parented to this dialog.
  if (!browse_) browse_ = [this](const QString& p, const QString& s) { return BrowseFolderDialog(this, p, s); };
  // Must be read before the tabs are built: `BuildIpatTab` uses it to enable or disable the
  // credential boxes and to set the notice.
  storeAvailable_ = store_.Available();
  // Filled in before the tabs, so the credential boxes start with the stored values.
  LoadCredentials(store_, app_.settings);

  setWindowTitle(QString::fromUtf8("初期設定 JRA-VAN報奨金版 フリーソフト"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* v = new QVBoxLayout(this);
  tab_ = new QTabWidget(this);
  tab_->addTab(BuildFolderTab(), QString::fromUtf8("フォルダ"));
  tab_->addTab(BuildIpatTab(), QString::fromUtf8("ＩＰＡＴ"));
  tab_->addTab(BuildOptionTab(), QString::fromUtf8("オプション"));
  // Tab index 2 is the option tab; its widgets are still built, and their handlers would still
  // write to the settings record.
  tab_->setTabEnabled(2, false);  // its values are changed in the settings file only
  tab_->setCurrentIndex(0);
  v->addWidget(tab_, 1);

  auto* buttons = new QHBoxLayout;
  showNumbersButton_ = new QPushButton(QString::fromUtf8("表示・非表示"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(showNumbersButton_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  v->addLayout(buttons);
  connect(showNumbersButton_, &QPushButton::clicked, this, &SettingsDialog::ToggleMaskedNumbers);
  connect(ok_, &QPushButton::clicked, this, &SettingsDialog::SaveAndClose);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  ok_->setDefault(true);
  // A fixed size: the designed one, or more where this font needs it so that no box is squeezed.
  const QSize least = v->minimumSize();
  // Each side takes the larger of the designed size and the layout's least size, so a large font
  // grows the dialog instead of clipping its boxes.
  setFixedSize(std::max(TwipsToPx(7320), least.width()), std::max(TwipsToPx(5670), least.height()));
}

QWidget* SettingsDialog::BuildFolderTab() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  for (int i = 0; i < 5; ++i) {
    auto* frame = new QGroupBox(QString::fromUtf8(kFolderFrames[i]), w);
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(6, 2, 6, 2);
    // Box `i` shows `Dir[i]`, so `folders_`, `kFolderFrames`, `kBrowsePrompts` and `Dir` must keep
    // the same order of five.
    folders_[static_cast<size_t>(i)] = new QLineEdit(Q(app_.settings.Dir[static_cast<size_t>(i)]), frame);
    browseButtons_[static_cast<size_t>(i)] = new QPushButton(QString::fromUtf8("参照"), frame);
    h->addWidget(folders_[static_cast<size_t>(i)], 1);
    h->addWidget(browseButtons_[static_cast<size_t>(i)]);
    // `i` is captured by value, so each button opens the browser for its own folder.
    connect(browseButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { ChooseFolder(i); });
    v->addWidget(frame);
  }
  jvlinkFrame_ = new QGroupBox(QStringLiteral("JV-Link"), w);
  auto* h = new QHBoxLayout(jvlinkFrame_);
  h->setContentsMargins(6, 2, 6, 2);
  jvlinkText_ = new QLabel(jvlinkFrame_);
  jvlinkText_->setWordWrap(true);
  jvlinkSettings_ = new QPushButton(QString::fromUtf8("初期設定"), jvlinkFrame_);
  h->addWidget(jvlinkText_, 1);
  h->addWidget(jvlinkSettings_);
  connect(jvlinkSettings_, &QPushButton::clicked, this, &SettingsDialog::OpenJVLinkSettings);
  jvlinkFrame_->hide();  // until the program says which JV-Link it uses
  v->addWidget(jvlinkFrame_);
  v->addStretch(1);
  return w;
}

void SettingsDialog::ShowJVLink(JVLink* jvlink) {
  jvlink_ = jvlink;
  // A null pointer hides the frame and also clears `jvlink_`, so `OpenJVLinkSettings` then does
  // nothing.
  if (!jvlink) return jvlinkFrame_->hide();
  const JVLinkInfo info = jvlink->Info();
  QString text = Q(info.kind);
  if (!info.version.empty()) text += QString::fromUtf8("　バージョン ") + Q(info.version);
  jvlinkText_->setText(text);
  // The button stays visible but disabled when the control reports no settings dialog.
  jvlinkSettings_->setEnabled(info.settingsDialog);
  jvlinkFrame_->show();
}

void SettingsDialog::OpenJVLinkSettings() {
  if (!jvlink_) return;
  const int r = jvlink_->JVSetUIProperties();
  // A nonzero result is shown with its code, followed by the error detail only when there is one.
  if (r != 0) {
    const std::string detail = jvlink_->ErrorDetail();
    dialogs_.Message(this,
                     QString::fromUtf8("JV-Linkの設定画面を開けません: ") + QString::number(r) +
                         (detail.empty() ? QString() : QStringLiteral(" ") + Q(detail)),
                     Icon::Error);
  }
  // Runs after failure too, so the text and button always reflect what the control reports now.
  ShowJVLink(jvlink_);  // the version is known once the control has started
}

QWidget* SettingsDialog::BuildIpatTab() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  for (int set = 0; set < 3; ++set) {
    // Sets 0 to 2 become the grid's columns; within a set, keys 0 to 4 become rows 0 to 4 and the
    // bank list row 5.
    auto& values = CredentialSet(app_.settings, set);
    QString suffix = QString("(%1)").arg(set + 1);
    for (int key = 0; key < 5; ++key) {
      auto* frame = new QGroupBox(QString::fromUtf8(kCredentialFrames[key]) + suffix, w);
      auto* h = new QHBoxLayout(frame);
      h->setContentsMargins(4, 2, 4, 4);
      auto* box = new QLineEdit(Q(values[static_cast<size_t>(key)]), frame);
      // Only keys 2 and 4 start masked; the others echo normally.
      if (key == kMasked[0] || key == kMasked[1]) box->setEchoMode(QLineEdit::Password);
      box->setEnabled(storeAvailable_);
      h->addWidget(box);
      credentials_[static_cast<size_t>(set)][static_cast<size_t>(key)] = box;
      grid->addWidget(frame, key, set);
    }
    auto* frame = new QGroupBox(QString::fromUtf8("銀行種類") + suffix, w);
    auto* h = new QHBoxLayout(frame);
    h->setContentsMargins(4, 2, 4, 4);
    auto* combo = new QComboBox(frame);
    for (const char* name : kBankNames) combo->addItem(QString::fromUtf8(name));
    // A stored index outside 0..15 is shown clamped, but the stored value is only overwritten once
    // the user picks an entry.
    combo->setCurrentIndex(std::clamp<int>(app_.settings.BankName[static_cast<size_t>(set)], 0, 15));
    // `activated` fires only on a user's choice, so the `setCurrentIndex` above writes nothing
    // back.
    connect(combo, &QComboBox::activated, this,
            [this, set](int index) { app_.settings.BankName[static_cast<size_t>(set)] = static_cast<int16_t>(index); });
    h->addWidget(combo);
    banks_[static_cast<size_t>(set)] = combo;
    grid->addWidget(frame, 5, set);
  }
  v->addLayout(grid);
  storeNotice_ = new QLabel(w);
  storeNotice_->setWordWrap(true);
  if (!storeAvailable_) {
    storeNotice_->setText(
        QString::fromUtf8("この環境には資格情報ストア（キーリング）がないため、投票用の番号は保存できません。"
                          "入力欄は使えません。"));
  }
  v->addWidget(storeNotice_);
  return w;
}

QWidget* SettingsDialog::BuildOptionTab() {
  Settings& s = app_.settings;
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);

  auto* start = new QGroupBox(QString::fromUtf8("発走時間"), w);
  auto* sh = new QHBoxLayout(start);
  auto* minutes = new QComboBox(start);
  // Seven entries "00 分前" to "30 分前" in 5-minute steps; the stored value is the index, so index 3
  // is "15 分前".
  for (int i = 0; i <= 6; ++i) minutes->addItem(QString("%1 分前").arg(i * 5, 2, 10, QChar('0')));
  minutes->setCurrentIndex(std::clamp<int>(s.StartTime, 0, 6));
  auto* show = new QCheckBox(QString::fromUtf8("表示する"), start);
  show->setChecked(s.Start != 0);
  sh->addWidget(minutes);
  sh->addWidget(show);
  // `s` is a reference into `app_.settings`, so the handler writes the live record directly.
  connect(minutes, &QComboBox::activated, this, [&s](int i) { s.StartTime = static_cast<int16_t>(i); });
  connect(show, &QCheckBox::toggled, this, [&s](bool on) { s.Start = on ? 1 : 0; });
  v->addWidget(start);

  auto* bet = new QGroupBox(QString::fromUtf8("BETﾌｧｲﾙ"), w);
  auto* bv = new QVBoxLayout(bet);
  struct Box {
    const char* caption;
    int16_t* field;
  } boxes[] = {{"自動読込", &s.BetFile},
               {"即送出", &s.BetStart},
               {"オッズ自動読込", &s.BetOdds},
               {"馬単の裏目読込", &s.UraTan2},
               {"３連単の裏目読込", &s.UraTan3}};
  for (const auto& b : boxes) {
    auto* check = new QCheckBox(QString::fromUtf8(b.caption), bet);
    check->setChecked(*b.field != 0);
    // Copied out so the lambda holds the field's address rather than a reference into the local
    // `boxes` array, which ends with this function.
    int16_t* field = b.field;
    connect(check, &QCheckBox::toggled, this, [field](bool on) { *field = on ? 1 : 0; });
    bv->addWidget(check);
  }
  v->addWidget(bet);

  auto* limit = new QGroupBox(QString::fromUtf8("購入限度額/購入可能件数"), w);
  auto* lv = new QVBoxLayout(limit);
  auto* noCheck =
      new QCheckBox(QString::fromUtf8("確認しない（IPAT変更により残金がゼロ表示される場合にチェック）"), limit);
  noCheck->setChecked(s.NetBankCheck != 0);
  connect(noCheck, &QCheckBox::toggled, this, [&s](bool on) { s.NetBankCheck = on ? 1 : 0; });
  lv->addWidget(noCheck);
  v->addWidget(limit);

  auto* speed = new QGroupBox(QString::fromUtf8("回線速度（スクリプトエラーが出る場合は低速に）"), w);
  auto* spv = new QVBoxLayout(speed);
  auto* speeds = new QComboBox(speed);
  for (const char* name : kLineSpeeds) speeds->addItem(QString::fromUtf8(name));
  speeds->setCurrentIndex(std::clamp<int>(s.NetSpeed, 0, 3));
  connect(speeds, &QComboBox::activated, this, [&s](int i) { s.NetSpeed = static_cast<int16_t>(i); });
  spv->addWidget(speeds);
  v->addWidget(speed);
  v->addStretch(1);
  return w;
}

void SettingsDialog::ChooseFolder(int index) {
  // The start folder loses its trailing separator before it is handed to the browser.
  QString start = Q(WithoutTrailingSep(app_.settings.Dir[static_cast<size_t>(index)]));
  QString chosen = browse_(QString::fromUtf8(kBrowsePrompts[index]), start);
  std::string folder = chosen.isEmpty() ? std::string() : WithTrailingSep(U(chosen));
  // An empty result, or one that is only a separator, counts as cancelled and leaves the box's
  // text as it was.
  if (folder.empty() || folder == "/" || folder == "\\") return;  // cancelled
  folders_[static_cast<size_t>(index)]->setText(Q(folder));
}

void SettingsDialog::ToggleMaskedNumbers() {
  // The first set's 暗証番号 box decides the new state; every masked box in all three sets is then set
  // to its opposite.
  bool masked = credentials_[0][2]->echoMode() == QLineEdit::Password;
  for (auto& set : credentials_)
    for (int key : kMasked)
      set[static_cast<size_t>(key)]->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
  // Index 1 is the credential tab, brought forward so the change is visible.
  tab_->setCurrentIndex(1);
}

void SettingsDialog::SaveAndClose() {
  Settings& s = app_.settings;
  // A folder the next start would refuse is neither made nor saved: the dialog stays open on it.
  for (size_t i = 0; i < 5; ++i) {
    // All five boxes are checked before anything is changed, so one bad folder leaves the settings
    // record, the file and the store untouched.
    const std::string problem = TypedFolderProblem(TypedFolder(U(folders_[i]->text())));
    if (problem.empty()) continue;
    tab_->setCurrentIndex(0);
    folders_[i]->setFocus();
    folders_[i]->selectAll();
    dialogs_.Message(this, QString::fromUtf8(kFolderFrames[i]) + QStringLiteral("\n") + Q(problem), Icon::Error);
    return;
  }
  for (size_t i = 0; i < 5; ++i) {
    // A relative folder is taken below the program folder, never the current one.
    std::string folder = ResolveFolder(TypedFolder(U(folders_[i]->text())), app_.home);
    std::error_code ec;
    // A failed check only sets `ec` and yields false, which leads to the same question as a
    // missing folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      // Declining the question clears the folder, so it is stored empty.
      if (dialogs_.Ask(this, Q(MissingFolderQuestion(folder))))
        MakeFolder(folder);
      else
        folder.clear();
    }
    s.Dir[i] = folder;
  }
  // Written before defaults are filled in, so the file keeps empty folders empty.
  SaveDialogSettings(app_.iniPath, s);
  // An emptied folder is stored empty, and the default folder applies at once rather than the
  // current directory.
  for (size_t i = 0; i < 5; ++i) {
    // After the save, only the in-memory record gets the default for an empty folder.
    if (s.Dir[i].empty()) s.Dir[i] = DefaultFolder(app_.home, static_cast<int>(i));
  }
  // Without a store the boxes were disabled, and the loaded values in `s` are kept as they are.
  if (storeAvailable_) {
    for (int set = 0; set < 3; ++set)
      for (int key = 0; key < 5; ++key)
        CredentialSet(s, set)[static_cast<size_t>(key)] =
            U(credentials_[static_cast<size_t>(set)][static_cast<size_t>(key)]->text().trimmed());
  }
  if (storeAvailable_) SaveCredentials(store_, s);
  // Emitted only after the folders are saved and resolved, just before the dialog closes as
  // accepted.
  emit FoldersChanged();
  accept();
}

}  // namespace harbrook::gui
