#include "canvas/SoundIcon.h"

#include "common/AppContext.h"
#include "controls/SymbolIcons.h"
#include "editor/CanvasActions.h"
#include "editor/MediaObjects.h"
#include "canvas/ScreenObject.h"
#include "canvas/SizeControl.h"
#include "model/ProjectDocument.h"
#include "projects/UndoHistory.h"

#include <QContextMenuEvent>
#include <QMenu>

TSoundIcon::TSoundIcon(QWidget* parent) : QLabel(parent) {
  setPixmap(SpeakerPicture());
  setFixedSize(32, 32);
  hide();
}

void TSoundIcon::ShowFor(int frameIdx, const QString& soundFile) {
  FFrameIdx = frameIdx;
  setToolTip(QStringLiteral("Hintergundsound eingestellt:\n%1\n\nRechtsklick für Kontextmenü\nDoppelklick für \"Bearbeiten\"")
                 .arg(soundFile));
  if (FCanvas) move(FCanvas->geometry().left() + 8, FCanvas->geometry().bottom() + 8);
  show();
  raise();
}

void TSoundIcon::Forget() {
  FFrameIdx = -1;
  hide();
}

void TSoundIcon::EditSound() {
  const TUndoAction action(QStringLiteral("Hintergrundsound bearbeiten"));
  TProjectDoc* doc = appContext().Doc;
  if (!HasSound() || !FCanvas || !doc) return;
  doc->SetCurrentListByFrameIndex(FFrameIdx, FCanvas->Origin());
  TQVMedia::EditField(TQVMediaType::qvmtSound, FFrameIdx, FCanvas->Origin());
  FCanvas->DrawAllFrames();
}

void TSoundIcon::RemoveSound() {
  const TUndoAction action(QStringLiteral("Hintergrundsound entfernen"));
  if (!HasSound() || !FCanvas || !RemoveSoundAsked(FCanvas->Origin(), FFrameIdx)) return;
  Forget();
  FCanvas->DisableSizeCtrl();
  FCanvas->DrawAllFrames();
}

void TSoundIcon::mouseDoubleClickEvent(QMouseEvent*) { EditSound(); }

void TSoundIcon::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(MenuIcon(TMenuSymbol::Edit), QStringLiteral("Bearbeiten"), this, &TSoundIcon::EditSound);
  menu.addSeparator();
  menu.addAction(MenuIcon(TMenuSymbol::Remove), QStringLiteral("Entfernen"), this, &TSoundIcon::RemoveSound);
  menu.exec(event->globalPos());
}
