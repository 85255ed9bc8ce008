/*
 * Builds the settings page: a side list chooses which of three group boxes (general, FTP profiles,
 * advanced) is visible. Each control writes its change at once through TConfig and, where needed,
 * into the open project's document. The Build methods create the widgets first, the Connect
 * methods wire them afterwards, and LayoutPage places them by hand on every Refresh and resize.
 * The configuration and the FTP panel exist only between Attach and Detach. Every write to the
 * configuration checks FConfig first, so without one the page shows defaults and stores no option.
 */
#include "shell/SettingsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "model/EventListManager.h"
#include "model/ProjectDocument.h"
#include "projects/OpenProject.h"
#include "projects/ProjectManager.h"
#include "shell/OnlineManFrame.h"
#include "shell/PageWidgets.h"

namespace {

// Width of the side menu; the option groups are 760 - menuWidth = 625 px wide.
constexpr int menuWidth = 135;
// Fixed height of every menu row, used both for sizeHint and for centring the caption.
constexpr int itemHeight = 39;
// The online update interval in seconds that counts as the default; a stored value equal to it
// leaves the own-interval box unchecked.
constexpr int standardInterval = 300;
// Refresh treats an author equal to this as no own author, and unchecking the box stores it back.
const QString standardAuthor = QStringLiteral("Kestrum");

struct TOptionEntry {
  const char16_t* caption;
  int page;
};
// The second field is a page number, not a row: row 1 (FTP) shows page 2 and row 2 shows page 3,
// matching the tests in OptionMenuClick.
constexpr TOptionEntry entries[] = {{u"Allgemein", 0}, {u"FTP", 2}, {u"Erweitert", 3}};

// The side menu's entries: a framed light-blue box for the selected one.
class TOptionMenuDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Every row is filled. A selected row gets a blue frame and a light blue inside; any other row
  // is filled with the base colour, which also erases an earlier selection.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(selected ? QColor(0x09, 0x87, 0xFF) : option.palette.base().color());
    painter->setBrush(selected ? QColor(0xB3, 0xD8, 0xFF) : option.palette.base().color());
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->setPen(option.palette.text().color());
    painter->setFont(option.font);
    // The caption is centred on the fixed row height rather than on option.rect; with a 16 px font
    // line it starts 19 - 8 = 11 px below the row top.
    const int textHeight = option.fontMetrics.height();
    painter->drawText(option.rect.left(), option.rect.top() + itemHeight / 2 - textHeight / 2, option.rect.width(),
                      textHeight, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("  ") + index.data().toString());
    painter->restore();
  }
  // Rows are always itemHeight tall, whatever the font.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), itemHeight};
  }
};

// The texts mark breaks with \r; labels and tooltips break on \n, so each \r is turned into one.
QString hint(const char16_t* text) { return QString::fromUtf16(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Places the box at the left edge of its parent at the given top and sizes it to its caption;
// edOnlUpdate is placed using the width this gives.
QCheckBox* newCheck(const QString& caption, QWidget* parent, int top) {
  auto* box = new QCheckBox(caption, parent);
  box->move(0, top);
  box->adjustSize();
  return box;
}

}  // namespace

// The groups get no geometry here; LayoutPage sets it on the first Refresh or resize. Build runs
// before Connect because the connections capture the widgets.
TSettingsPage::TSettingsPage(TOpenProject& project, QWidget* parent) : QWidget(parent), FProject(project) {
  gbOptionMenu = new QGroupBox(this);
  OptionMenu = new QListWidget(gbOptionMenu);
  OptionMenu->setFrameShape(QFrame::NoFrame);
  OptionMenu->setAccessibleName(QStringLiteral("Einstellungen"));
  OptionMenu->setItemDelegate(new TOptionMenuDelegate(OptionMenu));
  QFont menuFont(QStringLiteral("Tahoma"));
  menuFont.setPixelSize(13);
  OptionMenu->setFont(menuFont);
  // One row per entries item, in the same order, so a row number indexes entries.
  for (const TOptionEntry& entry : entries) OptionMenu->addItem(QString::fromUtf16(entry.caption));
  connect(OptionMenu, &QListWidget::itemSelectionChanged, this, &TSettingsPage::OptionMenuClick);
  gbConfigAllgemein = new QGroupBox(this);
  gbConfigOnline = new QGroupBox(this);
  gbConfig = new QGroupBox(this);
  BuildGeneral();
  BuildAdvanced();
  ConnectGeneral();
  ConnectAdvanced();
}

void TSettingsPage::BuildGeneral() {
  FGeneralTitle = NewTitleLabel(QStringLiteral(" Allgemeine Programmeinstellungen"), gbConfigAllgemein);
  FGeneralText = new QLabel(
      hint(u"Projekteverzeichnis - In diesem Verzeichnis werden alle von Ihnen angelegten Projekte gespeichert. Für "
           u"jedes Projekt wird darin ein weiteres Unterverzeichnis angelegt, dessen Bezeichnung dem Projektnamen "
           u"entspricht.\rEs wird empfohlen, das vom Programm vorgegebene Verzeichnis zu verwenden."),
      gbConfigAllgemein);
  FGeneralText->setWordWrap(true);
  FProjectDirLabel = new QLabel(QStringLiteral("Projekteverzeichnis: "), gbConfigAllgemein);
  // Read-only: the directory changes only through the two buttons and TProjMan.
  edProjectDir = new QLineEdit(gbConfigAllgemein);
  edProjectDir->setReadOnly(true);
  FProjectDirLabel->setBuddy(edProjectDir);
  btnChangeDir = new QPushButton(QStringLiteral("..."), gbConfigAllgemein);
  btnChangeDir->setToolTip(QStringLiteral("Speicherort für Projekte ändern"));
  btnStdDir = new QPushButton(QStringLiteral("Standard"), gbConfigAllgemein);
  cbAuthorName = new QCheckBox(QStringLiteral(" Eigenen Autoren-Namen angeben:"), gbConfigAllgemein);
  cbAuthorName->setToolTip(hint(u"Sie können hier den Namen des Projektautoren eintragen.\rStandard ist \"Kestrum\""));
  edAuthorName = new QLineEdit(gbConfigAllgemein);
  edAuthorName->setAccessibleName(QStringLiteral("Autoren-Name"));
}

void TSettingsPage::BuildAdvanced() {
  FAdvancedTitle = NewTitleLabel(QStringLiteral(" Erweiterte Programmeinstellungen"), gbConfig);
  FAdvancedText = new QLabel(
      hint(u"Hier finden Sie Einstellungen, die nicht für die alltägliche Nutzung erforderlich sind. Mit den hier "
           u"voreingestellten Standardwerten ist die Nutzung des Systems bereits problemlos möglich.\rÄndern Sie "
           u"diese Einstellungen nur, wenn Sie sich deren Bedeutung sicher sind oder Sie von unserem Support dazu "
           u"aufgefordert werden."),
      gbConfig);
  FAdvancedText->setWordWrap(true);
  FAdvancedPanel = new QWidget(gbConfig);
  cbUsbProjDir = newCheck(QStringLiteral(" Projektverzeichnis auf USB-Stick ignorieren"), FAdvancedPanel, 0);
  cbUsbProjDir->setToolTip(
      hint(u"Im Normalfall erhält jedes Projekt ein eigenes Verzeichnis. \rWollen Sie kurzfristig zwischen "
           u"verschiedenen Projekten wechseln, \rohne jedesmal in den Playout-Systemen den Pfad ändern zu müssen, "
           u"\rsetzen Sie hier einen Haken."));
  cbOnlUpdate = newCheck(QStringLiteral(" Update-Interval selbst festlegen (sec):"), FAdvancedPanel, 28);
  cbOnlUpdate->setToolTip(
      hint(u"Online gespeicherte Mediendateien werden periodisch auf Änderungen überprüft, um sie ggf. neu "
           u"herunterzuladen.\rDas Standardintervall beträgt 300 Sekunden (5 min).\rSie können hier einen "
           u"benutzerdefinierten Wert eingeben."));
  edOnlUpdate = new QLineEdit(FAdvancedPanel);
  edOnlUpdate->setAccessibleName(QStringLiteral("Update-Interval (sec)"));
  // Placed right of the check box's caption and 2 px higher, so the 23 px edit lines up with the
  // box at 28.
  edOnlUpdate->setGeometry(cbOnlUpdate->width() + 10, 26, 70, 23);
  cbPreview = newCheck(QStringLiteral(" Vorschau beim Drucken des Projektinfo-Blatt anzeigen"), FAdvancedPanel, 56);
  cbDelExport = newCheck(QStringLiteral(" Zielverzeichnis (USB oder FTP) vor dem  Export leeren"), FAdvancedPanel, 84);
  cbDelExport->setToolTip(QStringLiteral("***"));
  cbProjInfo =
      newCheck(QStringLiteral(" Fenster mit Projekt-Informationen beim Start einblenden"), FAdvancedPanel, 112);
  cbSmartFtp = newCheck(QStringLiteral(" Smart FTP-Upload (nur veränderte Dateien exportieren)"), FAdvancedPanel, 140);
  cbFtpDebug = newCheck(QStringLiteral(" Antworten des FTP-Servers im Protokoll der Veröffentlichung zeigen"),
                        FAdvancedPanel, 168);
  FAdvancedPanel->resize(560, 198);
}

void TSettingsPage::ConnectGeneral() {
  // Both buttons leave the directory to TProjMan and then reread it with ShowProjectDir, which
  // also clears the field when no project manager exists.
  connect(btnChangeDir, &QPushButton::clicked, this, [this] {
    if (TProjMan* projects = appContext().ProjMan) projects->ChangeProjectDir();
    ShowProjectDir();
  });
  connect(btnStdDir, &QPushButton::clicked, this, [this] {
    if (TProjMan* projects = appContext().ProjMan) projects->SetStdProjectDir();
    ShowProjectDir();
  });
  // Checking only unlocks the edit. Unchecking puts standardAuthor back into the edit and stores
  // it, so the own name is dropped.
  connect(cbAuthorName, &QCheckBox::clicked, this, [this](bool checked) {
    edAuthorName->setEnabled(checked);
    if (checked) return;
    edAuthorName->setText(standardAuthor);
    SetAuthor(standardAuthor);
  });
  // editingFinished fires on Return or when focus leaves, so the name is stored once per edit, not
  // per key.
  connect(edAuthorName, &QLineEdit::editingFinished, this, [this] { SetAuthor(edAuthorName->text()); });
}

void TSettingsPage::ConnectAdvanced() {
  // Binds a check box to one TConfig setter; inverted stores the opposite of the box. cbUsbProjDir
  // asks to ignore the directory, so checking it calls SetUseProjectDir(false), because true !=
  // true is false.
  const auto flag = [this](QCheckBox* box, void (TConfig::*set)(const bool&), bool inverted) {
    connect(box, &QCheckBox::clicked, this, [this, set, inverted](bool checked) {
      if (FConfig) (FConfig->*set)(checked != inverted);
    });
  };
  flag(cbUsbProjDir, &TConfig::SetUseProjectDir, true);
  flag(cbPreview, &TConfig::SetPreview, false);
  flag(cbDelExport, &TConfig::SetDeleteExport, false);
  flag(cbProjInfo, &TConfig::SetShowProjInfo, false);
  flag(cbSmartFtp, &TConfig::SetSmartFtp, false);
  flag(cbFtpDebug, &TConfig::SetFtpDebug, false);
  // Unchecking resets both the edit and the stored interval to standardInterval, 300 s.
  connect(cbOnlUpdate, &QCheckBox::clicked, this, [this](bool checked) {
    edOnlUpdate->setEnabled(checked);
    if (checked) return;
    edOnlUpdate->setText(QString::number(standardInterval));
    SetOnlUpdate(standardInterval);
  });
  // textEdited comes only from typing, so the setText calls in Refresh and above write nothing
  // back. Text that is not a whole number, such as "" or "5m", is ignored, and the last valid
  // value stays stored.
  connect(edOnlUpdate, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (ok) SetOnlUpdate(seconds);
  });
}

// profiles is dereferenced, so it must not be null. The FTP panel is created here inside
// gbConfigOnline, and its ProfileChanged is passed on as this page's own signal.
void TSettingsPage::Attach(TConfig* config, TFtpProfileEditor* profiles) {
  FConfig = config;
  OnlineMan = new TOnlineManF(*profiles, gbConfigOnline);
  connect(OnlineMan, &TOnlineManF::ProfileChanged, this, &TSettingsPage::ProfileChanged);
}

void TSettingsPage::Detach() {
  // Reset to null so Refresh, LayoutPage and OptionMenuClick, which all test OnlineMan, skip the
  // panel.
  delete OnlineMan;
  OnlineMan = nullptr;
  FConfig = nullptr;
}

// Stores the name and has the open document update all its headers. Without a configuration,
// nothing is stored and the document is not touched.
void TSettingsPage::SetAuthor(const QString& author) {
  if (!FConfig) return;
  FConfig->SetAuthor(author);
  if (TProjectDoc* doc = FProject.Document()) doc->UpdateAllHeaders(false);
}

// The interval goes to the configuration and, separately, to the open document's event list, which
// gets it even when no configuration is attached.
void TSettingsPage::SetOnlUpdate(int seconds) {
  if (FConfig) FConfig->SetOnlUpdate(seconds);
  if (TProjectDoc* doc = FProject.Document()) doc->Events().SetOnlUpdate(seconds);
}

// With no project manager the field is emptied and Standard is disabled. Otherwise Standard is
// enabled only while the directory differs from the standard one.
void TSettingsPage::ShowProjectDir() {
  const TProjMan* projects = appContext().ProjMan;
  edProjectDir->setText(projects ? projects->ProjectDir() : QString());
  btnStdDir->setEnabled(projects && !projects->StdProjectDir());
}

// A row outside entries, such as -1 when nothing is current, shows page 0; afterwards exactly one
// group is visible.
void TSettingsPage::OptionMenuClick() {
  const int row = OptionMenu->currentRow();
  const int page = row >= 0 && row < int(std::size(entries)) ? entries[row].page : 0;
  gbConfigAllgemein->setVisible(page == 0);
  gbConfigOnline->setVisible(page == 2);
  gbConfig->setVisible(page == 3);
  if (page == 2 && OnlineMan) OnlineMan->setFocus();
}

// The layout comes first, so the groups have their size before they are shown. The page always
// opens on the general options.
void TSettingsPage::Refresh() {
  LayoutPage();
  OptionMenu->setCurrentRow(0);
  // Called directly, since setCurrentRow(0) emits no selection change when row 0 is already
  // current.
  OptionMenuClick();
  ShowProjectDir();
  if (!FConfig) return;
  // The check boxes follow the stored values: an author or interval equal to its standard shows
  // unchecked, with its edit disabled.
  const bool ownAuthor = FConfig->Author() != standardAuthor;
  cbAuthorName->setChecked(ownAuthor);
  edAuthorName->setText(FConfig->Author());
  edAuthorName->setEnabled(ownAuthor);
  // Inverted like its setter in ConnectAdvanced: the box is checked when the project directory is
  // not used.
  cbUsbProjDir->setChecked(!FConfig->UseProjectDir());
  const bool ownInterval = FConfig->OnlUpdate() != standardInterval;
  cbOnlUpdate->setChecked(ownInterval);
  edOnlUpdate->setText(QString::number(FConfig->OnlUpdate()));
  edOnlUpdate->setEnabled(ownInterval);
  cbPreview->setChecked(FConfig->Preview());
  cbDelExport->setChecked(FConfig->DeleteExport());
  cbProjInfo->setChecked(FConfig->ShowProjInfo());
  cbSmartFtp->setChecked(FConfig->SmartFtp());
  cbFtpDebug->setChecked(FConfig->FtpDebug());
  if (OnlineMan) {
    // The FTP panel is told the current project before it fills its controls.
    if (const TProjMan* projects = appContext().ProjMan) OnlineMan->SetCurrentProject(projects->CurrentProject());
    OnlineMan->FillControls();
  }
}

void TSettingsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPage();
}

// The title sits 25 px in from each side of the group. The text starts at x 50, 15 px under the
// title's last pixel, and is 25 px narrower than the title. For a 625 px group the title is 575
// wide and the text 550.
void TSettingsPage::LayoutGroupText(QGroupBox* group, QLabel* title, QLabel* text) {
  title->setGeometry(25, 20, group->width() - 50, 26);
  PlaceTextLabel(text, 50, title->geometry().bottom() + 1 + 15, title->width() - 25);
}

void TSettingsPage::LayoutPage() {
  // At least 100 px high, even in a very low window.
  gbOptionMenu->setGeometry(25, 25, menuWidth, std::max(height() - 40, 100));
  OptionMenu->setGeometry(0, 0, gbOptionMenu->width(), gbOptionMenu->height());
  // The groups start 15 px right of the menu box, at 25 + 135 + 15 = 175. All three share the
  // menu's height because only one shows at a time.
  const int left = gbOptionMenu->geometry().right() + 1 + 15;
  for (QGroupBox* group : {gbConfigAllgemein, gbConfigOnline, gbConfig})
    group->setGeometry(left, 25, 760 - menuWidth, gbOptionMenu->height());

  LayoutGroupText(gbConfigAllgemein, FGeneralTitle, FGeneralText);
  const int width = gbConfigAllgemein->width();
  const int dirTop = FGeneralText->geometry().bottom() + 1 + 20;
  FProjectDirLabel->adjustSize();
  FProjectDirLabel->move(50, dirTop + 4);
  // The buttons are placed from the right edge and the path edit takes what is left: in a 625 px
  // group Standard starts at 520, "..." at 483, and the edit ends 7 px before it.
  btnStdDir->setGeometry(width - 25 - 80, dirTop, 80, 25);
  btnChangeDir->setGeometry(btnStdDir->x() - 7 - 30, dirTop, 30, 25);
  const int pathLeft = FProjectDirLabel->geometry().right() + 1;
  edProjectDir->setGeometry(pathLeft, dirTop + 1, btnChangeDir->x() - 7 - pathLeft, 23);
  cbAuthorName->adjustSize();
  cbAuthorName->move(50, dirTop + 40);
  // The author edit starts 7 px after the check box's caption and ends 25 px from the group's
  // right edge.
  const int authorLeft = cbAuthorName->geometry().right() + 1 + 7;
  edAuthorName->setGeometry(authorLeft, dirTop + 38, width - 25 - authorLeft, 23);

  LayoutGroupText(gbConfig, FAdvancedTitle, FAdvancedText);
  // The check boxes follow the advanced text at its left edge, 15 px below it.
  FAdvancedPanel->move(FAdvancedText->x(), FAdvancedText->geometry().bottom() + 1 + 15);

  if (OnlineMan) {
    // The FTP panel fills its group inside a 1 px margin and is scrolled back to the top on each
    // layout.
    OnlineMan->setGeometry(1, 1, gbConfigOnline->width() - 2, gbConfigOnline->height() - 2);
    OnlineMan->verticalScrollBar()->setValue(0);
  }
}
