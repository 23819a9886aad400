/*
 * Builds a form's menus and runs their entries, each addressed by its path of captions from the
 * menu bar down. The paths become keys of one shared map, whose entries hold the QAction, the
 * handler and the check mark. A triggered action, ChooseMenuItem and PopUpMenu all end in
 * RunEntry, which looks the key up at that moment. A parent has to be added before its children,
 * and clearing a menu drops the map entries below it together with their actions.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/internal/form_impl.h"
#include "platform/internal/plain_caption.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

// Captions are joined by line breaks, so the path File, Open becomes "File\nOpen". An empty path
// gives an empty key, which no entry has because AddMenuItem refuses empty captions.
std::string KeyOf(const MenuPath& path) {
  std::string key;
  for (const std::string& caption : path) {
    if (!key.empty()) key += '\n';
    key += caption;
  }
  return key;
}

// Points into the map itself, so changes made through it last; it must not be used once ClearMenu
// has erased that entry.
Form::Impl::MenuEntry* EntryOf(Form::Impl& impl, const MenuPath& path) {
  const auto found = impl.menuEntries().find(KeyOf(path));
  return found == impl.menuEntries().end() ? nullptr : &found->second;
}

// The menu entries go into: the menu bar, or the submenu of an entry (made
// when the entry gets its first child).
QWidget* MenuAt(Form::Impl& impl, const MenuPath& parent) {
  if (parent.empty()) return impl.menuBar();
  Form::Impl::MenuEntry* entry = EntryOf(impl, parent);
  if (entry == nullptr) return nullptr;
  if (entry->action->menu() == nullptr) {
    // QAction::setMenu does not take ownership, so the menu bar is made the parent that destroys
    // the submenu.
    auto* menu = new QMenu(impl.menuBar());
    menu->setTitle(entry->action->text());
    entry->action->setMenu(menu);
  }
  return entry->action->menu();
}

// The entry's own handler; the check mark is the program's to set, not
// Qt's to toggle.
void RunEntry(Form::Impl& impl, const std::string& key) {
  const auto found = impl.menuEntries().find(key);
  if (found == impl.menuEntries().end()) return;
  Form::Impl::MenuEntry& entry = found->second;
  // Qt has already toggled a checkable action by the time it reports the trigger. Restoring the
  // stored mark first means the handler sees the state the program set last.
  if (entry.action->isCheckable()) entry.action->setChecked(entry.checked);
  if (entry.handler) {
    // Runs a copy, because the handler may bind another one to this entry or clear the menu that
    // holds it, which would destroy the stored function during its own call.
    const std::function<void()> handler = entry.handler;
    handler();
  }
}

// Takes a snapshot of the menu, submenus included, for the popup question. Hidden actions are left
// out, and a separator becomes an entry with the caption "-".
std::vector<PopupMenuEntry> EntriesOf(const QMenu& menu) {
  std::vector<PopupMenuEntry> entries;
  for (QAction* action : menu.actions()) {
    if (!action->isVisible()) continue;
    PopupMenuEntry entry;
    if (action->isSeparator()) {
      entry.caption.assign(1, '-');
    } else {
      entry.caption = action->text().toStdString();
      entry.enabled = action->isEnabled();
      entry.checked = action->isChecked();
      if (action->menu()) entry.entries = EntriesOf(*action->menu());
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::string PlainMenuCaption(const std::string& text) {
  return PlainShortcutCaption(QString::fromStdString(text)).toStdString();
}

bool Form::AddMenuItem(const MenuPath& parent, const std::string& caption, MenuItemFlags flags) {
  if (impl_->menuBar() == nullptr || caption.empty()) return false;
  QWidget* menu = MenuAt(*impl_, parent);
  if (menu == nullptr) return false;
  MenuPath path = parent;
  path.push_back(caption);
  const std::string key = KeyOf(path);
  // A caption can occur only once under the same parent, since a second one would have the same
  // key and replace the first entry in the map.
  if (impl_->menuEntries().count(key) != 0) return false;
  // Entries of the menu bar are menus from the start, so that an empty
  // holder still pops up.
  QAction* action = nullptr;
  if (parent.empty()) {
    auto* sub = new QMenu(QString::fromStdString(caption), impl_->menuBar());
    action = impl_->menuBar()->addMenu(sub);
  } else {
    action = new QAction(QString::fromStdString(caption), menu);
    menu->addAction(action);
  }
  action->setVisible(!flags.hidden);
  action->setEnabled(!flags.disabled);
  // Other entries stay uncheckable until SetMenuChecked is first called on them.
  if (flags.checked) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  if (flags.ctrlKey != 0) {
    // Lower-case letters are raised to capitals, so 'a', code 97, becomes 65 and the shortcut
    // reads Ctrl+A.
    const char letter = static_cast<char>(flags.ctrlKey >= 'a' && flags.ctrlKey <= 'z' ? flags.ctrlKey - 32 : flags.ctrlKey);
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + QChar(letter)));
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window as well ties the shortcut to the window, not just to the
    // menu that lists it.
    impl_->window()->addAction(action);
  }
  impl_->menuEntries()[key] = Impl::MenuEntry{action, {}, flags.checked};
  // The lambda keeps the key, not the entry, so a handler bound later by OnMenu is found, and an
  // entry erased in the meantime simply does nothing.
  QObject::connect(action, &QAction::triggered, &impl(), [this, key] { RunEntry(*impl_, key); });
  return true;
}

bool Form::AddMenuSeparator(const MenuPath& parent) {
  if (parent.empty()) return false;
  auto* menu = qobject_cast<QMenu*>(MenuAt(*impl_, parent));
  if (menu == nullptr) return false;
  // Separators get no map entry, so they cannot be addressed by a path; they go only when their
  // menu is cleared.
  menu->addSeparator();
  return true;
}

void Form::ClearMenu(const MenuPath& path) {
  Impl::MenuEntry* entry = EntryOf(*impl_, path);
  if (entry == nullptr || entry->action->menu() == nullptr) return;
  // The trailing line break confines the match to entries below this one: clearing "File" erases
  // "File\nOpen" but leaves "Files\nOpen". The map is ordered, so the matching keys stand together
  // from lower_bound on.
  const std::string prefix = KeyOf(path) + '\n';
  auto& entries = impl_->menuEntries();
  for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix);)
    it = entries.erase(it);
  QMenu* menu = entry->action->menu();
  for (QAction* action : menu->actions()) {
    menu->removeAction(action);
    // The clearing may come from the handler of one of these very actions, so deletion waits until
    // control is back in the event loop.
    action->deleteLater();
  }
}

bool Form::HasMenuItem(const MenuPath& path) const { return EntryOf(*impl_, path) != nullptr; }

void Form::OnMenu(const MenuPath& path, std::function<void()> handler) {
  if (Impl::MenuEntry* entry = EntryOf(*impl_, path)) entry->handler = std::move(handler);
}

void Form::SetMenuEnabled(const MenuPath& path, bool enabled) {
  if (Impl::MenuEntry* entry = EntryOf(*impl_, path)) entry->action->setEnabled(enabled);
}

bool Form::IsMenuEnabled(const MenuPath& path) const {
  const Impl::MenuEntry* entry = EntryOf(*impl_, path);
  return entry && entry->action->isEnabled();
}

void Form::SetMenuVisible(const MenuPath& path, bool visible) {
  if (Impl::MenuEntry* entry = EntryOf(*impl_, path)) entry->action->setVisible(visible);
}

bool Form::IsMenuVisible(const MenuPath& path) const {
  const Impl::MenuEntry* entry = EntryOf(*impl_, path);
  return entry && entry->action->isVisible();
}

void Form::SetMenuChecked(const MenuPath& path, bool checked) {
  Impl::MenuEntry* entry = EntryOf(*impl_, path);
  if (entry == nullptr) return;
  // The stored mark has to change along with the action's, as RunEntry resets the action to it and
  // IsMenuChecked reads nothing else.
  entry->checked = checked;
  entry->action->setCheckable(true);
  entry->action->setChecked(checked);
}

bool Form::IsMenuChecked(const MenuPath& path) const {
  const Impl::MenuEntry* entry = EntryOf(*impl_, path);
  return entry && entry->checked;
}

// Lists one level only and, unlike EntriesOf, includes hidden entries.
std::vector<std::string> Form::MenuCaptions(const MenuPath& path) const {
  std::vector<std::string> captions;
  const Impl::MenuEntry* entry = EntryOf(*impl_, path);
  if (entry == nullptr || entry->action->menu() == nullptr) return captions;
  for (QAction* action : entry->action->menu()->actions()) {
    captions.push_back(action->isSeparator() ? std::string("-") : action->text().toStdString());
  }
  return captions;
}

bool Form::ChooseMenuItem(const MenuPath& path) {
  // Each level has to be visible and enabled, as it would be for a user: for File, Open the loop
  // tests File first, then Open. True means the way was open, not that a handler was bound.
  for (std::size_t depth = 1; depth <= path.size(); ++depth) {
    const Impl::MenuEntry* entry = EntryOf(*impl_, MenuPath(path.begin(), path.begin() + static_cast<long>(depth)));
    if (entry == nullptr || !entry->action->isVisible() || !entry->action->isEnabled()) return false;
  }
  RunEntry(*impl_, KeyOf(path));
  return true;
}

void Form::PopUpMenu(const MenuPath& path) {
  const Impl::MenuEntry* holder = EntryOf(*impl_, path);
  if (holder == nullptr || holder->action->menu() == nullptr) return;
  const ScreenPoint at = MousePointerPosition();
  std::vector<std::string> chosen;
  if (!Questions().ChoosePopupMenu(EntriesOf(*holder->action->menu()), at.x, at.y, chosen)) return;
  // The holder itself may be hidden; what lies below it must be shown and
  // enabled, as the user could not choose it otherwise.
  MenuPath full = path;
  for (const std::string& caption : chosen) {
    full.push_back(caption);
    // Looks the entries up afresh after the question, since the snapshot shown may no longer match
    // the menu. A chosen separator has no entry and ends the call here.
    const Impl::MenuEntry* entry = EntryOf(*impl_, full);
    if (entry == nullptr || !entry->action->isVisible() || !entry->action->isEnabled()) return;
  }
  RunEntry(*impl_, KeyOf(full));
}

}  // namespace drelk
