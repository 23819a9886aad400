/*
 * Rewrites the size column of a file list so that a file shows its size in Chinese bytes or in a
 * two-decimal binary unit, while folders and other cells keep the proxied model's text.
 */
#include "platform/internal/file_dialog_sizes.h"

#include <QFileSystemModel>
#include <QLocale>

#include <iterator>

namespace drelk {

namespace {
constexpr int kSizeColumn = 1;
}  // namespace

QString ChineseFileSize(qint64 bytes) {
  static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};
  const QLocale locale;
  if (bytes < 1024) return locale.toString(bytes) + QStringLiteral(" 字节");
  double value = static_cast<double>(bytes);
  int unit = -1;
  // 1536 bytes pass once and give 1.50 KB; the bound on unit keeps sizes past 1024 PB in PB.
  while (value >= 1024.0 && unit + 1 < static_cast<int>(std::size(kUnits))) {
    value /= 1024.0;
    ++unit;
  }
  return locale.toString(value, 'f', 2) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

QVariant FileDialogSizes::data(const QModelIndex& index, int role) const {
  if (role == Qt::DisplayRole && index.column() == kSizeColumn) {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex source = mapToSource(index);
    if (files != nullptr && source.isValid() && !files->isDir(source)) return ChineseFileSize(files->size(source));
  }
  return QIdentityProxyModel::data(index, role);
}

}  // namespace drelk
