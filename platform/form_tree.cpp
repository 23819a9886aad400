/*
 * Backs a form's tree controls with QTreeWidget items that callers address by number instead of by
 * pointer. Adding an item takes the next number from a counter shared by all trees and stores it
 * in the item; later calls turn the control name into a tree and search that tree for the number.
 * An unknown name or handle gives a neutral result such as 0, -1, false or empty text. Icons are
 * kept in a list per tree, which has to be set before items are added for their image numbers to
 * show.
 */
#include <QIcon>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>

#include "platform/internal/form_containers.h"
#include "platform/internal/form_impl.h"
#include "platform/internal/form_toolbar.h"
#include "platform/text_codec.h"

namespace drelk {
namespace {

// Each item carries its handle, image number and value.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;
// The text as given: a name in GBK bytes shows as its characters and is
// read back as its bytes.
constexpr int kTextRole = Qt::UserRole + 3;

// Starts at 1 because 0 stands for "no item" and, as a parent, for the top level. The counter only
// goes up, so the handle of a deleted item is not given to a new one.
TreeItem gNextTreeItem = 1;

QTreeWidget* TreeOf(const Form::Impl& impl, const std::string& name) {
  return qobject_cast<QTreeWidget*>(impl.Widget(name));
}

// Takes a null tree, so callers can pass the result of TreeOf unchecked. Each lookup walks the
// items from the top, so its cost grows with the size of the tree.
QTreeWidgetItem* ItemOf(QTreeWidget* tree, TreeItem item) {
  if (tree == nullptr || item == 0) return nullptr;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if ((*it)->data(0, kHandleRole).toLongLong() == item) return *it;
  }
  return nullptr;
}

TreeItem HandleOf(const QTreeWidgetItem* item) { return item ? item->data(0, kHandleRole).toLongLong() : 0; }

std::vector<QIcon>& IconsOf(QTreeWidget* tree) {
  static std::map<QTreeWidget*, std::vector<QIcon>> icons;
  const auto [it, added] = icons.try_emplace(tree);
  // Connected once, when the list is first made. Without the erase, a later tree at the same
  // address would inherit the old icons.
  if (added) QObject::connect(tree, &QObject::destroyed, [tree] { icons.erase(tree); });
  return it->second;
}

}  // namespace

TreeItem Form::AddTreeItem(const std::string& name, TreeItem parent, const std::string& text, int image,
                           std::int64_t value) {
  QTreeWidget* tree = TreeOf(*impl_, name);
  if (tree == nullptr) return 0;
  QTreeWidgetItem* parentItem = nullptr;
  // An unknown parent fails here, before an item exists or a handle is used up; the new item is
  // not put at the top level instead.
  if (parent != 0 && (parentItem = ItemOf(tree, parent)) == nullptr) return 0;
  auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree);
  const TreeItem handle = gNextTreeItem++;
  item->setText(0, QString::fromStdString(NameForDisplay(text)));
  item->setData(0, kTextRole, QByteArray::fromStdString(text));
  item->setData(0, kHandleRole, QVariant::fromValue<qlonglong>(handle));
  item->setData(0, kImageRole, image);
  item->setData(0, kValueRole, QVariant::fromValue<qlonglong>(value));
  const std::vector<QIcon>& icons = IconsOf(tree);
  // The image number is stored even when it has no icon: with 3 icons, 0 to 2 show one, while 3 or
  // -1 show none but are still returned by TreeItemImage.
  if (image >= 0 && image < static_cast<int>(icons.size())) item->setIcon(0, icons[static_cast<std::size_t>(image)]);
  return handle;
}

void Form::ClearTree(const std::string& name) {
  if (QTreeWidget* tree = TreeOf(*impl_, name)) tree->clear();
}

bool Form::DeleteTreeItem(const std::string& name, TreeItem item) {
  QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item);
  // Deleting an item takes it out of the tree along with its children, so their handles stop
  // resolving too. Deleting null does nothing.
  delete found;
  return found != nullptr;
}

std::vector<TreeItem> Form::TreeChildren(const std::string& name, TreeItem parent) const {
  std::vector<TreeItem> children;
  QTreeWidget* tree = TreeOf(*impl_, name);
  if (tree == nullptr) return children;
  if (parent == 0) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) children.push_back(HandleOf(tree->topLevelItem(i)));
  } else if (QTreeWidgetItem* item = ItemOf(tree, parent)) {
    for (int i = 0; i < item->childCount(); ++i) children.push_back(HandleOf(item->child(i)));
  }
  return children;
}

TreeItem Form::TreeParent(const std::string& name, TreeItem item) const {
  QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item);
  // A top-level item has no parent item and gives 0, the same answer as an unknown handle.
  return found ? HandleOf(found->parent()) : 0;
}

std::string Form::TreeItemText(const std::string& name, TreeItem item) const {
  QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item);
  return found ? found->data(0, kTextRole).toByteArray().toStdString() : std::string();
}

int Form::TreeItemImage(const std::string& name, TreeItem item) const {
  QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item);
  return found ? found->data(0, kImageRole).toInt() : -1;
}

std::int64_t Form::TreeItemValue(const std::string& name, TreeItem item) const {
  QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item);
  return found ? found->data(0, kValueRole).toLongLong() : 0;
}

TreeItem Form::SelectedTreeItem(const std::string& name) const {
  QTreeWidget* tree = TreeOf(*impl_, name);
  return tree ? HandleOf(tree->currentItem()) : 0;
}

void Form::SelectTreeItem(const std::string& name, TreeItem item) {
  QTreeWidget* tree = TreeOf(*impl_, name);
  if (tree == nullptr) return;
  // Handle 0 or an unknown one becomes null here, which leaves the tree without a current item.
  tree->setCurrentItem(ItemOf(tree, item));
}

void Form::ExpandTreeItem(const std::string& name, TreeItem item, bool expanded) {
  if (QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item)) found->setExpanded(expanded);
}

bool Form::IsTreeItemExpanded(const std::string& name, TreeItem item) const {
  QTreeWidgetItem* found = ItemOf(TreeOf(*impl_, name), item);
  return found && found->isExpanded();
}

void Form::SetImageList(const std::string& name, const std::vector<FormImage>& images) {
  if (auto* bar = dynamic_cast<ToolBarWidget*>(impl_->Widget(name))) {
    std::vector<QIcon> barIcons;
    for (const FormImage& image : images) barIcons.emplace_back(FormImagePixmap(image));
    bar->SetImages(std::move(barIcons));
    return;
  }
  QTreeWidget* tree = TreeOf(*impl_, name);
  if (tree == nullptr) return;
  std::vector<QIcon>& icons = IconsOf(tree);
  // Items already in the tree keep the icons they were given; the new list serves only items added
  // afterwards.
  icons.clear();
  for (const FormImage& image : images) icons.emplace_back(FormImagePixmap(image));
}

}  // namespace drelk
