#pragma once

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QPushButton;

// The group where a media file is chosen: the chosen path in a read-only
// edit and the button "Select", which opens the file dialog in the folder
// the user took files from last.
class TMediaFileChooser : public QGroupBox {
  Q_OBJECT
 public:
  TMediaFileChooser(const QString& title, const QString& dialogTitle, const QString& filter, QWidget* parent = nullptr);

  QString File() const;
  void SetFile(const QString& file);

  QLineEdit* edFile;
  QPushButton* btnAdd;

 signals:
  // The user chose a file.
  void Chosen(const QString& file);

 private:
  void btnAddClick();

  QString FDialogTitle;
  QString FFilter;
};

// A copy report for large files: a progress dialog with "Abbrechen" over
// `parent` once the copy takes a moment.
std::function<bool(qint64, qint64)> CopyProgressDialog(QWidget* parent);
