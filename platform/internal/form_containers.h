#pragma once

// Only platform code includes this header: the Qt side of the tab control and
// the status bar of a form.

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "platform/form.h"

namespace drelk {

// A tab control: the tab strip along the top and one page per tab. A page
// covers the whole control, so the boxes of the controls on it count from the
// control's corner; only the current page shows.
class TabsWidget final : public QWidget {
 public:
  explicit TabsWidget(QWidget* parent);

  QTabBar* bar() const { return bar_; }
  QWidget* page(int index) const;
  int AddTab(const QString& caption);
  bool RemoveTab(int index);
  // Shows the current page only; also after the program changed the tab.
  void ShowCurrentPage();
  // The strip runs down the left edge instead of along the top.
  void SetStripLeft(bool left);
  // The current tab is drawn in this colour (COLORREF).
  void SetColour(std::uint32_t colour);
  std::uint32_t colour() const { return colour_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PlaceStrip();

  QTabBar* bar_;
  std::vector<QWidget*> pages_;
  bool stripLeft_ = false;
  std::uint32_t colour_ = 0;
};

// A status bar: parts of fixed widths from the left; it keeps itself along
// the bottom of its parent over the parent's whole width.
class StatusBarWidget final : public QWidget {
 public:
  explicit StatusBarWidget(QWidget* parent);

  void SetParts(const std::vector<std::pair<int, QString>>& parts);
  QLabel* part(int index) const;
  // Widens a fixed part to its text's width when the text does not fit.
  void FitPart(int index);
  void Dock();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QLabel*> parts_;
};

// A colour box: a framed swatch of its colour; a click asks the user for
// another colour through the question seam before the click is reported.
class ColourBoxWidget final : public QAbstractButton {
 public:
  explicit ColourBoxWidget(QWidget* parent);
  std::uint32_t colour() const { return colour_; }
  void setColour(std::uint32_t colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t colour_ = 0;
};

// A picture of an image list as Qt shows it; null for a malformed one.
QPixmap FormImagePixmap(const FormImage& image);

}  // namespace drelk
