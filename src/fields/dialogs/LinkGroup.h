#pragma once

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPushButton;

// The group "URL eingeben" of the fields that show a web address: fixed or
// exchanged by e-mail, the address, and "Textdatei speichern" for the
// mail-update text file.
class TLinkGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TLinkGroup(const QString& explanation, QWidget* parent = nullptr);

  QComboBox* cbType;
  QLineEdit* edURL;
  QPushButton* btnSaveLink;
};
