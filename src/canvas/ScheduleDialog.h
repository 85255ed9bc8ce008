#pragma once

#include <QDialog>
#include <QList>
#include <optional>

#include "model/FrameSchedule.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

// "Zeitplan": when one or more frames of the screen show. OK refuses a
// schedule that cannot be used, with a message that names the field.
class TScheduleDialog : public QDialog {
  Q_OBJECT
 public:
  // `current` is the schedule of the first of `frames`, which the dialog
  // names; `differing`: the others have other schedules, which OK replaces.
  TScheduleDialog(const std::optional<TFrameSchedule>& current, const QStringList& frames, bool differing,
                  QWidget* parent = nullptr);

  // What the controls say; none: always.
  std::optional<TFrameSchedule> Schedule() const;

  struct TWindowRow {
    QWidget* Row;
    QLineEdit* From;
    QLineEdit* To;
    QToolButton* Remove;
  };

  QRadioButton* rbAlways;
  QRadioButton* rbTimes;
  QWidget* pnTimes;
  QList<QCheckBox*> cbDays;
  QList<TWindowRow> Windows;
  QPushButton* btnAddWindow;
  QCheckBox* cbDates;
  QDateTimeEdit* deFrom;
  QDateTimeEdit* deTo;
  QLabel* lbSummary;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 public slots:
  void accept() override;

 private:
  QWidget* BuildDays();
  QWidget* BuildDates();
  void AddWindow(const TScheduleSpan& window);
  void RemoveWindow(QWidget* row);
  void ShowState();

  QVBoxLayout* FWindowRows;
};
