#pragma once

// Only platform code and the test driver include this header.

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include <vector>

#include "platform/form.h"

namespace drelk {

// A grid control: a table whose vertical header is column 0 and whose
// horizontal header is row 0. Drop-down and check cells are cell widgets.
class GridWidget final : public QTableWidget {
 public:
  explicit GridWidget(QWidget* parent);
  std::vector<GridCellKind> kinds;                   // of data columns 1..
  std::vector<std::vector<std::string>> columnItems;  // of drop-down columns
  // nullptr when the cell is no cell of that kind.
  QComboBox* ComboAt(int row, int column) const;
  QCheckBox* CheckAt(int row, int column) const;
};

QWidget* CreateGridWidget(QWidget* parent);

}  // namespace drelk
