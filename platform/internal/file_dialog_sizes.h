#pragma once

#include <QIdentityProxyModel>
#include <QString>
#include <QVariant>

namespace drelk {

// A file's size as a Chinese desktop lists it: "512 字节", "120.56 KB".
QString ChineseFileSize(qint64 bytes);

// Stands between Qt's file dialog and its file-system model: the size column
// reads as ChineseFileSize instead of the system locale's IEC units.
class FileDialogSizes final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace drelk
