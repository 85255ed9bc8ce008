/*
 * Builds the German context menu for a canvas's frame images and its background panel, and carries
 * out what the user picks, through the TMenuCanvas interface. The constructor creates every action
 * once. PrepareFor, which Popup calls before showing the menu, stores the target and the click
 * point and turns items on or off for a frame, the panel, the selection, the clipboard and the
 * undo history. Every handler depends on that stored state. Most handlers open a TUndoAction named
 * after the step, check the frame index, change the surface, and ask the canvas to redraw.
 */
#include "canvas/CanvasMenu.h"

#include "canvas/ScheduleDialog.h"
#include "canvas/SizeControl.h"
#include "common/ColorCodes.h"
#include "common/SafePaths.h"
#include "controls/FormHelper.h"
#include "controls/PaletteIcons.h"
#include "controls/SymbolIcons.h"
#include "fields/common/FieldType.h"
#include "fields/common/MediaMeasure.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/ScreenChange.h"
#include "model/Surface.h"
#include "model/UndoHistory.h"
#include "platform/UserPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/FrameAlignment.h"
#include "projects/ObjectClipboard.h"
#include "projects/TemplateCatalogue.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QLabel>
#include <cmath>

namespace {

// One menu caption and the tag its handler receives: Order, Layout or AlignSelected.
struct Entry {
  const char16_t* caption;
  int tag;
};

}  // namespace

TCanvasMenu::TCanvasMenu(TMenuCanvas* canvas, QWidget* parent) : QMenu(parent), FScreen(canvas) {
  // Undo belongs to the project's screen; a container's editor is one step
  // of its own, undone after it closed.
  PopUndo = addAction(QString(), this, [this] { FScreen->RequestUndo(false); });
  // RequestUndo(true) redoes and RequestUndo(false) undoes.
  PopRedo = addAction(QString(), this, [this] { FScreen->RequestUndo(true); });
  // Undo, redo and the separator after them are shown only when the canvas origin is oriBasic.
  addSeparator()->setVisible(canvas->Origin() == oriBasic);
  PopUndo->setVisible(canvas->Origin() == oriBasic);
  PopRedo->setVisible(canvas->Origin() == oriBasic);
  // "FIELD" is a placeholder that PrepareFor replaces with the frame's name; the action is
  // disabled so it reads as a heading.
  PopCaption = addAction(QStringLiteral("FIELD"));
  PopCaption->setEnabled(false);
  PopName = addAction(QStringLiteral("Umbenennen"), this, &TCanvasMenu::RenameFrame);
  PopBgColor = addMenu(QStringLiteral("Farbe"));
  PopSubColor = PopBgColor->addAction(QStringLiteral("Farbe ändern"), this, &TCanvasMenu::ChooseColor);
  PopSubTrans = PopBgColor->addAction(QStringLiteral("Transparent"), this, &TCanvasMenu::ToggleTransparent);
  // When checked, this shows that the frame has no colour stored; ToggleTransparent reads the
  // state after Qt has toggled it.
  PopSubTrans->setCheckable(true);

  PopOrder = addMenu(QStringLiteral("Reihenfolge"));
  // The tags 3, 1, 0 and 2 go unchanged through Order into OrderFrame.
  for (const Entry& e : {Entry{u"In den Vordergrund", 3}, Entry{u"Eine Ebene nach vorn", 1},
                         Entry{u"Eine Ebene nach hinten", 0}, Entry{u"In den Hintergrund", 2}})
    PopOrder->addAction(QString::fromUtf16(e.caption), this, [this, tag = e.tag] { Order(tag); });

  PopSize = addMenu(QStringLiteral("Größe"));
  // Layout treats tags 5 to 7 as size changes, which sets its undo caption.
  for (const Entry& e : {Entry{u"Vollbild", 5}, Entry{u"Volle Breite", 6}, Entry{u"Volle Höhe", 7}})
    PopSize->addAction(QString::fromUtf16(e.caption), this, [this, tag = e.tag] { Layout(tag); });
  PopSize->addAction(QStringLiteral("Pixelgenau"), this, &TCanvasMenu::PixelExact);

  PopAspect = addMenu(QStringLiteral("Seitenverhältnis"));
  // Tags 8 to 10 and 13 are aspect ratios; only tag 13 makes Layout measure the frame's medium.
  for (const Entry& e : {Entry{u"1 : 1", 8}, Entry{u"4 : 3", 9}, Entry{u"16 : 9", 10}, Entry{u"Original", 13}})
    PopAspect->addAction(QString::fromUtf16(e.caption), this, [this, tag = e.tag] { Layout(tag); });

  PopJustify = addMenu(QStringLiteral("Ausrichtung"));
  // These tags overlap the ordering tags 0 to 3 but go to Layout, where every tag outside 5 to 10
  // and 13 takes the caption "Ausrichten".
  for (const Entry& e : {Entry{u"Oben", 0}, Entry{u"Unten", 1}, Entry{u"Links", 2}, Entry{u"Rechts", 3},
                         Entry{u"Bildschirmmitte", 4}, Entry{u"Mitte horizontal", 11}, Entry{u"Mitte vertikal", 12}})
    PopJustify->addAction(QString::fromUtf16(e.caption), this, [this, tag = e.tag] { Layout(tag); });
  PopAlign = addMenu(QStringLiteral("Ausrichten"));
  // Each tag is a TAlignment as an int, and AlignSelected turns it back into one.
  for (const Entry& e : {Entry{u"links", int(TAlignment::Left)}, Entry{u"horizontal zentriert", int(TAlignment::HorizontalCentre)},
                         Entry{u"rechts", int(TAlignment::Right)}, Entry{u"oben", int(TAlignment::Top)},
                         Entry{u"vertikal zentriert", int(TAlignment::VerticalCentre)}, Entry{u"unten", int(TAlignment::Bottom)}})
    PopAlign->addAction(QString::fromUtf16(e.caption), this, [this, tag = e.tag] { AlignSelected(tag); });
  PopDistribute = addMenu(QStringLiteral("Verteilen"));
  // true means across ("waagerecht"), false means down ("senkrecht").
  PopDistribute->addAction(QStringLiteral("waagerecht"), this, [this] { DistributeSelected(true); });
  PopDistribute->addAction(QStringLiteral("senkrecht"), this, [this] { DistributeSelected(false); });
  PopSchedule = addAction(QStringLiteral("Zeitplan ..."), this, &TCanvasMenu::ScheduleFrames);
  // Objects inside a container play with their container.
  PopSchedule->setVisible(canvas->Origin() == oriBasic);

  addSeparator();
  // The shortcuts are the canvas's own; the menu only shows them.
  const auto clipboardEntry = [this](const QString& caption, QKeySequence::StandardKey key, void (TMenuCanvas::*act)()) {
    // The pointer-to-member calls the canvas's own copy, cut or paste, so the menu entry and the
    // canvas shortcut run the same code.
    QAction* entry = addAction(caption, this, [this, act] { (FScreen->*act)(); });
    entry->setShortcut(key);
    entry->setShortcutContext(Qt::WidgetShortcut);
    // The key is displayed beside the caption, which context menus may otherwise hide.
    entry->setShortcutVisibleInContextMenu(true);
    return entry;
  };
  PopCopyClip = clipboardEntry(QStringLiteral("Kopieren"), QKeySequence::Copy, &TMenuCanvas::CopySelected);
  PopCut = clipboardEntry(QStringLiteral("Ausschneiden"), QKeySequence::Cut, &TMenuCanvas::CutSelected);
  PopPaste = clipboardEntry(QStringLiteral("Einfügen"), QKeySequence::Paste, &TMenuCanvas::Paste);
  addSeparator();
  PopBearbeiten = addAction(MenuIcon(TMenuSymbol::Edit), QStringLiteral("Bearbeiten"), this, &TCanvasMenu::EditFrame);
  PopCopy = addAction(MenuIcon(TMenuSymbol::Duplicate), QStringLiteral("Duplizieren"), this, &TCanvasMenu::DuplicateFrame);
  PopExport = addAction(MenuIcon(TMenuSymbol::Export), QStringLiteral("Exportieren"), this, &TCanvasMenu::ExportFrame);
  PopImport = addAction(MenuIcon(TMenuSymbol::Import), QStringLiteral("Importieren"), this, &TCanvasMenu::ImportFrame);
  PopTemplate = addAction(QStringLiteral("Als Vorlage speichern ..."), this, &TCanvasMenu::SaveAsTemplate);
  addSeparator();
  PopRemove = addAction(MenuIcon(TMenuSymbol::Remove), QStringLiteral("Entfernen"), this, &TCanvasMenu::DeleteFrame);
  addSeparator();
  QMenu* popNew = addMenu(MenuIcon(TMenuSymbol::New), QStringLiteral("Neu"));
  popNew->addAction(QStringLiteral("Neues Anzeigefenster"), this, &TCanvasMenu::NewEmptyFrame);
  // One entry for each field type offered in the "new" menu, disabled when TFieldTypes::CanCreate
  // refuses that type.
  for (const auto& [type, described] : TFieldTypes::OfferedIn(&TFieldOffer::NewMenuPlace))
    popNew->addAction(PaletteIcon(type), described->Offer.NewMenuCaption, this, [this, type = type] { NewField(int(type)); })
        ->setEnabled(TFieldTypes::CanCreate(type));
  addSeparator();
  // This action has no handler; choosing it only closes the menu.
  addAction(MenuIcon(TMenuSymbol::Cancel), QStringLiteral("Abbrechen"));
}

// Gives 0 for the panel, -1 for a widget that is neither, and 1 or more for a frame image.
int TCanvasMenu::Index() const { return FScreen->FrameIndexOf(FTarget); }

void TCanvasMenu::PrepareFor(QWidget* target, const QPoint& globalPos) {
  FTarget = target;
  // Stored in panel coordinates; ImportFrame and NewEmptyFrame convert it with ToDisplay, so new
  // objects appear where the menu opened.
  FMousePos = FScreen->Panel()->mapFromGlobal(globalPos);
  const int index = Index();
  const bool frame = index >= 1;
  TSizeCtrl* handles = FScreen->Handles();
  // A right click on one of several selected frames keeps them selected,
  // for what is done to all of them at once.
  if (frame && handles->TargetIndex(target) < 0) {
    // A frame that is not yet selected gets the handles, so the following actions have a target.
    handles->SetEnabled(true);
    handles->AddTarget(target);
  } else if (!frame) {
    // On the panel, the handles are switched off.
    handles->SetEnabled(false);
  }
  const TSurface* surface = FScreen->Surface();
  // An empty colour means transparent, and it is also what the code uses when no surface is open.
  const QString color = surface ? surface->GetFrameColor(index) : QString();
  PopSubTrans->setChecked(color.isEmpty());
  PopSubColor->setEnabled(!PopSubTrans->isChecked());
  PopCaption->setText(QStringLiteral("« ") + (surface ? surface->GetFrameName(index) : QString()) + QStringLiteral(" »"));
  // These items act on a single frame, so they stay disabled on the panel.
  for (QAction* a : {PopName, PopSubTrans, PopOrder->menuAction(), PopSize->menuAction(), PopJustify->menuAction(),
                     PopRemove, PopAspect->menuAction(), PopBearbeiten, PopCopy, PopExport, PopSchedule, PopCopyClip,
                     PopCut, PopTemplate})
    a->setEnabled(frame);
  // Paste depends only on the clipboard, so it also works on the panel.
  PopPaste->setEnabled(HoldsFrameObjects(QGuiApplication::clipboard()->mimeData()));
  // For example, with two frames selected "Ausrichten" is enabled and "Verteilen" is not, because
  // distributing needs at least three.
  const int selected = frame ? handles->TargetCount() : 0;
  PopAlign->menuAction()->setEnabled(selected >= 2);
  PopDistribute->menuAction()->setEnabled(selected >= 3);
  // The colour menu is offered on the panel and on frames whose medium type is qvmtUnknown.
  const bool empty = !frame || (surface && surface->GetQVMediaType(index) == TQVMediaType::qvmtUnknown);
  PopBgColor->menuAction()->setEnabled(empty);
  const TProjectDoc* doc = DocumentOf(FScreen->Surface());
  const TUndoHistory* history = doc ? doc->History() : nullptr;
  // Captions and enabled states come from the project's history; with no document, both are
  // disabled.
  PopUndo->setText(UndoCaption(history, false));
  PopUndo->setEnabled(history && history->CanUndo());
  PopRedo->setText(UndoCaption(history, true));
  PopRedo->setEnabled(history && history->CanRedo());
}

void TCanvasMenu::Popup(QWidget* target, const QPoint& globalPos) {
  PrepareFor(target, globalPos);
  // popup returns at once; the chosen handler runs later, using the FTarget and FMousePos that
  // PrepareFor stored.
  popup(globalPos);
}

bool TCanvasMenu::Confirm(const QString& title, const QString& text) {
  // "No" is the default button, so only an explicit "Yes" confirms.
  return prompts().message(MsgType::Confirmation, title, text, mbYes | mbNo, mbNo) == mbYes;
}

void TCanvasMenu::RenameFrame() {
  // The undo action is created before any change and lives until the method returns.
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Umbenennen"));
  TSurface* surface = FScreen->Surface();
  if (!surface) return;
  const int index = Index();
  const QString name = RenameFrameAsked(*surface, index);
  // An empty name means the user cancelled, and nothing changes.
  if (name.isEmpty()) return;
  FTarget->setToolTip(name);
  // The tooltip and the object name follow the new frame name.
  FTarget->setObjectName(name);
  FScreen->RedrawThumbnail(index);
  if (index >= 1) FScreen->DisableSizeCtrl();
  FScreen->FrameRenamed();
}

void TCanvasMenu::ChooseColor() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Farbe ändern"));
  TSurface* surface = FScreen->Surface();
  if (!surface) return;
  const int index = Index();
  TFrameListMan& frames = surface->Document().Frames();
  SetCustomColors(frames.Record().FUsedColors);
  // A colour that cannot be read, such as the empty colour of a transparent frame, leaves the
  // dialog starting at white.
  const QColor start = ToQColor(HexToColor(surface->GetFrameColor(index)));
  const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), parentWidget());
  if (!chosen.isValid()) return;
  const QString text = ColorToHex0x(FromQColor(chosen));
  surface->SetFrameColor(index, text);
  // Index 0 is the panel: its palette shows the new background at once, and the canvas is told the
  // colour value.
  if (index == 0) {
    QPalette pal = FScreen->Panel()->palette();
    pal.setColor(QPalette::Window, chosen);
    FScreen->Panel()->setPalette(pal);
    FScreen->BackgroundColorChosen(int(FromQColor(chosen)));
  } else {
    FScreen->RedrawThumbnail(index);
    FScreen->DisableSizeCtrl();
  }
  // The colour joins the list of used colours and is saved, so the next dialog offers it among the
  // custom colours.
  frames.NewUsedColor(text);
  frames.SaveToFile(false);
}

void TCanvasMenu::ToggleTransparent() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Transparent"));
  // Unchecked after the toggle means the user switched transparency off, so a colour has to be
  // chosen.
  if (!PopSubTrans->isChecked()) {
    ChooseColor();
    return;
  }
  const int index = Index();
  TSurface* surface = FScreen->Surface();
  // The panel (index 0) cannot be made transparent.
  if (index < 1 || !surface) return;
  surface->SetFrameColor(index, QString());
  FScreen->RedrawThumbnail(index);
  FScreen->DisableSizeCtrl();
}

void TCanvasMenu::Order(int tag) {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Reihenfolge ändern"));
  TSurface* surface = FScreen->Surface();
  if (Index() < 1 || !surface) return;
  OrderFrame(*surface, Index(), tag, FScreen->FrameImageCount());
  // Every frame is redrawn because the stacking order changed.
  FScreen->DrawAllFrames();
  FScreen->DisableSizeCtrl();
}

void TCanvasMenu::Layout(int tag) {
  // The undo caption follows the tag: 6 gives "Größe ändern", 13 gives "Seitenverhältnis ändern",
  // and 11 gives "Ausrichten".
  const TUndoAction action(DocumentOf(FScreen->Surface()), tag >= 5 && tag <= 7                          ? QStringLiteral("Größe ändern")
                           : (tag >= 8 && tag <= 10) || tag == 13 ? QStringLiteral("Seitenverhältnis ändern")
                                                                  : QStringLiteral("Ausrichten"));
  const int index = Index();
  TSurface* surface = FScreen->Surface();
  if (index < 1 || !surface) return;
  const TDisplay screen = surface->GetScreenDim();
  std::optional<QSize> natural;
  // Only "Original" measures the frame's first medium, read as a single document, for its natural
  // size.
  if (tag == 13)
    natural = MediaSize(MediaPath(surface->Document().MediaDir(), surface->GetFirstFrameMedium(index)),
                        TQVMediaType::qvmtSingleDoc);
  bool sizeChange = false;
  // LayoutFrameImage computes the new rectangle from the panel size and the display size, and sets
  // sizeChange when the size changed and not only the position.
  const QRect placed = LayoutFrameImage(tag, FTarget->geometry(), FScreen->Panel()->size(),
                                        QSize(screen.Width, screen.Height), natural, sizeChange);
  FTarget->setGeometry(placed);
  // The handles are reset to this one frame before the change is applied.
  FScreen->Handles()->ClearTargets();
  FScreen->Handles()->SetEnabled(true);
  FScreen->Handles()->AddTarget(FTarget);
  // The canvas is told whether to apply a resize or just a move.
  FScreen->ApplyMoveOrSize(sizeChange ? scsSizing : scsMoving);
}

void TCanvasMenu::PixelExact() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Pixelgenau positionieren"));
  const int index = Index();
  TSurface* surface = FScreen->Surface();
  if (index < 1 || !surface) return;
  const TDisplay screen = surface->GetScreenDim();
  const auto entered = prompts().inputFramePix(
      QStringLiteral("Pixelgenaue Positionierung"),
      QStringLiteral("Displaygröße: %1 x %2 Pixel").arg(screen.Width).arg(screen.Height),
      surface->GetFrameRectPix(index));
  // The state is captured before the change so that ShowChangesSince redraws only what differs.
  const TScreenState before = ScreenStateOf(*surface);
  // A cancelled dialog or a failed placement leaves everything as it was.
  if (!entered || !PlaceFrameExactly(*surface, index, *entered)) return;
  FScreen->DisableSizeCtrl();
  // A field resized draws its picture anew, though the frame may not move;
  // the frame stays selected, so the arrow keys go on from its new place.
  FScreen->ShowChangesSince(before, {index});
  FScreen->SelectFrames({surface->GetFrameName(index)});
}

void TCanvasMenu::EditFrame() { FScreen->EditFrame(FTarget); }

void TCanvasMenu::DeleteFrame() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Objekt entfernen"));
  // Every selected frame goes, with one question: the user sees them all
  // marked. Without a selection, the frame the menu opened on.
  QList<int> frames = FScreen->SelectedFrames();
  // With no selection, Index() of the clicked widget is used; on the panel that is 0, passed on to
  // DeleteFramesAsked.
  if (frames.isEmpty()) frames = {Index()};
  TSurface* surface = FScreen->Surface();
  // DeleteFramesAsked asks the user, and a refusal ends the method with nothing redrawn.
  if (!surface || !DeleteFramesAsked(*surface, frames)) return;
  FScreen->DisableSizeCtrl();
  FScreen->DrawAllFrames();
  FScreen->FrameRemoved();
}

void TCanvasMenu::DuplicateFrame() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Objekt duplizieren"));
  const int index = Index();
  TSurface* surface = FScreen->Surface();
  if (index < 1 || !surface) return;
  // The user must confirm before the frame is copied.
  if (!Confirm(QStringLiteral("Duplizieren"), QStringLiteral("Wollen Sie dieses Bildelement wirklich duplizieren?"))) return;
  surface->DuplicateFrame(index);
  FScreen->DrawAllFrames();
}

void TCanvasMenu::ExportFrame() {
  const int index = Index();
  TSurface* surface = FScreen->Surface();
  if (index < 1 || !surface) return;
  // No undo action is opened here, unlike the handlers that change the surface.
  if (!Confirm(QStringLiteral("Exportieren"), QStringLiteral("Wollen Sie dieses Bildelement wirklich exportieren?"))) return;
  ::ExportFrame(*surface, index);
}

void TCanvasMenu::ImportFrame() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Objekt importieren"));
  FScreen->DisableSizeCtrl();
  TSurface* surface = FScreen->Surface();
  // The object is placed at the display point where the menu opened; the canvas is redrawn only
  // when the import returns a non-empty result.
  if (surface && !ImportDisplayObject(*surface, FScreen->ToDisplay(FMousePos)).isEmpty()) FScreen->DrawAllFrames();
}

void TCanvasMenu::NewEmptyFrame() {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Neues Anzeigefenster"));
  FScreen->DisableSizeCtrl();
  TSurface* surface = FScreen->Surface();
  // As with import, a new frame is placed where the menu opened and is drawn only when a non-empty
  // result comes back.
  if (surface && !::NewEmptyFrame(*surface, FScreen->ToDisplay(FMousePos)).isEmpty()) FScreen->DrawAllFrames();
}

void TCanvasMenu::ScheduleFrames() {
  TSurface* surface = FScreen->Surface();
  // The item does nothing unless the surface has schedules and a frame was clicked.
  if (Index() < 1 || !surface || !surface->HasSchedules()) return;
  // The frame clicked first, then the others selected with it.
  QList<int> frames{Index()};
  // The other selected frames join only when the clicked frame is itself part of the selection.
  if (FScreen->Handles()->TargetIndex(FTarget) >= 0)
    for (const int frame : FScreen->SelectedFrames())
      if (!frames.contains(frame)) frames.append(frame);
  QStringList names;
  bool differing = false;
  for (const int frame : frames) {
    names.append(surface->GetFrameName(frame));
    // For example, if frames 3 and 5 have different schedules, differing becomes true and the
    // dialog is told so.
    differing |= surface->FrameSchedule(frame) != surface->FrameSchedule(Index());
  }
  TScheduleDialog dialog(surface->FrameSchedule(Index()), names, differing, parentWidget());
  if (dialog.exec() != QDialog::Accepted) return;
  // The undo action is created only after the dialog was accepted.
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Zeitplan ändern"));
  surface->SetFrameSchedules(frames, dialog.Schedule());
  // Each frame's thumbnail is redrawn, since a schedule change shows on it.
  for (const int frame : frames) FScreen->RedrawThumbnail(frame);
}

void TCanvasMenu::SaveAsTemplate() {
  TSurface* surface = FScreen->Surface();
  // Only frame images that are QLabels qualify; their current pixmap becomes the template's
  // picture.
  const auto* image = qobject_cast<const QLabel*>(FTarget);
  if (Index() < 1 || !surface || !image) return;
  const auto name =
      AskTemplateName(QStringLiteral("Unter welchem Namen soll \"%1\" als Vorlage bereitstehen?").arg(surface->GetFrameName(Index())));
  // A cancelled name prompt or a failed save shows no message.
  if (name && SaveObjectTemplate(*surface, Index(), *name, image->pixmap().toImage()))
    prompts().message(MsgType::Information, QStringLiteral("Als Vorlage speichern"),
                      QStringLiteral("Die Vorlage \"%1\" steht jetzt unter \"Vorlagen ...\" bereit.").arg(*name));
}

void TCanvasMenu::AlignSelected(int alignment) {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Ausrichten"));
  TSurface* surface = FScreen->Surface();
  if (!surface) return;
  // The names are taken before aligning so that SelectFrames can restore the selection after the
  // redraw.
  const QStringList names = FScreen->SelectedFrameNames();
  const TScreenState before = ScreenStateOf(*surface);
  // When AlignFrames returns false, nothing is redrawn or reselected.
  if (!AlignFrames(*surface, FScreen->SelectedFrames(), TAlignment(alignment))) return;
  FScreen->ShowChangesSince(before, {});
  FScreen->SelectFrames(names);
}

void TCanvasMenu::DistributeSelected(bool across) {
  const TUndoAction action(DocumentOf(FScreen->Surface()), QStringLiteral("Verteilen"));
  TSurface* surface = FScreen->Surface();
  if (!surface) return;
  const QStringList names = FScreen->SelectedFrameNames();
  const TScreenState before = ScreenStateOf(*surface);
  if (!DistributeFrames(*surface, FScreen->SelectedFrames(), across)) return;
  FScreen->ShowChangesSince(before, {});
  FScreen->SelectFrames(names);
}

// The int tag from the new-object menu is turned back into the media type it was made from.
void TCanvasMenu::NewField(int type) { FScreen->RequestNewObject(static_cast<TQVMediaType>(type)); }
