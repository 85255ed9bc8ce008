/*
 * Provides helpers shared by the editor windows: a dialog base that moves itself onto its screen
 * when shown, the clamp that does the moving, seeding of the colour dialog's custom colours, and a
 * one-step z-order move among sibling widgets.
 */
#include "controls/FormHelper.h"

#include "common/ColorCodes.h"

#include <QColorDialog>
#include <QScreen>
#include <algorithm>

TLMForm::TLMForm(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TLMForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  KeepOnScreen(this);
}

void KeepOnScreen(QWidget* window) {
  const QScreen* shown = window->screen();
  if (!shown) return;
  const QRect available = shown->availableGeometry();
  const QRect frame = window->frameGeometry();
  // The title bar stays reachable first; a window wider or taller than the
  // screen keeps its top left corner on it.
  const int x = std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width()));
  const int y = std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height()));
  // pos() excludes the frame, so the frame's offset is added to it rather than assigned.
  if (x != frame.left() || y != frame.top()) window->move(window->pos() + QPoint(x - frame.left(), y - frame.top()));
}

void SetCustomColors(const QStringList& usedColors) {
  // Colours beyond the dialog's number of custom slots are ignored.
  for (int i = 0; i < usedColors.size() && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, ToQColor(HexToColor(usedColors[i])));
}

void MoveZOrderStep(QWidget* control, bool forward) {
  QWidget* parent = control ? control->parentWidget() : nullptr;
  if (!parent) return;
  QList<QWidget*> siblings;
  for (QObject* child : parent->children())
    if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) siblings.append(w);
  // A widget's children follow its stacking order, bottom first, so forward trades places with the
  // next sibling up.
  const qsizetype at = siblings.indexOf(control);
  if (forward && at + 1 < siblings.size())
    siblings[at + 1]->stackUnder(control);
  else if (!forward && at > 0)
    control->stackUnder(siblings[at - 1]);
}
