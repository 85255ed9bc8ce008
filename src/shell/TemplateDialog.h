#pragma once

#include <QDialog>
#include <optional>

#include "projects/TemplateCatalogue.h"

class QListWidget;
class QPushButton;

// "Vorlagen": the ready-made objects with their pictures, in a window that
// stays open beside the canvas. A double click or "Einfügen" asks for one
// to be placed, and a picture dragged onto the canvas is placed where it
// is dropped; the user's own templates can be renamed and deleted.
class TTemplateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TTemplateDialog(QWidget* parent = nullptr);

 signals:
  void Insert(const TTemplate& entry);

 public:
  QListWidget* lbTemplates;
  QPushButton* btnInsert;
  QPushButton* btnRename;
  QPushButton* btnDelete;
  QPushButton* btnClose;

 protected:
  // Templates kept meanwhile (from the canvas menu) show when the window is
  // come back to.
  bool event(QEvent* event) override;

 private:
  void InsertSelected();
  void Fill(const QString& selected = QString());
  void ShowState();
  void RenameSelected();
  void DeleteSelected();
  std::optional<TTemplate> Selected() const;

  QList<TTemplate> FTemplates;
};
