#include "controls/FormHelper.h"

#include "common/ColorCodes.h"

#include <QColorDialog>

TLMForm::TLMForm(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void SetCustomColors(const QStringList& usedColors) {
  for (int i = 0; i < usedColors.size() && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, ToQColor(HexToColor(usedColors[i])));
}

TOrigin OriginOf(const QWidget* form) {
  if (!form) return oriBasic;
  const QVariant origin = form->property(OriginProperty);
  return origin.isValid() ? static_cast<TOrigin>(origin.toInt()) : oriUnknown;
}

void MoveZOrderStep(QWidget* control, bool forward) {
  QWidget* parent = control ? control->parentWidget() : nullptr;
  if (!parent) return;
  QList<QWidget*> siblings;
  for (QObject* child : parent->children())
    if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) siblings.append(w);
  const qsizetype at = siblings.indexOf(control);
  if (forward && at + 1 < siblings.size())
    siblings[at + 1]->stackUnder(control);
  else if (!forward && at > 0)
    control->stackUnder(siblings[at - 1]);
}
