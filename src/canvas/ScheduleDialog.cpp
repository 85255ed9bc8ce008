/*
 * A dialog that edits one schedule for one or more frames. The constructor builds every control,
 * fills them from the given schedule or a working-day default, and connects each control that
 * changes the result to ShowState. ShowState rebuilds the schedule through Schedule, enables the
 * parts that apply and shows either a description or the problem that ScheduleProblem reports.
 * accept asks the same question and keeps the dialog open while a problem remains. Time window
 * rows are added and removed at run time, and Windows holds their widgets.
 */
#include "canvas/ScheduleDialog.h"

#include "controls/DateEdits.h"
#include "platform/UserPrompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Day labels, Monday first: the box at index i stands for day i + 1, which matches the 1..7 loops
// in the constructor and in Schedule.
const char16_t* const dayNames[] = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};

// The text is not checked here. Schedule passes it through NormalTimeText and ScheduleProblem
// judges it. Five characters fit "hh:mm", and the width fits "00:00" plus 24 pixels.
QLineEdit* timeEdit(const QString& text, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setPlaceholderText(QStringLiteral("hh:mm"));
  edit->setAccessibleName(name);
  edit->setMaxLength(5);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 24);
  return edit;
}

// The edit starts at the start of `date` and shows day, month and year.
QDateTimeEdit* dateEdit(const QDate& date, const QString& name, QWidget* parent) {
  QDateTimeEdit* edit = GermanDateTimeEdit(date.startOfDay(), QStringLiteral("dd.MM.yyyy"), parent);
  edit->setAccessibleName(name);
  return edit;
}

}  // namespace

// Controls are created before they are filled, because filling a control emits signals that call
// ShowState, and ShowState reads the radio buttons, date controls, add button and summary label.
TScheduleDialog::TScheduleDialog(const std::optional<TFrameSchedule>& current, const QStringList& frames,
                                 bool differing, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Zeitplan - ") + frames.join(QStringLiteral(", ")));
  auto* layout = new QVBoxLayout(this);
  // The note appears only for several frames. With `differing`, it names the first frame, whose
  // schedule the controls show.
  if (frames.size() > 1) {
    QString text = QStringLiteral("Dieser Zeitplan gilt für alle %1 gewählten Objekte.").arg(frames.size());
    if (differing)
      text += QStringLiteral(" Sie haben bisher verschiedene Zeitpläne; gezeigt wird der von \"%1\".").arg(frames.first());
    auto* several = new QLabel(text, this);
    several->setWordWrap(true);
    layout->addWidget(several);
  }
  rbAlways = new QRadioButton(QStringLiteral("Immer anzeigen"), this);
  rbTimes = new QRadioButton(QStringLiteral("Nur zu diesen Zeiten anzeigen"), this);
  auto* choice = new QButtonGroup(this);
  choice->addButton(rbAlways);
  choice->addButton(rbTimes);
  layout->addWidget(rbAlways);
  layout->addWidget(rbTimes);

  // A frame without a schedule offers a working day to start from.
  const TFrameSchedule shown = current.value_or(
      TFrameSchedule{.FWindows = {{QStringLiteral("08:00"), QStringLiteral("18:00")}}, .FDates = std::nullopt});
  pnTimes = new QWidget(this);
  auto* times = new QVBoxLayout(pnTimes);
  times->setContentsMargins(24, 0, 0, 0);
  times->addWidget(BuildDays());
  times->addWidget(new QLabel(QStringLiteral("Zeitfenster (ohne Zeitfenster den ganzen Tag):"), pnTimes));
  // One row per time window. AddWindow appends rows here, and RemoveWindow deletes them.
  FWindowRows = new QVBoxLayout;
  times->addLayout(FWindowRows);
  btnAddWindow = new QPushButton(QStringLiteral("Zeitfenster hinzufügen"), pnTimes);
  connect(btnAddWindow, &QPushButton::clicked, this,
          [this] { AddWindow({QStringLiteral("08:00"), QStringLiteral("18:00")}); });
  times->addWidget(btnAddWindow, 0, Qt::AlignLeft);
  times->addWidget(BuildDates());
  layout->addWidget(pnTimes);

  lbSummary = new QLabel(this);
  lbSummary->setWordWrap(true);
  layout->addWidget(lbSummary);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  buttons->addWidget(BtnOk);
  buttons->addWidget(BtnCancel);
  layout->addLayout(buttons);
  connect(BtnOk, &QPushButton::clicked, this, &TScheduleDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &TScheduleDialog::reject);

  // With FDays holding 1 and 5, only Mo and Fr are checked. Each setChecked that changes a box
  // emits toggled and runs ShowState, which works because every control it reads exists by now.
  for (int day = 1; day <= 7; ++day) cbDays[day - 1]->setChecked(shown.FDays.contains(day));
  for (const TScheduleSpan& window : shown.FWindows) AddWindow(window);
  cbDates->setChecked(shown.FDates.has_value());
  if (shown.FDates) {
    deFrom->setDate(ParseScheduleDate(shown.FDates->FFrom));
    deTo->setDate(ParseScheduleDate(shown.FDates->FTo));
  }
  (current ? rbTimes : rbAlways)->setChecked(true);
  connect(rbTimes, &QRadioButton::toggled, this, &TScheduleDialog::ShowState);
  ShowState();
}

QWidget* TScheduleDialog::BuildDays() {
  auto* row = new QWidget(pnTimes);
  auto* days = new QHBoxLayout(row);
  days->setContentsMargins(0, 0, 0, 0);
  days->addWidget(new QLabel(QStringLiteral("Wochentage:"), row));
  for (const char16_t* name : dayNames) {
    auto* box = new QCheckBox(QString::fromUtf16(name), row);
    connect(box, &QCheckBox::toggled, this, &TScheduleDialog::ShowState);
    cbDays.append(box);
    days->addWidget(box);
  }
  days->addStretch();
  return row;
}

// Today and one month on are only placeholders; the constructor overwrites both when the schedule
// has a date range.
QWidget* TScheduleDialog::BuildDates() {
  auto* row = new QWidget(pnTimes);
  auto* dates = new QHBoxLayout(row);
  dates->setContentsMargins(0, 0, 0, 0);
  cbDates = new QCheckBox(QStringLiteral("Nur im Zeitraum vom"), row);
  const QDate today = QDate::currentDate();
  deFrom = dateEdit(today, QStringLiteral("Zeitraum vom"), row);
  deTo = dateEdit(today.addMonths(1), QStringLiteral("Zeitraum bis"), row);
  dates->addWidget(cbDates);
  dates->addWidget(deFrom);
  dates->addWidget(new QLabel(QStringLiteral("bis"), row));
  dates->addWidget(deTo);
  dates->addStretch();
  connect(cbDates, &QCheckBox::toggled, this, &TScheduleDialog::ShowState);
  connect(deFrom, &QDateTimeEdit::dateChanged, this, &TScheduleDialog::ShowState);
  connect(deTo, &QDateTimeEdit::dateChanged, this, &TScheduleDialog::ShowState);
  return row;
}

// Each row's name number is Windows.size() + 1 when the row is added. Any change in either time
// edit runs ShowState again.
void TScheduleDialog::AddWindow(const TScheduleSpan& window) {
  auto* row = new QWidget(pnTimes);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  const QString number = QString::number(Windows.size() + 1);
  TWindowRow added{row, timeEdit(window.FFrom, QStringLiteral("Zeitfenster %1 von").arg(number), row),
                   timeEdit(window.FTo, QStringLiteral("Zeitfenster %1 bis").arg(number), row), new QToolButton(row)};
  added.Remove->setText(QStringLiteral("Entfernen"));
  line->addWidget(new QLabel(QStringLiteral("von"), row));
  line->addWidget(added.From);
  line->addWidget(new QLabel(QStringLiteral("bis"), row));
  line->addWidget(added.To);
  line->addWidget(added.Remove);
  line->addStretch();
  connect(added.From, &QLineEdit::textChanged, this, &TScheduleDialog::ShowState);
  connect(added.To, &QLineEdit::textChanged, this, &TScheduleDialog::ShowState);
  // The lambda captures the row widget, not an index, because indices shift when an earlier row is
  // removed.
  connect(added.Remove, &QToolButton::clicked, this, [this, row] { RemoveWindow(row); });
  FWindowRows->addWidget(row);
  Windows.append(added);
  // ShowState also disables the add button once the row count reaches MaxWindows.
  ShowState();
}

void TScheduleDialog::RemoveWindow(QWidget* row) {
  // The entry leaves Windows before its widgets are deleted, so ShowState never reads a deleted
  // edit. Deleting the row also deletes its child edits, labels and button.
  Windows.removeIf([row](const TWindowRow& window) { return window.Row == row; });
  delete row;
  ShowState();
  // The dialog shrinks to fit the remaining rows.
  adjustSize();
}

std::optional<TFrameSchedule> TScheduleDialog::Schedule() const {
  if (rbAlways->isChecked()) return std::nullopt;
  TFrameSchedule schedule;
  // Cleared so that only the checked boxes count, whatever a default TFrameSchedule holds.
  schedule.FDays.clear();
  for (int day = 1; day <= 7; ++day)
    if (cbDays[day - 1]->isChecked()) schedule.FDays.append(day);
  // Rows are read in their order in Windows, with each time normalized by NormalTimeText.
  for (const TWindowRow& window : Windows)
    schedule.FWindows.append({NormalTimeText(window.From->text()), NormalTimeText(window.To->text())});
  if (cbDates->isChecked())
    schedule.FDates = TScheduleSpan{deFrom->date().toString(Qt::ISODate), deTo->date().toString(Qt::ISODate)};
  return schedule;
}

void TScheduleDialog::ShowState() {
  // The whole times panel, with days, windows and dates, is disabled under "always". The date
  // edits are also disabled while the range box is unchecked.
  pnTimes->setEnabled(rbTimes->isChecked());
  btnAddWindow->setEnabled(Windows.size() < TFrameSchedule::MaxWindows);
  deFrom->setEnabled(cbDates->isChecked());
  deTo->setEnabled(cbDates->isChecked());
  const std::optional<TFrameSchedule> schedule = Schedule();
  // An empty problem means the schedule can be used. "Always" has no problem to check.
  const QString problem = schedule ? ScheduleProblem(*schedule) : QString();
  if (!schedule)
    lbSummary->setText(QStringLiteral("Wird immer angezeigt."));
  else if (problem.isEmpty())
    lbSummary->setText(QStringLiteral("Wird angezeigt: ") + DescribeSchedule(*schedule));
  else
    lbSummary->setText(problem);
}

void TScheduleDialog::accept() {
  // "Always" closes at once. Any other schedule closes only when ScheduleProblem finds nothing;
  // otherwise an error message shows the problem and the dialog stays open. Cancel goes to reject
  // without any check.
  if (const std::optional<TFrameSchedule> schedule = Schedule()) {
    if (const QString problem = ScheduleProblem(*schedule); !problem.isEmpty()) {
      prompts().message(MsgType::Error, QStringLiteral("Zeitplan"), problem);
      return;
    }
  }
  QDialog::accept();
}
