/*
 * Checks UnzipInto against archives whose headers lie about unpacked sizes, built by a Python
 * script, and checks its German failure reasons. An entry that unpacks beyond what it declares is
 * stopped, and none of it is kept. Archives whose declared total is too large, or over 500 times
 * the archive's size, are refused before the target folder is even made.
 */
#include "common/ZipArchive.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Archives whose headers lie about the unpacked sizes: `count` deflated
// entries of `actual` zero bytes each, declared as `declared` bytes in both
// the local and the central header.
QString lyingArchive(const QString& path, int count, int actual, quint32 declared) {
  // The script writes real deflated entries, then overwrites four bytes at a fixed offset after
  // each local and central header signature with the declared size, little-endian.
  const QString script = QStringLiteral(
      "import struct, zipfile, sys\n"
      "path, count, actual, declared = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])\n"
      "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    for i in range(count): z.writestr('e%d.bin' % i, bytes(actual))\n"
      "data = bytearray(open(path, 'rb').read())\n"
      "for sig, at in ((b'PK\\x03\\x04', 22), (b'PK\\x01\\x02', 24)):\n"
      "    i = data.find(sig)\n"
      "    while i >= 0:\n"
      "        data[i + at:i + at + 4] = struct.pack('<I', declared)\n"
      "        i = data.find(sig, i + 4)\n"
      "open(path, 'wb').write(data)\n");
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, QString::number(count),
                                           QString::number(actual), QString::number(declared)});
  // Needs python3 on the path; a failed run shows through the exit code and standard error.
  python.waitForFinished();
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return path;
}

TEST(ZipArchive, EntriesAreNeverUnpackedBeyondWhatTheyDeclare) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("out"));
  QString error;
  // One entry of 4 << 20 zero bytes declared as 10: unpacking stops at that entry, names it in the
  // reason and leaves no file in the target.
  EXPECT_FALSE(UnzipInto(lyingArchive(dir.filePath(QStringLiteral("a.zip")), 1, 4 << 20, 10), target, &error));
  EXPECT_EQ(error, QStringLiteral("Der Eintrag \"e0.bin\" des Archivs ist beschädigt und wurde nicht entpackt."));
  EXPECT_TRUE(QDir(target).entryList(QDir::Files).isEmpty());
}

TEST(ZipArchive, ArchivesTooLargeToUnpackAreRefusedBeforeWriting) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("out"));
  QString error;
  // 17 entries each declaring 0xFFFFFFFE bytes add up to about 68 GiB. The archive is refused up
  // front and the target is never created.
  EXPECT_FALSE(UnzipInto(lyingArchive(dir.filePath(QStringLiteral("b.zip")), 17, 10, 0xFFFFFFFE), target, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Das Archiv würde entpackt "))) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(target));
}

// A small archive that claims a gigabyte would fill the disk where there
// is room: it is refused by its packing ratio, before anything is written.
TEST(ZipArchive, ArchivesThatWouldUnpackFarBeyondTheirSizeAreRefused) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("out"));
  QString error;
  // 1u << 30 declares 1024 MB for a tiny archive, past the 500-fold ratio named in the message.
  EXPECT_FALSE(UnzipInto(lyingArchive(dir.filePath(QStringLiteral("c.zip")), 1, 10, 1u << 30), target, &error));
  EXPECT_EQ(error, QStringLiteral("Das Archiv würde entpackt 1024 MB belegen, mehr als das 500fache seiner Größe. So "
                                  "stark lassen sich Projektdateien nicht packen; es wurde nichts entpackt."));
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(ZipArchive, ReasonsAreGivenInGerman) {
  QTemporaryDir dir;
  const QString notZip = dir.filePath(QStringLiteral("kein.zip"));
  WriteBytes(notZip, "no archive at all");
  QString error;
  EXPECT_FALSE(UnzipInto(notZip, dir.filePath(QStringLiteral("out")), &error));
  // For a file that is not a ZIP, the reason names its path.
  EXPECT_EQ(error, QStringLiteral("Das Archiv \"%1\" kann nicht geöffnet werden: Die Datei ist kein ZIP-Archiv.").arg(notZip));
}

}  // namespace
