#pragma once

#include <QString>
#include <QStringList>

#include "platform/gdiplus_types.h"

namespace drelk {

// A font family: the name it answers to and the installed (or application)
// family that Qt draws it with. A Windows face name such as "Arial" or
// "宋体" keeps that name and is drawn with the font installed in its place.
struct GpFontFamily {
  QString name;
  QString qtFamily;
};

// A font collection: the installed fonts, or a private collection of the
// families of the font files added to it.
struct GpFontCollection {
  bool installed = false;
  QStringList families;   // private collections only
  QList<int> fontIds;     // application fonts a private collection loaded
};

// The Qt family to draw a family with (for B2's font creation and paths).
inline QString QtFamilyOf(const GpFontFamily& family) { return family.qtFamily; }

}  // namespace drelk
