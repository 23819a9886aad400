#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/library/create_footprint_dialog.h"
#include "exchange/library/footprint_library.h"
#include "exchange/library/footprint_preview.h"
#include "elements/primitive/pad.h"
#include "files/project_state.h"
#include "files/unusable_file.h"
#include "platform/input_driver.h"
#include "platform/modal_questions.h"
#include "platform/profile_ini.h"
#include "platform/program_folder.h"
#include "tests/exchange/library_bytes.h"
#include "tests/exchange/outer_pads_footprint.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/footprint_library_tab_fixture.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The main window with a real open library behind the side tab.
class FootprintSideTabTest : public FootprintLibraryTabTest {
 protected:
  // A library of three footprints R1, C1 and U1, one track each.
  std::string ThreeFootprints(const std::string& name) {
    const std::string path = F(name);
    WriteBytes(path, ThreeFootprintBytes());
    return path;
  }
  std::vector<std::string> Footprints() { return driver().ItemTexts("列表框封装"); }
  // How many pixels of the preview panel are not black.
  int PreviewLitPixels() {
    const FormBox panel = form().ControlBox("画板封装预览");
    int lit = 0;
    for (int x = 0; x < panel.width; ++x)
      for (int y = 0; y < panel.height; ++y) lit += driver().PanelPixel("画板封装预览", x, y) != 0 ? 1 : 0;
    return lit;
  }
};

TEST_F(FootprintSideTabTest, ClickingALibraryListsItsFootprintsAndChoosingOneMakesItCurrent) {
  gLibraryPaths = {ThreeFootprints("a.DKlib")};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 0);
  EXPECT_EQ(Footprints(), (std::vector<std::string>{"R1", "C1", "U1"}));
  EXPECT_EQ(form().ItemData("列表框封装", 1), 65);
  EXPECT_EQ(form().SelectedItem("列表框封装"), kNoItem);
  driver().ChooseItem("列表框封装", 1);
  EXPECT_EQ(library_.GetCurrentEntry(), 65);
  EXPECT_EQ(library_.GetCurrentName(), "C1");
}

// A library chosen in the list that cannot be read is said by its cause; its
// empty list does not pass for a library without footprints.
TEST_F(FootprintSideTabTest, ALibraryThatCannotBeReadIsSaidByItsCauseWhenChosen) {
  enum class Stands { kGone, kFolder, kPipe, kNoReadPermission };
  const std::string path = F("b.DKlib");
  const std::string notAFile = std::string("错误|封装库文件") + kNotAPlainFileWords + path;
  const struct {
    Stands stands;
    std::string said;
  } cases[] = {
      {Stands::kGone, "错误|没有找到封装库文件：" + path},
      {Stands::kFolder, notAFile},
      {Stands::kPipe, notAFile},
      {Stands::kNoReadPermission, std::string("错误|封装库文件") + kNoReadPermissionWords + path},
  };
  gLibraryPaths = {ThreeFootprints("a.DKlib"), path};
  window_->RefreshLibraryList();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove_all(path);
    if (c.stands == Stands::kFolder) fs::create_directory(path);
    if (c.stands == Stands::kPipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    if (c.stands == Stands::kNoReadPermission) {
      ThreeFootprints("b.DKlib");
      fs::permissions(path, fs::perms::none);
    }
    driver().ChooseItem("列表框封装库", 0);
    ASSERT_EQ(Footprints().size(), 3u);
    const std::size_t before = questions_.asked().size();
    {
      const WithoutPermissionOverride asAUser;
      driver().ChooseItem("列表框封装库", 1);
    }
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              std::vector<std::string>{c.said});
    EXPECT_TRUE(Footprints().empty());
  }
  fs::remove_all(path);
}

TEST_F(FootprintSideTabTest, DeletingAFootprintAsksNothingAndRewritesTheFileAtOnce) {
  const std::string path = ThreeFootprints("a.DKlib");
  gLibraryPaths = {path};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 0);
  driver().ChooseItem("列表框封装", 0);
  form().FocusControl("列表框封装");  // as after the right click that opened the menu
  questions_.QueuePopupChoice({"删除"});
  window_->footprintTab().OnFootprintListRightClick();
  EXPECT_TRUE(questions_.asked().empty());
  EXPECT_EQ(Footprints(), (std::vector<std::string>{"C1", "U1"}));
  EXPECT_EQ(form().SelectedItem("列表框封装"), kNoItem);
  EXPECT_EQ(driver().HighlightedRows("列表框封装"), std::vector<int>{});
  const std::string file = ReadBytes(path);
  EXPECT_EQ(file.substr(96032), TrackBody(20.0) + TrackBody(30.0));
  EXPECT_EQ(library_.GetCurrentEntry(), 33);
}

TEST_F(FootprintSideTabTest, BuildingALibraryWritesItCopiesItAndRecordsTheCopy) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  const std::string path = F("board.DKlib");
  questions_.QueueFiles({path});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  const FileDialogRequest& asked = questions_.fileDialogs().back();
  EXPECT_EQ(asked.control, "通用对话框1");
  EXPECT_TRUE(asked.saveMode);
  EXPECT_EQ(asked.defaultExtension, "DKlib");
  EXPECT_EQ(asked.startFolder, F("p")) << "beside the project's own library";
  EXPECT_EQ(asked.filters,
            (std::vector<std::string>{"DK封装文件(*.DKlib)", "*.DKlib"}));
  const std::string empty = test::LibraryBytes("PROTEL PCBLIB 23", {});
  EXPECT_EQ(ReadBytes(path), empty);
  const std::string copy = ProgramFilePath("Library/pcb/board.DKlib");
  EXPECT_EQ(ReadBytes(copy), empty);
  EXPECT_EQ(gLibraryPaths, (std::vector<std::string>{path}));
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), (std::vector<std::string>{"board.DKlib"}));
  EXPECT_EQ(ReadProfileString(ProgramFilePath("Library/pcb/Lib.ini"), "载入库", "board.DKlib", ""), "真");

  // Built again: no answers the overwrite question and nothing is copied.
  WriteBytes(copy, "older copy");
  questions_.QueueFiles({path});
  questions_.QueueAnswer(kIdOk);  // the board's library over the one built before
  questions_.QueueAnswer(kIdNo);
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_EQ(Messages().back(), "|你添加的封装库已经存在，是否覆盖旧的文件。");
  EXPECT_EQ(ReadBytes(copy), "older copy");
  // Yes replaces the copy and lists the library no second time.
  questions_.QueueFiles({path});
  questions_.QueueAnswer(kIdOk);
  questions_.QueueAnswer(kIdYes);
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_EQ(ReadBytes(copy), empty);
  EXPECT_EQ(gLibraryPaths.size(), 1u);
}

// A library typed over a file that is there (the project's own, with the
// footprints made into it) replaces it only after the question; Cancel shows
// the dialog again and, given up there, leaves every byte and the lists as
// they were. Replaced, the library is listed once and shows what it now holds.
TEST_F(FootprintSideTabTest, BuildingOverAnExistingLibraryAsksBeforeReplacingIt) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  window_->footprintTab().OnMenuLibraryNew();
  const std::string own = F("p/p.DKlib");
  ASSERT_EQ(gLibraryPaths, std::vector<std::string>{own});
  const std::string made = ReadBytes(ThreeFootprints("p/p.DKlib"));
  window_->footprintTab().RefreshFootprintList(F("a.DKlib"), false);
  window_->footprintTab().RefreshFootprintList(own, false);
  ASSERT_EQ(Footprints(), (std::vector<std::string>{"R1", "C1", "U1"}));
  const std::string question = "提示|你保存的p.DKlib文件以存在，是否覆盖为当前文件？";
  const std::string copy = ProgramFilePath("Library/pcb/p.DKlib");
  struct Case {
    const char* what;
    std::vector<int> answers;  // to the overwrite question, in turn
    int dialogs;               // the save dialog shown so often
  };
  const Case refused[] = {
      {"cancel, then the dialog given up", {kIdCancel}, 2},
      {"cancel twice", {kIdCancel, kIdCancel}, 3},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    const std::size_t dialogsBefore = questions_.fileDialogs().size();
    const std::size_t askedBefore = questions_.asked().size();
    for (std::size_t k = 0; k < c.answers.size(); ++k) questions_.QueueFiles({F("p/p")});
    for (const int answer : c.answers) questions_.QueueAnswer(answer);
    ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
    EXPECT_EQ(questions_.fileDialogs().size(), dialogsBefore + static_cast<std::size_t>(c.dialogs));
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(askedBefore), all.end()),
              std::vector<std::string>(c.answers.size(), question));
    EXPECT_TRUE(ReadBytes(own) == made);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(gLibraryPaths, std::vector<std::string>{own});
    EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"p.DKlib"});
    EXPECT_EQ(Footprints(), (std::vector<std::string>{"R1", "C1", "U1"}));
  }

  questions_.QueueFiles({own});
  questions_.QueueAnswer(kIdOk);
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_EQ(Messages().back(), question);
  const std::string empty = test::LibraryBytes("PROTEL PCBLIB 23", {});
  EXPECT_TRUE(ReadBytes(own) == empty);
  EXPECT_TRUE(ReadBytes(copy) == empty);
  EXPECT_EQ(gLibraryPaths, std::vector<std::string>{own});
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"p.DKlib"});
  EXPECT_TRUE(Footprints().empty());
  // The library open is the one written: a footprint added later keeps it.
  EXPECT_TRUE(library_.Bytes() == empty);
}

// Built while another side tab is shown, the library is listed at once, as
// the library made with C is.
TEST_F(FootprintSideTabTest, ALibraryBuiltWhileAnotherSideTabIsShownIsListedAtOnce) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  window_->RefreshLibraryList();
  form().SetCurrentTab("选择夹1", 0);
  const std::string path = F("board.DKlib");
  questions_.QueueFiles({path});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_EQ(gLibraryPaths, (std::vector<std::string>{path}));
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), (std::vector<std::string>{"board.DKlib"}));
  form().SetCurrentTab("选择夹1", 3);
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), (std::vector<std::string>{"board.DKlib"}));
}

TEST_F(FootprintSideTabTest, ALibraryThatCannotBeWrittenIsSaidAndNeitherCopiedNorListed) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  const std::string path = F("no/such/folder/board.DKlib");
  questions_.QueueFiles({path});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{std::string("错误|") + kLibraryNotBuiltMessage + path + "\r\n原因：文件夹不存在"});
  EXPECT_FALSE(std::filesystem::exists(ProgramFilePath("Library/pcb/board.DKlib")));
  EXPECT_TRUE(gLibraryPaths.empty());
}

// A library that cannot be written names the system's reason, and an earlier
// file there stays as it was.
TEST_F(FootprintSideTabTest, ALibraryThatCannotBeBuiltNamesItsCause) {
  enum class Failure { kDevice, kReadOnlyFolder };
  const struct {
    Failure failure;
    const char* cause;
  } cases[] = {
      {Failure::kDevice, kNotAPlainFile},
      {Failure::kReadOnlyFolder, "没有写入权限"},
  };
  NewProject(F("p.diziz"));
  const std::string path = F("out/board.DKlib");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    std::filesystem::create_directories(F("out"));
    if (c.failure == Failure::kDevice) std::filesystem::create_symlink("/dev/full", path);
    if (c.failure == Failure::kReadOnlyFolder) {
      WriteBytes(path, "old library");
      std::filesystem::permissions(F("out"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    gLibraryPaths.clear();
    questions_.QueueFiles({path});
    questions_.QueueAnswer(kIdOk);  // the file there may be replaced
    const std::size_t before = Messages().size();
    {
      const testing_support::WithoutPermissionOverride asAUser;
      ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
    }
    std::filesystem::permissions(F("out"), std::filesystem::perms::owner_all);
    // What stands there is replaced only when the person says so (确定 here).
    ASSERT_EQ(Messages().size(), before + 2);
    EXPECT_EQ(Messages()[before], "提示|你保存的board.DKlib文件以存在，是否覆盖为当前文件？");
    EXPECT_EQ(Messages().back(),
              std::string("错误|") + kLibraryNotBuiltMessage + path + "\r\n原因：" + c.cause);
    if (c.failure == Failure::kDevice) {
      EXPECT_EQ(std::filesystem::read_symlink(path), "/dev/full");
    }
    if (c.failure == Failure::kReadOnlyFolder) {
      EXPECT_EQ(ReadBytes(path), "old library");
    }
    EXPECT_TRUE(gLibraryPaths.empty());
    std::filesystem::remove_all(F("out"));
  }
}

// A library written but not copied into the program folder is said, with
// the system's reason, and not listed.
TEST_F(FootprintSideTabTest, ALibraryThatCannotBeCopiedIntoTheProgramFolderIsSaidAndNotListed) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  const std::string path = F("board.DKlib");
  const std::string target = ProgramFilePath("Library/pcb/board.DKlib");
  std::filesystem::create_directories(ProgramFilePath("Library/pcb"));
  std::filesystem::create_symlink("/dev/full", target);
  questions_.QueueFiles({path});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string("错误|") + kLibraryNotCopiedMessage + target +
                                                 "\r\n原因：" + kNotAPlainFile});
  EXPECT_EQ(std::filesystem::read_symlink(target), "/dev/full");
  EXPECT_TRUE(gLibraryPaths.empty());
  std::filesystem::remove(target);
}

// Made from the board with C while another side tab is shown, the project's
// library is listed at once, as the "新建" button lists it.
TEST_F(FootprintSideTabTest, ALibraryMadeWhileAddingAFootprintIsListedAtOnce) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  window_->RefreshLibraryList();
  form().SetCurrentTab("选择夹1", 0);
  HookBoard();
  Track track;
  ASSERT_EQ(track.SetUp({50000.0, 50000.0}, {50100.0, 50000.0}, 10.0, 1), 1);
  gBoard.AddElement(track);
  gBoard.SelectAll();
  questions_.QueueAnswer(kIdOk);  // no library open: make one
  ScriptedForms forms({[](FormDriver& d) {
    d.Retype("编辑框1", "R1");
    d.Click("按钮1");
  }});
  SendKey(window_->drawingBoardHandle(), true, 'C');
  SendKey(window_->drawingBoardHandle(), false, 'C');
  UnhookBoard();
  ASSERT_EQ(Messages().front(), std::string("信息提示|") + kNoLibraryQuestion);
  ASSERT_TRUE(std::filesystem::exists(F("p/p.DKlib")));
  EXPECT_EQ(gLibraryPaths, std::vector<std::string>{F("p/p.DKlib")});
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"p.DKlib"});
  form().SetCurrentTab("选择夹1", 3);
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"p.DKlib"});
  EXPECT_EQ(Footprints(), std::vector<std::string>{"R1"});
}

// A footprint name longer than the library's 12-byte name field (GBK bytes)
// is refused where it is typed, and the dialog stays for another name: cut,
// it could be taken for another footprint and replace it. Only the same
// stored name is asked about.
TEST_F(FootprintSideTabTest, AFootprintNameTheLibraryCannotHoldWholeIsRefusedWhereItIsTyped) {
  NewProject(F("p.diziz"));
  gLibraryPaths.clear();
  window_->footprintTab().OnMenuLibraryNew();
  const std::string path = F("p/p.DKlib");
  const auto n = static_cast<std::int32_t>(TrackBody(10.0).size());
  WriteBytes(path, test::LibraryBytes("PROTEL PCBLIB 23", {{"ABCDEFGHIJKL", n, 96032}}, TrackBody(10.0)));
  window_->footprintTab().RefreshFootprintList(F("none.DKlib"), false);
  window_->footprintTab().RefreshFootprintList(path, false);
  ASSERT_EQ(Footprints(), std::vector<std::string>{"ABCDEFGHIJKL"});
  HookBoard();
  Track track;
  ASSERT_EQ(track.SetUp({50000.0, 50000.0}, {50100.0, 50000.0}, 10.0, 1), 1);
  gBoard.AddElement(track);
  gBoard.SelectAll();
  struct Case {
    const char* typed;
    bool refused;
  };
  const Case cases[] = {
      {"abcdefghijklSECOND", true},
      {"ABCDEFGHIJKLM", true},
      {"元件封装名字好", true},   // 14 bytes
      {"ABCDEFGHIJK元", true},    // 13: a cut would have split the character
      {"ABCDEFGHIJ元", false},    // 12
      {"元件封装名字", false},     // 12
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = ReadBytes(path);
    const std::size_t asked = questions_.asked().size();
    bool openAfterOk = false;
    std::string shownAfterOk;
    ScriptedForms forms({[&](FormDriver& d) {
      d.Retype("编辑框1", c.typed);
      d.Click("按钮1");
      openAfterOk = d.form().IsOpen();
      shownAfterOk = d.Text("编辑框1");
      if (openAfterOk) d.Click("按钮2");
    }});
    SendKey(window_->drawingBoardHandle(), true, 'C');
    SendKey(window_->drawingBoardHandle(), false, 'C');
    const std::vector<std::string> all = Messages();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end());
    EXPECT_EQ(openAfterOk, c.refused);
    if (c.refused) {
      EXPECT_EQ(said, std::vector<std::string>{"信息：|" + FootprintNameTooLongMessage(c.typed)});
      EXPECT_EQ(shownAfterOk, c.typed);
      EXPECT_TRUE(ReadBytes(path) == before);
    } else {
      EXPECT_TRUE(said.empty());
      ASSERT_FALSE(Footprints().empty());
      EXPECT_EQ(Footprints().back(), c.typed);
    }
    EXPECT_EQ(Footprints().front(), "ABCDEFGHIJKL");
  }

  // Typed again after the refusal, the name is taken; the same stored name
  // (any case) is asked about, and Cancel there leaves the footprint.
  const std::size_t asked = questions_.asked().size();
  ScriptedForms forms({[](FormDriver& d) {
                         d.Retype("编辑框1", "abcdefghijklSECOND");
                         d.Click("按钮1");
                         d.Retype("编辑框1", "abcdefghijkl");
                         d.Click("按钮1");
                       },
                       [](FormDriver& d) { d.Click("按钮2"); }});
  questions_.QueueAnswer(kIdOk);      // the refusal
  questions_.QueueAnswer(kIdCancel);  // the replace question: another name, then none
  const std::string before = ReadBytes(path);
  SendKey(window_->drawingBoardHandle(), true, 'C');
  SendKey(window_->drawingBoardHandle(), false, 'C');
  UnhookBoard();
  const std::vector<std::string> all = Messages();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(asked), all.end()),
            (std::vector<std::string>{"信息：|" + FootprintNameTooLongMessage("abcdefghijklSECOND"),
                                      std::string("信息提示|") + kReplaceFootprintQuestion}));
  EXPECT_TRUE(ReadBytes(path) == before);
}

// A damaged library is said as it opens, naming the file and the footprints
// whose bodies it lost; such a footprint, chosen or placed, is said again
// rather than shown blank or placed as nothing.
TEST_F(FootprintSideTabTest, ACutLibraryNamesWhatItLostAsItOpens) {
  const std::string whole = ReadBytes(ThreeFootprints("whole.DKlib"));
  const std::size_t n = TrackBody(10.0).size();
  std::string pastTheEnd = whole;
  test::PutLe32(pastTheEnd, 32 + 2 * 32 + 12, static_cast<std::int32_t>(n + 1));
  const std::string heading = std::string("错误|") + kDamagedLibraryNotice;
  const std::string cutDirectory = std::string("\r\n") + kCutDirectoryNotice;
  const std::string lost = std::string("\r\n") + kLostEntriesNotice;
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> listed;
    std::string tail;  // of the notice, behind the path
  };
  const Case cases[] = {
      {"cut inside the second body", whole.substr(0, 96032 + n + 3), {"R1", "C1", "U1"}, lost + "\r\nC1\r\nU1"},
      {"cut inside the directory", whole.substr(0, 70), {"R1", "C1"}, cutDirectory + lost + "\r\nR1\r\nC1"},
      {"cut to nothing", "", {}, std::string("\r\n") + kEmptyLibraryNotice},
      {"a length past the end", pastTheEnd, {"R1", "C1", "U1"}, lost + "\r\nU1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = F(std::string(c.what) + ".DKlib");
    WriteBytes(path, c.bytes);
    gLibraryPaths = {path};
    window_->RefreshLibraryList();
    const std::size_t before = questions_.asked().size();
    driver().ChooseItem("列表框封装库", 0);
    EXPECT_EQ(Footprints(), c.listed);
    ASSERT_EQ(questions_.asked().size(), before + 1);
    EXPECT_EQ(Messages().back(), heading + path + c.tail);
  }

  // The first library again: C1 lost its body, R1 did not.
  NewProject(F("p.diziz"));
  gLibraryPaths = {F("cut inside the second body.DKlib")};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 0);
  const std::size_t before = questions_.asked().size();
  driver().ChooseItem("列表框封装", 0);
  EXPECT_EQ(questions_.asked().size(), before);
  driver().ChooseItem("列表框封装", 1);
  EXPECT_EQ(Messages().back(), "错误|" + FootprintDataLostMessage("C1"));
  HookBoard();
  driver().Click("按钮放置封装");
  const int idle = gCommandController.IsIdle();
  UnhookBoard();
  EXPECT_EQ(Messages().back(), "错误|" + FootprintDataLostMessage("C1"));
  EXPECT_EQ(questions_.asked().size(), before + 2);
  EXPECT_NE(idle, 0);
  EXPECT_TRUE(gBoard.components.empty());
}

// A body that is there but does not read whole is said once as it is chosen,
// not by both the reader and the drawing.
TEST_F(FootprintSideTabTest, ADamagedFootprintIsSaidOnceWhenChosen) {
  const std::string body = TrackBody(10.0) + test::Record(4, std::string(8, '\0'));
  const std::string path = F("d.DKlib");
  WriteBytes(path, test::LibraryBytes("PROTEL PCBLIB 23", {{"BAD", static_cast<std::int32_t>(body.size()), 96032}},
                                      body));
  gLibraryPaths = {path};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 0);
  ASSERT_TRUE(questions_.asked().empty());
  driver().ChooseItem("列表框封装", 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"错误|文件格试不正确，或文件被损坏！"});
}

// Answers every message, noting how many preview pixels were lit as it came.
class PreviewAtMessages final : public ModalQuestions {
 public:
  explicit PreviewAtMessages(std::function<int()> lit) : lit_(std::move(lit)), previous_(InstallQuestions(this)) {}
  ~PreviewAtMessages() override { InstallQuestions(previous_); }
  PreviewAtMessages(const PreviewAtMessages&) = delete;
  PreviewAtMessages& operator=(const PreviewAtMessages&) = delete;
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    said.emplace_back(text, lit_());
    return kIdOk;
  }
  std::vector<std::pair<std::string, int>> said;

 private:
  std::function<int()> lit_;
  ModalQuestions* previous_;
};

// A footprint chosen after another: one whose directory entry's length is
// off by a byte is lost and leaves the preview empty, one with a record no
// reader knows shows what it draws; either is said only once the preview
// no longer shows the footprint chosen before.
TEST_F(FootprintSideTabTest, ADamagedFootprintIsSaidOverAPreviewOfItsOwn) {
  const std::string dip = test::OuterPadsBody();
  const std::string offByOne = TrackBody(10.0);
  const std::string unknown = TrackBody(10.0) + test::Record(4, std::string(8, '\0'));
  const auto n = [](const std::string& body) { return static_cast<std::int32_t>(body.size()); };
  const std::string path = F("d.DKlib");
  WriteBytes(path, test::LibraryBytes("PROTEL PCBLIB 23",
                                      {{"DIP8", n(dip), 96032},
                                       {"0805", n(offByOne) + 1, 96032 + n(dip)},
                                       {"SOT23", n(unknown), 96032 + n(dip) + n(offByOne)}},
                                      dip + offByOne + unknown));
  gLibraryPaths = {path};
  window_->RefreshLibraryList();
  PreviewAtMessages messages([this] { return PreviewLitPixels(); });
  driver().ChooseItem("列表框封装库", 0);
  ASSERT_EQ(messages.said.size(), 1u);  // the library names what it lost
  EXPECT_NE(messages.said[0].first.find("0805"), std::string::npos);
  for (const int other : {1, 2}) {
    SCOPED_TRACE(other);
    driver().ChooseItem("列表框封装", 0);
    const int shownBefore = PreviewLitPixels();
    ASSERT_GT(shownBefore, 0);
    const std::size_t before = messages.said.size();
    driver().ChooseItem("列表框封装", other);
    ASSERT_EQ(messages.said.size(), before + 1);
    const int shownAfter = PreviewLitPixels();
    EXPECT_EQ(messages.said.back().second, shownAfter) << messages.said.back().first;
    if (other == 1) {
      EXPECT_EQ(messages.said.back().first, FootprintDataLostMessage("0805"));
      EXPECT_EQ(shownAfter, 0);
    } else {
      EXPECT_GT(shownAfter, 0);
    }
  }
}

TEST_F(FootprintSideTabTest, ACoveredPreviewShowsTheCurrentFootprintAgainWhenItIsPainted) {
  gLibraryPaths = {ThreeFootprints("a.DKlib")};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 0);
  driver().ChooseItem("列表框封装", 2);
  const FormBox panel = form().ControlBox("画板封装预览");
  const int shown = PreviewLitPixels();
  ASSERT_GT(shown, 0);
  // Something else drew over the panel; the next paint brings the footprint back.
  library_.preview().Clear();
  library_.preview().canvas().PresentToWindow(0, 0, panel.width, panel.height);
  form().RepaintControl("画板封装预览");
  driver().HandlePendingEvents();
  EXPECT_EQ(PreviewLitPixels(), shown);
}

// Another library opened shows its own current footprint, or nothing: an
// empty library, one cut inside its directory, one that cannot be read never
// leave the footprint of the library before in the preview. A footprint
// whose directory entry was cut is said lost when chosen.
TEST_F(FootprintSideTabTest, AnotherLibraryNeverLeavesTheFootprintOfTheOneBeforeInThePreview) {
  const std::string a = ThreeFootprints("a.DKlib");
  const std::string empty = F("empty.DKlib");
  WriteBytes(empty, test::LibraryBytes("PROTEL PCBLIB 23", {}));
  // Cut inside the first entry's offset field.
  const std::string cut = F("cut.DKlib");
  WriteBytes(cut, ReadBytes(a).substr(0, 32 + 18));
  for (const std::string& other : {empty, cut, F("gone.DKlib")}) {
    SCOPED_TRACE(other);
    gLibraryPaths = {a, other};
    window_->RefreshLibraryList();
    driver().ChooseItem("列表框封装库", 0);
    driver().ChooseItem("列表框封装", 0);
    ASSERT_GT(PreviewLitPixels(), 0);
    driver().ChooseItem("列表框封装库", 1);
    EXPECT_EQ(PreviewLitPixels(), 0);
    if (other != cut) continue;
    ASSERT_EQ(Footprints(), std::vector<std::string>{"R1"});
    driver().ChooseItem("列表框封装", 0);
    EXPECT_EQ(Messages().back(), "错误|" + FootprintDataLostMessage("R1"));
    EXPECT_EQ(PreviewLitPixels(), 0);
  }
}

TEST_F(FootprintSideTabTest, TheHiddenLibraryDeleteRemovesTheChosenLibraryOnlyWhenConfirmed) {
  const std::string a = ThreeFootprints("a.DKlib");
  const std::string b = ThreeFootprints("b.DKlib");
  gLibraryPaths = {a, b};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 1);
  ASSERT_EQ(Footprints().size(), 3u);
  questions_.QueueAnswer(kIdNo);
  window_->footprintTab().OnMenuDeleteLibrary();
  EXPECT_TRUE(std::filesystem::exists(b));
  EXPECT_EQ(gLibraryPaths.size(), 2u);
  questions_.QueueAnswer(kIdYes);
  window_->footprintTab().OnMenuDeleteLibrary();
  EXPECT_EQ(Messages().back(), "|你正在删除元件库，删除后将永久销毁，无法恢复，确定要删除吗？");
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_TRUE(std::filesystem::exists(a));
  EXPECT_EQ(gLibraryPaths, std::vector<std::string>{a});
  EXPECT_EQ(driver().ItemTexts("列表框封装库"), std::vector<std::string>{"a.DKlib"});
  EXPECT_TRUE(Footprints().empty());
}

TEST_F(FootprintSideTabTest, ThePreviewShowsTheWholeFootprintInsideItsTabWhateverTheWindowHeight) {
  const auto& centres = test::kOuterPadCentres;
  const std::string body = test::OuterPadsBody();
  const std::string path = F("p.DKlib");
  WriteBytes(path, test::LibraryBytes("PROTEL PCBLIB 23", {{"FP", static_cast<std::int32_t>(body.size()), 96032}}, body));
  gLibraryPaths = {path};
  window_->RefreshLibraryList();
  driver().ChooseItem("列表框封装库", 0);
  driver().ChooseItem("列表框封装", 0);
  // The design height, a window a little lower than the side tab's design
  // needs, and a high one where the design fits: list 250 high, square preview.
  struct Case {
    std::int32_t height;
    bool designed;
  };
  for (const Case c : {Case{600, false}, Case{720, false}, Case{1000, true}}) {
    form().SetClientSize(872, c.height);
    driver().HandlePendingEvents();
    const FormBox panel = form().ControlBox("画板封装预览");
    const FormBox shown = driver().ShownBox("画板封装预览");
    EXPECT_GT(panel.height, 100) << c.height;
    EXPECT_EQ(shown.height, panel.height) << c.height;
    EXPECT_EQ(shown.width, panel.width) << c.height;
    EXPECT_EQ(panel.height == panel.width && form().ControlBox("列表框封装").height == 250, c.designed) << c.height;
    // Points just inside each pad's corners show the pad.
    const FootprintPreview& view = library_.preview();
    for (const Point at : centres) {
      for (const Point corner : {Point{at.x - 40.0, at.y - 40.0}, Point{at.x + 40.0, at.y + 40.0}}) {
        const PixelPoint p = view.MilToPixel(corner);
        EXPECT_EQ(driver().PanelPixel("画板封装预览", p.x, p.y), LayerColor(1) & 0xFFFFFFu)
            << c.height << ": " << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace drelk::testing_support
