/*
 * Sets up a test run for a process with widgets. It points HOME and the XDG config and documents
 * folders into a temporary folder, and picks the offscreen display unless one is already set. It
 * then installs the scripted prompts and adds a listener that clears them before each test.
 */
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

ScriptedPrompts& testPrompts() {
  static ScriptedPrompts scripted;
  return scripted;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QString TestData(const QString& name) { return QStringLiteral(QVN_TEST_DATA "/") + name; }

namespace {
class ClearPrompts : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { testPrompts().clear(); }
};
}  // namespace

int main(int argc, char** argv) {
  // Keep every test away from the real home folder and display.
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (home.path() + QStringLiteral("/Documents")).toUtf8());
  // A display platform chosen by whoever starts the tests is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  installPrompts(&testPrompts());
  testing::InitGoogleTest(&argc, argv);
  // Google Test owns the appended listener and deletes it.
  testing::UnitTest::GetInstance()->listeners().Append(new ClearPrompts);
  return RUN_ALL_TESTS();
}
