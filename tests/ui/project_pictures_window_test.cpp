#include <gtest/gtest.h>

#include <fnmatch.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/canvases.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "files/last_opened_project.h"
#include "files/picture_resolution_check.h"
#include "files/project_pictures.h"
#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "graphics/gdiplus_object.h"
#include "platform/input_driver.h"
#include "tests/support/large_scan.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/board_area_pixels.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/project_listing.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
namespace fs = std::filesystem;

// An 8 x 8 RGB PNG of 300 dpi whose chunks are whole (right CRCs, IEND last)
// and whose image data is `idat`.
std::string Png8x8(const std::string& idat) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  const auto put32 = [&png](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(value >> shift);
  };
  const auto chunk = [&](const char* type, const std::string& data) {
    put32(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    put32(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
  };
  chunk("IHDR", std::string("\0\0\0\x08\0\0\0\x08\x08\x02\0\0\0", 13));
  chunk("pHYs", std::string("\0\0\x2e\x23\0\0\x2e\x23\x01", 9));  // 11811 per metre
  chunk("IDAT", idat);
  chunk("IEND", "");
  return png;
}

// Its image data is no deflate stream: its header reads, its pixels never
// decode.
std::string PngWithUndecodablePixels() { return Png8x8(std::string(40, '\xFF')); }

// Eight black rows, each after its filter byte.
std::string BlackPng() {
  const std::string rows(8 * (1 + 8 * 3), '\0');
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string idat(size, '\0');
  compress(reinterpret_cast<Bytef*>(idat.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  idat.resize(size);
  return Png8x8(idat);
}

// Whether the dialog's first filter lists the file, as the dialog matches
// names: any pattern of the list, letters of either case.
bool FirstFilterLists(const FileDialogRequest& dialog, const std::string& name) {
  if (dialog.filters.size() < 2) return false;
  std::stringstream patterns(dialog.filters[1]);
  for (std::string pattern; std::getline(patterns, pattern, ';');)
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  return false;
}

class ProjectPicturesWindowTest : public ProjectTest {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
  }
  void TearDown() override {
    ProjectTest::TearDown();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }
  std::string Picture(const std::string& name, int dpi = 300) {
    const std::string path = F(name);
    EXPECT_TRUE(test::WriteJpegRows(path, 8, 8, dpi, 90, [](int, std::vector<std::uint8_t>&) {}));
    return path;
  }
  void Import(const std::vector<std::string>& paths) {
    questions_.QueueFiles(paths);
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  }
  // Texts and values of the items of the tree's picture branch.
  std::vector<std::string> PictureItems() {
    std::vector<std::string> items;
    for (const TreeItem item : form().TreeChildren("树型框1", Branch("底图")))
      items.push_back(form().TreeItemText("树型框1", item) + "=" +
                      std::to_string(form().TreeItemValue("树型框1", item)));
    return items;
  }
  // The picture entries of the saved project file.
  std::vector<std::string> SavedPictures() {
    ProjectFile saved;
    EXPECT_TRUE(saved.Load(F("demo/demo.diziz")));
    std::vector<std::string> texts;
    for (const ProjectXmlElement& entry : saved.Root()->Child(3)->children) texts.push_back(entry.text);
    return texts;
  }
  TreeItem PictureItem(const std::string& name) { return driver().FindTreeItem("树型框1", Branch("底图"), name); }
  void DeletePicture(const std::string& name) {
    questions_.QueuePopupChoice({"删除"});
    driver().ClickTreeItem("树型框1", PictureItem(name), kMouseRight);
  }
  void ShowBoard(const std::string& name) {
    driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), name));
    ASSERT_EQ(gBoardFileName, name);
  }
};

TEST_F(ProjectPicturesWindowTest, ImportingAddsEachNewPictureOnceToTheProjectAndTheTree) {
  const std::string a = Picture("a.jpg");
  const std::string b = Picture("b.jpg");
  const std::string c = Picture("c.jpg");
  Import({a});
  Import({a});
  EXPECT_EQ(SavedPictures(), std::vector<std::string>{a});
  Import({a, b, c});
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"a.jpg=1", "b.jpg=2", "c.jpg=3"}));
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 300.0);

  const FileDialogRequest& dialog = questions_.fileDialogs().back();
  EXPECT_EQ(dialog.title, "打开图片");
  EXPECT_TRUE(dialog.multiple);
  EXPECT_FALSE(dialog.saveMode);

  // Deleting picture 2 renumbers the third; its file stays on disk.
  questions_.QueuePopupChoice({"删除"});
  driver().ClickTreeItem("树型框1", PictureItem("b.jpg"), kMouseRight);
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"a.jpg=1", "c.jpg=2"}));
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{a, c}));
  EXPECT_FALSE(HasPictureResolution(b));
  EXPECT_TRUE(fs::exists(b));
}

// The picture dialog lists every picture the import takes, by the names
// scanners and editors give them, and takes every name given: one the
// project holds already is named, not passed over. It starts in the
// project's own folder, also after the project moved.
TEST_F(ProjectPicturesWindowTest, ThePictureDialogListsWhatTheImportTakesAndSaysWhatItDidNotTake) {
  const std::vector<std::string> names = {"a.jpg", "b.jpeg", "C.JPG", "d.JPEG", "e.jpe", "f.jfif"};
  std::vector<std::string> chosen;
  for (const std::string& name : names) chosen.push_back(Picture(name));
  ASSERT_TRUE(test::WriteBmpRows(F("g.bmp"), 8, 8, 11811, [](int, std::vector<std::uint8_t>&) {}));
  testing_support::WriteBytes(F("h.png"), BlackPng());
  chosen.push_back(F("g.bmp"));
  chosen.push_back(F("h.png"));
  Import(chosen);
  const FileDialogRequest dialog = questions_.fileDialogs().back();
  EXPECT_EQ(dialog.title, "打开图片");
  EXPECT_TRUE(dialog.multiple);
  EXPECT_FALSE(dialog.saveMode);
  EXPECT_EQ(dialog.startFolder, F("demo"));
  EXPECT_EQ(dialog.filters.at(2), "所有文件 (*.*)");
  for (const std::string& path : chosen) {
    const std::string name = fs::path(path).filename().string();
    EXPECT_TRUE(FirstFilterLists(dialog, name)) << name;
  }
  EXPECT_EQ(SavedPictures(), chosen);
  EXPECT_TRUE(Messages().empty());

  // Two names given, the first of them imported before.
  const std::string more = Picture("more.jpg");
  Import({F("b.jpeg"), more});
  EXPECT_EQ(SavedPictures().back(), more);
  EXPECT_EQ(SavedPictures().size(), chosen.size() + 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"提示|以下图片已在工程中，没有再次导入：\r\nb.jpeg（" + F("b.jpeg") + "）"});

  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::create_directories(F("moved"));
  fs::rename(F("demo"), F("moved/demo"));
  OpenProjectFile(F("moved/demo/demo.diziz"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  EXPECT_EQ(questions_.fileDialogs().back().startFolder, F("moved/demo"));
}

// A picture of a resolution other than the project's is said at the
// question, naming both; refused, it is not listed as if imported.
TEST_F(ProjectPicturesWindowTest, APictureOfAnotherResolutionIsSaidAtTheQuestionAndNotListed) {
  const std::string good = Picture("good.jpg");
  const std::string other = Picture("other.jpg", 150);
  questions_.QueueText("150");
  Import({good, other});
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"good.jpg=1"}));
  EXPECT_EQ(SavedPictures(), std::vector<std::string>{good});
  ASSERT_EQ(questions_.inputBoxes().size(), 2u);
  EXPECT_EQ(questions_.inputBoxes()[0].text,
            "图片文件：" + other + "\r\n这张图的分辨率是150，与工程中其他底图的分辨率300不一致。\r\n" +
                kPictureResolutionPrompt);
  EXPECT_EQ(Messages(), std::vector<std::string>{"提示|输入的分辨率150与工程中其他底图的分辨率300不一致。"
                                                 "同一工程的底图分辨率必须一致，请重新输入。"});
  EXPECT_EQ(Status(), "图片已导入工程：在左边工程树的“底图”下双击图片，即可把它放到当前层下显示。");

  // A project that lists such a picture keeps it, marked; a double click
  // shows the board's refusal.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("demo/demo.diziz")));
  saved.Root()->Child(3)->Append("图片地址", other);
  ASSERT_TRUE(saved.Save(F("demo/demo.diziz")));
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"good.jpg=1", "（分辨率不一致）other.jpg=2"}));
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{good, other}));
  const std::size_t before = questions_.asked().size();
  driver().DoubleClickTreeItem("树型框1", PictureItem("（分辨率不一致）other.jpg"));
  ASSERT_EQ(questions_.asked().size(), before + 1);
  EXPECT_EQ(questions_.asked().back().caption, "加入图片失败");
  EXPECT_EQ(gBoard.layers[gCurrentLayer - 1].underlayFile, "");

  driver().DoubleClickTreeItem("树型框1", PictureItem("good.jpg"));
  EXPECT_EQ(questions_.asked().size(), before + 1);
  EXPECT_EQ(gBoard.layers[gCurrentLayer - 1].underlayFile, good);
}

// Closing the board's tab leaves the project open with its scans accepted,
// and a board shown again (no picture under it) is held to their resolution:
// a scan of another is said and refused, one of the same taken.
TEST_F(ProjectPicturesWindowTest, AfterTheBoardsTabIsClosedAPictureOfAnotherResolutionIsStillRefused) {
  const std::string good = Picture("good.jpg");
  Import({good});
  questions_.QueuePopupChoice({"关闭"});
  questions_.QueueAnswer(kIdNo);
  driver().ClickTab("选择夹2", 1, kMouseRight);
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  EXPECT_TRUE(HasPictureResolution(good));
  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), Boards().at(0)));

  const std::string other = Picture("other.jpg", 150);
  questions_.QueueText("150");
  Import({other});
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"good.jpg=1"}));
  EXPECT_EQ(SavedPictures(), std::vector<std::string>{good});
  EXPECT_EQ(Messages().back(), "提示|输入的分辨率150与工程中其他底图的分辨率300不一致。"
                               "同一工程的底图分辨率必须一致，请重新输入。");
  // One of the project's resolution is taken without a question, though the
  // board shown has no picture to set the view's scale.
  const std::size_t asked = questions_.inputBoxes().size();
  const std::string same = Picture("same.jpg");
  Import({same});
  EXPECT_EQ(questions_.inputBoxes().size(), asked);
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"good.jpg=1", "same.jpg=2"}));
}

// A resolution typed past the highest a scanner gives would scale the board
// beyond drawing: it is refused and asked again.
TEST_F(ProjectPicturesWindowTest, AResolutionPastTheHighestIsRefusedAndAskedAgain) {
  const std::string scan = Picture("phone72.jpg", 72);
  questions_.QueueText("99999999999");
  questions_.QueueText("600");
  Import({scan});
  EXPECT_EQ(questions_.inputBoxes().size(), 2u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"提示|分辨率必须是96到12800之间的整数，请重新输入。"});
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"phone72.jpg=1"});
}

// A project folder handed on with its scans in a folder of its own: every
// scan is found where it now is, at its resolution and placement, without a
// question; the notice says so and the next save keeps the new paths.
TEST_F(ProjectPicturesWindowTest, AProjectHandedOnWithItsScansShowsThemInPlaceWithoutAQuestion) {
  fs::create_directories(F("demo/pics"));
  const std::string top = Picture("demo/pics/top.jpg", 72);
  questions_.QueueText("600");
  Import({top});
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  ASSERT_EQ(gBoard.layers[0].underlayFile, top);
  ASSERT_TRUE(gBoard.MoveCurrentUnderlay(Point{120.0, -80.0}));
  const Point placed = gBoard.GetUnderlayPosition(1);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));

  fs::create_directories(F("elsewhere"));
  fs::copy(F("demo"), F("elsewhere/demo"), fs::copy_options::recursive);
  fs::remove_all(F("demo"));
  const std::string now = F("elsewhere/demo/pics/top.jpg");
  const std::size_t asked = questions_.asked().size();
  OpenProjectFile(F("elsewhere/demo/demo.diziz"));
  EXPECT_EQ(questions_.inputBoxes().size(), 1u) << "asked again at the opening";
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"top.jpg=1"});
  EXPECT_EQ(gBoard.layers[0].underlayFile, now);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, placed.x);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, placed.y);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
  ASSERT_EQ(questions_.asked().size(), asked + 1);
  EXPECT_EQ(questions_.asked().back().text,
            std::string(kMovedPicturesNotice) + "\r\ntop.jpg（" + top + " → " + now + "）");

  // Saved, the board keeps the new place: the next opening says nothing.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("elsewhere/demo/demo.diziz")));
  EXPECT_EQ(saved.Root()->Child(3)->children.at(0).text, now);
  OpenProjectFile(F("elsewhere/demo/demo.diziz"));
  EXPECT_EQ(questions_.asked().size(), asked + 1);
  EXPECT_EQ(gBoard.layers[0].underlayFile, now);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, placed.x);
}

// Damaged scans (emptied, cut short) are named at opening and marked, as
// missing ones are.
TEST_F(ProjectPicturesWindowTest, DamagedPicturesAreNamedAtOpeningAndShownMarked) {
  const std::string a = Picture("a.jpg");
  const std::string emptied = Picture("emptied.jpg");
  Import({a, emptied});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  testing_support::WriteBytes(emptied, "");
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"a.jpg=1", "（已损坏）emptied.jpg=2"}));
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{a, emptied}));
  EXPECT_EQ(Messages().back(), "提示|" + std::string(kUnreadablePicturesNotice) + "\r\nemptied.jpg（" + emptied + "）");
}

// A project handed on without its scans: the user hears which are missing
// and sees them, so that they can be deleted; the entries stay meanwhile.
TEST_F(ProjectPicturesWindowTest, MissingPicturesAreNamedAtOpeningAndShownMarkedSoTheyCanBeDeleted) {
  const std::string a = Picture("a.jpg");
  const std::string gone = Picture("gone.jpg");
  const std::string c = Picture("c.jpg");
  Import({a, gone, c});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::remove(gone);
  const std::size_t before = questions_.asked().size();
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"a.jpg=1", "（已丢失）gone.jpg=2", "c.jpg=3"}));
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{a, gone, c}));
  ASSERT_EQ(questions_.asked().size(), before + 1);
  EXPECT_EQ(questions_.asked().back().caption, "提示");
  EXPECT_EQ(questions_.asked().back().text, "没有找到以下底图文件：\r\ngone.jpg（" + gone + "）");

  // Another import rebuilds the branch with the mark kept.
  const std::string d = Picture("d.jpg");
  Import({d});
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"a.jpg=1", "（已丢失）gone.jpg=2", "c.jpg=3", "d.jpg=4"}));
  questions_.QueuePopupChoice({"删除"});
  driver().ClickTreeItem("树型框1", PictureItem("（已丢失）gone.jpg"), kMouseRight);
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"a.jpg=1", "c.jpg=2", "d.jpg=3"}));
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{a, c, d}));
}

// A 4,000-pixel scan tagged 72 dpi (as phones and many scanners write it)
// with 600 typed is 6,667 mil across on every draw: the file's 72 must not
// take the scale back.
TEST_F(ProjectPicturesWindowTest, ATypedResolutionIsThePicturesScaleWhereverItIsDrawn) {
  HookBoard();
  const std::string scan = F("scan72.jpg");
  ASSERT_TRUE(test::WriteJpegRows(scan, 4000, 300, 72, 50, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueText("600");
  Import({scan});
  ASSERT_EQ(questions_.inputBoxes().size(), 1u);
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan72.jpg"));
  ASSERT_EQ(gBoard.GetCurrentUnderlayFile(), scan);
  const auto expectScale = [](const char* after) {
    EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0) << after;
    EXPECT_NEAR(GetUnderlayPictureSizeMils().x, 6666.67, 0.01) << after;
  };
  expectScale("putting it under the layer");
  for (const int tab : {1, 0}) driver().ClickTab("高级选择夹选层", tab);
  expectScale("switching layers");
  // A pan with the middle button.
  const WindowHandle board = window_->drawingBoardHandle();
  SendMouseButton(board, MouseAction::kPress, 16, 300, 200, 16);
  SendMouseMove(board, 330, 220, 16);
  SendMouseButton(board, MouseAction::kRelease, 16, 330, 220, 0);
  expectScale("a pan");
  RepaintView(0, PixelRect{});
  expectScale("a full repaint");
  UnhookBoard();
}

// The board's picture goes with the board: drawn afterwards, it would show
// over whatever is shown next and set the view's scale from its file.
TEST_F(ProjectPicturesWindowTest, AClosedBoardsPictureIsNotDrawnAfterIt) {
  HookBoard();
  const std::string scan = F("scan72.jpg");
  ASSERT_TRUE(test::WriteJpegRows(scan, 400, 300, 72, 50, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueText("600");
  Import({scan});
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan72.jpg"));
  ASSERT_EQ(gBoard.GetCurrentUnderlayFile(), scan);
  ASSERT_GT(GetUnderlayPictureSizeMils().x, 0.0);

  questions_.QueuePopupChoice({"关闭"});
  questions_.QueueAnswer(kIdNo);
  driver().ClickTab("选择夹2", 1, kMouseRight);
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  EXPECT_EQ(GetUnderlayPictureSizeMils().x, 0.0);
  RepaintView(0, PixelRect{});
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);

  ShowBoard(Boards().at(0));
  EXPECT_EQ(gBoard.GetCurrentUnderlayFile(), "");
  RepaintView(0, PixelRect{});
  EXPECT_EQ(GetUnderlayPictureSizeMils().x, 0.0);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  UnhookBoard();
}

// The answer is kept with the picture's entry: the question comes once. A
// project written before (no answer kept) is asked about as ever.
TEST_F(ProjectPicturesWindowTest, TheResolutionGivenForAPictureIsKeptWithTheProject) {
  const std::string scan = Picture("scan.jpg", 72);
  questions_.QueueText("600");
  Import({scan});
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("demo/demo.diziz")));
  const ProjectXmlElement& entry = saved.Root()->Child(3)->children.at(0);
  EXPECT_EQ(entry.text, scan);
  ASSERT_EQ(entry.children.size(), 1u);
  EXPECT_EQ(entry.children[0].name, "分辨率");
  EXPECT_EQ(entry.children[0].text, "600");

  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(questions_.inputBoxes().size(), 1u) << "asked again at the opening";
  EXPECT_EQ(gBoard.layers[0].underlayFile, scan);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  EXPECT_NEAR(GetUnderlayPictureSizeMils().x, 8 * 1000.0 / 600.0, 1e-9);

  // The same project as an older program wrote it.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  saved.Root()->Child(3)->children.at(0).children.clear();
  ASSERT_TRUE(saved.Save(F("demo/demo.diziz")));
  questions_.QueueText("300");
  OpenProjectFile(F("demo/demo.diziz"));
  ASSERT_EQ(questions_.inputBoxes().size(), 2u);
  EXPECT_EQ(questions_.inputBoxes()[1].text, "图片文件：" + scan + "\r\n" + kPictureResolutionPrompt);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 300.0);
  ProjectFile again;
  ASSERT_TRUE(again.Load(F("demo/demo.diziz")));
  EXPECT_EQ(again.Root()->Child(3)->children.at(0).children.at(0).text, "300");
}

TEST_F(ProjectPicturesWindowTest, EmptyUndecodableAndUnstorablePicturesAreRefusedByName) {
  const std::string empty = F("empty.jpg");
  testing_support::WriteBytes(empty, "");
  const std::string damaged = F("damaged.bmp");
  testing_support::WriteBytes(damaged, "BM not a picture");
  // Files keep paths as GBK: this name would come back as "?".
  const std::string unstorable = Picture("scan-\xF0\x9F\x93\xB7.jpg");
  const std::string good = Picture("good.jpg");
  Import({empty, damaged, unstorable, good});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"错误|" + std::string(kPictureNotReadable) + empty,
                                                  "错误|" + std::string(kPictureNotReadable) + damaged,
                                                  "错误|" + std::string(kUnstorablePathMessage) + unstorable}));
  EXPECT_EQ(SavedPictures(), std::vector<std::string>{good});
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"good.jpg=1"});
}

TEST_F(ProjectPicturesWindowTest, APictureTheProjectFileCannotKeepIsReported) {
  const std::string picture = Picture("a.jpg");
  const std::string before = testing_support::ReadBytes(F("demo/demo.diziz"));
  fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const testing_support::WithoutPermissionOverride asAUser;
    Import({picture});
  }
  fs::permissions(F("demo"), fs::perms::owner_all);
  EXPECT_EQ(Messages(), std::vector<std::string>{"错误|工程文件保存失败，图片的改动没有保存：" + F("demo/demo.diziz") +
                                                 "\r\n原因：没有写入权限"});
  EXPECT_EQ(testing_support::ReadBytes(F("demo/demo.diziz")), before);
}

TEST_F(ProjectPicturesWindowTest, APictureAttachedFromTheTreeGivesTheKeysBackToTheBoard) {
  const std::string picture = F("scan.jpg");
  ASSERT_TRUE(test::WriteJpegRows(picture, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueFiles({picture});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  const TreeItem item = driver().FindTreeItem("树型框1", Branch("底图"), "scan.jpg");
  ASSERT_NE(item, 0);
  driver().ClickTreeItem("树型框1", item);
  EXPECT_TRUE(form().HasFocus("树型框1"));
  driver().DoubleClickTreeItem("树型框1", item);
  EXPECT_EQ(gBoard.layers[gCurrentLayer - 1].underlayFile, picture);
  EXPECT_TRUE(form().HasFocus("画板工作区"));
  // A double click on the project's name attaches nothing and leaves the focus.
  driver().ClickTreeItem("树型框1", ProjectItem());
  driver().DoubleClickTreeItem("树型框1", ProjectItem());
  EXPECT_TRUE(form().HasFocus("树型框1"));
}

// Behind the start page, a double click in the tree brings the board it acts
// on to the front: the board shown, and the board whose layer takes a scan,
// already while the replacement is asked about.
TEST_F(ProjectPicturesWindowTest, ADoubleClickInTheTreeBringsTheBoardItActsOnToTheFront) {
  const std::string top = Picture("top.jpg");
  const std::string other = Picture("other.jpg");
  Import({top, other});
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  ASSERT_EQ(gBoard.layers[0].underlayFile, top);
  const auto startPageInFront = [this] {
    driver().ClickTab("选择夹2", 0);
    ASSERT_EQ(form().CurrentTab("选择夹2"), 0);
    ASSERT_FALSE(form().IsControlVisible("画板工作区"));
  };
  const auto boardInFront = [this](const std::string& step) {
    EXPECT_EQ(form().CurrentTab("选择夹2"), 1) << step;
    EXPECT_TRUE(form().IsControlVisible("画板工作区")) << step;
    EXPECT_EQ(form().Caption().find("起始页"), std::string::npos) << step;
    EXPECT_EQ(window_->LayerOfTab(form().CurrentTab("高级选择夹选层")), 1) << step;
  };
  startPageInFront();
  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk"));
  boardInFront("the board shown");
  for (const int answer : {kIdCancel, kIdOk}) {
    startPageInFront();
    const std::size_t asked = questions_.asked().size();
    questions_.QueueAnswer(answer);
    driver().DoubleClickTreeItem("树型框1", PictureItem("other.jpg"));
    boardInFront("a scan, answered " + std::to_string(answer));
    ASSERT_EQ(questions_.asked().size(), asked + 1);
    EXPECT_EQ(questions_.asked().back().text.rfind("本图层以有底图", 0), 0u);
    EXPECT_EQ(gBoard.layers[0].underlayFile, answer == kIdOk ? other : top);
  }
}

TEST_F(ProjectPicturesWindowTest, AProjectOpenedAfterAnotherShowsItsPicture) {
  const std::string scan = Picture("scan.jpg");
  Import({scan});
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
  ASSERT_EQ(gBoard.layers[0].underlayFile, scan);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));

  // Another project first, then a damaged one, then this one again.
  NewProject(F("x.diziz"));
  EXPECT_EQ(gUnderlayImage.GetWidth(), 0);
  const std::string damaged = F("damaged.diziz");
  std::ofstream(damaged) << "<?xml";
  OpenProjectFile(damaged);
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(gBoard.layers[0].underlayFile, scan);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
  // The zoom to the board took the picture in.
  const Bounds visible = GetVisibleBoardRect();
  EXPECT_LE(visible.min.x, 50000.0);
  EXPECT_GE(visible.max.y, 50000.0);
}

// The first picture sets the view's pixels per inch; the board stays where the
// user sees it: the same spot of the window shows the same board point, the
// drawing origin's mark included.
TEST_F(ProjectPicturesWindowTest, ImportingAPictureOfAnotherResolutionLeavesTheViewWhereItWas) {
  ASSERT_DOUBLE_EQ(gViewPixelsPerInch, 1200.0);
  const Bounds before = GetVisibleBoardRect();
  const PixelPoint origin = ViewPointToScreen(GetDrawingOrigin());
  Import({Picture("scan.jpg", 600)});
  ASSERT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  const Bounds after = GetVisibleBoardRect();
  EXPECT_NEAR(after.min.x, before.min.x, 1e-6);
  EXPECT_NEAR(after.min.y, before.min.y, 1e-6);
  EXPECT_NEAR(after.max.x, before.max.x, 1e-6);
  EXPECT_NEAR(after.max.y, before.max.y, 1e-6);
  EXPECT_EQ(ViewPointToScreen(GetDrawingOrigin()).x, origin.x);
  EXPECT_EQ(ViewPointToScreen(GetDrawingOrigin()).y, origin.y);
}

TEST_F(ProjectPicturesWindowTest, AnAttachedPictureOutsideTheViewIsZoomedToAndTheImportSaysHowToShowIt) {
  // A 600-dpi scan of 8 x 6 inches: far more than the view shows.
  const std::string scan = F("large.jpg");
  ASSERT_TRUE(test::WriteJpegRows(scan, 4800, 3600, 600, 80, [](int, std::vector<std::uint8_t>&) {}));
  Import({scan});
  EXPECT_EQ(Status(), "图片已导入工程：在左边工程树的“底图”下双击图片，即可把它放到当前层下显示。");

  driver().DoubleClickTreeItem("树型框1", PictureItem("large.jpg"));
  ASSERT_EQ(gUnderlayImage.GetWidth(), 4800);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  // Fitted to the window, to a screen pixel or two.
  const Bounds visible = GetVisibleBoardRect();
  const double slack = 2 * 1000.0 / (gViewPixelsPerInch * gViewZoom);
  EXPECT_LE(visible.min.x, 50000.0 + slack);
  EXPECT_LE(visible.min.y, 50000.0 - 6000.0 + slack);
  EXPECT_GE(visible.max.x, 50000.0 + 8000.0 - slack);
  EXPECT_GE(visible.max.y, 50000.0 - slack);
  EXPECT_LT(visible.size.x, 2 * 8000.0) << "fitted, not merely somewhere in view";
  EXPECT_EQ(Status(), "");
}

// A picture deleted while it lies under a layer leaves the board: drawn
// nowhere, it sets the view's scale no more, and the picture imported after
// it finds the board where the user left it.
TEST_F(ProjectPicturesWindowTest, ADeletedPictureIsDrawnNowhereAndTheViewStaysWhereItWas) {
  HookBoard();
  const std::string scan = Picture("scan72.jpg", 72);
  questions_.QueueText("600");
  Import({scan});
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan72.jpg"));
  ASSERT_EQ(gUnderlayImage.GetWidth(), 8);
  ASSERT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  const auto pointAt = [](int x, int y) { return Point{ViewScreenToBoard(x, 1), ViewScreenToBoard(y, 2)}; };
  const Point before = pointAt(100, 80);
  questions_.QueuePopupChoice({"删除"});
  driver().ClickTreeItem("树型框1", PictureItem("scan72.jpg"), kMouseRight);
  EXPECT_EQ(gBoard.layers[0].underlayFile, "");
  EXPECT_FALSE(UnderlayPictureShown());
  // The next picture is the project's first again: its 300 dpi is the view's.
  Import({Picture("scan300.jpg")});
  RepaintView(0, PixelRect{});
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 300.0);
  EXPECT_NEAR(pointAt(100, 80).x, before.x, 1e-6);
  EXPECT_NEAR(pointAt(100, 80).y, before.y, 1e-6);
  UnhookBoard();
}

// Cancel at the resolution question gives no resolution: the picture is not
// imported, and the project's resolution stays for the true scans after it.
TEST_F(ProjectPicturesWindowTest, APictureWhoseResolutionQuestionIsCancelledIsNotImportedAndFixesNothing) {
  questions_.QueueText(std::nullopt);
  Import({Picture("untagged.jpg", 0)});
  EXPECT_TRUE(PictureItems().empty());
  EXPECT_TRUE(SavedPictures().empty());
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 1200.0);
  Import({Picture("scan600.jpg", 600)});
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"scan600.jpg=1"});
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  EXPECT_TRUE(Messages().empty());
  // Nor is a 72-dpi scan taken at its 72 in a project of 600.
  questions_.QueueText(std::nullopt);
  Import({Picture("phone72.jpg", 72)});
  EXPECT_EQ(questions_.inputBoxes().size(), 2u);
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"scan600.jpg=1"});
  EXPECT_EQ(SavedPictures(), std::vector<std::string>{F("scan600.jpg")});
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
}

// At opening, a picture whose question is cancelled stays listed, marked, and
// is drawn nowhere, the view untouched, until a double click gets its
// resolution.
TEST_F(ProjectPicturesWindowTest, APictureCancelledAtOpeningWaitsMarkedUntilADoubleClickGivesItsResolution) {
  const std::string scan = Picture("scan.jpg", 72);
  questions_.QueueText("600");
  Import({scan});
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // A remembered value past the rule, as a hand-edited project file holds.
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("demo/demo.diziz")));
  saved.Root()->Child(3)->children.at(0).children.at(0).text = "19200";
  ASSERT_TRUE(saved.Save(F("demo/demo.diziz")));

  questions_.QueueText(std::nullopt);
  OpenProjectFile(F("demo/demo.diziz"));
  ASSERT_EQ(questions_.inputBoxes().size(), 2u);
  const auto waits = [&](const char* when) {
    EXPECT_EQ(PictureItems(), std::vector<std::string>{"（未设分辨率）scan.jpg=1"}) << when;
    EXPECT_EQ(SavedPictures(), std::vector<std::string>{scan}) << when;
    EXPECT_FALSE(UnderlayPictureShown()) << when;
    EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 1200.0) << when;
    const Bounds visible = GetVisibleBoardRect();
    EXPECT_LT(visible.min.x, 50000.0) << when;
    EXPECT_GT(visible.max.x, 50000.0) << when;
  };
  waits("opened");
  EXPECT_EQ(gBoard.layers[0].underlayFile, scan) << "the board still names it";

  questions_.QueueText(std::nullopt);
  driver().DoubleClickTreeItem("树型框1", PictureItem("（未设分辨率）scan.jpg"));
  EXPECT_EQ(questions_.inputBoxes().size(), 3u);
  waits("cancelled again");

  questions_.QueueText("600");
  const std::size_t asked = questions_.asked().size();
  driver().DoubleClickTreeItem("树型框1", PictureItem("（未设分辨率）scan.jpg"));
  EXPECT_EQ(questions_.asked().size(), asked) << "the layer names it already: nothing is replaced";
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"scan.jpg=1"});
  EXPECT_EQ(gBoard.layers[0].underlayFile, scan);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  ProjectFile kept;
  ASSERT_TRUE(kept.Load(F("demo/demo.diziz")));
  EXPECT_EQ(kept.Root()->Child(3)->children.at(0).children.at(0).text, "600");
}

// Given its resolution on the layer whose board names it, a waiting picture
// is shown there, where it was aligned: it replaces nothing, so nothing is
// asked (a Cancel there left it accepted and drawn nowhere), and the window
// shows what a layer switch and a full repaint show.
TEST_F(ProjectPicturesWindowTest, APictureGivenItsResolutionOnTheLayerNamingItIsShownThereUnasked) {
  HookBoard();
  const std::string scan = F("scan72.jpg");
  ASSERT_TRUE(test::WriteJpegRows(scan, 120, 90, 72, 90,
                                  [](int y, std::vector<std::uint8_t>& row) { test::PaintScanRow(120, y, row); }));
  questions_.QueueText("600");
  Import({scan});
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan72.jpg"));
  ASSERT_TRUE(gBoard.MoveCurrentUnderlay(Point{40.0, -30.0}));
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // As an older program wrote the project: no resolution kept with the scan.
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("demo/demo.diziz")));
  saved.Root()->Child(3)->children.at(0).children.clear();
  ASSERT_TRUE(saved.Save(F("demo/demo.diziz")));
  questions_.QueueText(std::nullopt);
  OpenProjectFile(F("demo/demo.diziz"));
  ASSERT_EQ(PictureItems(), std::vector<std::string>{"（未设分辨率）scan72.jpg=1"});
  ASSERT_EQ(gBoard.layers[0].underlayFile, scan);
  ASSERT_FALSE(UnderlayPictureShown());

  questions_.QueueText("600");
  questions_.QueueAnswer(kIdCancel);  // were it asked whether to replace the picture by itself
  const std::size_t asked = questions_.asked().size();
  driver().DoubleClickTreeItem("树型框1", PictureItem("（未设分辨率）scan72.jpg"));
  EXPECT_EQ(questions_.asked().size(), asked);
  EXPECT_EQ(PictureItems(), std::vector<std::string>{"scan72.jpg=1"});
  EXPECT_EQ(gBoard.layers[0].underlayFile, scan);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, 50040.0);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, 49970.0);
  EXPECT_EQ(gBoard.modified, 0) << "the board names it as its file does";
  EXPECT_TRUE(UnderlayPictureShown());
  const WindowHandle board = window_->drawingBoardHandle();
  const testing_support::RepaintDifference difference = testing_support::DifferenceFromFullRepaint(board);
  EXPECT_EQ(difference.count, 0) << difference.Where();
  for (const int tab : {1, 0}) driver().ClickTab("高级选择夹选层", tab);
  EXPECT_TRUE(testing_support::BoardAreaPixels(board) == difference.shown) << "a layer switch shows the same";
  UnhookBoard();
}

// A picture deleted from the project goes from the board shown; a board not
// shown at the deletion, or whose change was given up at the save question,
// still names it in its file and keeps it once read, name and place: the
// opening says so and shows it nowhere, and the picture imported again and
// put under its layer comes back where it was aligned, unasked.
TEST_F(ProjectPicturesWindowTest, APictureDeletedFromTheProjectStaysAlignedInEveryBoardFileNamingIt) {
  HookBoard();
  const WindowHandle board = window_->drawingBoardHandle();
  for (const bool deletedWhileShown : {false, true}) {
    SCOPED_TRACE(deletedWhileShown ? "deleted while b was shown, 否 at its save question" : "deleted while a was shown");
    const std::string project = deletedWhileShown ? "q" : "p";
    fs::create_directories(F(project));
    testing_support::WriteBytes(F(project + "/a.drelk"), "");
    testing_support::WriteBytes(F(project + "/b.drelk"), "");
    testing_support::WriteBytes(F(project + "/p.diziz"),
                                testing_support::ProjectListing("p.diziz", F(project), {"a.drelk", "b.drelk"}));
    OpenProjectFile(F(project + "/p.diziz"));
    const std::string scan = Picture(project + "/scan.jpg");
    Import({scan});
    ShowBoard("b.drelk");
    driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
    ASSERT_EQ(gBoard.layers[0].underlayFile, scan);
    ASSERT_TRUE(gBoard.MoveCurrentUnderlay(Point{649.0, -726.0}));  // aligned at 50649,49274
    ASSERT_TRUE(window_->OnMenuSave());
    const std::string saved = testing_support::ReadBytes(F(project + "/b.drelk"));

    if (deletedWhileShown) {
      DeletePicture("scan.jpg");
      EXPECT_EQ(gBoard.layers[0].underlayFile, "");
      questions_.QueueAnswer(kIdNo);
      ShowBoard("a.drelk");
    } else {
      ShowBoard("a.drelk");
      DeletePicture("scan.jpg");
      questions_.QueueAnswer(kIdNo);
    }
    ASSERT_EQ(testing_support::ReadBytes(F(project + "/b.drelk")), saved);
    ShowBoard("b.drelk");
    EXPECT_EQ(gBoard.layers[0].underlayFile, scan);
    EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, 50649.0);
    EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, 49274.0);
    EXPECT_EQ(gBoard.modified, 0);
    EXPECT_FALSE(UnderlayPictureShown()) << "the project does not list it";
    ASSERT_FALSE(questions_.asked().empty());
    EXPECT_EQ(questions_.asked().back().text, UnlistedLayerPicturesNotice({{1, scan}}));

    Import({scan});
    const std::size_t askedAfterImport = questions_.asked().size();
    driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
    EXPECT_EQ(questions_.asked().size(), askedAfterImport) << "nothing to replace";
    const auto backInPlace = [&](const char* when) {
      EXPECT_EQ(gBoard.layers[0].underlayFile, scan) << when;
      EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, 50649.0) << when;
      EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, 49274.0) << when;
      EXPECT_TRUE(UnderlayPictureShown()) << when;
      const testing_support::RepaintDifference difference = testing_support::DifferenceFromFullRepaint(board);
      EXPECT_EQ(difference.count, 0) << when << " " << difference.Where();
    };
    backInPlace("put under the layer again");
    ASSERT_TRUE(window_->OnMenuSave());
    EXPECT_EQ(testing_support::ReadBytes(F(project + "/b.drelk")), saved);
    ShowBoard("a.drelk");
    ShowBoard("b.drelk");
    backInPlace("saved and read again");
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  }
  UnhookBoard();
}

// A copied project reads its boards' unlisted scans where the original
// named them: the project's own copy of such a scan, imported again and put
// under its layer, is the same scan, back where it was aligned, unasked,
// whether the original is gone or stays; a different file at the original's
// place is another scan, which the question guards.
TEST_F(ProjectPicturesWindowTest, AnUnlistedScanOfACopiedProjectImportedAgainComesBackUnasked) {
  HookBoard();
  const WindowHandle board = window_->drawingBoardHandle();
  fs::create_directories(F("p/pics"));
  testing_support::WriteBytes(F("p/a.drelk"), "");
  testing_support::WriteBytes(F("p/b.drelk"), "");
  testing_support::WriteBytes(F("p/p.diziz"),
                              testing_support::ProjectListing("p.diziz", F("p"), {"a.drelk", "b.drelk"}));
  OpenProjectFile(F("p/p.diziz"));
  const std::string scan = Picture("p/pics/scan.jpg");
  Import({scan});
  ShowBoard("b.drelk");
  driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
  ASSERT_TRUE(gBoard.MoveCurrentUnderlay(Point{649.0, -726.0}));  // aligned at 50649,49274
  ASSERT_TRUE(window_->OnMenuSave());
  ShowBoard("a.drelk");
  DeletePicture("scan.jpg");
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));

  enum class Original { kGone, kStays, kChanged };
  for (const Original original : {Original::kGone, Original::kStays, Original::kChanged}) {
    SCOPED_TRACE(static_cast<int>(original));
    const std::string copy = "copy" + std::to_string(static_cast<int>(original));
    fs::copy(F("p"), F(copy), fs::copy_options::recursive);
    if (original == Original::kGone) fs::rename(F("p/pics/scan.jpg"), F("p/pics/kept.jpg"));
    if (original == Original::kChanged) testing_support::WriteBytes(F("p/pics/scan.jpg"), ReadBytes(scan) + "x");
    OpenProjectFile(F(copy + "/p.diziz"));
    ShowBoard("b.drelk");
    ASSERT_EQ(gBoard.layers[0].underlayFile, scan) << "unlisted: kept as the board names it";
    const std::string own = F(copy + "/pics/scan.jpg");
    Import({own});
    const std::size_t asked = questions_.asked().size();
    if (original == Original::kChanged) {
      questions_.QueueAnswer(kIdCancel);
      driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
      ASSERT_EQ(questions_.asked().size(), asked + 1) << "another scan at the original's place";
      EXPECT_EQ(questions_.asked().back().text.rfind("本图层以有底图", 0), 0u);
      EXPECT_EQ(gBoard.layers[0].underlayFile, scan);
    } else {
      driver().DoubleClickTreeItem("树型框1", PictureItem("scan.jpg"));
      EXPECT_EQ(questions_.asked().size(), asked) << "the same scan replaces nothing";
      EXPECT_EQ(gBoard.layers[0].underlayFile, own);
      EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, 50649.0);
      EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, 49274.0);
      EXPECT_TRUE(UnderlayPictureShown());
      const testing_support::RepaintDifference difference = testing_support::DifferenceFromFullRepaint(board);
      EXPECT_EQ(difference.count, 0) << difference.Where();
    }
    if (original == Original::kGone) fs::rename(F("p/pics/kept.jpg"), F("p/pics/scan.jpg"));
    if (gBoard.modified != 0) questions_.QueueAnswer(kIdNo);
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  }
  UnhookBoard();
}

// A project folder copied while its original stays (copy, check, delete): the
// copy reads its own scans from the first opening on, says so as it is (the
// project file is written at opening), and loses nothing when the original
// goes.
TEST_F(ProjectPicturesWindowTest, ACopyOfAProjectReadsItsOwnScansWhileTheOriginalStays) {
  fs::create_directories(F("demo/pics"));
  const std::string top = Picture("demo/pics/top.jpg");
  Import({top});
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::copy(F("demo"), F("copy"), fs::copy_options::recursive);
  const std::string own = F("copy/pics/top.jpg");
  const std::size_t asked = questions_.asked().size();
  OpenProjectFile(F("copy/demo.diziz"));
  EXPECT_EQ(gUnderlayPictures, std::vector<std::string>{own});
  EXPECT_EQ(gBoard.layers[0].underlayFile, own);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
  ASSERT_EQ(questions_.asked().size(), asked + 1);
  EXPECT_EQ(questions_.asked().back().text,
            std::string(kMovedPicturesNotice) + "\r\ntop.jpg（" + top + " → " + own + "）");
  ProjectFile written;
  ASSERT_TRUE(written.Load(F("copy/demo.diziz")));
  EXPECT_EQ(written.Root()->Child(3)->children.at(0).text, own);

  // Opened again, the board not saved: its layer still names the original.
  for (const bool originalStays : {true, false}) {
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    if (!originalStays) fs::remove_all(F("demo"));
    OpenProjectFile(F("copy/demo.diziz"));
    EXPECT_EQ(questions_.asked().size(), asked + 1) << originalStays;
    EXPECT_EQ(gBoard.layers[0].underlayFile, own) << originalStays;
    EXPECT_EQ(gUnderlayImage.GetWidth(), 8) << originalStays;
  }
}

// Closing a board's tab takes the board away, not the project's scans: the
// board shown again draws its scan as it did at the opening, the zoom to the
// board finds it, and every picture of the project still goes under a layer.
// Shown again on a layer without a scan, or after another board of the
// project, the board keeps the project's resolution for the next import.
TEST_F(ProjectPicturesWindowTest, ABoardClosedAndShownAgainDrawsItsScanAndThePicturesStayUsable) {
  HookBoard();
  const std::string top = Picture("top.jpg");
  const std::string bottom = Picture("bottom.jpg");
  Import({top, bottom});
  const int bottomLayer = window_->LayerOfTab(1);
  driver().ClickTab("高级选择夹选层", 1);
  driver().DoubleClickTreeItem("树型框1", PictureItem("bottom.jpg"));
  ASSERT_EQ(gBoard.layers[bottomLayer - 1].underlayFile, bottom);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  const auto showBoard = [this](const char* name) {
    driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), name));
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
  };

  questions_.QueuePopupChoice({"关闭"});
  questions_.QueueAnswer(kIdNo);
  driver().ClickTab("选择夹2", 1, kMouseRight);
  ASSERT_FALSE(form().IsControlVisible("画板工作区"));
  showBoard("demo.drelk");
  Import({Picture("third.jpg")});
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"top.jpg=1", "bottom.jpg=2", "third.jpg=3"}));
  EXPECT_TRUE(questions_.inputBoxes().empty());

  driver().ClickTab("高级选择夹选层", 1);
  EXPECT_EQ(gBoard.layers[bottomLayer - 1].underlayFile, bottom);
  EXPECT_TRUE(UnderlayPictureShown());
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 300.0);
  ASSERT_TRUE(driver().ChooseMenu({"&V.视图", "&F.全屏显示"}));
  const Point corner = gBoard.GetUnderlayPosition(bottomLayer);
  const Point size = GetUnderlayPictureSizeMils();
  // The scan, a few mils across, is more than the closest zoom fits whole.
  const Bounds visible = GetVisibleBoardRect();
  EXPECT_LT(visible.min.x, corner.x + size.x);
  EXPECT_GT(visible.max.x, corner.x);
  EXPECT_LT(visible.min.y, corner.y);
  EXPECT_GT(visible.max.y, corner.y - size.y);
  EXPECT_TRUE(UnderlayPictureShown());
  driver().ClickTab("高级选择夹选层", 0);
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  EXPECT_EQ(gBoard.layers[0].underlayFile, top);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);

  // Another board of the project, then this one again on its top layer.
  questions_.QueueFiles({F("demo/second.drelk")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  showBoard("demo.drelk");
  Import({Picture("fourth.jpg")});
  EXPECT_EQ(PictureItems().size(), 4u);
  EXPECT_TRUE(questions_.inputBoxes().empty());
  for (const std::string& message : Messages()) EXPECT_EQ(message.find("加入图片失败"), std::string::npos) << message;
  UnhookBoard();
}

// 新建 over the project, keeping its board: the board's scans stay listed,
// with the resolution given for them, and stay drawn under their layers.
TEST_F(ProjectPicturesWindowTest, ANewProjectKeepingTheBoardKeepsTheScansItNames) {
  const std::string top = Picture("top.jpg", 72);
  const std::string bottom = Picture("bottom.jpg", 72);
  questions_.QueueText("600");
  questions_.QueueText("600");
  Import({top, bottom});
  ASSERT_EQ(PictureItems(), (std::vector<std::string>{"top.jpg=1", "bottom.jpg=2"}));
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  ASSERT_TRUE(gBoard.MoveCurrentUnderlay(Point{120.0, -80.0}));
  const Point placed = gBoard.GetUnderlayPosition(1);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  const std::string board = testing_support::ReadBytes(F("demo/demo.drelk"));

  questions_.QueueFiles({F("demo.diziz")});
  questions_.QueueAnswer(kIdOk);  // the project file is replaced
  questions_.QueueAnswer(kIdNo);  // the board is not emptied
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  ASSERT_EQ(gBoardFileName, "demo.drelk");
  EXPECT_EQ(testing_support::ReadBytes(F("demo/demo.drelk")), board);
  EXPECT_EQ(SavedPictures(), (std::vector<std::string>{top, bottom}));
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"top.jpg=1", "bottom.jpg=2"}));
  EXPECT_EQ(gBoard.layers[0].underlayFile, top);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).x, placed.x);
  EXPECT_EQ(gBoard.GetUnderlayPosition(1).y, placed.y);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
  EXPECT_DOUBLE_EQ(gViewPixelsPerInch, 600.0);
  EXPECT_EQ(questions_.inputBoxes().size(), 2u) << "the resolutions are asked once";

  // Emptied, the board names nothing, and the new project lists nothing.
  questions_.QueueFiles({F("demo.diziz")});
  questions_.QueueAnswer(kIdOk);
  questions_.QueueAnswer(kIdYes);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  EXPECT_TRUE(SavedPictures().empty());
  EXPECT_TRUE(PictureItems().empty());
}

// 新建 over a project folder copied or moved without being opened: a board
// kept keeps the scans found beside the new project, read from there; one
// not there is used where it was, or named missing, and said. A board
// emptied takes no scan of the project replaced.
TEST_F(ProjectPicturesWindowTest, ANewProjectOverACopiedProjectKeepsTheScansBesideIt) {
  fs::create_directories(F("demo/pics"));
  const std::string top = Picture("demo/pics/top.jpg");
  const std::string bottom = Picture("demo/pics/bottom.jpg");
  Import({top, bottom});
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::copy(F("demo"), F("original"), fs::copy_options::recursive);

  enum class Handed { kCopied, kMoved, kCopiedOriginalRemoved };
  for (const Handed handed : {Handed::kCopied, Handed::kMoved, Handed::kCopiedOriginalRemoved}) {
    for (const bool keepBoard : {true, false}) {
      const std::string label = std::to_string(static_cast<int>(handed)) + (keepBoard ? " kept" : " emptied");
      fs::remove_all(F("demo"));
      fs::remove_all(F("here"));
      fs::copy(F("original"), F("demo"), fs::copy_options::recursive);
      if (handed == Handed::kMoved) {
        fs::rename(F("demo"), F("here"));
      } else {
        fs::copy(F("demo"), F("here"), fs::copy_options::recursive);
        if (handed == Handed::kCopiedOriginalRemoved) fs::remove_all(F("demo"));
      }
      // The bottom scan did not come along.
      fs::remove(F("here/pics/bottom.jpg"));
      const std::string own = F("here/pics/top.jpg");

      const std::size_t asked = questions_.asked().size();
      questions_.QueueFiles({F("here/demo.diziz")});
      questions_.QueueAnswer(kIdOk);                        // the project file is replaced
      questions_.QueueAnswer(keepBoard ? kIdNo : kIdYes);  // the board is kept or emptied
      ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"})) << label;
      ASSERT_EQ(gBoardFileName, "demo.drelk") << label;
      ProjectFile saved;
      ASSERT_TRUE(saved.Load(F("here/demo.diziz"))) << label;
      std::vector<std::string> listed;
      for (const ProjectXmlElement& entry : saved.Root()->Child(3)->children) listed.push_back(entry.text);
      EXPECT_EQ(listed, gUnderlayPictures) << label;
      if (!keepBoard) {
        EXPECT_TRUE(gUnderlayPictures.empty()) << label;
        EXPECT_EQ(questions_.asked().size(), asked + 2) << label;
        continue;
      }
      EXPECT_EQ(gUnderlayPictures, (std::vector<std::string>{own, bottom})) << label;
      EXPECT_EQ(gBoard.layers[0].underlayFile, own) << label;
      EXPECT_EQ(gUnderlayImage.GetWidth(), 8) << label;
      const std::string leftBehind = handed == Handed::kCopied
                                         ? std::string(kPicturesLeftBehindNotice) + "\r\nbottom.jpg（" + bottom + "）"
                                         : MissingPicturesNotice({bottom});
      ASSERT_EQ(questions_.asked().size(), asked + 3) << label;
      EXPECT_EQ(questions_.asked().back().text, std::string(kMovedPicturesNotice) + "\r\ntop.jpg（" + top + " → " +
                                                    own + "）\r\n\r\n" + leftBehind)
          << label;
      ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"})) << label;
    }
  }
}

// A picture whose header reads whole but whose pixels do not decode is said
// when put under a layer and marked as damaged; the layer holds nothing, so
// the next picture is no replacement. One whose header claims far more
// pixels than its file holds is named and marked at opening.
TEST_F(ProjectPicturesWindowTest, APictureWhosePixelsDoNotDecodeIsSaidMarkedAndHeldByNoLayer) {
  const std::string broken = F("broken.png");
  testing_support::WriteBytes(broken, PngWithUndecodablePixels());
  const std::string good = Picture("good.jpg");
  Import({broken, good});
  ASSERT_EQ(PictureItems(), (std::vector<std::string>{"broken.png=1", "good.jpg=2"}));
  driver().DoubleClickTreeItem("树型框1", PictureItem("broken.png"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"载入底图失败|" + std::string(kUndecodablePictureMessage) + broken});
  EXPECT_EQ(gBoard.layers[0].underlayFile, "");
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"（已损坏）broken.png=1", "good.jpg=2"}));
  driver().DoubleClickTreeItem("树型框1", PictureItem("good.jpg"));
  EXPECT_EQ(questions_.asked().size(), 1u) << "asked about as a replacement";
  EXPECT_EQ(gBoard.layers[0].underlayFile, good);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));

  // A 65,000 x 65,000 frame header in a JPEG of a few hundred bytes, its end
  // marker in place.
  std::string bytes = testing_support::ReadBytes(good);
  const std::size_t frame = bytes.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  for (const std::size_t at : {frame + 5, frame + 7}) bytes.replace(at, 2, "\xFD\xE8");
  testing_support::WriteBytes(good, bytes);
  const std::size_t asked = questions_.asked().size();
  OpenProjectFile(F("demo/demo.diziz"));
  ASSERT_EQ(questions_.asked().size(), asked + 1);
  EXPECT_EQ(questions_.asked().back().text,
            std::string(kUnreadablePicturesNotice) + "\r\ngood.jpg（" + good + "）");
  EXPECT_EQ(PictureItems(), (std::vector<std::string>{"broken.png=1", "（已损坏）good.jpg=2"}));
  EXPECT_FALSE(UnderlayPictureShown());
}

// A project made where its folder was called "pro底j", handed on in an
// archive that keeps the name's GBK bytes: its project file holds the very
// bytes the folder is now called by. Opened from the command line or through
// 打开, its scan shows, nothing is said, and saving and opening again keep
// the project and board files byte for byte.
TEST_F(ProjectPicturesWindowTest, AProjectInAFolderNamedInGbkBytesOpensShowsItsScanAndKeepsItsBytes) {
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  NewProject(F("pro底j/demo.diziz"));
  fs::create_directories(F("pro底j/demo/pics"));
  Import({Picture("pro底j/demo/pics/top.jpg")});
  driver().DoubleClickTreeItem("树型框1", PictureItem("top.jpg"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::rename(F("pro底j"), F("pro\xb5\xd7j"));
  const std::string folder = F("pro\xb5\xd7j/demo");
  const std::string project = ReadBytes(folder + "/demo.diziz");
  const std::string board = ReadBytes(folder + "/demo.drelk");
  ASSERT_NE(project.find("pro\xb5\xd7j/demo/pics/top.jpg"), std::string::npos);
  ASSERT_NE(board.find("pro\xb5\xd7j/demo/pics/top.jpg"), std::string::npos);

  for (const bool fromCommandLine : {true, false, true}) {
    const std::size_t asked = questions_.asked().size();
    if (fromCommandLine) {
      TakeCommandLineProject({folder + "/demo.diziz"});
      window_->OfferLastProject();
      gOpenedFromCommandLine = 0;
    } else {
      OpenProjectFile(folder + "/demo.diziz");
    }
    const std::string how = fromCommandLine ? "command line" : "打开";
    for (std::size_t k = asked; k < questions_.asked().size(); ++k) ADD_FAILURE() << how << ": " << questions_.asked()[k].text;
    EXPECT_EQ(GetProjectFolderText(), folder) << how;
    EXPECT_EQ(gUnderlayPictures, std::vector<std::string>{folder + "/pics/top.jpg"}) << how;
    EXPECT_EQ(PictureItems(), std::vector<std::string>{"top.jpg=1"}) << how;
    EXPECT_EQ(gBoard.layers[0].underlayFile, folder + "/pics/top.jpg") << how;
    EXPECT_EQ(gUnderlayImage.GetWidth(), 8) << how;
    EXPECT_EQ(ReadBytes(folder + "/demo.diziz"), project) << how;
    gBoard.modified = 1;
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
    EXPECT_EQ(ReadBytes(folder + "/demo.drelk"), board) << how;
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    EXPECT_EQ(ReadBytes(folder + "/demo.diziz"), project) << how;
  }

  // The recent list and the last project (GBK files) find it again.
  WriteLastOpenedProject(folder + "/demo.diziz", "demo.drelk");
  StartAgain();
  ASSERT_FALSE(gRecentProjects.empty());
  EXPECT_EQ(gRecentProjects.front(), folder + "/demo.diziz");
  questions_.QueueAnswer(kIdYes);
  window_->OfferLastProject();
  EXPECT_EQ(GetProjectFolderText(), folder);
  EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
}

}  // namespace
}  // namespace drelk
