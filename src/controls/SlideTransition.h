#pragma once

#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Übergangseffekte": a transition chosen from the owner's list, whose
// first entry stands for a code of the user's own (typed in the field below
// only while it is chosen), and whether all slides share it.
class TQVSlideTransition : public QGroupBox {
  Q_OBJECT
 public:
  explicit TQVSlideTransition(QWidget* parent = nullptr);

  void SetTransItems(const QStringList& items);
  int TransIndex() const { return FTransIndex; }
  void SetTransIndex(int index);
  QString TransCode() const { return FTransCode; }
  void SetTransCode(const QString& code);
  bool ForAll() const { return FForAll; }
  void SetForAll(bool forAll);

  QCheckBox* cbAll;
  QComboBox* cbTransitions;
  QLineEdit* edUser;

 signals:
  void OnChanged(QObject* sender);
  void OnForAll(QObject* sender);
  void OnEdited(QObject* sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowIndex(int index);

  int FTransIndex = 0;
  QString FTransCode;
  bool FForAll = true;
};
