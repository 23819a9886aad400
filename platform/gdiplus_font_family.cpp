/*
 * Looks up font families by name, reads their design metrics and manages font collections. A name
 * is searched in the collection's own list first; for the installed fonts, a table of Windows
 * faces then leads to a substitute. The resulting family keeps the name to report apart from the
 * Qt family that is measured and tested for styles. Installed fonts are read from Qt's database at
 * each call, while a private collection records the families and the ids of the files added to it.
 * Families handed out belong to the caller.
 */
#include "platform/gdiplus_font_family.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <new>

#include "platform/internal/gdi_text_runs.h"
#include "platform/internal/gdiplus_font_family_impl.h"
#include "platform/numeric.h"

namespace drelk {
namespace {

// Both names are UTF-8. A face known by a Chinese and a Latin name needs a row for each, because
// only the spelling is compared.
struct FaceAlias {
  const char* face;
  const char* installed;
};

// Windows faces that documents and settings name, and the installed fonts
// drawn in their place (metric-compatible where such a font exists).
constexpr FaceAlias kFaceAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"宋体", "WenQuanYi Zen Hei"},
    {"SimSun", "WenQuanYi Zen Hei"},
    {"新宋体", "WenQuanYi Zen Hei Mono"},
    {"NSimSun", "WenQuanYi Zen Hei Mono"},
    {"黑体", "WenQuanYi Zen Hei"},
    {"SimHei", "WenQuanYi Zen Hei"},
    {"微软雅黑", "WenQuanYi Zen Hei"},
    {"Microsoft YaHei", "WenQuanYi Zen Hei"},
    {"楷体", "WenQuanYi Zen Hei"},
    {"楷体_GB2312", "WenQuanYi Zen Hei"},
    {"KaiTi", "WenQuanYi Zen Hei"},
    {"仿宋", "WenQuanYi Zen Hei"},
    {"仿宋_GB2312", "WenQuanYi Zen Hei"},
    {"FangSong", "WenQuanYi Zen Hei"},
    {"隶书", "WenQuanYi Zen Hei"},
    {"LiSu", "WenQuanYi Zen Hei"},
    {"幼圆", "WenQuanYi Zen Hei"},
    {"YouYuan", "WenQuanYi Zen Hei"},
};

// The installed fonts' collection: no list of its own, Qt's database is it.
GpFontCollection installed_collection{true, {}, {}};

// Names compare ignoring the case of ASCII letters only.
QString FoldAscii(const QString& text) {
  QString folded = text;
  for (QChar& c : folded) {
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
  }
  return folded;
}

QStringList FamiliesOf(const GpFontCollection* collection) {
  // A null collection stands for the installed fonts.
  if (!collection || collection->installed) return QFontDatabase::families();
  return collection->families;
}

// The family's own spelling, or an empty text when the list lacks it.
QString FindIn(const QStringList& families, const QString& name) {
  const QString folded = FoldAscii(name);
  for (const QString& family : families) {
    if (FoldAscii(family) == folded) return family;
  }
  return {};
}

// On failed allocation the caller's pointer is left null and the status tells why; nothing is
// thrown for the object itself.
GpStatus NewFamily(const QString& name, const QString& qt_family, GpFontFamily** family) {
  *family = new (std::nothrow) GpFontFamily{name, qt_family};
  return *family ? kGpOk : kGpOutOfMemory;
}

// The face table is not consulted, so the call fails when this very family is not installed.
GpStatus Generic(const char* installed, GpFontFamily** family) {
  if (!family) return kGpInvalidParameter;
  *family = nullptr;
  const QString found = FindIn(QFontDatabase::families(), QString::fromUtf8(installed));
  if (found.isEmpty()) return kGpFontFamilyNotFound;
  return NewFamily(found, found, family);
}

// Metrics come from the font's own tables, read at one pixel per design unit.
GpStatus Metric(const GpFontFamily* family, int style, std::uint16_t* value, int which) {
  if (!family || !value) return kGpInvalidParameter;
  QFont font(family->qtFamily);
  font.setBold((style & 1) != 0);
  font.setItalic((style & 2) != 0);
  QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return kGpFontStyleNotFound;
  const double units = raw.unitsPerEm();
  // At this size pixels equal design units: with 2048 units per em, an ascent of 1800 units reads
  // as 1800.
  raw.setPixelSize(units);
  double metric = units;
  if (which == 1) metric = raw.ascent();
  if (which == 2) metric = raw.descent();
  // Line spacing includes the gap between lines: ascent 1800, descent 400 and leading 100 give
  // 2300.
  if (which == 3) metric = raw.ascent() + raw.descent() + raw.leading();
  *value = static_cast<std::uint16_t>(std::clamp(RoundToInt32(metric), 0, 0xFFFF));
  return kGpOk;
}

}  // namespace

// The name must end in a zero unit. The result is null on failure, except when the result pointer
// itself is missing.
GpStatus GpCreateFontFamilyFromName(const char16_t* name, const GpFontCollection* collection,
                                    GpFontFamily** family) {
  if (!family) return kGpInvalidParameter;
  *family = nullptr;
  if (!name) return kGpInvalidParameter;
  const QString wanted = QString::fromUtf16(name);
  const QStringList families = FamiliesOf(collection);
  const QString found = FindIn(families, wanted);
  // A real font wins over the table: if Arial itself is installed, its substitute is not used.
  if (!found.isEmpty()) return NewFamily(found, found, family);
  // Face names stand for the installed fonts only.
  if (collection && !collection->installed) return kGpFontFamilyNotFound;
  const QString folded = FoldAscii(wanted);
  for (const FaceAlias& alias : kFaceAliases) {
    const QString face = QString::fromUtf8(alias.face);
    if (FoldAscii(face) != folded) continue;
    const QString installed = FindIn(families, QString::fromUtf8(alias.installed));
    // Each face has one row, so no later one could match.
    if (installed.isEmpty()) break;
    // Asking for "arial" gives a family that reports "Arial" and draws with Liberation Sans.
    return NewFamily(face, installed, family);
  }
  return kGpFontFamilyNotFound;
}

GpStatus GpGetGenericFontFamilySansSerif(GpFontFamily** family) { return Generic("Liberation Sans", family); }
GpStatus GpGetGenericFontFamilySerif(GpFontFamily** family) { return Generic("Liberation Serif", family); }
GpStatus GpGetGenericFontFamilyMonospace(GpFontFamily** family) { return Generic("Liberation Mono", family); }

GpStatus GpCloneFontFamily(const GpFontFamily* family, GpFontFamily** clone) {
  if (!clone) return kGpInvalidParameter;
  *clone = nullptr;
  if (!family) return kGpInvalidParameter;
  // The clone has its own copy of both names and is deleted separately.
  return NewFamily(family->name, family->qtFamily, clone);
}

GpStatus GpDeleteFontFamily(GpFontFamily* family) {
  if (!family) return kGpInvalidParameter;
  delete family;
  return kGpOk;
}

// The buffer must have room for kFamilyNameUnits units, the terminator included; longer names are
// cut. The language argument is ignored.
GpStatus GpGetFamilyName(const GpFontFamily* family, char16_t* name, std::uint16_t) {
  if (!family || !name) return kGpInvalidParameter;
  const int length = std::min<int>(family->name.size(), kFamilyNameUnits - 1);
  for (int i = 0; i < length; ++i) name[i] = family->name.at(i).unicode();
  name[length] = 0;
  return kGpOk;
}

// Needs a face whose bold and italic both equal the request, so style 0 asks for one that is
// neither. Underline and strikeout bits have no influence.
GpStatus GpIsStyleAvailable(const GpFontFamily* family, int style, bool* available) {
  if (!family || !available) return kGpInvalidParameter;
  const bool bold = (style & 1) != 0;
  const bool italic = (style & 2) != 0;
  *available = false;
  for (const QString& face : QFontDatabase::styles(family->qtFamily)) {
    if (QFontDatabase::bold(family->qtFamily, face) == bold &&
        QFontDatabase::italic(family->qtFamily, face) == italic) {
      *available = true;
    }
  }
  return kGpOk;
}

GpStatus GpGetEmHeight(const GpFontFamily* family, int style, std::uint16_t* value) {
  return Metric(family, style, value, 0);
}
GpStatus GpGetCellAscent(const GpFontFamily* family, int style, std::uint16_t* value) {
  return Metric(family, style, value, 1);
}
GpStatus GpGetCellDescent(const GpFontFamily* family, int style, std::uint16_t* value) {
  return Metric(family, style, value, 2);
}
GpStatus GpGetLineSpacing(const GpFontFamily* family, int style, std::uint16_t* value) {
  return Metric(family, style, value, 3);
}

GpStatus GpNewInstalledFontCollection(GpFontCollection** collection) {
  if (!collection) return kGpInvalidParameter;
  *collection = &installed_collection;
  return kGpOk;
}

GpStatus GpNewPrivateFontCollection(GpFontCollection** collection) {
  if (!collection) return kGpInvalidParameter;
  *collection = new (std::nothrow) GpFontCollection{};
  return *collection ? kGpOk : kGpOutOfMemory;
}

// Takes the address of the caller's pointer so as to null it after the delete. Families obtained
// from the collection are not freed here.
GpStatus GpDeletePrivateFontCollection(GpFontCollection** collection) {
  if (!collection || !*collection || (*collection)->installed) return kGpInvalidParameter;
  for (int id : (*collection)->fontIds) QFontDatabase::removeApplicationFont(id);
  // The notice comes after the fonts have left Qt's database, and is skipped when there were none
  // to remove.
  if (!(*collection)->fontIds.empty()) InstalledFontsChanged();
  delete *collection;
  *collection = nullptr;
  return kGpOk;
}

// Qt registers the file for the whole application, so its families also show up among the
// installed ones.
GpStatus GpPrivateAddFontFile(GpFontCollection* collection, const char16_t* file_name) {
  if (!collection || collection->installed || !file_name) return kGpInvalidParameter;
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf16(file_name));
  if (id < 0) return kGpFileNotFound;
  // The id is kept because it is what removes the file's fonts again on deletion.
  collection->fontIds.push_back(id);
  InstalledFontsChanged();
  for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
    // Regular and bold files of one family add two ids but a single name, so counting and listing
    // show the family once.
    if (!collection->families.contains(family)) collection->families.push_back(family);
  }
  return kGpOk;
}

GpStatus GpGetFontCollectionFamilyCount(const GpFontCollection* collection, int* count) {
  // Null is refused here, although FamiliesOf would take it for the installed fonts.
  if (!collection || !count) return kGpInvalidParameter;
  *count = static_cast<int>(FamiliesOf(collection).size());
  return kGpOk;
}

GpStatus GpGetFontCollectionFamilyList(const GpFontCollection* collection, int num_sought, GpFontFamily** families,
                                       int* found) {
  if (!collection || !families || !found || num_sought <= 0) return kGpInvalidParameter;
  const QStringList names = FamiliesOf(collection);
  // With 5 sought and 3 present, 3 slots are filled, the other two stay untouched and found is 3.
  const int count = std::min<int>(num_sought, names.size());
  for (int i = 0; i < count; ++i) {
    families[i] = new (std::nothrow) GpFontFamily{names[i], names[i]};
    if (!families[i]) {
      // All or nothing: families already made are freed and their slots nulled, so the caller has
      // nothing to clean up after a failure.
      for (int k = 0; k < i; ++k) {
        delete families[k];
        families[k] = nullptr;
      }
      *found = 0;
      return kGpOutOfMemory;
    }
  }
  *found = count;
  return kGpOk;
}

}  // namespace drelk
