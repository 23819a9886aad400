/*
 * Sizes a modal window to a block of text, within the screen, and shows it with an icon and one
 * closing button. Both public functions normalise the line ends, measure the text in the system's
 * fixed-width font and compare the result with the primary screen's usable area, so the choice
 * between message box and window rests on the same measure as the window's own size. The measuring
 * and the icons go through Qt's fonts and style, so a QApplication must exist first.
 */
#include "platform/report_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <algorithm>

#include "platform/form.h"
#include "platform/internal/form_impl.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 28;
constexpr int kSmallestWidth = 320;
constexpr int kSmallestTextHeight = 60;
// Room left on the screen for the frame and caption the window system adds.
constexpr int kFrameAllowanceWidth = 16;
constexpr int kFrameAllowanceHeight = 48;
// Padding of the text view around its lines, and its scroll bars.
constexpr int kViewPadding = 12;
constexpr int kScrollBarAllowance = 20;

// A carriage return left before each line feed would stay in the line and be measured and shown
// with it. A lone one is kept.
QString Lines(const std::string& text) {
  QString lines = QString::fromStdString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

// The area without panels and docks, so its left and top need not be 0. With no screen a fixed
// size stands in, so the sizing still has numbers to work with.
QRect ScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QFont ReportFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

// The pixels a view needs to show every line of the text without scrolling.
QSize TextExtent(const QString& lines) {
  const QFontMetrics metrics(ReportFont());
  int widest = 0;
  // Empty parts are kept: an empty text counts as one line, and a final line feed adds one more.
  const QStringList split = lines.split(QLatin1Char('\n'));
  for (const QString& line : split) widest = std::max(widest, metrics.horizontalAdvance(line));
  return {widest + kViewPadding + kScrollBarAllowance,
          static_cast<int>(split.size()) * metrics.lineSpacing() + kViewPadding + kScrollBarAllowance};
}

// Scaling again after the pixmap forces 32 by 32, as a style may hand out another size. ARGB32
// makes each pixel one 32-bit value, which the row copy below relies on.
FormImage IconImage(QStyle::StandardPixmap which) {
  const QImage image = QApplication::style()
                           ->standardIcon(which)
                           .pixmap(kIconSize, kIconSize)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32)
                           .scaled(kIconSize, kIconSize);
  FormImage icon;
  icon.width = image.width();
  icon.height = image.height();
  icon.pixels.reserve(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    icon.pixels.insert(icon.pixels.end(), row, row + image.width());
  }
  return icon;
}

}  // namespace

// With a usable height of 768 and a line spacing of 16, 38 lines need 640 + 124 = 764 and fit; 39
// need 780 and do not.
bool IsTooTallForMessageBox(const std::string& text) {
  // A message box adds its icon, button row and margins to the text.
  return TextExtent(Lines(text)).height() + kButtonHeight + 4 * kMargin + kFrameAllowanceHeight >
         ScreenArea().height();
}

void ShowReportWindow(const std::string& text, const std::string& caption, unsigned iconStyle) {
  const QString lines = Lines(text);
  const QRect screen = ScreenArea();
  const QSize extent = TextExtent(lines);
  const int textLeft = kMargin + kIconSize + kMargin;
  const int width =
      std::clamp(textLeft + extent.width() + kMargin, kSmallestWidth, screen.width() - kFrameAllowanceWidth);
  // Margins above the text, between text and button, and below the button: 64 with the button. At
  // a usable height of 768 the window stops at 720, leaving 656 for the text; longer text scrolls.
  const int fixedHeight = kMargin + kMargin + kButtonHeight + kMargin;
  const int height = std::clamp(fixedHeight + extent.height(), fixedHeight + kSmallestTextHeight,
                                screen.height() - kFrameAllowanceHeight);

  Form form(kReportWindowName, FormKind::kModal, width, height);
  form.SetCaption(caption);
  form.AddControl(ControlKind::kPicture, "图标", {kMargin, kMargin, kIconSize, kIconSize});
  switch (iconStyle & kMbIconMask) {
    case kMbIconStop: form.SetPicture("图标", IconImage(QStyle::SP_MessageBoxCritical)); break;
    case kMbIconQuestion: form.SetPicture("图标", IconImage(QStyle::SP_MessageBoxQuestion)); break;
    case kMbIconWarning: form.SetPicture("图标", IconImage(QStyle::SP_MessageBoxWarning)); break;
    case kMbIconInformation: form.SetPicture("图标", IconImage(QStyle::SP_MessageBoxInformation)); break;
    default: break;
  }
  const int textHeight = height - fixedHeight;
  form.AddControl(ControlKind::kTextView, kReportTextName, {textLeft, kMargin, width - textLeft - kMargin, textHeight});
  form.AddControl(ControlKind::kButton, kReportOkName,
                  {(width - kButtonWidth) / 2, kMargin + textHeight + kMargin, kButtonWidth, kButtonHeight}, "确定");
  // Must be the font the text was measured in, or the computed size would not match the lines
  // shown.
  if (QWidget* view = form.impl().Widget(kReportTextName)) view->setFont(ReportFont());
  form.SetText(kReportTextName, lines.toStdString());
  form.SetDefaultButton(kReportOkName);
  // The reference stays valid because the form is a local that outlives its modal run.
  form.OnClick(kReportOkName, [&form] { form.Close(); });
  form.FocusControl(kReportOkName);
  // Placed on the screen as a whole, whatever the window system would do.
  form.MoveTo(screen.left() + (screen.width() - width - kFrameAllowanceWidth) / 2,
              screen.top() + (screen.height() - height - kFrameAllowanceHeight) / 2);
  form.ShowModal();
}

}  // namespace drelk
