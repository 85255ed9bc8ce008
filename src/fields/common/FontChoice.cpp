/*
 * Asks fontconfig about installed fonts to fill the analysis fields of TFontChoice. facesOf lists
 * one family's faces with their weight, slant and file. Analyse tries the chosen family, then its
 * metric-compatible alternatives, picks the face that matches the chosen bold and italic, and
 * derives the name under which the file is copied and the styles the browser still has to
 * synthesise. InstalledFontFamilies lists every family for the font dialog; both public functions
 * call FcInit before listing.
 */
#include "fields/common/FontChoice.h"

#include <QFileInfo>
#include <QHash>
#include <fontconfig/fontconfig.h>
#include <map>

namespace {

struct Face {
  QString fullName;
  bool bold = false;
  bool italic = false;
  QString file;
};

// Families that ship as metric-compatible fonts under other names here.
const QHash<QString, QStringList>& metricAliases() {
  // Keys are lower case because Analyse looks them up with Family.toLower(), so "Arial" and
  // "ARIAL" both match.
  static const QHash<QString, QStringList> aliases{
      {QStringLiteral("arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
      {QStringLiteral("helvetica"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
      {QStringLiteral("times new roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}},
      {QStringLiteral("courier new"), {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")}},
      {QStringLiteral("tahoma"), {QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("verdana"), {QStringLiteral("DejaVu Sans")}},
  };
  return aliases;
}

QString stringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  // Reads only the first value; a missing object or one that is not a string gives an empty
  // string.
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch
             ? QString::fromUtf8(reinterpret_cast<const char*>(value))
             : QString();
}

// The faces of one family, by full name, sorted and without duplicates.
std::map<QString, Face> facesOf(const QString& family) {
  std::map<QString, Face> faces;
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_FILE, nullptr);
  // A null config means fontconfig's current configuration; a null result leaves the map empty.
  if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* font = set->fonts[i];
      int weight = 0, slant = 0;
      FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(font, FC_SLANT, 0, &slant);
      Face face;
      face.fullName = stringOf(font, FC_FULLNAME);
      // A face without a full name gets "family style", for example "DejaVu Sans Bold".
      if (face.fullName.isEmpty()) face.fullName = family + QLatin1Char(' ') + stringOf(font, FC_STYLE);
      // Only exactly FC_WEIGHT_BOLD counts as bold, so semibold or heavier faces count as not
      // bold; any slant other than roman, oblique included, counts as italic.
      face.bold = weight == FC_WEIGHT_BOLD;
      face.italic = slant != FC_SLANT_ROMAN;
      face.file = stringOf(font, FC_FILE);
      // emplace keeps the first face for a full name and drops later faces of the same name.
      faces.emplace(face.fullName, face);
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return faces;
}

}  // namespace

bool TFontChoice::Analyse() {
  FcInit();
  std::map<QString, Face> faces = facesOf(Family);
  InstalledFamily = Family;
  for (const QString& alias : metricAliases().value(Family.toLower())) {
    // The check is at the top of the loop, so an alias is tried only while nothing has been found;
    // InstalledFamily ends as the last family tried.
    if (!faces.empty()) break;
    faces = facesOf(alias);
    InstalledFamily = alias;
  }
  SystemFont = !faces.empty();
  // On failure only SystemFont and InstalledFamily change; FontFile, the paths and the styles keep
  // their earlier values.
  if (!SystemFont) InstalledFamily.clear();
  if (!SystemFont) return false;

  // With no face matching both styles, the first face in full-name order is used.
  const Face* chosen = &faces.begin()->second;
  for (const auto& [name, face] : faces) {
    if (face.bold == Bold && face.italic == Italic) {
      chosen = &face;
      break;
    }
  }
  // For example, with Bold chosen and only a regular face found, FontWeight becomes "bold" so the
  // browser emboldens; when a bold face is found it stays empty.
  FontWeight = Bold && !chosen->bold ? QStringLiteral("bold") : QString();
  FontStyle = Italic && !chosen->italic ? QStringLiteral("italic") : QString();

  const QFileInfo file(chosen->file);
  FontOriFile = file.fileName();
  FontOriPath = file.absolutePath() + QLatin1Char('/');
  const QString lower = FontOriFile.toLower();
  const qsizetype dot = lower.indexOf(QLatin1Char('.'));
  // The id goes before the first dot: "DejaVuSans-Bold.ttf" with FileId "_7" becomes
  // "dejavusans-bold_7.ttf", and "a.b.ttf" becomes "a_7.b.ttf"; a name without a dot gets the id
  // at its end.
  FontFile = dot < 0 ? lower + FileId : lower.left(dot) + FileId + lower.mid(dot);
  return true;
}

QStringList InstalledFontFamilies() {
  FcInit();
  QStringList families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
    for (int i = 0; i < set->nfont; ++i) {
      const QString family = stringOf(set->fonts[i], FC_FAMILY);
      // Duplicates are compared case-sensitively and the first spelling is kept; the sort
      // afterwards ignores case.
      if (!family.isEmpty() && !families.contains(family)) families.append(family);
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  families.sort(Qt::CaseInsensitive);
  return families;
}
