/*
 * Implements a form's tab control, status bar and colour box, with the Form methods that reach
 * them and QLabel pictures by control name. The tab control keeps a QTabBar and a list of page
 * widgets in step by index: the bar owns the current index, and ShowCurrentPage carries it over to
 * the pages. The Form methods look a widget up, cast it to the type they need and do nothing or
 * return a neutral value when the cast gives null. A tab caption exists twice, as the text drawn
 * on the strip and as the caller's bytes in the tab data.
 */
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

#include "platform/internal/form_containers.h"
#include "platform/internal/form_impl.h"
#include "platform/internal/plain_caption.h"
#include "platform/modal_questions.h"
#include "platform/readable_text_colour.h"
#include "platform/text_codec.h"

namespace drelk {

// A click on the strip and a setCurrentIndex from code both end in currentChanged, so this one
// connection switches the page for either.
TabsWidget::TabsWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
  bar_->setExpanding(false);
  bar_->setDrawBase(false);
  QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int) { ShowCurrentPage(); });
}

QWidget* TabsWidget::page(int index) const {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[static_cast<std::size_t>(index)];
}

int TabsWidget::AddTab(const QString& caption) {
  auto* page = new QWidget(this);
  page->setGeometry(rect());
  // Pages lie under the strip and under the controls placed on the control
  // itself, which show on every page.
  page->lower();
  // The page must be in pages_ before the bar gets its tab: the first tab of an empty bar becomes
  // current at once, and ShowCurrentPage then runs from inside addTab and has to find a page at
  // index 0.
  pages_.push_back(page);
  const int index = bar_->addTab(caption);
  // A further tab leaves the current index as it was and emits nothing, so this call settles
  // whether the new page shows.
  ShowCurrentPage();
  PlaceStrip();
  return index;
}

bool TabsWidget::RemoveTab(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return false;
  QWidget* page = pages_[static_cast<std::size_t>(index)];
  // pages_ shrinks before the bar does, because removeTab can emit currentChanged with an index
  // that counts only the remaining tabs. With tabs A, B and C and C current, removing index 0
  // makes the current index 1, which must already mean C in pages_.
  pages_.erase(pages_.begin() + index);
  bar_->removeTab(index);
  delete page;
  ShowCurrentPage();
  return true;
}

void TabsWidget::ShowCurrentPage() {
  const int current = bar_->currentIndex();
  for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(static_cast<int>(i) == current);
}

void TabsWidget::SetStripLeft(bool left) {
  stripLeft_ = left;
  bar_->setShape(left ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
  PlaceStrip();
}

void TabsWidget::SetColour(std::uint32_t colour) {
  colour_ = colour;
  // Red is the lowest byte, then green, then blue: 0x000080FF gives red 255, green 128 and blue 0,
  // written into the style sheet as #ff8000.
  const QColor fill(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                    static_cast<int>((colour >> 16) & 0xFF));
  // The caption stays readable on dark and light layer colours alike.
  const QColor text = TextReadsBetterWhite(colour) ? QColor(Qt::white) : QColor(Qt::black);
  bar_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { background: %1; color: %2; }")
                          .arg(fill.name(), text.name()));
}

// The strip takes its size hint across and the control's full side along, so this has to run again
// whenever the control is resized, the strip changes side or a new tab alters the hint.
void TabsWidget::PlaceStrip() {
  if (stripLeft_)
    bar_->setGeometry(0, 0, bar_->sizeHint().width(), height());
  else
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  update();
}

void TabsWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceStrip();
  // Pages span the whole control, the strip's area included, so positions on a page count from the
  // control's own corner whichever side the strip is on.
  for (QWidget* page : pages_) page->setGeometry(rect());
}

void TabsWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  if (stripLeft_) {
    const int left = bar_->sizeHint().width() - 1;
    painter.drawRect(left, 0, width() - left - 1, height() - 1);
  } else {
    // The frame starts on the strip's last pixel row, so the two join without a gap. With a strip
    // 30 high in a control 200 by 100, top is 29 and the rectangle is 199 by 70; drawRect's
    // outline reaches one pixel past its size, so it ends on row 99, the last one.
    const int top = bar_->sizeHint().height() - 1;
    painter.drawRect(0, top, width() - 1, height() - top - 1);
  }
}

StatusBarWidget::StatusBarWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 0, 2, 0);
  layout->setSpacing(2);
  // Watching the parent lets the bar follow its size without the form calling Dock on each resize.
  if (parent) parent->installEventFilter(this);
}

// Replaces all parts, so label pointers obtained from part() before this call are dangling after
// it.
void StatusBarWidget::SetParts(const std::vector<std::pair<int, QString>>& parts) {
  for (QLabel* label : parts_) delete label;
  parts_.clear();
  // The cast relies on the constructor having installed a QHBoxLayout. takeAt hands over ownership
  // of the item it removes, hence the delete in the loop below.
  auto* box = static_cast<QHBoxLayout*>(layout());
  while (box->count() > 0) delete box->takeAt(0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Negative widths count as 0. With widths 80 and 400, the first label is fixed at 80, while
    // the last may shrink to 100 and otherwise stretches, being the one with a stretch factor of
    // 1.
    auto* label = new QLabel(parts[i].second, this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The last part takes what is left of the bar.
    if (i + 1 < parts.size()) label->setFixedWidth(std::max(parts[i].first, 0));
    else label->setMinimumWidth(std::max(parts[i].first, 0) / 4);
    box->addWidget(label, i + 1 < parts.size() ? 0 : 1);
    parts_.push_back(label);
  }
}

void StatusBarWidget::FitPart(int index) {
  QLabel* label = part(index);
  // The last part is left alone because it stretches already; fixing its width would stop it from
  // filling the bar.
  if (label == nullptr || index + 1 >= static_cast<int>(parts_.size())) return;
  // The design widths suit a smaller font than ours: a part grows to show its
  // whole text, and never shrinks back, so it does not jitter as the text changes.
  const int needed = label->sizeHint().width();
  if (needed > label->width() && needed > label->minimumWidth()) label->setFixedWidth(needed);
}

QLabel* StatusBarWidget::part(int index) const {
  if (index < 0 || index >= static_cast<int>(parts_.size())) return nullptr;
  return parts_[static_cast<std::size_t>(index)];
}

void StatusBarWidget::Dock() {
  // Keeps the bar's own height and takes the parent's full width along its bottom edge: a bar 22
  // high in a parent 300 high is placed at y 278.
  if (QWidget* parent = parentWidget()) setGeometry(0, parent->height() - height(), parent->width(), height());
}

bool StatusBarWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) Dock();
  // The event is only observed. The base filter returns false, so the parent still handles its own
  // resize.
  return QWidget::eventFilter(watched, event);
}

ColourBoxWidget::ColourBoxWidget(QWidget* parent) : QAbstractButton(parent) {
  // Connected before the form's own click connection: the handler sees the
  // chosen colour.
  QObject::connect(this, &QAbstractButton::clicked, this, [this] {
    // The box changes only when AskColour returns true; otherwise colour_ stays as it was and
    // whatever is in chosen is dropped.
    std::uint32_t chosen = colour_;
    if (Questions().AskColour(colour_, chosen)) setColour(chosen);
  });
}

void ColourBoxWidget::setColour(std::uint32_t colour) {
  // Only the three colour bytes are kept, so 0xFF0000FF is stored as 0x000000FF, which is red.
  colour_ = colour & 0x00FFFFFFu;
  update();
}

void ColourBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor fill(static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                    static_cast<int>((colour_ >> 16) & 0xFF));
  // A disabled box is painted in the window colour, but colour_ is untouched and shows again once
  // the box is enabled.
  painter.fillRect(rect(), isEnabled() ? fill : palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// Null for a widget of another kind as well as for a null widget, so callers need only one check.
TabsWidget* TabsOf(const Form::Impl& impl, const std::string& name) {
  return dynamic_cast<TabsWidget*>(impl.Widget(name));
}

}  // namespace

int Form::AddTab(const std::string& name, const std::string& caption) {
  TabsWidget* tabs = TabsOf(*impl_, name);
  if (tabs == nullptr) return kNoItem;
  const int index = tabs->AddTab(PlainShortcutCaption(QString::fromStdString(NameForDisplay(caption))));
  // The text on the strip has been converted for display, so the caller's bytes are kept beside it
  // for TabCaption to return unchanged.
  tabs->bar()->setTabData(index, QByteArray::fromStdString(caption));
  return index;
}

bool Form::RemoveTab(const std::string& name, int index) {
  TabsWidget* tabs = TabsOf(*impl_, name);
  return tabs && tabs->RemoveTab(index);
}

void Form::SetTabsAlongLeft(const std::string& name, bool left) {
  if (TabsWidget* tabs = TabsOf(*impl_, name)) tabs->SetStripLeft(left);
}

int Form::TabCount(const std::string& name) const {
  TabsWidget* tabs = TabsOf(*impl_, name);
  return tabs ? tabs->bar()->count() : 0;
}

std::string Form::TabCaption(const std::string& name, int index) const {
  TabsWidget* tabs = TabsOf(*impl_, name);
  // A caption in GBK bytes shows as its characters and is read back as its
  // bytes.
  if (tabs == nullptr) return {};
  const QVariant given = tabs->bar()->tabData(index);
  // Tabs without stored data, and indexes the bar does not have, fall back to the drawn text,
  // which is empty for a bad index.
  return given.isValid() ? given.toByteArray().toStdString()
                         : FromPlainShortcutCaption(tabs->bar()->tabText(index)).toStdString();
}

void Form::SetTabCaption(const std::string& name, int index, const std::string& caption) {
  if (TabsWidget* tabs = TabsOf(*impl_, name)) {
    tabs->bar()->setTabText(index, PlainShortcutCaption(QString::fromStdString(NameForDisplay(caption))));
    // Text and data have to change together, or TabCaption would go on returning the old caption.
    tabs->bar()->setTabData(index, QByteArray::fromStdString(caption));
  }
}

int Form::CurrentTab(const std::string& name) const {
  TabsWidget* tabs = TabsOf(*impl_, name);
  return tabs ? tabs->bar()->currentIndex() : kNoItem;
}

void Form::SetCurrentTab(const std::string& name, int index) {
  TabsWidget* tabs = TabsOf(*impl_, name);
  if (tabs && index >= 0 && index < tabs->bar()->count()) tabs->bar()->setCurrentIndex(index);
}

void Form::SetTabVisible(const std::string& name, int index, bool visible) {
  TabsWidget* tabs = TabsOf(*impl_, name);
  // Leaving early when the state already matches also spares the strip the forced layout below.
  if (tabs == nullptr || index < 0 || index >= tabs->bar()->count() || tabs->bar()->isTabVisible(index) == visible) return;
  tabs->bar()->setTabVisible(index, visible);
  // The strip does not always lay a tab out again once it shows; a change of
  // its size makes it.
  const QRect strip = tabs->bar()->geometry();
  tabs->bar()->setGeometry(strip.adjusted(0, 0, 0, 1));
  tabs->bar()->setGeometry(strip);
}

bool Form::IsTabVisible(const std::string& name, int index) const {
  TabsWidget* tabs = TabsOf(*impl_, name);
  return tabs && index >= 0 && index < tabs->bar()->count() && tabs->bar()->isTabVisible(index);
}

int Form::TabAt(const std::string& name, std::int32_t x, std::int32_t y) const {
  TabsWidget* tabs = TabsOf(*impl_, name);
  if (tabs == nullptr) return kNoItem;
  // tabAt expects the bar's own coordinates. PlaceStrip puts the bar at 0, 0 of the control, so a
  // point relative to the control serves as it is.
  const int index = tabs->bar()->tabAt(QPoint(x, y));
  return index < 0 ? kNoItem : index;
}

void Form::SetStatusParts(const std::string& name, const std::vector<std::pair<std::int32_t, std::string>>& parts) {
  auto* bar = dynamic_cast<StatusBarWidget*>(impl_->Widget(name));
  if (bar == nullptr) return;
  std::vector<std::pair<int, QString>> converted;
  for (const auto& [width, text] : parts) converted.emplace_back(width, QString::fromStdString(text));
  bar->SetParts(converted);
}

void Form::SetStatusText(const std::string& name, int part, const std::string& text) {
  auto* bar = dynamic_cast<StatusBarWidget*>(impl_->Widget(name));
  if (QLabel* label = bar ? bar->part(part) : nullptr) {
    label->setText(QString::fromStdString(text));
    // The label's size hint depends on its text, so the part can be fitted only after the new text
    // is set.
    bar->FitPart(part);
  }
}

std::string Form::StatusText(const std::string& name, int part) const {
  auto* bar = dynamic_cast<StatusBarWidget*>(impl_->Widget(name));
  QLabel* label = bar ? bar->part(part) : nullptr;
  return label ? label->text().toStdString() : std::string();
}

namespace {

QPixmap PixmapOf(const FormImage& image) {
  // The product is taken in size_t so that large dimensions do not overflow int. A 3 by 2 image
  // needs at least 6 pixels; a shorter buffer gives a null pixmap instead of a read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return {};
  }
  QImage picture(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                 image.width * 4, QImage::Format_ARGB32);
  // The QImage only refers to the caller's pixels, so a deep copy is taken to keep the pixmap
  // independent of the buffer's lifetime.
  return QPixmap::fromImage(picture.copy());
}

}  // namespace

QPixmap FormImagePixmap(const FormImage& image) { return PixmapOf(image); }

void Form::SetPicture(const std::string& name, const FormImage& image) {
  // An image that PixmapOf rejects becomes a null pixmap, so it clears the picture, and HasPicture
  // then returns false.
  if (auto* label = qobject_cast<QLabel*>(impl_->Widget(name))) label->setPixmap(PixmapOf(image));
}

void Form::ClearPicture(const std::string& name) {
  if (auto* label = qobject_cast<QLabel*>(impl_->Widget(name))) label->setPixmap(QPixmap());
}

bool Form::HasPicture(const std::string& name) const {
  auto* label = qobject_cast<QLabel*>(impl_->Widget(name));
  return label && !label->pixmap().isNull();
}

}  // namespace drelk
