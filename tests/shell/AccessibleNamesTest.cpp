// Every control a keyboard or a screen reader reaches has a name to read:
// its own text, its label's (a buddy) or one given to it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QTabWidget>
#include <QDialog>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "config/ConfigManager.h"
#include "fields/common/FieldType.h"
#include "shell/ContentPage.h"
#include "shell/StartCenter.h"

namespace {

// The focusable controls of `root` shown now that a screen reader cannot
// name, or names like a neighbour in the same group.
QStringList unnamedControls(QWidget* root) {
  QStringList unnamed;
  QHash<QPair<QWidget*, QString>, int> named;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled()) continue;
    // A spin box's edit is read as the spin box.
    if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
    if (!name.isEmpty() && ++named[{widget->parentWidget(), name}] == 1) continue;
    QString where = QString::fromLatin1(widget->metaObject()->className());
    for (QWidget* parent = widget->parentWidget(); parent && parent != root; parent = parent->parentWidget())
      if (!parent->objectName().isEmpty()) {
        where += QStringLiteral(" in ") + parent->objectName();
        break;
      }
    unnamed.append(where + QStringLiteral(" \"") + widget->objectName() + QStringLiteral("\" ") + name);
  }
  return unnamed;
}

TEST(AccessibleNames, EveryPageOfTheMainWindowNamesItsControls) {
  QTemporaryDir dir;
  {
    TConfig config(dir.path());
    config.SetProjectDir(dir.filePath(QStringLiteral("Projekte")));
  }
  StartCenterOptions options;
  options.ConfigFolder = dir.path();
  TStartCenterForm form(options);
  form.ShowRestored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (int page = 0; page < form.PageControl()->count(); ++page) {
    form.PageControl()->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_EQ(unnamedControls(&form), QStringList()) << form.PageControl()->tabText(page).toStdString();
  }

  // The dialog of every object the palette offers, opened as from it.
  form.PageControl()->setCurrentIndex(TStartCenterForm::pgContent);
  int opened = 0;
  for (const auto& [type, described] : TFieldTypes::All()) {
    if (!TFieldTypes::CanCreate(type) || !described->Offer.PalettePlace) continue;
    QStringList unnamed;
    QTimer::singleShot(0, [&unnamed, &opened] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      ++opened;
      unnamed = unnamedControls(dialog);
      dialog->reject();
    });
    form.ContentPage()->AddObject(type);
    EXPECT_EQ(unnamed, QStringList()) << described->Offer.Caption.toStdString();
  }
  EXPECT_GE(opened, 10) << "the dialogs were looked at, not skipped";
  form.close();  // closes the project, as the window's close button does
}

}  // namespace
