/*
 * Tests moving display objects: exporting a frame's field to a zip archive and importing it into
 * new frames, and copying frames to the clipboard and pasting them. It also tests the canvas
 * geometry used to size, snap and place frames. The fixture builds archives three ways: by
 * exporting a real field, by saving field records and an export list into a "crafted" folder and
 * zipping it, or with Python's zipfile for entry names that lead out. File dialogs are answered in
 * advance with testPrompts().answerText, and outcomes are judged by the files on disk, the frame
 * list and the titles of the messages shown.
 */
#include "projects/ObjectArchive.h"

#include "common/ZipArchive.h"
#include "editor/SizeGeometry.h"
#include "editor/SnapGuides.h"
#include "model/ObjectIds.h"
#include "fields/compo/CompoFieldHtml.h"
#include "fields/compo/CompofieldLogic.h"
#include "fields/text/TextfieldHtml.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/ObjectClipboard.h"
#include "projects/ProjectCheck.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeData>
#include <QFile>
#include <QProcess>

namespace {

class ObjectArchiveTest : public ProjectFixture {
 protected:
  // A text field in Frame001 and its archive.
  QString exportTextField() {
    TTextfieldLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    field.EditText = QStringLiteral("Exportiert");
    field.ChangeTextfieldType();
    field.Save(true);
    // Folder() ends in a separator, which is dropped so the name compares equal to the directory
    // entries that textFolders returns.
    originalFolder = field.Folder().chopped(1);
    const QString archive = dir.filePath(QStringLiteral("object.zip"));
    // Queues the archive path as the answer to the save dialog that ExportFrame opens, so it has
    // to come before that call.
    testPrompts().answerText(archive);
    EXPECT_TRUE(ExportFrame(Screen(), 1));
    return archive;
  }
  // Lists only folders whose names begin with "text", sorted by name.
  QStringList textFolders() const { return QDir(media()).entryList({QStringLiteral("text*")}, QDir::Dirs, QDir::Name); }
  // An archive written by Python's zipfile with the given entries.
  QString craftedArchive(const QString& name, const QStringList& entries) {
    const QString path = dir.filePath(name);
    // Python writes each entry under the name the caller lists, so entries that climb out or are
    // absolute reach the archive; each entry holds the single byte x.
    QString script = QStringLiteral("import zipfile\nz=zipfile.ZipFile(%1,'w')\n").arg(quoted(path));
    for (const QString& e : entries) script += QStringLiteral("z.writestr(%1,'x')\n").arg(quoted(e));
    script += QStringLiteral("z.close()\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    python.waitForFinished();
    return path;
  }
  // The single quotes make the text a Python string literal inside the script.
  static QString quoted(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }
  // An archive of the text field `record` in the folder "text1", whose
  // exported medium plays `local`.
  QString fieldArchive(const TTextFieldObj& record, const QString& local, double fraction = 0.25, int monitor = 0) {
    // Every crafted archive shares this folder and the name crafted.zip, and anything an earlier
    // call left in the folder is zipped too; this is why the bounds test removes the folder after
    // each case.
    const QString source = dir.filePath(QStringLiteral("crafted/"));
    QDir().mkpath(source + QStringLiteral("text1"));
    EXPECT_TRUE(TTextField(record).SaveToFile(source + QStringLiteral("text1/text1.htm")));
    TExportListMan exported(source);
    exported.FExportList.FContent = TQVMediaType::qvmtTextField;
    // Both the local name and the URI name the medium in backslash form, the form
    // GetFirstFrameMedium returns for a frame.
    exported.FExportList.FPlayProps.FLocal = local;
    exported.FExportList.FPlayProps.FUri = local;
    // The frame size is stored as a fraction, with the monitor width and height beside it; the
    // bounds test feeds extreme values through both.
    exported.FExportList.FFrameProps.FWidth = exported.FExportList.FFrameProps.FHeight = fraction;
    exported.FExportList.FMonWidth = exported.FExportList.FMonHeight = monitor;
    EXPECT_TRUE(exported.SaveToFile());
    const QString archive = dir.filePath(QStringLiteral("crafted.zip"));
    QString error;
    EXPECT_TRUE(ZipFolderContents(source, archive, &error));
    return archive;
  }
  // An archive of the combination field `record` in the folder "cmp300" of
  // the crafted folder, beside what a test put there already.
  // A combination field "cmp300" holding two text fields "text301" and
  // "text302" with the text `text`, their pages written beside the archive.
  TCompoFieldObj containerOfTwoTexts(const QString& text) {
    const QString source = dir.filePath(QStringLiteral("crafted/"));
    TCompoFieldObj container;
    container.FFileId = QStringLiteral("300");
    // Each inner field gets its own folder and page, with id 301 or 302, and the returned record
    // names the page as folder\folder.htm. This has to run before containerArchive zips the
    // folder, which the nesting at the call sites ensures.
    for (const char* id : {"301", "302"}) {
      const QString folder = QStringLiteral("text") + QString::fromLatin1(id);
      QDir().mkpath(source + folder);
      TTextFieldObj inner;
      inner.FFileId = QString::fromLatin1(id);
      inner.FText = text;
      EXPECT_TRUE(TTextField(inner).SaveToFile(source + folder + QLatin1Char('/') + folder + QStringLiteral(".htm")));
      TCompoFieldElement element;
      element.FMediumType = TQVMediaType::qvmtTextField;
      element.FLocal = folder + QLatin1Char('\\') + folder + QStringLiteral(".htm");
      container.FElements.append(element);
    }
    return container;
  }
  QString containerArchive(const TCompoFieldObj& record) {
    const QString source = dir.filePath(QStringLiteral("crafted/"));
    QDir().mkpath(source + QStringLiteral("cmp300"));
    // The container's own page goes into cmp300, beside the inner folders that containerOfTwoTexts
    // already wrote.
    EXPECT_TRUE(TCompoField(record, QString()).SaveToFile(source + QStringLiteral("cmp300/cmp300.htm"), nullptr));
    TExportListMan exported(source);
    exported.FExportList.FContent = TQVMediaType::qvmtCompofield;
    exported.FExportList.FPlayProps.FLocal = exported.FExportList.FPlayProps.FUri = QStringLiteral("cmp300\\cmp300.htm");
    exported.FExportList.FFrameProps.FWidth = exported.FExportList.FFrameProps.FHeight = 0.25;
    EXPECT_TRUE(exported.SaveToFile());
    const QString archive = dir.filePath(QStringLiteral("crafted.zip"));
    QString error;
    EXPECT_TRUE(ZipFolderContents(source, archive, &error));
    return archive;
  }
  // Every file of the object in frame `index`: its field folder, then the
  // folders its page names in that order, each folder's id replaced by its
  // place in that order, so that two copies of one object compare equal.
  std::map<QString, QByteArray> canonicalObject(int index) const {
    // The medium has the form folder\file, and its first part is the object's own folder.
    const QString local = Screen().GetFirstFrameMedium(index);
    const QString own = local.section(QLatin1Char('\\'), 0, 0);
    const QByteArray page = ReadBytes(media(own + QLatin1Char('/') + local.section(QLatin1Char('\\'), 1)));
    // Keyed by the place where each name first appears, so inner folders come in the page's order
    // whatever their ids are.
    std::map<qsizetype, QString> named;
    // Pages store a path's backslash escaped as two characters, so a folder counts as named only
    // when followed by those two; for example, "text301x" never counts as naming text301.
    for (const QString& folder : QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      if (const qsizetype at = page.indexOf(folder.toLatin1() + "\\\\"); folder != own && at >= 0) named[at] = folder;
    QStringList folders{own};
    for (const auto& [at, folder] : named) folders.append(folder);
    std::map<QString, QByteArray> files;
    for (const QString& folder : folders)
      for (const QString& name : QDir(media(folder)).entryList(QDir::Files)) {
        QString path = folder + QLatin1Char('/') + name;
        QByteArray bytes = ReadBytes(media(path));
        for (qsizetype i = 0; i < folders.size(); ++i) {
          const QString id = FolderId(folders[i]), token = QStringLiteral("#%1#").arg(i);
          path.replace(id, token);
          bytes.replace(id.toLatin1(), token.toLatin1());
        }
        files[path] = bytes;
      }
    return files;
  }
  // The project's lists and media with their bytes.
  std::map<QString, QByteArray> projectFiles() const {
    // Hidden files are included, so a change to a dot-named file is not missed when two snapshots
    // are compared.
    std::map<QString, QByteArray> all;
    for (const QString& root : {content(), media()})
      for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        all[file] = ReadBytes(file);
      }
    return all;
  }
  int refusedPaths() const {
    int count = 0;
    // Each message titled "Ungültiger Pfad" (invalid path) adds one, because the comparison's true
    // counts as 1.
    for (const auto& m : testPrompts().messages()) count += m.title == QStringLiteral("Ungültiger Pfad");
    return count;
  }

  // Set by exportTextField, and read only after that has run.
  QString originalFolder;
};

TEST_F(ObjectArchiveTest, ImportingTwiceGivesTwoNewObjectsBesideTheOriginal) {
  const QString archive = exportTextField();
  ASSERT_TRUE(QFile::exists(archive));
  EXPECT_EQ(testPrompts().records.last().title, QStringLiteral("Anzeige-Objekt exportieren"));

  testPrompts().answerText(archive);
  // Dropped at the display's centre (960, 540), the imported frame's left edge lands there: 960 /
  // 1920 = 0.5, as checked below.
  const QString first = ImportDisplayObject(Screen(), QPoint(960, 540));
  testPrompts().answerText(archive);
  const QString second = ImportDisplayObject(Screen(), QPoint(0, 0));
  // Frame001 holds the exported field, so each import takes the next free frame name.
  EXPECT_EQ(first, QStringLiteral("Frame002"));
  EXPECT_EQ(second, QStringLiteral("Frame003"));

  const QStringList folders = textFolders();
  // The original folder plus one new folder per import.
  ASSERT_EQ(folders.size(), 3);
  EXPECT_TRUE(folders.contains(originalFolder));
  for (int frame = 1; frame <= 3; ++frame) {
    const QString local = Screen().GetFirstFrameMedium(frame);
    const QString folder = local.section(QLatin1Char('\\'), 0, 0);
    EXPECT_TRUE(folders.contains(folder)) << local.toStdString();
    const QByteArray page = ReadBytes(media(folder + QLatin1Char('/') + local.section(QLatin1Char('\\'), 1)));
    EXPECT_TRUE(page.contains("Exportiert"));
    // Each page's fileId equals its folder name after "text", so no import reuses another object's
    // id.
    EXPECT_TRUE(page.contains(("\"fileId\":\"" + folder.mid(4) + "\"").toLatin1())) << folder.toStdString();
    EXPECT_EQ(Doc().Files().GetStatus(local, false), TQVMediaStatus::qvmsNew);
  }
  TFrameListFrame imported;
  Doc().Frames().GetFrameInfoEx(2, imported);
  EXPECT_DOUBLE_EQ(imported.FLeft, 0.5);
  EXPECT_DOUBLE_EQ(imported.FWidth, 450.0 / 1920);

  // Asked for at the display's bottom-right corner, the object stays on it.
  testPrompts().answerText(archive);
  // At (1900, 1070) the frame would run off the display, so it is pushed back until its right and
  // bottom edges lie exactly on 1.0.
  ASSERT_EQ(ImportDisplayObject(Screen(), QPoint(1900, 1070)), QStringLiteral("Frame004"));
  Doc().Frames().GetFrameInfoEx(4, imported);
  EXPECT_NEAR(imported.FLeft + imported.FWidth, 1.0, 1e-9);
  EXPECT_NEAR(imported.FTop + imported.FHeight, 1.0, 1e-9);
}

TEST_F(ObjectArchiveTest, HostileOrBrokenArchivesChangeNothing) {
  const struct {
    QString archive;
    const char* title;
    const char* text;
  } cases[] = {
      {craftedArchive(QStringLiteral("slip.zip"), {QStringLiteral("exportlist.json"), QStringLiteral("../evil.txt")}),
       "Export", "Das Archiv enthält den Eintrag \"../evil.txt\", der außerhalb des Zielordners liegen würde. Es wurde nichts entpackt."},
      {craftedArchive(QStringLiteral("abs.zip"), {QStringLiteral("/tmp/evil-abs.txt")}), "Export", nullptr},
      {craftedArchive(QStringLiteral("nolist.zip"), {QStringLiteral("text1/text1.htm")}), "Importieren",
       "Das ausgewählte ZIP-Archiv enthält kein gültiges Anzeige-Objekt!"},
  };
  // Prompts are cleared per case, so the single message counted belongs to this import alone.
  for (const auto& c : cases) {
    testPrompts().clear();
    testPrompts().answerText(c.archive);
    // An empty frame name means nothing was imported.
    EXPECT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QString());
    ASSERT_EQ(testPrompts().messages().size(), 1) << c.archive.toStdString();
    EXPECT_EQ(testPrompts().messages()[0].title, QString::fromLatin1(c.title));
    if (c.text) EXPECT_EQ(testPrompts().messages()[0].text, QString::fromUtf8(c.text));
  }
  // These are the places where the "../evil.txt" entry and the absolute entry would have landed;
  // neither file may exist.
  EXPECT_FALSE(QFile::exists(QDir::tempPath() + QStringLiteral("/evil.txt")));
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil-abs.txt")));

  const QString good = exportTextField();
  QByteArray bytes = ReadBytes(good);
  // The first half of a valid archive gives a truncated zip.
  WriteBytes(dir.filePath(QStringLiteral("cut.zip")), bytes.left(bytes.size() / 2));
  testPrompts().clear();
  testPrompts().answerText(dir.filePath(QStringLiteral("cut.zip")));
  EXPECT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QString());
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Export"));
  // With one field, FrameCount is 2, counting the list's first entry and Frame001, so the cut
  // archive added no frame; a single text folder shows that nothing was unpacked.
  EXPECT_EQ(Doc().Frames().FrameCount(), 2);
  EXPECT_EQ(textFolders().size(), 1);
}

TEST(CanvasGeometry, HandlesAndOutlines) {
  const QRect target(100, 100, 200, 100);
  // Grows a 200 x 100 target by 40 at its right handle. Keeping ratio 2.0, the height becomes 240
  // / 2 = 120, centred on the old middle, so the top moves from 100 to 90; without the ratio, only
  // the width changes.
  EXPECT_EQ(SizedOutline(target, bpRight, 40, 0, true, 2.0), QRect(100, 90, 240, 120));
  EXPECT_EQ(SizedOutline(target, bpRight, 40, 0, false, 2.0), QRect(100, 100, 240, 100));
  // At the bottom-right handle, +30 makes the height 130, and 130 x 2 = 260 is more than 200 + 20,
  // so the height leads and the top-left corner stays put.
  EXPECT_EQ(SizedOutline(target, bpBottomRight, 20, 30, true, 2.0), QRect(100, 100, 260, 130));
  // QRect's right() and bottom() are the last pixel, 10 + 99 and 20 + 49; the handle stands 2 up
  // and left of that corner, or of the top edge's midpoint.
  EXPECT_EQ(HandlePosition(QRect(10, 20, 100, 50), bpBottomRight), QPoint(10 - 2 + 99, 20 - 2 + 49));
  EXPECT_EQ(HandlePosition(QRect(10, 20, 100, 50), bpTop), QPoint(10 - 2 + 50, 18));
}

// Lines of a frame at 0.25..0.5 of an 800-pixel canvas and of a 100-pixel
// grid on a 1000-pixel display shown 800 pixels wide.
TEST(CanvasGeometry, EdgesMeetTheNearestLineWithinReach) {
  TSnapAxis frames;
  frames.AddSpan(0.25, 0.25, 800, 0, 100);  // 200, 300, 400
  frames.Sort();
  TSnapAxis grid;
  grid.AddEvery(100, 1000, 800);  // every 80 pixels
  grid.Sort();
  using E = TSnapEdge;
  struct Case {
    const TSnapAxis& axis;
    int start, length;
    QList<E> edges;
    double reach;
    std::optional<std::pair<E, int>> hit;  // edge and shift
  };
  const Case cases[] = {
      {frames, 404, 50, {E::Start, E::Centre, E::End}, 5, std::pair(E::Start, -4)},
      {frames, 145, 50, {E::Start, E::Centre, E::End}, 5, std::pair(E::End, 5)},
      {frames, 276, 50, {E::Start, E::Centre, E::End}, 5, std::pair(E::Centre, -1)},
      {frames, 406, 50, {E::Start, E::Centre, E::End}, 5, std::nullopt},
      {frames, 145, 50, {E::Start}, 5, std::nullopt},
      {grid, 123, 50, {E::Start}, 1e9, std::pair(E::Start, 37)},
      {grid, 700, 50, {E::Start}, 1e9, std::pair(E::Start, 20)},
  };
  for (const Case& c : cases) {
    const std::optional<TSnapHit> hit = SnapSpan(c.axis, c.start, c.length, c.edges, c.reach);
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.start;
    if (!hit) continue;
    EXPECT_EQ(hit->edge, c.hit->first) << c.start;
    EXPECT_EQ(hit->shift, c.hit->second) << c.start;
  }
  // The grid line at 720 of 800 pixels is 0.9 of the width.
  EXPECT_DOUBLE_EQ(SnapSpan(grid, 700, 50, {E::Start}, 1e9)->line.fraction, 0.9);

  // A moved span keeps its length, a sized one its other side.
  double start = 0.1, length = 0.3;
  // Moving sets the end to 0.25 and the start follows, so the start becomes 0.25 - 0.3 = -0.05
  // with the length unchanged.
  PlaceEdgeExactly(start, length, E::End, 0.25, false);
  EXPECT_DOUBLE_EQ(start + length, 0.25);
  EXPECT_DOUBLE_EQ(length, 0.3);
  start = 0.1, length = 0.3;
  // Sizing moves the start to 0.05 while the end stays at 0.4, so the length becomes 0.35.
  PlaceEdgeExactly(start, length, E::Start, 0.05, true);
  EXPECT_DOUBLE_EQ(start, 0.05);
  EXPECT_DOUBLE_EQ(start + length, 0.4);
}

TEST(CanvasGeometry, MenuLayoutsAndPixelCorrection) {
  bool size = false;
  EXPECT_EQ(LayoutFrameImage(9, QRect(0, 0, 400, 100), QSize(800, 450), QSize(1920, 1080), {}, size).height(), 300);
  EXPECT_TRUE(size);
  EXPECT_EQ(LayoutFrameImage(10, QRect(0, 0, 1000, 100), QSize(1600, 900), QSize(1920, 1080), {}, size).height(), 563);
  EXPECT_EQ(LayoutFrameImage(4, QRect(5, 5, 101, 51), QSize(800, 450), QSize(1920, 1080), {}, size).topLeft(),
            QPoint(350, 200));
  EXPECT_FALSE(size);
  EXPECT_EQ(LayoutFrameImage(13, QRect(0, 0, 10, 10), QSize(800, 450), QSize(1920, 1080), QSize(960, 540), size).size(),
            QSize(400, 225));
  // The frame spans 1915..2115, which is 195 pixels past a 1920-pixel display; it moves left by
  // that much to 1720..1920, keeping its width of 200, and the call reports the change.
  TEdges edges{1915, 100, 2115, 200};
  EXPECT_TRUE(KeepOnDisplay(edges, QSize(1920, 1080)));
  EXPECT_EQ(edges.Left, 1720);
  EXPECT_EQ(edges.Right, 1920);
  TEdges fine{100, 100, 200, 200};
  // A frame already on the display is left alone, and the call returns false.
  EXPECT_FALSE(KeepOnDisplay(fine, QSize(1920, 1080)));
}

TEST_F(ObjectArchiveTest, NewEmptyFrameIsAThirdOfTheDisplayInALightColour) {
  EXPECT_EQ(NewEmptyFrame(Screen(), QPoint(0, 0)), QStringLiteral("Frame001"));
  const QRect rect = Doc().Frames().GetFrameRectPixEx(1);
  // A third of 1920 x 1080 is 640 x 360.
  EXPECT_EQ(rect.size(), QSize(640, 360));
  const QColor color = ToQColor(HexToColor(Doc().Frames().GetFrameColorEx(1)));
  // Every colour component being at least 128 keeps the frame light.
  for (int component : {color.red(), color.green(), color.blue()}) EXPECT_GE(component, 128);
  EXPECT_TRUE(Screen().FrameIsEmpty(1));
  // Asked for near the bottom-right corner, it stays on the display.
  NewEmptyFrame(Screen(), QPoint(1800, 1000));
  // At (1800, 1000) the frame would overrun the display, so it is placed at 1920 - 640 = 1280 and
  // 1080 - 360 = 720.
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(2), QRect(1280, 720, 640, 360));
}

// Names inside an archive's record lead nowhere outside the field folder:
// resizing and saving the imported field neither delete nor write there.
TEST_F(ObjectArchiveTest, RecordNamesOutsideTheFieldFolderAreRefused) {
  // Names in the record are relative to the field folder inside media, so "../../victim.txt" from
  // that folder is this file, one level above media.
  const QString victim = media(QStringLiteral("../victim.txt"));
  WriteBytes(victim, "keep");
  TTextFieldObj record;
  record.FFileId = QStringLiteral("1");
  record.FFontFile = QStringLiteral("../../victim.txt");
  record.FBgImage = QStringLiteral("../../victim.txt");
  record.FMailUpdate = 1;
  record.FTextFile = QStringLiteral("../../victim.txt");
  record.FPhpFile = QStringLiteral("../../planted.php");
  testPrompts().answerText(fieldArchive(record, QStringLiteral("text1\\text1.htm")));
  ASSERT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QStringLiteral("Frame001"));
  // Resizing, and then saving as the normal text type, each rework the field's files; neither may
  // touch the victim file or create the PHP file.
  EXPECT_TRUE(SetTextfieldSizeEx(1, QSize(300, 200), Screen()));
  TTextfieldLogic edit(Screen());
  ASSERT_TRUE(edit.StartEdit(1));
  edit.LoadField(false);
  edit.TextType = txNormal;
  edit.ChangeTextfieldType();
  EXPECT_TRUE(edit.Save(true));
  EXPECT_EQ(ReadBytes(victim), QByteArray("keep"));
  EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("../planted.php"))));
  EXPECT_GE(refusedPaths(), 1);
}

TEST_F(ObjectArchiveTest, AMediumOutsideTheArchiveIsRefused) {
  // The backslash-separated ".." parts climb out of the archive; the import stops with one
  // refused-path message, no text folder, and a frame list holding only its first entry.
  testPrompts().answerText(fieldArchive(TTextFieldObj(), QStringLiteral("..\\..\\outside.htm")));
  EXPECT_TRUE(ImportDisplayObject(Screen(), QPoint(0, 0)).isEmpty());
  EXPECT_EQ(refusedPaths(), 1);
  EXPECT_TRUE(textFolders().isEmpty());
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields.size(), 1);
}

// A combination field whose object names a folder the archive does not
// bring would, once imported, take that folder of the project with it.
TEST_F(ObjectArchiveTest, AnInnerObjectOutsideTheArchiveIsRefused) {
  // The folder exists in the project but not in the archive, so an import that accepted the name
  // would tie the new container to a project folder it did not bring.
  QDir().mkpath(media(QStringLiteral("text555")));
  TCompoFieldElement foreign;
  foreign.FMediumType = TQVMediaType::qvmtTextField;
  foreign.FLocal = QStringLiteral("text555\\text555.htm");
  TCompoFieldObj record;
  record.FFileId = QStringLiteral("300");
  record.FElements = {foreign};
  testPrompts().answerText(containerArchive(record));
  EXPECT_TRUE(ImportDisplayObject(Screen(), QPoint(0, 0)).isEmpty());
  EXPECT_EQ(refusedPaths(), 1);
  // Only the project's own folder remains, so neither a cmp folder nor a text folder was unpacked.
  EXPECT_EQ(QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("text555")});
}

// A short id is replaced where it names the folder, its files and the
// record, and nowhere else in the page.
TEST_F(ObjectArchiveTest, ReKeyingChangesOnlyNamesAndTheRecordsId) {
  // The id "1" also occurs in "1 Euro" and "100%"; replacing every "1" would change the text, so
  // the expected page differs from the archive's page only in the fileId.
  TTextFieldObj record;
  record.FFileId = QStringLiteral("1");
  record.FText = QStringLiteral("1 Euro, 100% frisch");
  const QString archive = fieldArchive(record, QStringLiteral("text1\\text1.htm"));
  const QByteArray original = ReadBytes(dir.filePath(QStringLiteral("crafted/text1/text1.htm")));
  testPrompts().answerText(archive);
  ASSERT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QStringLiteral("Frame001"));
  const QStringList folders = textFolders();
  ASSERT_EQ(folders.size(), 1);
  const QByteArray id = folders[0].mid(4).toLatin1();
  QByteArray expected = original;
  expected.replace("\"fileId\":\"1\"", "\"fileId\":\"" + id + "\"");
  EXPECT_EQ(ReadBytes(media(folders[0] + QStringLiteral("/") + folders[0] + QStringLiteral(".htm"))), expected);
  EXPECT_EQ(Screen().GetFirstFrameMedium(1),
            folders[0] + QStringLiteral("\\") + folders[0] + QStringLiteral(".htm"));
}

// Nested objects are re-keyed together: the container names its inner
// objects' new folders, each page keeps its own new id, and a name that
// only begins like another folder's stays.
TEST_F(ObjectArchiveTest, AContainerAndItsInnerObjectsAreReKeyedTogether) {
  // The text "text301x bleibt" begins like the inner folder text301 but names no folder, so it has
  // to come through unchanged.
  testPrompts().answerText(containerArchive(containerOfTwoTexts(QStringLiteral("text301x bleibt"))));
  ASSERT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QStringLiteral("Frame001"));
  const QStringList containers = QDir(media()).entryList({QStringLiteral("cmp*")}, QDir::Dirs);
  const QStringList inner = textFolders();
  ASSERT_EQ(containers.size(), 1);
  ASSERT_EQ(inner.size(), 2);
  EXPECT_EQ(Screen().GetFirstFrameMedium(1), containers[0] + QLatin1Char('\\') + containers[0] + QStringLiteral(".htm"));
  const QByteArray page = ReadBytes(media(containers[0] + QLatin1Char('/') + containers[0] + QStringLiteral(".htm")));
  for (const QString& folder : inner) {
    // Pages hold paths JSON-escaped, with each backslash written as two, hence the doubled
    // separator in the search.
    EXPECT_TRUE(page.contains((folder + QStringLiteral("\\\\") + folder + QStringLiteral(".htm")).toLatin1())) << page.constData();
    const QByteArray innerPage = ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")));
    EXPECT_TRUE(innerPage.contains(("\"fileId\":\"" + folder.mid(4) + "\"").toLatin1())) << folder.toStdString();
    EXPECT_TRUE(innerPage.contains("text301x bleibt"));
  }
  EXPECT_TRUE(page.contains(("\"fileId\":\"" + containers[0].mid(3) + "\"").toLatin1()));
  EXPECT_FALSE(page.contains("text301\\\\")) << "no inner folder keeps its old name";
}

// Objects copied to the clipboard and pasted are what an export imported
// gives: a container with its inner objects and a text field with its
// schedule, in new folders, the same records and files but for their ids,
// where the copies stood (stepped off what lies exactly there).
TEST_F(ObjectArchiveTest, APasteIsWhatAnExportImportedGives) {
  // Frame001 is the imported container with its two text fields.
  testPrompts().answerText(containerArchive(containerOfTwoTexts(QStringLiteral("Innen"))));
  ASSERT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QStringLiteral("Frame001"));
  TTextfieldLogic text(Screen());
  text.StartNew();
  text.LoadField(false);
  text.EditText = QStringLiteral("Angebot");
  text.ChangeTextfieldType();
  ASSERT_TRUE(text.Save(true));
  TFrameSchedule lunch;
  lunch.FWindows = {{QStringLiteral("11:30"), QStringLiteral("14:00")}};
  // Frame002 gets a lunchtime window, which the paste has to carry over.
  Screen().SetFrameSchedules({2}, lunch);
  // Copied before the export and import, so the clipboard holds frames 1 and 2 as they stood then.
  const std::unique_ptr<QMimeData> copied = CopyFrameObjects(Screen(), {1, 2});
  ASSERT_TRUE(copied);
  EXPECT_TRUE(HoldsFrameObjects(copied.get()));

  const QString archive = dir.filePath(QStringLiteral("reference.zip"));
  testPrompts().answerText(archive);
  ASSERT_TRUE(ExportFrame(Screen(), 1));
  testPrompts().answerText(archive);
  // Frame003 is the reference: the container exported and imported again.
  ASSERT_EQ(ImportDisplayObject(Screen(), QPoint(0, 0)), QStringLiteral("Frame003"));
  QStringList pasted;
  ASSERT_TRUE(PasteFrameObjects(Screen(), *copied, pasted));
  EXPECT_EQ(pasted, (QStringList{QStringLiteral("Frame004"), QStringLiteral("Frame005")}));

  // The three files are the container's page and the two inner pages, one per folder.
  ASSERT_EQ(canonicalObject(1).size(), 3u);
  // Once ids are replaced by positions, the pasted container equals both the imported one and the
  // original.
  EXPECT_EQ(canonicalObject(4), canonicalObject(3));
  EXPECT_EQ(canonicalObject(4), canonicalObject(1));
  EXPECT_EQ(canonicalObject(5), canonicalObject(2));
  // The pasted text field lives in a new folder of its own.
  EXPECT_NE(Screen().GetFirstFrameMedium(5), Screen().GetFirstFrameMedium(2));
  EXPECT_EQ(Screen().FrameSchedule(5), lunch);
  EXPECT_EQ(Doc().Files().GetStatus(Screen().GetFirstFrameMedium(5), false), TQVMediaStatus::qvmsNew);
  const QRect copy = Screen().GetFrameRectPix(2), paste = Screen().GetFrameRectPix(5);
  EXPECT_EQ(paste.size(), copy.size());
  // Pasted onto the exact rectangle of frame 2, the copy moves by a fortieth of the display each
  // way: 48 and 27 pixels.
  EXPECT_EQ(paste.topLeft(), copy.topLeft() + QPoint(1920 / 40, 1080 / 40)) << "stepped off the copy it covered";
  // After all the imports and pastes, the project check on the folder above content reports
  // nothing.
  EXPECT_EQ(CheckProjectFindings(QDir(content()).absoluteFilePath(QStringLiteral(".."))).size(), 0);
}

// Inside a combination field as on the screen, a paste onto its own copy
// steps off it instead of hiding it.
TEST_F(ObjectArchiveTest, APasteInsideAContainerStepsOffItsCopy) {
  TCompofieldLogic compo(Screen());
  compo.StartNew();
  compo.LoadField(false);
  compo.Size = QSize(800, 600);
  compo.Record.FWidth = 800;
  compo.Record.FHeight = 600;
  // Built on the container's element list, so the text field becomes a frame inside the container
  // rather than on the screen.
  TTextfieldLogic text(compo.Elements);
  text.StartNew();
  text.LoadField(false);
  text.EditText = QStringLiteral("Innen");
  text.Size = QSize(400, 300);
  text.ChangeTextfieldType();
  ASSERT_TRUE(text.Save(true));
  const std::unique_ptr<QMimeData> copied = CopyFrameObjects(compo.Elements, {1});
  ASSERT_TRUE(copied);
  QStringList pasted;
  ASSERT_TRUE(PasteFrameObjects(compo.Elements, *copied, pasted));
  // The three entries are the list's first entry, the original and the copy.
  ASSERT_EQ(compo.Elements.FrameCount(), 3);
  const QRect original = compo.Elements.GetFrameRectPix(1), copy = compo.Elements.GetFrameRectPix(2);
  EXPECT_EQ(copy.size(), original.size());
  // The step is a fortieth of the container's size, 800 / 40 = 20 and 600 / 40 = 15, not a
  // fortieth of the display.
  EXPECT_EQ(copy.topLeft(), original.topLeft() + QPoint(800 / 40, 600 / 40));
}

// What the clipboard holds may come from anywhere: data that is no
// archive, whose entries or names lead out of it, or that holds no object
// pastes nothing and is refused with a message.
TEST_F(ObjectArchiveTest, AHostileOrForeignClipboardPastesNothing) {
  TTextFieldObj record;
  record.FFileId = QStringLiteral("1");
  // The medium climbs three levels out of text1.
  const QString leadingOut = fieldArchive(record, QStringLiteral("text1\\..\\..\\..\\geheim.txt"));
  const QString package = dir.filePath(QStringLiteral("package/"));
  // Unpacked into the numbered subfolder "1" and zipped again, the archive takes the layout the
  // crafted "1/exportlist.json" case also uses, with each object in a numbered folder.
  ASSERT_TRUE(UnzipInto(leadingOut, package + QStringLiteral("1"), nullptr));
  QString error;
  ASSERT_TRUE(ZipFolderContents(package, dir.filePath(QStringLiteral("package.zip")), &error));
  const struct {
    QByteArray bytes;
    const char* title;
  } cases[] = {
      {"kein Archiv", "Einfügen"},
      {ReadBytes(craftedArchive(QStringLiteral("out.zip"), {QStringLiteral("1/exportlist.json"), QStringLiteral("../../x")})),
       "Einfügen"},
      {ReadBytes(craftedArchive(QStringLiteral("none.zip"), {QStringLiteral("1/text1/text1.htm")})), "Einfügen"},
      {ReadBytes(dir.filePath(QStringLiteral("package.zip"))), "Ungültiger Pfad"},
  };
  // A field in the project gives the snapshot files that a paste could overwrite.
  AddField(QStringLiteral("text9"));
  // Snapshot of every list and medium; each refused paste has to leave it unchanged byte for byte.
  const auto before = projectFiles();
  for (const auto& c : cases) {
    QMimeData data;
    data.setData(QString::fromLatin1(ObjectsMimeType), c.bytes);
    // Cleared per case, so the last message belongs to this paste.
    testPrompts().records.clear();
    QStringList pasted;
    EXPECT_FALSE(PasteFrameObjects(Screen(), data, pasted)) << c.title;
    EXPECT_TRUE(pasted.isEmpty());
    ASSERT_FALSE(testPrompts().messages().isEmpty()) << c.title;
    EXPECT_EQ(testPrompts().messages().last().title, QString::fromUtf8(c.title));
    EXPECT_TRUE(projectFiles() == before) << c.title;
  }
}

// The frame size in an archive is a number from a file: it is kept between
// 10 pixels and the largest display.
TEST_F(ObjectArchiveTest, FrameSizesFromAnArchiveAreBounded) {
  // A fraction of 1e9 with no monitor is capped at 16384 pixels, and -0.5 is raised to 10. A
  // monitor 2000000000 wide is ignored, so 0.25 of the 1920 display gives 480. A monitor 1000 wide
  // is used, so 0.5 x 1000 = 500.
  const struct {
    double fraction;
    int monitor;
    int pixels;
  } cases[] = {{1e9, 0, 16384}, {-0.5, 0, 10}, {0.25, 2000000000, 480}, {0.5, 1000, 500}};
  for (const auto& c : cases) {
    testPrompts().answerText(fieldArchive(TTextFieldObj(), QStringLiteral("text1\\text1.htm"), c.fraction, c.monitor));
    const QString frame = ImportDisplayObject(Screen(), QPoint(0, 0));
    ASSERT_FALSE(frame.isEmpty()) << c.fraction;
    // FrameCount includes the list's first entry, so minus one is the frame just imported.
    const int index = Doc().Frames().FrameCount() - 1;
    EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(index).width(), c.pixels) << c.fraction;
    // Removing the crafted folder keeps the next archive from carrying this case's files.
    QDir(dir.filePath(QStringLiteral("crafted"))).removeRecursively();
  }
}

}  // namespace
