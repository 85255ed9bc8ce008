/*
 * Checks TQVMedia's static dispatch for frame types without a field editor of their own: whether
 * editing, a thumbnail, resizing and size reading succeed.
 */
#include <QImage>

#include "fields/common/MediaObjects.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

class MediaObjectsTest : public ProjectFixture {};

// What the dispatch answers for the frames that have no field editor of
// their own.
TEST_F(MediaObjectsTest, FramesWithoutTheirOwnFieldAnswerAsTheirTypeSays) {
  // Each row gives the expected answers of EditField, GetFieldThumb, SetSize and GetSize for one
  // type.
  const struct {
    TQVMediaType type;
    bool edited, thumbnail, resized, sized;
  } rows[] = {
      {TQVMediaType::qvmtUnknown, true, true, true, false},
      {TQVMediaType::qvmtDragDrop, true, true, true, false},
      {TQVMediaType::qvmtSinglePdf, false, true, false, false},
      {TQVMediaType::qvmtSlideShowIm, false, false, false, false},
      {TQVMediaType::qvmtSound, false, false, true, true},
  };
  int frame = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.type));
    // Frame numbers start at 1 and follow the order of AddField.
    AddField(QStringLiteral("obj%1").arg(++frame), row.type);
    testPrompts().clear();
    EXPECT_EQ(TQVMedia::EditField(row.type, frame, Screen()), row.edited);
    // An edit that is refused must show exactly one message; an accepted one shows none.
    EXPECT_EQ(testPrompts().messages().size(), row.edited ? 0 : 1);
    QImage thumb(40, 30, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(TQVMedia::GetFieldThumb(frame, thumb, Screen()), row.thumbnail);
    EXPECT_EQ(TQVMedia::SetSize(frame, row.type, QSize(200, 100), Screen()), row.resized);
    int width = -1, height = -1;
    EXPECT_EQ(TQVMedia::GetSize(row.type, media(QStringLiteral("x.htm")), width, height), row.sized);
    // Where GetSize answers true, both sizes are expected to be 0.
    if (row.sized) EXPECT_EQ(QSize(width, height), QSize(0, 0));
  }
}

}  // namespace
