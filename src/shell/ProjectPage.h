#pragma once

#include <QWidget>

class QComboBox;
class TOpenProject;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The page " Projekt ": the project list and its operations, the project
// summary, backups and import.
class TProjectPage : public QWidget {
  Q_OBJECT
 public:
  explicit TProjectPage(TOpenProject& project, QWidget* parent = nullptr);

  void Refresh();
  void FillProjects();

  QComboBox* cbProjekte;
  QPushButton* btnProNew;
  QPushButton* btnProRename;
  QPushButton* btnProDup;
  QPushButton* btnProDelete;
  QPushButton* btnProTemplate;
  QPlainTextEdit* memComment;
  QPushButton* btnComment;
  QPushButton* btnMemo;
  QToolButton* btnProBackupEx;
  QToolButton* btnProImportEx;

 signals:
  // After an operation that can change the status bar.
  void ProjectTouched();

 private:
  TOpenProject& FProject;
  void Build();
  void ArchivClick();

  bool FFilling = false;
};
