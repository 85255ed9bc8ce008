#pragma once

#include <QMenu>
#include <QPoint>

class TLMScreen;

// The context menu of a canvas' frames and background panel.
class TCanvasMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TCanvasMenu(TLMScreen* screen);

  // Opens the menu for a frame image or the panel.
  void Popup(QWidget* target, const QPoint& globalPos);
  // Prepares the items for a frame image or the panel (also for tests).
  void PrepareFor(QWidget* target, const QPoint& globalPos);

  void RenameFrame();
  void ChooseColor();
  void ToggleTransparent();
  void Order(int tag);
  void Layout(int tag);
  void PixelExact();
  void EditFrame();
  void DeleteFrame();
  void DuplicateFrame();
  void ExportFrame();
  void ImportFrame();
  void NewEmptyFrame();
  void NewField(int type);

  QAction* PopUndo;
  QAction* PopRedo;
  QAction* PopCaption;
  QAction* PopName;
  QMenu* PopBgColor;
  QAction* PopSubColor;
  QAction* PopSubTrans;
  QMenu* PopOrder;
  QMenu* PopSize;
  QMenu* PopAspect;
  QMenu* PopJustify;
  QAction* PopBearbeiten;
  QAction* PopCopy;
  QAction* PopExport;
  QAction* PopImport;
  QAction* PopRemove;

 private:
  int Index() const;
  bool Confirm(const QString& title, const QString& text);
  void Finish();

  TLMScreen* FScreen;
  QWidget* FTarget = nullptr;
  QPoint FMousePos;  // where the menu opened, on the panel
};
