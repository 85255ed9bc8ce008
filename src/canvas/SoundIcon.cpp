/*
 * A speaker label that stands for one frame's background sound. ShowFor remembers the frame and
 * places the icon, and Forget clears it again. A double-click or the context menu leads to
 * EditSound or RemoveSound, which reach the surface through the function given to SetSurface and
 * report through SoundChanged.
 */
#include "canvas/SoundIcon.h"

#include "controls/SymbolIcons.h"
#include "fields/common/MediaObjects.h"
#include "model/Surface.h"
#include "projects/CanvasActions.h"
#include "model/UndoHistory.h"

#include <QContextMenuEvent>
#include <QMenu>

TSoundIcon::TSoundIcon(QWidget* parent) : QLabel(parent) {
  setPixmap(SpeakerPicture());
  setFixedSize(32, 32);
  // Stays hidden until ShowFor places it.
  hide();
}

void TSoundIcon::ShowFor(int frameIdx, const QString& soundFile, const QPoint& at) {
  FFrameIdx = frameIdx;
  setToolTip(QStringLiteral("Hintergundsound eingestellt:\n%1\n\nRechtsklick für Kontextmenü\nDoppelklick für \"Bearbeiten\"")
                 .arg(soundFile));
  move(at);
  show();
  // Raised so that sibling widgets do not cover it.
  raise();
}

void TSoundIcon::Forget() {
  FFrameIdx = -1;
  hide();
}

void TSoundIcon::EditSound() {
  TSurface* surface = FSurface ? FSurface() : nullptr;
  const TUndoAction action(DocumentOf(surface), QStringLiteral("Hintergrundsound bearbeiten"));
  // The undo action is opened before the checks. Without a remembered frame or a surface the
  // method returns at once.
  if (!HasSound() || !surface) return;
  surface->SetFramePlaylist(FFrameIdx);
  TQVMedia::EditField(TQVMediaType::qvmtSound, FFrameIdx, *surface);
  emit SoundChanged(false);
}

void TSoundIcon::RemoveSound() {
  TSurface* surface = FSurface ? FSurface() : nullptr;
  const TUndoAction action(DocumentOf(surface), QStringLiteral("Hintergrundsound entfernen"));
  // When RemoveSoundAsked returns false, the icon stays and no signal is sent.
  if (!HasSound() || !surface || !RemoveSoundAsked(*surface, FFrameIdx)) return;
  Forget();
  emit SoundChanged(true);
}

void TSoundIcon::mouseDoubleClickEvent(QMouseEvent*) { EditSound(); }

void TSoundIcon::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(MenuIcon(TMenuSymbol::Edit), QStringLiteral("Bearbeiten"), this, &TSoundIcon::EditSound);
  menu.addSeparator();
  menu.addAction(MenuIcon(TMenuSymbol::Remove), QStringLiteral("Entfernen"), this, &TSoundIcon::RemoveSound);
  menu.exec(event->globalPos());
}
