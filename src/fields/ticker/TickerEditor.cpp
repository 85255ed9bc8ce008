/*
 * Runs the ticker dialog. The content is either typed text or an RSS feed, shown as two pages of a
 * stacked panel, alongside speed, size, background and font settings and a full-size, single-line
 * preview in a scroll area. `PreviewText` asks for a feed address, a 500 ms timer delays the
 * fetch, and `QtConcurrent` runs it away from the GUI thread. An answer is used only if it still
 * matches the wanted address. The fetched address, XML and error are kept, so title and count
 * changes reparse without fetching again. RSS controls write into `FField.Record` directly, while
 * font and background changes go through `ControlsToField` and `ApplyChoices`.
 */
#include "fields/ticker/TickerEditor.h"

#include "common/Download.h"
#include "controls/BackgroundSelect.h"
#include "controls/FontSelect.h"
#include "controls/SizeSelect.h"
#include "controls/SymbolIcons.h"
#include "fields/dialogs/MailTextFile.h"
#include "common/FeedText.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

// Shown as the type picture's tooltip and, on a click, as a message whenever the ticker uses a
// feed.
const QString rssNotice = QStringLiteral(
    "Bitte beachten Sie die Nutzungsbedingungen des jeweiligen Anbieters. \nPrüfen Sie, ob Sie berechtigt sind, den "
    "Inhalt des gewünschten RSS-Feeds \nauf Ihrem System wiedergeben zu können.\n\nDie Firma Kestrum übernimmt "
    "diesbezüglich keinerlei Haftung.");

}  // namespace

TTickerForm::TTickerForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("Live Ticker"));
  FFeedDelay = new QTimer(this);
  // `start()` restarts a running single-shot timer, so only the last address requested within 500
  // ms is fetched.
  FFeedDelay->setSingleShot(true);
  FFeedDelay->setInterval(500);
  connect(FFeedDelay, &QTimer::timeout, this, &TTickerForm::FetchWantedFeed);
  FFeedFetch = new QFutureWatcher<TFeedFetch>(this);
  // The result is copied into the cache fields, and the redraw then finds the address cached.
  connect(FFeedFetch, &QFutureWatcher<TFeedFetch>::finished, this, [this] {
    const TFeedFetch fetched = FFeedFetch->result();
    // An answer for an address typed over meanwhile is not used.
    if (fetched.Address != FFeedWanted) return;
    FFeedAddress = fetched.Address;
    FFeedXml = fetched.Xml;
    FFeedError = fetched.Error;
    UpdatePreview();
  });
  auto* header = new QLabel(HeaderText(QStringLiteral("Live Ticker erstellen"), QStringLiteral("Aktuelle Infos als Laufschrift")));

  auto* gbContent = new QGroupBox(QStringLiteral("Inhalt"));
  cbTickerType = new QComboBox;
  cbTickerType->addItems({QStringLiteral("eigener, feststehender Text"), QStringLiteral("Text aus RSS-Feed")});
  pnContent = new QStackedWidget;
  pnContent->addWidget(BuildTextPanel());
  pnContent->addWidget(BuildRssPanel());
  imgType = new QLabel;
  // The filter lets a click on the type picture show the feed notice.
  imgType->installEventFilter(this);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(cbTickerType, 1);
  typeRow->addWidget(imgType);
  auto* content = new QVBoxLayout(gbContent);
  content->addLayout(typeRow);
  content->addWidget(pnContent, 1);

  SizeSelect = new TQVSizeSelect;
  // With the lock off and its button hidden, width and height are set independently.
  SizeSelect->SetLock(false);
  SizeSelect->SetEnableLock(false);
  SizeSelect->btnLock->hide();
  // A ticker spans its screen: screens wider than 2000 pixels keep their width.
  SizeSelect->SetMaxSize(std::max(2000, FField.MaxSize));
  BackgroundSelect = new TQVBackgroundSelect;
  FontSelect = new TQVFontSelect;
  auto* settings = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BuildSpeedGroup(), SizeSelect, BackgroundSelect, FontSelect})
    settings->addWidget(w);
  settings->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(gbContent, 1);
  top->addLayout(settings);

  auto* gbPreview = new QGroupBox(QStringLiteral("Vorschau"));
  lblPreview = new QLabel;
  scPreview = new QScrollArea;
  scPreview->setWidget(lblPreview);
  scPreview->setFrameShape(QFrame::NoFrame);
  (new QVBoxLayout(gbPreview))->addWidget(scPreview);

  QHBoxLayout* buttons = FootButtons();

  // The preview group takes no stretch; `UpdatePreview` fixes its scroll area's height to the
  // picture.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(top, 1);
  layout->addWidget(gbPreview);
  layout->addLayout(buttons);
  resize(900, 640);

  // `activated` fires only on user choice, so `setCurrentIndex` in `ControlsFromField` does not
  // change the type.
  connect(cbTickerType, &QComboBox::activated, this, &TTickerForm::cbTickerTypeChange);
  connect(memoText, &QPlainTextEdit::textChanged, this, [this] {
    if (!FLoading) UpdatePreview();
  });
  // Font changes are copied in and applied at once, so the logic sees the new font before the
  // redraw.
  connect(FontSelect, &TQVFontSelect::OnChanged, this, [this] {
    if (FLoading) return;
    ControlsToField();
    FField.ApplyChoices();
    UpdatePreview();
  });
  connect(BackgroundSelect, &TQVBackgroundSelect::OnChanged, this, [this] {
    if (BackgroundSelect->Choice().BgNewFile) KeepPreviewPicture(BackgroundSelect->Choice());
    ControlsToField();
    FField.ApplyChoices();
    UpdatePreview();
  });
  connect(SizeSelect, &TQVSizeSelect::OnChanged, this, [this] { UpdatePreview(); });
  connect(btnStd, &QPushButton::clicked, this, &TTickerForm::btnStdClick);
}

TTickerForm::~TTickerForm() = default;

// Becomes page 0 of `pnContent`; `ShowTypeControls` relies on text at 0 and feed at 1.
QWidget* TTickerForm::BuildTextPanel() {
  auto* panel = new QWidget;
  memoText = new QPlainTextEdit;
  btnSaveTxt = new QPushButton(QStringLiteral("Textdatei speichern"));
  btnSaveTxt->setToolTip(QStringLiteral("Den Tickertext in eine Textdatei speichern, die als Vorlage für den "
                                        "E-Mail-Anhang genutzt werden kann."));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* prompt = new QLabel(QStringLiteral("Geben Sie hier Ihren Lauftext ein:"));
  prompt->setBuddy(memoText);
  layout->addWidget(prompt);
  layout->addWidget(memoText, 1);
  layout->addSpacing(10);
  layout->addWidget(btnSaveTxt, 0, Qt::AlignLeft);
  connect(btnSaveTxt, &QPushButton::clicked, this, &TTickerForm::btnSaveTxtClick);
  return panel;
}

// The count buttons have ids 0 (all), 1 (last) and 3 (give a number). Through `RssCountChosen`
// this makes `FRSScount` 0 for all, 1 for the last and the spinner's value otherwise, e.g. 10.
QWidget* TTickerForm::BuildRssPanel() {
  pnRssFeed = new QWidget;
  cbRssPreset = new QComboBox;
  cbRssPreset->setPlaceholderText(QStringLiteral("Wählen Sie hier einen RSS-Feed aus:"));
  for (const TRssPreset& preset : RssPresets()) cbRssPreset->addItem(preset.Name);
  edRssUrl = new QLineEdit;
  cbRssTitle = new QCheckBox(QStringLiteral("Nur die Titelzeile einer Nachricht anzeigen"));
  cbRssTitle->setToolTip(QStringLiteral("RSS-Nachrichten bestehen aus Titel und Kurznachricht.\nIn bestimmten Fällen "
                                        "kann es sinnvoll sein, nur die Titelzeile anzuzeigen."));
  rbRssCount = new QButtonGroup(pnRssFeed);
  auto* counts = new QHBoxLayout;
  const std::pair<const char*, int> choices[] = {{"Alle", 0}, {"Letzte", 1}, {"Anzahl angeben:", 3}};
  for (const auto& [text, tag] : choices) {
    auto* button = new QRadioButton(QString::fromUtf8(text));
    rbRssCount->addButton(button, tag);
    counts->addWidget(button);
  }
  seRssCount = new QSpinBox;
  seRssCount->setRange(1, 100);
  seRssCount->setValue(10);
  counts->addWidget(seRssCount);
  counts->addStretch();
  lblFeedState = new QLabel;
  lblFeedState->setWordWrap(true);
  lblFeedState->setStyleSheet(QStringLiteral("color:#B00000"));

  auto* layout = new QVBoxLayout(pnRssFeed);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("RSS-Feed auswählen:")));
  layout->addWidget(cbRssPreset);
  layout->addWidget(edRssUrl);
  layout->addWidget(cbRssTitle);
  layout->addWidget(new QLabel(QStringLiteral("Legen Sie fest, wie viele Nachrichten Sie anzeigen möchten:")));
  layout->addLayout(counts);
  layout->addWidget(lblFeedState);
  layout->addStretch();

  connect(cbRssPreset, &QComboBox::activated, this, &TTickerForm::cbRssPresetChange);
  // The address is stored on every keystroke but redrawn only when editing ends, so fetching
  // starts once the edit is left or Return is pressed.
  connect(edRssUrl, &QLineEdit::textEdited, this, [this](const QString& text) { FField.Record.FRSSurl = text; });
  connect(edRssUrl, &QLineEdit::editingFinished, this, [this] { UpdatePreview(); });
  connect(cbRssTitle, &QCheckBox::clicked, this, [this](bool checked) {
    FField.Record.FRSStitle = checked ? 1 : 0;
    UpdatePreview();
  });
  connect(rbRssCount, &QButtonGroup::idClicked, this, &TTickerForm::RssCountChosen);
  connect(seRssCount, &QSpinBox::valueChanged, this, [this](int value) {
    // Ignored while loading, and while the spinner is disabled because "give a number" is not
    // chosen.
    if (FLoading || !seRssCount->isEnabled()) return;
    FField.Record.FRSScount = value;
    UpdatePreview();
  });
  return pnRssFeed;
}

// The slider runs from 20 to 100, with labels 20, 40, 60, 80 and 100 spread under it;
// `TTickerLogic` converts between slider position and stored speed.
QGroupBox* TTickerForm::BuildSpeedGroup() {
  auto* group = new QGroupBox(QStringLiteral("Geschwindigkei (Pixel/sec)"));
  TrackBar = new QSlider(Qt::Horizontal);
  TrackBar->setRange(20, 100);
  TrackBar->setSingleStep(2);
  TrackBar->setPageStep(10);
  TrackBar->setTickInterval(10);
  TrackBar->setTickPosition(QSlider::TicksBelow);
  auto* layout = new QGridLayout(group);
  layout->addWidget(TrackBar, 0, 0, 1, 5);
  for (int i = 0; i < 5; ++i)
    layout->addWidget(new QLabel(QString::number(20 + 20 * i)), 1, i, i == 0 ? Qt::AlignLeft : i == 4 ? Qt::AlignRight : Qt::AlignHCenter);
  connect(TrackBar, &QSlider::valueChanged, this, [this](int position) {
    if (!FLoading) FField.Record.FSpeed = TTickerLogic::SpeedOfTrackBar(position);
  });
  return group;
}

void TTickerForm::ControlsFromField() {
  FLoading = true;
  const TLMTickerObj& r = FField.Record;
  // Every type other than normal shows the second entry, the mail-update variant included.
  cbTickerType->setCurrentIndex(FField.TickerType == ttNormal ? 0 : 1);
  memoText->setPlainText(QString(FField.EditText).remove(QLatin1Char('\r')));
  FontSelect->SetChoice(FField.Font);
  BackgroundSelect->SetChoice(FField.Background);
  KeepPreviewPicture(FField.Background);
  SizeSelect->SetHoehe(FField.Size.height());
  SizeSelect->SetBreite(FField.Size.width());
  TrackBar->setValue(TTickerLogic::TrackBarOfSpeed(r.FSpeed));
  cbRssTitle->setChecked(r.FRSStitle == 1);
  // The spinner shows counts above 1, capped at 100, and otherwise 10: 250 shows 100, and 0 or 1
  // show 10.
  seRssCount->setValue(r.FRSScount > 1 ? std::min(r.FRSScount, 100) : 10);
  // Count 0 checks "all", 1 checks "last", and anything else checks "give a number".
  rbRssCount->button(r.FRSScount == 0 ? 0 : r.FRSScount == 1 ? 1 : 3)->setChecked(true);
  seRssCount->setEnabled(r.FRSScount > 1);
  ShowFeedAddress();
  ShowTypeControls();
  FLoading = false;
}

// The feed address in the edit and the preset that has it; a preset's
// address is not edited. Without an address no preset is chosen yet, and
// the edit takes what the user types first.
void TTickerForm::ShowFeedAddress() {
  const QString address = FField.Record.FRSSurl;
  // No preset is chosen (-1) unless the ticker uses a feed with a non-empty address.
  const int preset = FField.TickerType == ttRss && !address.isEmpty() ? RssPresetIndexOf(address) : -1;
  cbRssPreset->setCurrentIndex(preset);
  edRssUrl->setText(address);
  edRssUrl->setToolTip(address);
  // The address stays editable with no preset (-1) or entry 0; any other preset fixes it.
  edRssUrl->setEnabled(preset <= 0);
}

void TTickerForm::ShowTypeControls() {
  // Both normal and mail-update tickers show the text page.
  pnContent->setCurrentIndex(FField.TickerType == ttRss ? 1 : 0);
  imgType->setPixmap(ContentKindPicture(int(FField.TickerType)));
  imgType->setToolTip(FField.TickerType == ttRss ? rssNotice : QString());
  btnSaveTxt->setEnabled(FField.TickerType == ttMailUpdate);
}

// The RSS settings are not read here, because their own handlers write them into the record as
// they change.
void TTickerForm::ControlsToField() {
  FField.EditText = memoText->toPlainText();
  FField.Font = FontSelect->Choice();
  FField.Background = BackgroundSelect->Choice();
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Record.FSpeed = TTickerLogic::SpeedOfTrackBar(TrackBar->value());
}

void TTickerForm::cbTickerTypeChange(int index) {
  // The second entry stands for the feed and for a ticker updated by
  // e-mail, which stays one.
  const TTickerType chosen = index == 0 ? ttNormal : FField.TickerType == ttMailUpdate ? ttMailUpdate : ttRss;
  // Choosing the entry the ticker already has changes nothing, e.g. the second entry while it is a
  // mail-update ticker.
  if (chosen == FField.TickerType) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FField.TickerType = chosen;
  ControlsToField();
  FField.ChangeTickerType();
  // After the logic switches type, the title flag is taken from the checkbox again and the count
  // controls return to "all" with the spinner disabled.
  FField.Record.FRSStitle = cbRssTitle->isChecked() ? 1 : 0;
  rbRssCount->button(0)->setChecked(true);
  seRssCount->setEnabled(false);
  ShowFeedAddress();
  ShowTypeControls();
  QApplication::restoreOverrideCursor();
  UpdatePreview();
}

// Entry 0 clears the address and focuses the edit for a typed address; any later entry fills in
// that preset's fixed address.
void TTickerForm::cbRssPresetChange(int index) {
  const QString address = index > 0 ? RssPresets()[index].Address : QString();
  FField.Record.FRSSurl = address;
  edRssUrl->setText(address);
  edRssUrl->setToolTip(address);
  edRssUrl->setEnabled(index == 0);
  if (index == 0) edRssUrl->setFocus();
  UpdatePreview();
}

void TTickerForm::RssCountChosen(int tag) {
  seRssCount->setEnabled(tag == 3);
  // Tags 0 and 1 are stored as they are; tag 3 stores the spinner's value.
  FField.Record.FRSScount = tag == 3 ? seRssCount->value() : tag;
  UpdatePreview();
}

// The feed is fetched once per address; titles and counts only change
// what is taken from it.
QString TTickerForm::PreviewText() {
  // Typed text becomes one line, because the preview draws a single line.
  if (FField.TickerType != ttRss) return memoText->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '));
  const TLMTickerObj& r = FField.Record;
  const QString fallback = QStringLiteral("RSS-Feed: ") + r.FRSSurl;
  // Without a valid web address there is nothing to fetch, so the state line is cleared and
  // "RSS-Feed: " plus the address is shown.
  if (!IsWebAddress(r.FRSSurl)) {
    lblFeedState->clear();
    return fallback;
  }
  // An address not yet fetched is scheduled only once, so repeated redraws do not restart the
  // delay; meanwhile the state line shows loading.
  if (r.FRSSurl != FFeedAddress) {
    if (r.FRSSurl != FFeedWanted) {
      FFeedWanted = r.FRSSurl;
      FFeedDelay->start();
    }
    lblFeedState->setText(QStringLiteral("Der RSS-Feed wird geladen …"));
    return fallback;
  }
  QString error = FFeedError;
  // Empty XML, left by a failed fetch, yields no text, so the fetch's own error is shown.
  const std::optional<QString> text =
      FFeedXml.isEmpty() ? std::nullopt : FeedTickerText(FFeedXml, r.FRSStitle == 1, r.FRSScount, &error);
  lblFeedState->setText(text ? QString() : QStringLiteral("Der RSS-Feed konnte nicht gelesen werden. ") + error);
  return text.value_or(fallback);
}

// The address is captured by value, so the worker never reads the form. Curl is set up on the GUI
// thread first. On failure the XML is cleared, so `PreviewText` reports the feed as unreadable.
void TTickerForm::FetchWantedFeed() {
  EnsureCurlInitialised();
  FFeedFetch->setFuture(QtConcurrent::run([address = FFeedWanted] {
    TFeedFetch fetched{address, {}, {}};
    if (!FetchFeed(address, fetched.Xml, &fetched.Error)) fetched.Xml.clear();
    return fetched;
  }));
}

// Draws at full field size without scaling and lets the scroll area scroll sideways. The text is
// vertically centred and starts `FStartX` pixels in. The area's height is the picture plus the
// scrollbar's height plus 4.
void TTickerForm::UpdatePreview() {
  if (!isVisible() || FLoading) return;
  const QStringList used = UsedColorList();
  FontSelect->SetUsedColors(used);
  BackgroundSelect->SetUsedColors(used);
  const QSize size(std::max(1, SizeSelect->Breite()), std::max(1, SizeSelect->Hoehe()));
  QImage preview = PreviewBackground(size, BackgroundSelect->Choice());
  QPainter p(&preview);
  p.setFont(FontSelect->PreviewFont());
  p.setPen(ToQColor(TColor(uint(FontSelect->Choice().Color))));
  p.drawText(preview.rect().adjusted(FField.Record.FStartX, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             PreviewText());
  p.end();
  lblPreview->setPixmap(QPixmap::fromImage(preview));
  lblPreview->resize(size);
  scPreview->setFixedHeight(size.height() + scPreview->horizontalScrollBar()->sizeHint().height() + 4);
}

bool TTickerForm::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the picture, while a feed is chosen, shows the notice, and the
  // event is still passed on.
  if (watched == imgType && event->type() == QEvent::MouseButtonRelease && FField.TickerType == ttRss &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    prompts().message(MsgType::Information, QStringLiteral("Bitte beachten!"), rssNotice);
  return TFieldForm::eventFilter(watched, event);
}

void TTickerForm::btnStdClick() {
  // `EditTickerDlgEx` returns this flag.
  DefaultSet = true;
  FField.EditText = memoText->toPlainText();
  FField.LoadField(true);
  ControlsFromField();
  // The controls are refilled from the defaults and read straight back before the type is applied,
  // so the logic sees what the controls hold.
  ControlsToField();
  FField.ChangeTickerType();
  FField.Record.FRSStitle = cbRssTitle->isChecked() ? 1 : 0;
  ShowFeedAddress();
  UpdatePreview();
}

void TTickerForm::btnSaveTxtClick() {
  // Passes the document, the text file name and the current text, with the titles, explanations
  // and file filter the save dialog shows.
  SaveMailTextFileAsked(
      FField.Surface.Document(), FField.Record.FTextFile, memoText->toPlainText(),
      {QStringLiteral("E-Mail-Update"),
       QStringLiteral("Die Datei \"%1\" enthält den aktuellen Text Ihres News-Tickers. Speichern Sie diese, um sie "
                      "bearbeiten und Ihren Ticker per E-Mail aktualisieren zu können. \n\nBeachten Sie, dass der "
                      "Dateiname NICHT verändert werden darf."),
       QStringLiteral("Laufbandtext in Datei speichern"), QStringLiteral("Textdatei mit Ticker-Text (*.txt)"),
       QStringLiteral("Zur Aktualisierung Ihres News-Tickers schicken Sie die Datei \"%1\" an die folgende "
                      "E-Mail-Adresse:\n\n%2")});
}

QString TTickerForm::IncompleteInput() {
  // A feed ticker first needs a valid web address; a picture background then needs a picture.
  if (FField.TickerType == ttRss && !IsWebAddress(FField.Record.FRSSurl))
    return QStringLiteral("Es wurde keine gültige URL für einen RSS-Feed angegeben!");
  const TBackgroundChoice& bg = BackgroundSelect->Choice();
  if (bg.BgType == TMediaFieldBg::tbPicture && !HasPreviewPicture(bg))
    return QStringLiteral("Sie haben noch keine Bilddatei für den Ticker-Hintergrund gewählt.");
  return QString();
}

bool EditTickerDlgEx(int AFrameIdx, TSurface& ASurface) {
  TTickerForm form(ASurface);
  // If editing cannot start, the dialog is never shown. The result of `exec` is not used; the
  // return value is `DefaultSet`, which `btnStdClick` sets.
  if (!form.Field().StartEdit(AFrameIdx)) return false;
  form.exec();
  return form.DefaultSet;
}
