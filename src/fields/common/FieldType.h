#pragma once

#include "fields/common/FieldCliKind.h"
#include "model/DefListTypes.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TContainerField;
class TFieldLogic;
class TSurface;
class QPainter;
class QRectF;

// Where a field keeps its property record: in the last line of its page,
// or alone in "<prefix><id>.prop".
enum class TFieldRecordForm { Page, PropertyFile };

// How the user meets a field type. In the palette: its caption ("- "
// breaks the line there), its place (column, row; none: not offered) and
// whether each new object starts a little below and right of the one
// before. In a combination field's buttons and in the canvas menu's "Neu":
// its caption there and its place in the order (-1: not offered). And
// the symbol of its palette icon.
struct TFieldOffer {
  QString Caption;
  std::optional<QPoint> PalettePlace;
  bool PaletteCascade = true;
  QString ObjectButtonCaption;
  int ObjectButtonPlace = -1;
  QString NewMenuCaption;
  int NewMenuPlace = -1;
  // Draws the type's symbol on the palette icon's small screen, into its
  // inner area `in`; none: the screen stays empty.
  std::function<void(QPainter& p, const QRectF& in)> Symbol;
};

// Everything the program knows of one field type. The dispatch, the palette,
// the canvas menu and the list managers reach a type only through this.
struct TFieldType {
  QString Prefix;         // folder and file prefix; empty for frames without a field folder
  QSize DefaultSize;      // what the size query answers when the record cannot be read
  TFieldRecordForm Form = TFieldRecordForm::Page;
  QString MainExtension;  // of the file that "Path" names: ".htm", ".prop", ".png"
  // The keys of the type's record that name files of its field folder.
  QStringList FileKeys;

  // The field logic that runs without a dialog; empty for frames without one.
  std::function<std::unique_ptr<TFieldLogic>(TSurface&)> MakeLogic;

  // Dialog entry points, attached by the user interface. `New` takes the
  // file dropped on the canvas (empty when none).
  std::function<bool(TSurface&, const QString& droppedFile)> New;
  // Empty: editing shows that the function is not available.
  std::function<bool(int frameIdx, TSurface&)> Edit;
  // The editor's answer means "put the frame back to its default place".
  bool EditAnswersDefaultPlace = false;
  // Updated by e-mail, the field's mail files are in its medium's
  // `context` (its text), not its `local` (the page itself).
  bool MailFilesInContext = false;

  // Empty: the type has no stored size / cannot be resized (false).
  std::function<bool(const QString& file, int& width, int& height)> GetSize;
  std::function<bool(int frameIdx, const QSize& size, TSurface&)> SetSize;
  // Empty: the type has no thumbnail (false).
  std::function<bool(int frameIdx, QImage& thumbPic, TSurface&)> GetThumb;

  // The element handling of a container type, or none.
  std::shared_ptr<TContainerField> Container;

  TFieldOffer Offer;
  // How the command line makes a field of the type; none: it does not.
  std::optional<TFieldCliKind> Cli;
};

namespace TFieldTypes {

// The description of a type, or null when no unit handles it. Descriptions
// stay where they are for the whole run.
const TFieldType* Find(TQVMediaType type);
// Whether a new object of the type can be made (it has a "new" entry).
bool CanCreate(TQVMediaType type);
// Every registered type with its description, in the order of the types.
std::vector<std::pair<TQVMediaType, const TFieldType*>> All();
// The types with a place in a list (`place` is ObjectButtonPlace or
// NewMenuPlace), in that list's order.
std::vector<std::pair<TQVMediaType, const TFieldType*>> OfferedIn(int TFieldOffer::*place);

void Register(TQVMediaType type, TFieldType description);
// The dialogs of a type; an empty entry leaves the one it has.
void AttachDialogs(TQVMediaType type, std::function<bool(TSurface&, const QString&)> newEntry,
                   std::function<bool(int, TSurface&)> editEntry);

}  // namespace TFieldTypes

// The record file of a field of the type whose played file is `file`.
QString RecordFileOf(const TFieldType& type, const QString& file);

// The one list of field types of the program (fields/FieldTypes.cpp); the
// registry runs it on first use.
void RegisterFieldTypes();
