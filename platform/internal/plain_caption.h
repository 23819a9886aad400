#pragma once

#include <QString>

namespace drelk {

// Qt reads a lone '&' in a tab's or menu entry's caption as the shortcut
// mark and does not show it, and "[*]" in a window title as the place of the
// modified mark. A caption made of a file name must show it as it is.

inline QString PlainShortcutCaption(QString caption) { return caption.replace(QLatin1Char('&'), QStringLiteral("&&")); }

inline QString FromPlainShortcutCaption(QString shown) { return shown.replace(QStringLiteral("&&"), QStringLiteral("&")); }

inline QString PlainWindowTitle(QString title) { return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")); }

inline QString FromPlainWindowTitle(QString shown) {
  return shown.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
}

}  // namespace drelk
