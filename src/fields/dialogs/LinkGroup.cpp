/*
 * Lays out the "URL eingeben" group: a choice between a fixed address (index 0) and one exchanged
 * by e-mail update (index 1), the caller's wrapped explanation, the address field and the save
 * button. No signals are connected here; the dialogs that hold the group handle its widgets.
 */
#include "fields/dialogs/LinkGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLinkGroup::TLinkGroup(const QString& explanation, QWidget* parent) : QGroupBox(QStringLiteral("URL eingeben"), parent) {
  cbType = new QComboBox;
  cbType->addItems({QStringLiteral("feststehende Internetadresse (URL)"),
                    QStringLiteral("URL, die mit E-Mail-Aktualisierung ausgetauscht werden kann")});
  auto* text = new QLabel(explanation);
  text->setWordWrap(true);
  edURL = new QLineEdit;
  btnSaveLink = new QPushButton(QStringLiteral("Textdatei speichern"));
  btnSaveLink->setToolTip(QStringLiteral("Den Tickertext in eine Textdatei speichern, die als Vorlage für den "
                                         "E-Mail-Anhang genutzt werden kann."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cbType);
  layout->addWidget(text);
  layout->addWidget(edURL);
  // Left alignment keeps the button at its own width instead of spanning the group.
  layout->addWidget(btnSaveLink, 0, Qt::AlignLeft);
}
