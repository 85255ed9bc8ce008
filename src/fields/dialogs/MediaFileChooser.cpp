/*
 * A group with a read-only file line and a "Select" button that opens a file dialog at the last
 * used folder, remembers the chosen folder and emits Chosen. CopyProgressDialog gives copy
 * routines a progress callback that shows a dialog only for large files and returns false once the
 * user cancels.
 */
#include "fields/dialogs/MediaFileChooser.h"

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>

TMediaFileChooser::TMediaFileChooser(const QString& title, const QString& dialogTitle, const QString& filter, QWidget* parent)
    : QGroupBox(title, parent), FDialogTitle(dialogTitle), FFilter(filter) {
  edFile = new QLineEdit;
  // Read-only, so the file changes only through the dialog or SetFile.
  edFile->setReadOnly(true);
  btnAdd = new QPushButton(QStringLiteral("Select"));
  auto* row = new QHBoxLayout(this);
  row->addWidget(edFile, 1);
  row->addWidget(btnAdd);
  connect(btnAdd, &QPushButton::clicked, this, &TMediaFileChooser::btnAddClick);
}

QString TMediaFileChooser::File() const { return edFile->text(); }

void TMediaFileChooser::SetFile(const QString& file) { edFile->setText(file); }

void TMediaFileChooser::btnAddClick() {
  TConfig* config = appContext().Config;
  const QString file = prompts().openFile(FDialogTitle, config ? config->OpenFileDir() : QString(), FFilter);
  // A cancelled dialog leaves the line and the remembered folder as they were and emits nothing.
  if (file.isEmpty()) return;
  if (config) config->SetOpenFileDir(QFileInfo(file).absolutePath());
  edFile->setText(file);
  emit Chosen(file);
}

std::function<bool(qint64, qint64)> CopyProgressDialog(QWidget* parent) {
  constexpr qint64 smallFile = 32 * 1024 * 1024;
  // The dialog sits behind a shared pointer so that every copy of the callback drives the same
  // dialog, created on the first large-file call.
  auto dialog = std::make_shared<std::unique_ptr<QProgressDialog>>();
  return [parent, dialog](qint64 done, qint64 total) {
    // Files of up to 32 MiB show nothing and always continue.
    if (total <= smallFile) return true;
    if (!*dialog) {
      *dialog = std::make_unique<QProgressDialog>(QStringLiteral("Die Datei wird in das Projekt kopiert ..."),
                                                  QStringLiteral("Abbrechen"), 0, 1000, parent);
      (*dialog)->setWindowModality(Qt::WindowModal);
      (*dialog)->setMinimumDuration(300);
    }
    (*dialog)->setValue(int(done * 1000 / total));
    // Processing events repaints the dialog and lets its cancel button be noticed during the copy.
    QApplication::processEvents();
    return !(*dialog)->wasCanceled();
  };
}
