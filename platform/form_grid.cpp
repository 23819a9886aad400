/*
 * Lets a program fill, read and lock the cells of a table control through Form, by control name.
 * Rows and columns count from 1 here and from 0 in QTableWidget, and for cell text column 0 means
 * the row's heading. SetGridColumns has to come first: it records a kind and a list of choices per
 * column, and AddGridRow uses them to decide whether a cell gets a text item, a drop-down or a
 * check box. The cell methods then act on what they find in the cell and ignore positions outside
 * the grid.
 */
#include <QHeaderView>

#include "platform/internal/form_grid.h"
#include "platform/internal/form_impl.h"

namespace drelk {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

GridWidget* GridOf(const Form::Impl& impl, const std::string& name) {
  return dynamic_cast<GridWidget*>(impl.Widget(name));
}

// Data row and column (from 1) to the table's cell; false outside the grid.
bool Cell(const GridWidget* grid, int row, int column) {
  return grid != nullptr && row >= 1 && row <= grid->rowCount() && column >= 1 && column <= grid->columnCount();
}

// The column must have passed Cell first: there is no range check here, and column 0 would turn
// into a huge unsigned index.
GridCellKind CellKindOf(const GridWidget* grid, int column) {
  return grid->kinds[static_cast<std::size_t>(column - 1)];
}

// Returns the cell's item, creating it on first use. setItem gives the table ownership, and later
// calls find the same item, so its text, flags and alignment persist between calls.
QTableWidgetItem* TextItem(GridWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row - 1, column - 1);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setItem(row - 1, column - 1, item);
  }
  return item;
}

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QTableWidget(parent) {
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Lets a column be as narrow as one pixel, where the header's default minimum would be wider.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // A long text keeps its end in sight (a path its file name), on one line.
  setWordWrap(false);
  setTextElideMode(Qt::ElideLeft);
}

// Null when the cell holds no widget or one of another type, which is how callers tell drop-down
// cells from the rest.
QComboBox* GridWidget::ComboAt(int row, int column) const {
  return qobject_cast<QComboBox*>(cellWidget(row - 1, column - 1));
}

QCheckBox* GridWidget::CheckAt(int row, int column) const {
  return qobject_cast<QCheckBox*>(cellWidget(row - 1, column - 1));
}

QWidget* CreateGridWidget(QWidget* parent) { return new GridWidget(parent); }

void Form::SetGridColumns(const std::string& name, std::int32_t headingWidth, const std::vector<GridColumn>& columns) {
  GridWidget* grid = GridOf(*impl_, name);
  if (grid == nullptr) return;
  // Columns are redefined from scratch. The rows go too, since their cells were built for the old
  // kinds and would no longer agree with the new ones.
  grid->clear();
  grid->setRowCount(0);
  grid->setColumnCount(static_cast<int>(columns.size()));
  grid->kinds.clear();
  grid->columnItems.clear();
  grid->verticalHeader()->setFixedWidth(std::max(headingWidth, 0));
  QStringList headings;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    headings << Q(columns[i].heading);
    grid->setColumnWidth(static_cast<int>(i), std::max(columns[i].width, 0));
    // kinds and columnItems get one entry per column, in column order; AddGridRow and CellKindOf
    // index them without a check of their own.
    grid->kinds.push_back(columns[i].cells);
    grid->columnItems.push_back(columns[i].items);
  }
  // Labels apply only to columns that exist, so they are set after setColumnCount.
  grid->setHorizontalHeaderLabels(headings);
}

// Returns the new row's number from 1, or 0 when there is no such grid. With two rows present, the
// row goes in at table index 2 and the result is 3.
int Form::AddGridRow(const std::string& name, const std::string& heading) {
  GridWidget* grid = GridOf(*impl_, name);
  if (grid == nullptr) return 0;
  const int row = grid->rowCount();
  grid->insertRow(row);
  grid->setVerticalHeaderItem(row, new QTableWidgetItem(Q(heading)));
  for (int column = 0; column < grid->columnCount(); ++column) {
    switch (grid->kinds[static_cast<std::size_t>(column)]) {
      case GridCellKind::kText: TextItem(grid, row + 1, column + 1); break;
      case GridCellKind::kDropDown: {
        auto* combo = new QComboBox;
        for (const std::string& text : grid->columnItems[static_cast<std::size_t>(column)]) combo->addItem(Q(text));
        // Adding the first item to an empty combo box selects it. Resetting the index leaves the
        // cell blank until a choice is made, and CellText returns an empty string until then.
        combo->setCurrentIndex(-1);
        grid->setCellWidget(row, column, combo);
        break;
      }
      case GridCellKind::kCheckBox: {
        // An empty, non-editable item under the box keeps the cell from
        // opening a text editor.
        auto* item = new QTableWidgetItem;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(row, column, item);
        // setCellWidget gives the table ownership of the box, so it is destroyed along with its
        // row.
        grid->setCellWidget(row, column, new QCheckBox);
        break;
      }
    }
  }
  return row + 1;
}

void Form::ClearGridRows(const std::string& name) {
  if (GridWidget* grid = GridOf(*impl_, name)) grid->setRowCount(0);
}

bool Form::RemoveGridRow(const std::string& name, int row) {
  GridWidget* grid = GridOf(*impl_, name);
  if (grid == nullptr || row < 1 || row > grid->rowCount()) return false;
  // The rows below move up by one, so row numbers a caller has kept for them are out of date
  // afterwards.
  grid->removeRow(row - 1);
  return true;
}

int Form::CurrentGridRow(const std::string& name) const {
  const GridWidget* grid = GridOf(*impl_, name);
  // The table reports -1 when no cell is current, which becomes 0 here, a number no data row has.
  return grid != nullptr && grid->currentRow() >= 0 ? grid->currentRow() + 1 : 0;
}

int Form::GridRowCount(const std::string& name) const {
  const GridWidget* grid = GridOf(*impl_, name);
  return grid ? grid->rowCount() : 0;
}

void Form::SetCellText(const std::string& name, int row, int column, const std::string& text) {
  GridWidget* grid = GridOf(*impl_, name);
  if (grid != nullptr && column == 0 && row >= 1 && row <= grid->rowCount()) {
    // The table deletes the heading item that this one replaces.
    grid->setVerticalHeaderItem(row - 1, new QTableWidgetItem(Q(text)));
    return;
  }
  if (!Cell(grid, row, column)) return;
  if (QComboBox* combo = grid->ComboAt(row, column)) {
    // findText gives -1 for a text that is not among the choices, so an unknown text clears the
    // selection instead of being added.
    combo->setCurrentIndex(combo->findText(Q(text), Qt::MatchExactly));
  } else if (CellKindOf(grid, column) == GridCellKind::kText) {
    TextItem(grid, row, column)->setText(Q(text));
  }
}

std::string Form::CellText(const std::string& name, int row, int column) const {
  const GridWidget* grid = GridOf(*impl_, name);
  if (grid != nullptr && column == 0 && row >= 1 && row <= grid->rowCount()) {
    const QTableWidgetItem* heading = grid->verticalHeaderItem(row - 1);
    return heading ? heading->text().toStdString() : std::string();
  }
  if (!Cell(grid, row, column)) return {};
  if (const QComboBox* combo = grid->ComboAt(row, column)) return combo->currentText().toStdString();
  const QTableWidgetItem* item = grid->item(row - 1, column - 1);
  // Only text columns report an item's text; a check box cell gives an empty string, and its state
  // is read through IsCellChecked.
  return item && CellKindOf(grid, column) == GridCellKind::kText ? item->text().toStdString() : std::string();
}

void Form::SetCellChecked(const std::string& name, int row, int column, bool checked) {
  GridWidget* grid = GridOf(*impl_, name);
  if (!Cell(grid, row, column)) return;
  if (QCheckBox* box = grid->CheckAt(row, column)) box->setChecked(checked);
}

bool Form::IsCellChecked(const std::string& name, int row, int column) const {
  const GridWidget* grid = GridOf(*impl_, name);
  if (!Cell(grid, row, column)) return false;
  const QCheckBox* box = grid->CheckAt(row, column);
  return box != nullptr && box->isChecked();
}

void Form::SetCellReadOnly(const std::string& name, int row, int column, bool readOnly) {
  GridWidget* grid = GridOf(*impl_, name);
  if (!Cell(grid, row, column)) return;
  // A drop-down or check box is locked by disabling its widget; a text cell has none and is locked
  // by clearing its item's editable flag.
  if (QWidget* widget = grid->cellWidget(row - 1, column - 1)) {
    widget->setEnabled(!readOnly);
    return;
  }
  QTableWidgetItem* item = TextItem(grid, row, column);
  item->setFlags(readOnly ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
}

bool Form::IsCellReadOnly(const std::string& name, int row, int column) const {
  const GridWidget* grid = GridOf(*impl_, name);
  if (!Cell(grid, row, column)) return false;
  // The widget has to be asked before the item. AddGridRow puts a non-editable item under each
  // check box, so going by the item would report such cells as read-only even when their box is
  // enabled.
  if (const QWidget* widget = grid->cellWidget(row - 1, column - 1)) return !widget->isEnabled();
  const QTableWidgetItem* item = grid->item(row - 1, column - 1);
  // A text cell without an item counts as editable, as the flag can be cleared only on an item
  // that exists.
  return item != nullptr && !(item->flags() & Qt::ItemIsEditable);
}

void Form::SetCellRightAligned(const std::string& name, int row, int column, bool right) {
  GridWidget* grid = GridOf(*impl_, name);
  if (!Cell(grid, row, column) || CellKindOf(grid, column) != GridCellKind::kText) return;
  // setTextAlignment replaces the whole alignment, so the vertical centring has to be given again
  // with the side.
  TextItem(grid, row, column)->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

bool Form::IsCellRightAligned(const std::string& name, int row, int column) const {
  const GridWidget* grid = GridOf(*impl_, name);
  if (!Cell(grid, row, column)) return false;
  const QTableWidgetItem* item = grid->item(row - 1, column - 1);
  return item != nullptr && (item->textAlignment() & Qt::AlignRight);
}

}  // namespace drelk
