#pragma once

#include "model/DefListObjects.h"
#include "model/Surface.h"

#include <QPoint>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TOpenProject;
class TProjectDoc;

// The project the tests open, as the main window or a command keeps one;
// its document while it is open; and its screen.
TOpenProject& TestProject();
TProjectDoc& Doc();
TSurface& Screen();

// An open project in a temporary folder with its four list managers, as the
// main window has it after opening a project.
class ProjectFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString content(const QString& file = QString()) const;
  QString media(const QString& file = QString()) const;

  // Adds a field the way an editor does: a playlist of the type with one
  // medium whose files lie in the folder `folder`, a frame and its event.
  // Returns the frame's name.
  QString AddField(const QString& folder, TQVMediaType type = TQVMediaType::qvmtTextField,
                   const QSize& size = QSize(480, 270), const QPoint& at = QPoint(96, 54));

  template <class T>
  T Stored(const QString& file) const;

  QTemporaryDir dir;
};
