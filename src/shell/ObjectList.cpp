/*
 * Keeps a list widget in step with the canvas's frames and selection, in both directions. Row 0
 * shows the highest frame index and the last row shows frame 1. ShowFrames updates the entries
 * after each frame change. ShowCanvasSelection copies the canvas selection into the list, and
 * SelectOnCanvas copies the list's selection to the canvas; the FSyncing flag stops each from
 * setting off the other. A drag moves one entry at a time through MoveEntry on the surface, while
 * F2 and Del go to the canvas menu for the current row.
 */
#include "shell/ObjectList.h"

#include "canvas/CanvasMenu.h"
#include "canvas/ScreenObject.h"
#include "canvas/SizeControl.h"
#include "controls/PaletteIcons.h"
#include "model/Surface.h"
#include "model/UndoHistory.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>

TObjectList::TObjectList(TLMScreen* canvas, QWidget* parent) : QListWidget(parent), FCanvas(canvas) {
  setObjectName(QStringLiteral("objectList"));
  setAccessibleName(QStringLiteral("Objekte"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setIconSize(QSize(20, 20));
  connect(canvas, &TLMScreen::OnFramesChanged, this, &TObjectList::ShowFrames);
  connect(canvas->SizeCtrl, &TSizeCtrl::OnTargetChange, this, &TObjectList::ShowCanvasSelection);
  connect(this, &QListWidget::itemSelectionChanged, this, &TObjectList::SelectOnCanvas);
}

// The entries are kept and only changed where a frame changed: a canvas of
// a few thousand frames is redrawn after every change.
void TObjectList::ShowFrames() {
  const TSurface* surface = FCanvas->Surface();
  // Without a surface the list is emptied.
  const int frames = surface ? FCanvas->FrameImageCount() : 0;
  // Set while entries are added and removed, so the selection signals this raises are not passed
  // on to the canvas.
  FSyncing = true;
  while (count() > frames) delete takeItem(count() - 1);
  while (count() < frames) addItem(new QListWidgetItem);
  for (int row = 0; row < frames; ++row) {
    QListWidgetItem* entry = item(row);
    const int index = FrameIndex(row);
    const QString name = surface->GetFrameName(index);
    if (entry->text() != name) entry->setText(name);
    const int type = int(surface->GetQVMediaType(index));
    // The type is kept in UserRole so the icon is replaced only when the type changes; each type's
    // icon is made once and cached in FIcons.
    if (entry->data(Qt::UserRole) != type) {
      if (!FIcons.contains(type)) FIcons.insert(type, PaletteIcon(TQVMediaType(type)));
      entry->setIcon(FIcons.value(type));
      entry->setData(Qt::UserRole, type);
    }
  }
  FSyncing = false;
  // Called only after FSyncing is cleared, since it returns at once while the flag is set.
  ShowCanvasSelection();
}

QWidget* TObjectList::FrameImage(int row) const {
  const int index = FrameIndex(row);
  const QList<QLabel*>& images = FCanvas->ScreenFrames();
  // Frame indices start at 1 and ScreenFrames is 0-based, so frame 3 is images[2]; an index out of
  // range gives null.
  return index >= 1 && index <= images.size() ? images[index - 1] : nullptr;
}

void TObjectList::ShowCanvasSelection() {
  if (FSyncing) return;
  FSyncing = true;
  const QStringList selected = FCanvas->SelectedFrameNames();
  for (int row = 0; row < count(); ++row) item(row)->setSelected(selected.contains(item(row)->text()));
  FSyncing = false;
}

void TObjectList::SelectOnCanvas() {
  if (FSyncing) return;
  FSyncing = true;
  QStringList names;
  for (const QListWidgetItem* entry : selectedItems()) names.append(entry->text());
  // The canvas selection is cleared first, so an empty list selection leaves nothing selected on
  // the canvas.
  FCanvas->DisableSizeCtrl();
  if (!names.isEmpty()) FCanvas->SelectFrames(names);
  FSyncing = false;
  // Selecting on the canvas gives it the keys; chosen here, they stay here.
  setFocus(Qt::OtherFocusReason);
}

void TObjectList::ActOnCurrent(void (*act)(TLMScreen&)) {
  QWidget* image = FrameImage(currentRow());
  if (!image) return;
  // The menu is pointed at the frame's image and its top-left corner on screen before the action
  // runs, so the menu entry acts on that frame.
  FCanvas->Menu()->PrepareFor(image, image->mapToGlobal(QPoint(0, 0)));
  act(*FCanvas);
}

void TObjectList::keyPressEvent(QKeyEvent* event) {
  // F2 and Del act on the current row only, not on every selected entry.
  if (event->key() == Qt::Key_F2) return ActOnCurrent([](TLMScreen& canvas) { canvas.Menu()->RenameFrame(); });
  if (event->key() == Qt::Key_Delete) return ActOnCurrent([](TLMScreen& canvas) { canvas.Menu()->DeleteFrame(); });
  QListWidget::keyPressEvent(event);
}

// The list's own drag would remove the dragged entry once it was moved:
// this one leaves the entries to the drop, which moves the frame, after
// which the list shows the frames as they are.
void TObjectList::startDrag(Qt::DropActions) {
  const QModelIndexList dragged = selectedIndexes();
  // Only a single selected entry can be dragged; any other selection starts no drag.
  if (dragged.size() != 1) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(model()->mimeData(dragged));
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// One entry moves at a time; the drop moves no entry itself.
void TObjectList::dropEvent(QDropEvent* event) {
  const QList<QListWidgetItem*> moving = selectedItems();
  // A drop is refused when more than one entry is selected or when it comes from another widget.
  if (moving.size() != 1 || (event->source() && event->source() != this)) {
    event->ignore();
    return;
  }
  // The drop is reported as a copy, so the drag leaves the entries alone; the order changes only
  // through MoveEntry.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  const QPoint at = event->position().toPoint();
  const QModelIndex over = indexAt(at);
  // Dropping on the lower half of an entry inserts after it, and dropping on empty space inserts
  // after the last entry. Over row 2, below its centre, gives before = 3.
  MoveEntry(row(moving.first()), over.isValid() ? over.row() + (at.y() > visualRect(over).center().y() ? 1 : 0) : count());
}

bool TObjectList::MoveEntry(int from, int before) {
  TSurface* surface = FCanvas->Surface();
  // Taking the entry out shifts later rows up by one, so from 1 before 4 ends at row 3; before 1
  // or 2 with from 1 moves nothing.
  const int to = before > from ? before - 1 : before;
  if (!surface || from < 0 || from >= count() || to == from) return false;
  const QString name = item(from)->text();
  // The action lives until the method returns, so the move below forms the undo step named here.
  const TUndoAction action(DocumentOf(surface), QStringLiteral("Reihenfolge ändern"));
  FCanvas->DisableSizeCtrl();
  surface->MoveFrame(FrameIndex(from), FrameIndex(to));
  FCanvas->DrawAllFrames();
  // The moved frame is found again by its name and selected.
  FCanvas->SelectFrames({name});
  return true;
}
