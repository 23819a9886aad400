/*
 * Builds windows out of named controls and lets callers drive them with strings, numbers and
 * callbacks instead of Qt types. Calls on a control look it up by name in impl_ and, where the
 * kind matters, find by casts which widget they have; a name or kind that does not fit is passed
 * over or gives a neutral value. Adding a control creates its widget, places it and registers it
 * under its name. Handlers can be bound only after that, since they are stored in the registered
 * control. Text enters Qt through Q and leaves it through S.
 */
#include "platform/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

#include <algorithm>

#include "platform/internal/form_containers.h"
#include "platform/internal/form_grid.h"
#include "platform/internal/form_impl.h"
#include "platform/internal/plain_caption.h"
#include "platform/internal/form_toolbar.h"
#include "platform/internal/up_down_widget.h"
#include "platform/internal/window_surface.h"
#include "platform/text_codec.h"

namespace drelk {
namespace {

// A name the system gave in GBK bytes shows as the characters it is.
QString Q(const std::string& text) { return QString::fromStdString(NameForDisplay(text)); }
std::string S(const QString& text) { return text.toStdString(); }

// A drawing panel: a surface with its own back buffer that reports the mouse
// even with no button held.
class DrawingPanelWidget final : public SurfaceWidget {
 public:
  explicit DrawingPanelWidget(QWidget* parent) : SurfaceWidget(parent) { setMouseTracking(true); }
};

// The new widget belongs to its Qt parent, which deletes it. The text reaches only the kinds that
// pass it on below; lists, trees, tabs and the like start without it. A null result makes
// AddControlTo report failure.
QWidget* CreateWidget(ControlKind kind, QWidget* parent, const std::string& text) {
  switch (kind) {
    case ControlKind::kLabel: return new QLabel(Q(text), parent);
    case ControlKind::kEdit: return new QLineEdit(Q(text), parent);
    case ControlKind::kComboList: return new QComboBox(parent);
    case ControlKind::kComboEdit: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // Otherwise pressing Enter in the field would add the typed text to the list and shift the
      // item numbers callers work with.
      combo->setInsertPolicy(QComboBox::NoInsert);
      // What is typed stays as typed: no item completes it.
      combo->setCompleter(nullptr);
      combo->setEditText(Q(text));
      return combo;
    }
    case ControlKind::kCheckBox: return new QCheckBox(Q(text), parent);
    case ControlKind::kButton: {
      auto* button = new QPushButton(Q(text), parent);
      // In a dialog Qt makes push buttons auto-default, so that Enter can press them; this turns
      // that off.
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::kListBox: return new QListWidget(parent);
    case ControlKind::kGroupBox: return new QGroupBox(Q(text), parent);
    case ControlKind::kUpDown: return nullptr;  // through AddUpDown: it needs its buddy
    case ControlKind::kDrawingPanel: return new DrawingPanelWidget(parent);
    case ControlKind::kTree: {
      auto* tree = new QTreeWidget(parent);
      tree->setHeaderHidden(true);
      tree->setColumnCount(1);
      return tree;
    }
    case ControlKind::kTabs: return new TabsWidget(parent);
    case ControlKind::kStatusBar: return new StatusBarWidget(parent);
    case ControlKind::kPicture: {
      auto* picture = new QLabel(Q(text), parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      // A picture box is opaque: it covers what lies under it.
      picture->setAutoFillBackground(true);
      return picture;
    }
    case ControlKind::kRadioButton: return new QRadioButton(Q(text), parent);
    case ControlKind::kColourBox: return new ColourBoxWidget(parent);
    case ControlKind::kGrid: return CreateGridWidget(parent);
    case ControlKind::kScrollBar: {
      auto* bar = new QScrollBar(Qt::Vertical, parent);
      // Nothing can be scrolled until SetScrollMaximum gives the bar a range.
      bar->setRange(0, 0);
      return bar;
    }
    case ControlKind::kToolBar: return new ToolBarWidget(parent);
    case ControlKind::kSplitter: return new SplitterWidget(parent);
    case ControlKind::kHtmlView: {
      auto* view = new QTextBrowser(parent);
      // A clicked web link opens in the system's browser; without this the view would try to load
      // the address as its own page.
      view->setOpenExternalLinks(true);
      return view;
    }
    case ControlKind::kTextView: {
      auto* view = new QPlainTextEdit(Q(text), parent);
      view->setReadOnly(true);
      view->setLineWrapMode(QPlainTextEdit::NoWrap);
      return view;
    }
  }
  return nullptr;
}

// Null means that the real cursor is asked; see InstallPointerPosition.
PointerPositionFunction gPointerPosition = nullptr;

}  // namespace

// Impl receives this form while impl_ is still empty, so its constructor must not call form
// methods that go through impl_.
Form::Form(std::string name, FormKind kind, std::int32_t clientWidth, std::int32_t clientHeight)
    : impl_(std::make_unique<Impl>(*this, std::move(name), kind, clientWidth, clientHeight)) {}

// Defined here, where Impl is a complete type, because the unique_ptr has to delete it.
Form::~Form() = default;

const std::string& Form::name() const { return impl_->name; }
FormKind Form::kind() const { return impl_->kind; }
WindowHandle Form::handle() const { return HandleOfWidget(impl_->window()); }

// Caption() converts back with FromPlainWindowTitle, so the two conversions have to change
// together.
void Form::SetCaption(const std::string& caption) { impl_->window()->setWindowTitle(PlainWindowTitle(Q(caption))); }
std::string Form::Caption() const { return S(FromPlainWindowTitle(impl_->window()->windowTitle())); }

namespace {

// The shared end of AddControl and AddControlOnPage, which have already checked the name. A
// missing parent or page arrives as null and fails before anything is created.
bool AddControlTo(Form::Impl& impl, ControlKind kind, const std::string& name, FormBox box, const std::string& text,
                  QWidget* parentWidget) {
  if (parentWidget == nullptr) return false;
  QWidget* widget = CreateWidget(kind, parentWidget, text);
  if (widget == nullptr) return false;
  // Negative sizes become 0, here and in SetControlBox.
  widget->setGeometry(box.left, box.top, std::max(box.width, 0), std::max(box.height, 0));
  impl.Register(name, kind, widget);
  // Docking comes after setGeometry, so the caller's box cannot undo the place the bar takes.
  if (auto* bar = dynamic_cast<StatusBarWidget*>(widget)) bar->Dock();
  // Qt keeps a child hidden when it is added to a parent that is already on screen, until it is
  // shown explicitly.
  widget->show();
  return true;
}

}  // namespace

bool Form::AddControl(ControlKind kind, const std::string& name, FormBox box, const std::string& text,
                      const std::string& parent) {
  // Names are the only key to a control, so a second use of one is refused and the first control
  // stays as it was.
  if (name.empty() || HasControl(name)) return false;
  QWidget* parentWidget = parent.empty() ? impl_->client() : impl_->Widget(parent);
  return AddControlTo(*impl_, kind, name, box, text, parentWidget);
}

bool Form::AddControlOnPage(ControlKind kind, const std::string& name, FormBox box, const std::string& tabs, int page,
                            const std::string& text) {
  if (name.empty() || HasControl(name)) return false;
  auto* tabsWidget = dynamic_cast<TabsWidget*>(impl_->Widget(tabs));
  return AddControlTo(*impl_, kind, name, box, text, tabsWidget ? tabsWidget->page(page) : nullptr);
}

bool Form::AddUpDown(const std::string& name, const std::string& buddyName, std::int32_t minimum,
                     std::int32_t maximum) {
  // Only a line edit can be a buddy; with another kind the cast gives null and nothing is added.
  auto* buddy = qobject_cast<QLineEdit*>(impl_->Widget(buddyName));
  if (name.empty() || HasControl(name) || buddy == nullptr) return false;
  // The arrows take the right end of the buddy's box, as the buddy shrinks.
  const QRect buddyBox = buddy->geometry();
  // A buddy narrower than the arrows gives up its whole width, but its width never goes below
  // zero.
  const int arrowsWidth = std::min(kUpDownWidth, buddyBox.width());
  buddy->setGeometry(buddyBox.left(), buddyBox.top(), buddyBox.width() - arrowsWidth, buddyBox.height());
  // The arrows get the buddy's own parent, so both boxes are in the same coordinates.
  auto* arrows = new UpDownWidget(buddy, minimum, maximum, buddy->parentWidget());
  // QRect::right() is left + width - 1, hence the + 1. A buddy at 10, 100 wide, with arrows 16
  // wide gives 109 + 1 - 16 = 94, right after the shortened buddy's last column, 93. buddyBox
  // still holds the box from before the shrinking.
  arrows->setGeometry(buddyBox.right() + 1 - arrowsWidth, buddyBox.top(), arrowsWidth, buddyBox.height());
  impl_->Register(name, ControlKind::kUpDown, arrows);
  arrows->onStepped = [this, name] {
    // Looked up at each step, so a handler bound or replaced later through OnClick takes effect.
    FormControl* control = impl_->Find(name);
    if (control && control->onClick) {
      // The copy keeps the function alive while it runs, even if the handler binds another one to
      // this control.
      const std::function<void()> handler = control->onClick;
      handler();
    }
  };
  arrows->show();
  return true;
}

bool Form::HasControl(const std::string& name) const { return impl_->Find(name) != nullptr; }

std::vector<std::string> Form::ControlNames() const {
  std::vector<std::string> names;
  for (const auto& [name, control] : impl_->controls()) names.push_back(name);
  return names;
}

ControlKind Form::KindOf(const std::string& name) const {
  const FormControl* control = impl_->Find(name);
  // An unknown name also reads as a label; HasControl tells the two apart.
  return control ? control->kind : ControlKind::kLabel;
}

// An HTML view reads back the page it was given, not Qt's rewrite of it.
constexpr char kHtmlProperty[] = "formHtml";

void Form::SetText(const std::string& name, const std::string& text) {
  QWidget* widget = impl_->Widget(name);
  if (auto* view = qobject_cast<QTextBrowser*>(widget)) {
    view->setProperty(kHtmlProperty, Q(text));
    view->setHtml(Q(text));
  } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
    lines->setPlainText(Q(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(Q(text));
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // A combo without an edit field can show only its own items, so a text that matches none
    // clears the selection.
    if (combo->isEditable())
      combo->setEditText(Q(text));
    else
      combo->setCurrentIndex(combo->findText(Q(text), Qt::MatchExactly));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(Q(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(Q(text));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(Q(text));
  }
}

std::string Form::Text(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  // Empty until SetText has stored a page, whatever else the view shows.
  if (auto* view = qobject_cast<QTextBrowser*>(widget)) return S(view->property(kHtmlProperty).toString());
  if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) return S(lines->toPlainText());
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return S(edit->text());
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return S(combo->currentText());
  if (auto* label = qobject_cast<QLabel*>(widget)) return S(label->text());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return S(button->text());
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return S(group->title());
  return {};
}

void Form::SelectAllText(const std::string& name) {
  QWidget* widget = impl_->Widget(name);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  // Only an editable combo has a line edit; for the others the pointer is null and nothing
  // happens.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

void Form::SetFontPixelSize(const std::string& name, int pixels) {
  QWidget* widget = impl_->Widget(name);
  if (widget == nullptr || pixels <= 0) return;
  // Changing a copy of the current font keeps its family and weight.
  QFont font = widget->font();
  font.setPixelSize(pixels);
  widget->setFont(font);
}

void Form::SetTextAtTop(const std::string& name) {
  // A QLabel centres its text vertically unless told otherwise.
  if (auto* label = qobject_cast<QLabel*>(impl_->Widget(name))) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Form::SetWholeNumberOnly(const std::string& name, bool wholeNumberOnly) {
  auto* edit = qobject_cast<QLineEdit*>(impl_->Widget(name));
  if (edit == nullptr) return;
  if (!wholeNumberOnly) {
    edit->setValidator(nullptr);
    return;
  }
  // The pattern limits the characters, not their order: "12-3" and an empty text pass too, so
  // whoever reads the field must still parse it.
  static const QRegularExpression kDigitsAndMinus(QStringLiteral("[0-9-]*"));
  // The edit is the validator's parent and deletes it with itself.
  edit->setValidator(new QRegularExpressionValidator(kDigitsAndMinus, edit));
}

void Form::SetEnabled(const std::string& name, bool enabled) {
  if (QWidget* widget = impl_->Widget(name)) widget->setEnabled(enabled);
}

bool Form::IsEnabled(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  // Qt counts the parents as well: a control inside a disabled group box reports false.
  return widget && widget->isEnabled();
}

void Form::SetControlVisible(const std::string& name, bool visible) {
  if (QWidget* widget = impl_->Widget(name)) widget->setVisible(visible);
}

bool Form::IsControlVisible(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  // isHidden() reflects only the control's own setting, so a control on a form not yet shown, or
  // on a tab page in the background, still counts as visible. isVisible() would say false there.
  return widget && !widget->isHidden();
}

void Form::SetChecked(const std::string& name, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(impl_->Widget(name))) {
    // A push button is not checkable by default and would ignore setChecked.
    button->setCheckable(true);
    button->setChecked(checked);
  }
}

bool Form::IsChecked(const std::string& name) const {
  auto* button = qobject_cast<QAbstractButton*>(impl_->Widget(name));
  return button && button->isChecked();
}

void Form::SetControlBox(const std::string& name, FormBox box) {
  if (QWidget* widget = impl_->Widget(name))
    widget->setGeometry(box.left, box.top, std::max(box.width, 0), std::max(box.height, 0));
}

// The position is relative to the parent widget, as in SetControlBox, not to the screen.
FormBox Form::ControlBox(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  if (widget == nullptr) return {};
  const QRect box = widget->geometry();
  return {box.left(), box.top(), box.width(), box.height()};
}

WindowHandle Form::ControlHandle(const std::string& name) const { return HandleOfWidget(impl_->Widget(name)); }

void Form::RepaintControl(const std::string& name) {
  // Only asks for a repaint, which follows when the event loop runs; several requests may be
  // merged into one.
  if (QWidget* widget = impl_->Widget(name)) widget->update();
}

int Form::AddItem(const std::string& name, const std::string& text, std::int64_t data) {
  QWidget* widget = impl_->Widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // Adding items must not replace what the edit field shows.
    const QString shown = combo->currentText();
    combo->addItem(Q(text), QVariant::fromValue<qlonglong>(data));
    // Qt makes the first item added to an empty combo the current one, which puts its text into
    // the edit field.
    if (combo->isEditable()) combo->setEditText(shown);
    return combo->count() - 1;
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    auto* item = new QListWidgetItem(Q(text));
    // UserRole is also where QComboBox::addItem puts its data, and ItemData reads it back from
    // there.
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    // The list takes ownership of the item.
    list->addItem(item);
    return list->count() - 1;
  }
  return kNoItem;
}

void Form::ClearItems(const std::string& name) {
  QWidget* widget = impl_->Widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->clear();
  if (auto* list = qobject_cast<QListWidget*>(widget)) list->clear();
}

int Form::ItemCount(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->count();
  if (auto* list = qobject_cast<QListWidget*>(widget)) return list->count();
  return 0;
}

std::string Form::ItemText(const std::string& name, int index) const {
  QWidget* widget = impl_->Widget(name);
  // ItemCount is 0 for anything but a combo or a list, so this check turns away those kinds as
  // well as a bad index, and item(index) below cannot be null.
  if (index < 0 || index >= ItemCount(name)) return {};
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return S(combo->itemText(index));
  if (auto* list = qobject_cast<QListWidget*>(widget)) return S(list->item(index)->text());
  return {};
}

std::int64_t Form::ItemData(const std::string& name, int index) const {
  QWidget* widget = impl_->Widget(name);
  if (index < 0 || index >= ItemCount(name)) return 0;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->itemData(index).toLongLong();
  if (auto* list = qobject_cast<QListWidget*>(widget)) return list->item(index)->data(Qt::UserRole).toLongLong();
  return 0;
}

int Form::SelectedItem(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentIndex();
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    // A list can have a current row that is not selected, so the selection is asked and not
    // currentRow().
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? kNoItem : list->row(selected.front());
  }
  return kNoItem;
}

void Form::SelectItem(const std::string& name, int index) {
  QWidget* widget = impl_->Widget(name);
  // Any index out of range means "select nothing", unlike SetItemText and RemoveItem, which leave
  // the control alone.
  if (index < 0 || index >= ItemCount(name)) index = kNoItem;
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const QString shown = combo->currentText();
    combo->setCurrentIndex(index);
    // An editable combo keeps its text when the selection is cleared.
    if (combo->isEditable() && index == kNoItem) combo->setEditText(shown);
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    if (index == kNoItem) {
      list->clearSelection();
      // clearSelection() leaves the current row in place, so that is reset separately.
      list->setCurrentRow(-1);
    } else {
      // The row becomes both the current and the only selected one, which is what SelectedItem
      // reports.
      list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  }
}

void Form::SetItemText(const std::string& name, int index, const std::string& text) {
  if (index < 0 || index >= ItemCount(name)) return;
  QWidget* widget = impl_->Widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->setItemText(index, Q(text));
  if (auto* list = qobject_cast<QListWidget*>(widget)) list->item(index)->setText(Q(text));
}

bool Form::RemoveItem(const std::string& name, int index) {
  if (index < 0 || index >= ItemCount(name)) return false;
  QWidget* widget = impl_->Widget(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->removeItem(index);
  // takeItem() hands the item over to the caller, so it has to be deleted here. Later items move
  // down by one index.
  if (auto* list = qobject_cast<QListWidget*>(widget)) delete list->takeItem(index);
  return true;
}

void Form::SetColour(const std::string& name, std::uint32_t colour) {
  QWidget* widget = impl_->Widget(name);
  if (auto* box = dynamic_cast<ColourBoxWidget*>(widget)) box->setColour(colour);
  if (auto* tabs = dynamic_cast<TabsWidget*>(widget)) tabs->SetColour(colour);
}

std::uint32_t Form::Colour(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  if (auto* box = dynamic_cast<ColourBoxWidget*>(widget)) return box->colour();
  if (auto* tabs = dynamic_cast<TabsWidget*>(widget)) return tabs->colour();
  // A kind without a colour gives 0 as well, so this result cannot be told from a colour whose
  // value is 0.
  return 0;
}

void Form::SetScrollMaximum(const std::string& name, std::int32_t maximum) {
  if (auto* bar = qobject_cast<QScrollBar*>(impl_->Widget(name))) bar->setRange(0, std::max(maximum, 0));
}

std::int32_t Form::ScrollMaximum(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  // A text view answers with the maximum of its own vertical bar, while the other three scroll
  // methods act on scroll bar controls only.
  if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) return lines->verticalScrollBar()->maximum();
  auto* bar = qobject_cast<QScrollBar*>(widget);
  return bar ? bar->maximum() : 0;
}

void Form::SetScrollPosition(const std::string& name, std::int32_t position) {
  // Qt keeps the value inside the range, so the maximum must be set first: position 50 on a new
  // bar, with range 0 to 0, stays 0.
  if (auto* bar = qobject_cast<QScrollBar*>(impl_->Widget(name))) bar->setValue(position);
}

std::int32_t Form::ScrollPosition(const std::string& name) const {
  auto* bar = qobject_cast<QScrollBar*>(impl_->Widget(name));
  return bar ? bar->value() : 0;
}

namespace {

// The member pointer chooses which callback of the control is filled. A later call replaces the
// earlier handler, and a name not yet registered drops it without notice, so controls have to be
// added before they are bound.
template <typename Handler>
void Bind(Form::Impl& impl, const std::string& name, Handler FormControl::* slot, Handler handler) {
  if (FormControl* control = impl.Find(name)) control->*slot = std::move(handler);
}

}  // namespace

void Form::OnClick(const std::string& name, std::function<void()> handler) {
  Bind(*impl_, name, &FormControl::onClick, std::move(handler));
}
void Form::OnDoubleClick(const std::string& name, std::function<void()> handler) {
  Bind(*impl_, name, &FormControl::onDoubleClick, std::move(handler));
}
void Form::OnFocus(const std::string& name, std::function<void()> handler) {
  Bind(*impl_, name, &FormControl::onFocus, std::move(handler));
}
void Form::OnTextChanged(const std::string& name, std::function<void()> handler) {
  Bind(*impl_, name, &FormControl::onTextChanged, std::move(handler));
}

void Form::OnSelectionChanged(const std::string& name, std::function<void()> handler) {
  Bind(*impl_, name, &FormControl::onSelectionChanged, std::move(handler));
}
void Form::OnMouseMove(const std::string& name, std::function<void(const FormMouse&)> handler) {
  // Without tracking, Qt reports moves only while a button is held.
  if (QWidget* widget = impl_->Widget(name)) widget->setMouseTracking(true);
  Bind(*impl_, name, &FormControl::onMouseMove, std::move(handler));
}
void Form::OnMouseDown(const std::string& name, std::function<void(const FormMouse&)> handler) {
  Bind(*impl_, name, &FormControl::onMouseDown, std::move(handler));
}
void Form::OnMouseUp(const std::string& name, std::function<void(const FormMouse&)> handler) {
  Bind(*impl_, name, &FormControl::onMouseUp, std::move(handler));
}
void Form::OnPaintRequest(const std::string& name, std::function<void()> handler) {
  Bind(*impl_, name, &FormControl::onPaintRequest, std::move(handler));
}

void Form::SetClientSize(std::int32_t width, std::int32_t height) {
  if (QMenuBar* bar = impl_->menuBar()) {
    // The menu bar takes its height out of the window, so that is added: a 400 by 300 client area
    // under a bar 20 high needs a window of 400 by 320. This window can still be resized, while
    // one without a bar gets a fixed size.
    impl_->window()->resize(std::max(width, 1), std::max(height, 1) + bar->sizeHint().height());
    return;
  }
  impl_->window()->setFixedSize(std::max(width, 1), std::max(height, 1));
}
std::int32_t Form::ClientWidth() const { return impl_->client()->width(); }
std::int32_t Form::ClientHeight() const { return impl_->client()->height(); }
std::int32_t Form::OuterWidth() const { return impl_->OuterSize().width(); }
std::int32_t Form::OuterHeight() const { return impl_->OuterSize().height(); }

// Qt keeps override cursors on a stack for the whole application, so each call with true needs
// exactly one with false; after two with true, a single false still leaves the wait cursor.
void Form::SetWaitPointer(bool waiting) {
  if (waiting)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void Form::FocusControl(const std::string& name) {
  if (QWidget* widget = impl_->Widget(name)) widget->setFocus(Qt::OtherFocusReason);
}

bool Form::HasFocus(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  // focusWidget() remembers the window's focused child even while another window is active, so
  // this does not mean that the control is receiving keys.
  return widget != nullptr && impl_->window()->focusWidget() == widget;
}

void Form::MoveTo(std::int32_t left, std::int32_t top) { impl_->window()->move(left, top); }

WindowBox Form::ScreenBox() const {
  WindowBox box;
  GetWindowBox(handle(), box);
  return box;
}

void Form::Show() { impl_->Show(); }

void Form::ShowModal() {
  impl_->Show();
  // Returns once the form has closed and drops the result of the wait; a caller who needs it calls
  // Show and WaitUntilClosed.
  impl_->WaitUntilClosed();
}

bool Form::WaitUntilClosed() { return impl_->WaitUntilClosed(); }
void Form::Close() { impl_->Close(); }
void Form::RequestClose() { impl_->CloseAsUser(); }
bool Form::IsOpen() const { return impl_->IsOpen(); }

ScreenPoint MousePointerPosition() {
  // An installed function replaces the cursor query completely, for every caller in the process.
  if (gPointerPosition) return gPointerPosition();
  const QPoint position = QCursor::pos();
  return {position.x(), position.y()};
}

PointerPositionFunction InstallPointerPosition(PointerPositionFunction function) {
  // The previous function is returned so that a caller can put it back afterwards; installing null
  // brings back the real cursor.
  PointerPositionFunction previous = gPointerPosition;
  gPointerPosition = function;
  return previous;
}

}  // namespace drelk
