#pragma once

#include <QDialog>
#include <optional>

#include "projects/TemplateCatalogue.h"

class QListWidget;
class QPushButton;

// "Vorlagen": the ready-made objects with their pictures. A double click
// or "Einfügen" chooses one; the user's own can be renamed and deleted.
class TTemplateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TTemplateDialog(QWidget* parent = nullptr);

  // The template chosen with "Einfügen" or a double click.
  std::optional<TTemplate> Chosen() const;

  QListWidget* lbTemplates;
  QPushButton* btnInsert;
  QPushButton* btnRename;
  QPushButton* btnDelete;
  QPushButton* btnClose;

 private:
  void Fill(const QString& selected = QString());
  void ShowState();
  void RenameSelected();
  void DeleteSelected();
  std::optional<TTemplate> Selected() const;

  QList<TTemplate> FTemplates;
};
