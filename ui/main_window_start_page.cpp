/*
 * Builds the start page, a banner above two frames for recent projects and news, and fits it to
 * the tab control. BuildStartPage creates the controls and must run before LayoutStartPage, which
 * reads their boxes back and resizes them from the outside in. The news view opens with a fixed
 * text that the gShowNewsPage callback replaces.
 */
#include <cstdint>
#include <vector>

#include "ui/main_window.h"
#include "ui/update_check.h"

namespace drelk {

namespace {

constexpr const char* kNewsView = "超文本浏览框1";

// The title bars of the start page's frames: a soft blue band, wider than any
// frame can grow, so a wider frame shows more of the same band. Made once for
// all the frames.
const FormImage& TitleBarPicture() {
  static const FormImage picture = [] {
    constexpr std::int32_t kWidth = 2400, kHeight = 24;
    FormImage image{kWidth, kHeight, std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth * kHeight))};
    for (std::int32_t y = 0; y < kHeight; ++y) {
      // Each row is two steps darker than the one above, from 0xE8 down to 0xBA, so the
      // subtractions never go below zero: row 0 is 0xFFC0D8E8 and row 23 is 0xFF92AABA.
      const std::uint32_t shade = static_cast<std::uint32_t>(0xE8 - y * 2);
      const std::uint32_t pixel = 0xFF000000u | ((shade - 0x28) << 16) | ((shade - 0x10) << 8) | shade;
      for (std::int32_t x = 0; x < kWidth; ++x) image.pixels[static_cast<std::size_t>(y * kWidth + x)] = pixel;
    }
    return image;
  }();
  return picture;
}

// A frame of the start page with its title bar and title.
void AddTitledFrame(Form& f, const char* frame, FormBox box, const char* bar, FormBox barBox, const char* label,
                    const char* title) {
  f.AddControl(ControlKind::kGroupBox, frame, box, {}, "图片框4");
  f.AddControl(ControlKind::kPicture, bar, barBox, {}, frame);
  f.SetPicture(bar, TitleBarPicture());
  f.AddControl(ControlKind::kLabel, label, {9, 2, 64, 20}, title, frame);
}

}  // namespace

std::string NewsPageHtml() { return "<p style='color:#555'>连接到DRelk网站后，这里显示最新资讯。</p>"; }

void MainWindow::BuildStartPage() {
  Form& f = form_;
  f.AddControlOnPage(ControlKind::kPicture, "图片框2", {1, 27, 405, 360}, "选择夹2", 0);
  f.AddControl(ControlKind::kPicture, "图片框3", {-1, -1, 397, 70}, "  DRelk抄板软件", "图片框2");
  f.AddControl(ControlKind::kPicture, "图片框4", {0, 71, 392, 264}, {}, "图片框2");
  AddTitledFrame(f, "外形框1", {10, 8, 230, 209}, "图片框5", {1, 1, 228, 24}, "透明标签1", "最近文件");
  f.AddControl(ControlKind::kListBox, "列表框1", {6, 27, 218, 164}, {}, "外形框1");
  // Shows the path of the chosen project. It starts empty, which OnRecentListOpen takes as nothing
  // to open.
  f.AddControl(ControlKind::kLabel, "标签2", {7, 180, 216, 30}, {}, "外形框1");
  AddTitledFrame(f, "外形框2", {248, 8, 230, 209}, "图片框6", {1, 1, 140, 24}, "透明标签2", "最新资讯");
  f.AddControl(ControlKind::kHtmlView, kNewsView, {1, 25, 100, 100}, {}, "外形框2");
  f.SetText(kNewsView, NewsPageHtml());
  // The update check, once it has read the news server's page, shows it here.
  gShowNewsPage = [this](const std::string& page) { form_.SetText(kNewsView, page); };
}

// Sizes pass from outer boxes to inner ones, so the order matters. With tabs of 800 by 600 the
// page is 798 by 572, the body 492 high and both frames 482 high.
void MainWindow::LayoutStartPage() {
  Form& f = form_;
  const FormBox tabs = f.ControlBox("选择夹2");
  FormBox page = f.ControlBox("图片框2");
  page.width = tabs.width - 2;
  page.height = tabs.height - 28;
  f.SetControlBox("图片框2", page);
  FormBox body = f.ControlBox("图片框4");
  body.width = tabs.width - 2;
  body.height = page.height - 80;
  f.SetControlBox("图片框4", body);
  FormBox recent = f.ControlBox("外形框1");
  recent.height = body.height - 10;
  f.SetControlBox("外形框1", recent);
  FormBox news = f.ControlBox("外形框2");
  // The left edge stays as built. With the recent frame at 10 and 230 wide, a page of 798 gives
  // 798 - 255 - 10 = 533.
  news.width = page.width - (recent.left + recent.width + 15) - recent.left;
  news.height = recent.height;
  f.SetControlBox("外形框2", news);
  FormBox banner = f.ControlBox("图片框3");
  banner.width = page.width;
  f.SetControlBox("图片框3", banner);
  FormBox list = f.ControlBox("列表框1");
  // The 50 left free below the list make room for the path label, which is moved to the list's
  // lower edge.
  list.height = recent.height - list.top - 50;
  f.SetControlBox("列表框1", list);
  FormBox label = f.ControlBox("标签2");
  label.top = list.top + list.height;
  f.SetControlBox("标签2", label);
  FormBox newsBar = f.ControlBox("图片框6");
  newsBar.width = news.width - 2;
  f.SetControlBox("图片框6", newsBar);
  FormBox view = f.ControlBox(kNewsView);
  view.width = news.width - 2;
  view.height = news.height - 30;
  f.SetControlBox(kNewsView, view);
}

}  // namespace drelk
