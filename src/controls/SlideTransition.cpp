/*
 * Combines a combo box of transitions, a line edit for the user's own code and a "same for all"
 * check box. ShowIndex keeps FTransIndex, the combo's selection and the edit's read-only state and
 * text colour together, and blocks the combo's signals so only a user's choice emits OnChanged.
 * Every text change, including the setText in SetTransCode, stores FTransCode and emits OnEdited.
 * FForAll changes only through clicks, which emit OnForAll, or SetForAll, which does not.
 */
#include "controls/SlideTransition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TQVSlideTransition::TQVSlideTransition(QWidget* parent) : QGroupBox(QStringLiteral("Übergangseffekte"), parent) {
  setFixedSize(193, 99);
  cbAll = new QCheckBox(QStringLiteral("Für alle gleich"), this);
  cbAll->setGeometry(9, 20, 120, 17);
  cbAll->setChecked(FForAll);
  cbTransitions = new QComboBox(this);
  cbTransitions->setGeometry(9, 41, 170, 24);
  edUser = new QLineEdit(this);
  edUser->setGeometry(9, 70, 170, 21);
  // The filter catches double-clicks in the code field (see eventFilter).
  edUser->installEventFilter(this);
  setTabOrder(cbAll, cbTransitions);
  setTabOrder(cbTransitions, edUser);
  // Starts on entry 0, the user's own code, so the field is editable.
  ShowIndex(0);
  connect(cbAll, &QCheckBox::clicked, this, [this](bool checked) {
    FForAll = checked;
    emit OnForAll(this);
  });
  // activated fires only for a choice made by the user, not for setCurrentIndex.
  connect(cbTransitions, &QComboBox::activated, this, [this](int index) {
    ShowIndex(index);
    emit OnChanged(this);
  });
  connect(edUser, &QLineEdit::textChanged, this, [this](const QString& text) {
    FTransCode = text;
    emit OnEdited(this);
  });
}

void TQVSlideTransition::SetTransItems(const QStringList& items) {
  const QSignalBlocker quiet(cbTransitions);
  cbTransitions->clear();
  cbTransitions->addItems(items);
  // A new list always puts the selection back on the first entry.
  ShowIndex(0);
}

// An index past the list's end, e.g. 7 in a list of 5, falls back to 0.
void TQVSlideTransition::SetTransIndex(int index) { ShowIndex(index >= cbTransitions->count() ? 0 : index); }

// Only the user's own transition can be typed; the others show their code
// in grey.
void TQVSlideTransition::ShowIndex(int index) {
  FTransIndex = index;
  const QSignalBlocker quiet(cbTransitions);
  cbTransitions->setCurrentIndex(index);
  const bool own = index == 0;
  edUser->setReadOnly(!own);
  QPalette palette = edUser->palette();
  // The user's own code is drawn in the normal window text colour; all other entries show grey.
  palette.setColor(QPalette::Text, own ? palette.color(QPalette::WindowText) : QColor(Qt::gray));
  edUser->setPalette(palette);
}

void TQVSlideTransition::SetTransCode(const QString& code) {
  FTransCode = code;
  edUser->setText(code);
}

void TQVSlideTransition::SetForAll(bool forAll) {
  FForAll = forAll;
  cbAll->setChecked(forAll);
}

bool TQVSlideTransition::eventFilter(QObject* watched, QEvent* event) {
  // A double-click selects the whole code rather than one word; returning true keeps the line edit
  // from handling it as well.
  if (watched == edUser && event->type() == QEvent::MouseButtonDblClick) {
    edUser->selectAll();
    return true;
  }
  return QGroupBox::eventFilter(watched, event);
}
