#pragma once

#include "model/DefListTypes.h"

#include <QPointer>
#include <QWidget>
#include <optional>

#include "projects/TemplateCatalogue.h"

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TLMScreen;
class TOpenProject;
class TLayoutToolBar;
class TObjectList;
class TSoundIcon;
class TTemplateDialog;

// The page "Inhalt": the screen canvas and the palette of objects to add.
class TContentPage : public QWidget {
  Q_OBJECT
 public:
  explicit TContentPage(TOpenProject& project, QWidget* parent = nullptr);
  ~TContentPage() override;

  void Refresh();
  // Adds an object of the type: the palette buttons, the canvas menu's
  // "Neu" entries and files dropped on the canvas all come here.
  bool AddObject(TQVMediaType type, const QString& droppedFile = QString());
  // "Vorlagen ...": opens the catalogue of ready-made objects beside the canvas.
  void ShowTemplates();
  // Places a template as a new object, at its own place or at a point of
  // the display; one undo step.
  bool AddFromTemplate(const TTemplate& entry, const std::optional<QPoint>& displayPoint = std::nullopt);

  TLMScreen* EditScreen;
  TLayoutToolBar* tbLayout;
  QLabel* lbObjectList;
  TObjectList* lvObjects;
  TSoundIcon* imgSound;
  QGroupBox* gbContent;
  QGroupBox* pnObjects;
  QSpinBox* sePreviewScale;
  QPushButton* btnPreview;
  QToolButton* btnPreviewHint;
  // "Ansicht zur Zeit": the canvas and the preview at a chosen time, or now.
  QLabel* lbViewTime;
  QCheckBox* cbViewNow;
  QDateTimeEdit* dtViewTime;
  QPushButton* btnTemplates;
  QToolButton* btnUndo;
  QToolButton* btnRedo;
  QToolButton* PaletteButton(TQVMediaType type) const;

 signals:
  // An undo or redo changed the project: whatever shows it is shown anew.
  void Undone();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A double click on the scale box's number sets 100 %.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayoutPage();
  QRect CanvasRoom() const;
  void BuildPalette();
  void BuildUndo();
  void BuildViewTime();
  // The chosen time; invalid for now.
  QDateTime ViewTime() const;
  // Shows the frames at the chosen time, or now.
  void ShowViewTime();
  // Undoes or redoes a step of the project and shows the project as it is
  // then.
  void UndoStep(bool redo);
  void ShowUndoState();

  struct TPaletteButton {
    TQVMediaType type;
    QToolButton* button;
    QPoint place;  // column, row
  };
  TOpenProject& FProject;
  QList<TPaletteButton> FPalette;
  QPointer<TTemplateDialog> FTemplates;
};
