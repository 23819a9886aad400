/*
 * Drives the main window through its File menu, tree pop-ups and tabs, and checks what happens to
 * project files, board files and footprint libraries on disk. A test queues the dialog answers
 * first, then triggers the command, because the command consumes them while it runs. The result is
 * then compared in several places that must agree: the file's bytes or a fresh ProjectFile load,
 * the tree, the tabs, and globals such as gBoard and gBoardFileName. The fixture resets those
 * globals for each test, while Messages() keeps growing within a test, so later checks count from
 * an earlier size or look at the last entry.
 */
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <algorithm>

#include "core/footprint_library_format.h"
#include "tests/ui/project_bytes.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;
using testing_support::ProjectBytes;

// A project file as the program writes it, from UTF-8 lines.

TEST_F(ProjectTest, ANewProjectGetsItsFolderFileEmptyBoardTreeAndTab) {
  // The dialog answers F/demo.diziz, but the project lands one level deeper, in F/demo/, a folder
  // named after the file without its extension.
  NewProject(F("demo.diziz"));
  // The exact layout matters to the other tests, which reach nodes by position counted from 1:
  // Child(1) of the root is the project node holding the folder, Child(2) the board list. A new
  // project has no library node.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n\t<demo.diziz>" + F("demo") +
      "</demo.diziz>\r\n\t<PCB文件名>PCB抄板文件\r\n\t\t<demo.drelk>demo.drelk</demo.drelk>\r\n\t</PCB文件名>\r\n"
      "\t<底图文件名>PCB抄板底图</底图文件名>\r\n</DRELK 2.0V>";
  EXPECT_EQ(ReadBytes(F("demo/demo.diziz")), ProjectBytes(expected));
  ASSERT_TRUE(fs::exists(F("demo/demo.drelk")));
  EXPECT_EQ(fs::file_size(F("demo/demo.drelk")), 0u);
  EXPECT_EQ(questions_.fileDialogs().back().title, "另存为");

  EXPECT_EQ(form().TreeItemText("树型框1", ProjectItem()), "demo.diziz");
  EXPECT_EQ(driver().TreeTexts("树型框1", ProjectItem()), (std::vector<std::string>{"DRelk", "底图"}));
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk"}));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  // Tab 0 is the start page, so 1 means the new board's tab is in front.
  EXPECT_EQ(form().CurrentTab("选择夹2"), 1);
  EXPECT_EQ(gBoardFileName, "demo.drelk");
  EXPECT_EQ(form().Caption(), "DRelk-" + F("demo") + "/demo.diziz");
  EXPECT_TRUE(form().IsControlVisible("画板工作区"));
  EXPECT_TRUE(form().IsMenuEnabled({"&F.文件", "&S.保存"}));
  EXPECT_TRUE(form().IsTabVisible("选择夹1", 3));
  // The side tabs of a shown board can be clicked.
  EXPECT_EQ(form().TabAt("选择夹1", 10, 100), 1);
  // A new board counts as unmodified although it was just set up; otherwise closing the project
  // below would first ask about saving.
  EXPECT_EQ(gBoard.modified, 0);

  // The start page shows the title with its caption; closing the project
  // goes back to the bare window.
  driver().ClickTab("选择夹2", 0);
  EXPECT_EQ(form().Caption(), "DRelk-" + F("demo") + "/demo.diziz-【起始页】");
  EXPECT_FALSE(form().IsControlVisible("画板工作区"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(form().Caption(), "DRelk抄板软件");
  EXPECT_TRUE(form().TreeChildren("树型框1", 0).empty());
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  EXPECT_FALSE(form().IsMenuEnabled({"&F.文件", "&S.保存"}));
  EXPECT_FALSE(form().IsTabVisible("选择夹1", 3));
  EXPECT_TRUE(gProjectXml.IsEmpty());
}

// The extension is recognised whatever its case: DEMO.DIZIZ gives the folder DEMO and the board
// DEMO.drelk, not DEMO.DIZIZ.drelk, while the project file keeps its name as typed.
TEST_F(ProjectTest, AnUpperCaseExtensionNamesTheBoardAfterTheProject) {
  NewProject(F("DEMO.DIZIZ"));
  EXPECT_TRUE(fs::exists(F("DEMO/DEMO.DIZIZ")));
  EXPECT_TRUE(fs::exists(F("DEMO/DEMO.drelk")));
  EXPECT_EQ(Boards(), (std::vector<std::string>{"DEMO.drelk"}));
  EXPECT_EQ(gBoardFileName, "DEMO.drelk");
}

TEST_F(ProjectTest, OpeningCorrectsAMovedFolderAndKeepsMissingBoards) {
  NewProject(F("demo.diziz"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::rename(F("demo"), F("moved"));
  // Two missing boards before the existing one.
  const std::string path = F("moved/demo.diziz");
  // This replaces the file that moved along with the folder. It still records F/demo as its
  // folder, and of its three boards only demo.drelk exists, having moved too.
  WriteBytes(path, ProjectBytes("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n\t<demo.diziz>" +
                                F("demo") +
                                "</demo.diziz>\r\n\t<PCB文件名>PCB抄板文件\r\n\t\t<a.drelk>a.drelk</a.drelk>\r\n"
                                "\t\t<b.drelk>b.drelk</b.drelk>\r\n\t\t<demo.drelk>demo.drelk</demo.drelk>\r\n"
                                "\t</PCB文件名>\r\n\t<底图文件名>PCB抄板底图</底图文件名>\r\n</DRELK 2.0V>"));
  OpenProjectFile(path);
  // Loaded afresh from disk, so the checks show that opening wrote the corrected folder back and
  // did not just fix it in memory. The missing boards keep their entries, which leaves demo.drelk
  // as the third.
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(path));
  EXPECT_EQ(saved.Root()->Child(1)->text, F("moved"));
  ASSERT_EQ(saved.Root()->Child(2)->children.size(), 3u);
  EXPECT_EQ(saved.Root()->Child(2)->Child(3)->text, "demo.drelk");
  EXPECT_EQ(Boards(), (std::vector<std::string>{std::string("a.drelk") + kMissingBoardMark,
                                                std::string("b.drelk") + kMissingBoardMark, "demo.drelk"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"提示|没有找到电路板文件：" + F("moved/a.drelk"),
                                                  "提示|没有找到电路板文件：" + F("moved/b.drelk")}));
  EXPECT_EQ(form().TreeItemValue("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk")), 1000);
  // The first two entries have no file to read, so the board that gets opened is the first one
  // that exists.
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  EXPECT_EQ(gProjectFolder, F("moved"));
}

TEST_F(ProjectTest, NamesInAProjectFileNeverReachOutsideItsFolder) {
  // The project file is written under its project name and boards are saved
  // under their entries: a path there would write outside the folder.
  const std::string fixtures = FixturesDir() + "/fuzz/";
  fs::create_directories(F("inner"));
  const std::string named = F("inner/named.diziz");
  WriteBytes(named, ReadBytes(fixtures + "project_named_outside_its_folder.diziz"));
  OpenProjectFile(named);
  // A bad project name refuses the whole file, unlike a bad board or library entry, which is
  // dropped while the project still opens.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"错误|工程文件格式不正确，无法打开：" + named}));
  EXPECT_FALSE(fs::exists(F("outside.diziz")));

  const std::string board = F("inner/inner.diziz");
  WriteBytes(board, ReadBytes(fixtures + "project_board_outside_its_folder.diziz"));
  // A marker file at the place the entry must not reach: had the board been written there, the
  // text "kept" would be gone.
  WriteBytes(F("outside.drelk"), "kept");
  OpenProjectFile(board);
  EXPECT_EQ(form().TreeItemText("树型框1", ProjectItem()), "inner.diziz");
  EXPECT_TRUE(Boards().empty());
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(board));
  // The entry has to leave the file on disk as well as the tree, or it would come back with the
  // next opening.
  EXPECT_TRUE(saved.Root()->Child(kBoardListNodePosition)->children.empty());
  EXPECT_EQ(ReadBytes(F("outside.drelk")), "kept");

  // Footprints are added to and deleted from a project library in place.
  const std::string library = F("inner/library.diziz");
  WriteBytes(library, ProjectBytes("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n"
                                   "\t<library.diziz>F</library.diziz>\r\n\t<PCB文件名>PCB抄板文件</PCB文件名>\r\n"
                                   "\t<底图文件名>PCB抄板底图</底图文件名>\r\n\t<封装库>封装库\r\n"
                                   "\t\t<../outside.DKlib>../outside.DKlib</../outside.DKlib>\r\n"
                                   "\t</封装库>\r\n</DRELK 2.0V>"));
  WriteBytes(F("outside.DKlib"), "kept");
  OpenProjectFile(library);
  // The log still holds the messages of the two openings above, so the expected one is counted
  // rather than the whole list compared.
  const std::vector<std::string> said = Messages();
  EXPECT_EQ(std::count(said.begin(), said.end(), "提示|封装库文件不在工程文件夹中，没有载入，已从工程中去掉：../outside.DKlib"),
            1);
  for (const std::string& path : gLibraryPaths) EXPECT_EQ(path.find("outside"), std::string::npos) << path;
  ASSERT_TRUE(saved.Load(library));
  // The library node is optional, so it is found by name and checked before use, while the board
  // list is reached by its fixed position.
  ASSERT_NE(saved.Root()->ChildNamed(kLibraryListNodeName), nullptr);
  EXPECT_TRUE(saved.Root()->ChildNamed(kLibraryListNodeName)->children.empty());
  EXPECT_EQ(ReadBytes(F("outside.DKlib")), "kept");

  // A plain name that is a link to a file elsewhere leads out all the same;
  // one to a file of the folder stays.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  const std::string linked = F("inner/linked.diziz");
  WriteBytes(linked, ProjectBytes("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n"
                                  "\t<linked.diziz>F</linked.diziz>\r\n\t<PCB文件名>PCB抄板文件</PCB文件名>\r\n"
                                  "\t<底图文件名>PCB抄板底图</底图文件名>\r\n\t<封装库>封装库\r\n"
                                  "\t\t<out.DKlib>out.DKlib</out.DKlib>\r\n\t\t<in.DKlib>in.DKlib</in.DKlib>\r\n"
                                  "\t</封装库>\r\n</DRELK 2.0V>"));
  // The entry out.DKlib contains no path at all, so checking the text of the name cannot catch it;
  // only following the link shows that it leads to F/outside.DKlib.
  fs::create_symlink(F("outside.DKlib"), F("inner/out.DKlib"));
  WriteBytes(F("inner/real.DKlib"), FootprintLibraryFile::Empty().Bytes());
  // A relative link target is resolved from the folder holding the link, so this one points to
  // inner/real.DKlib. That file holds a proper empty library, so in.DKlib has something to load.
  fs::create_symlink("real.DKlib", F("inner/in.DKlib"));
  const std::size_t before = Messages().size();
  OpenProjectFile(linked);
  const std::vector<std::string> saidNow = Messages();
  EXPECT_EQ(std::vector<std::string>(saidNow.begin() + static_cast<std::ptrdiff_t>(before), saidNow.end()),
            (std::vector<std::string>{"提示|封装库文件不在工程文件夹中，没有载入，已从工程中去掉：out.DKlib"}));
  EXPECT_EQ(std::count(gLibraryPaths.begin(), gLibraryPaths.end(), F("inner/out.DKlib")), 0);
  // The library is registered under the link's own path, not under the real.DKlib it leads to.
  EXPECT_EQ(std::count(gLibraryPaths.begin(), gLibraryPaths.end(), F("inner/in.DKlib")), 1);
  EXPECT_EQ(ReadBytes(F("outside.DKlib")), "kept");
}

TEST_F(ProjectTest, ADamagedProjectFileIsRefusedAndChangesNothing) {
  NewProject(F("demo.diziz"));
  const std::string before = ReadBytes(F("demo/demo.diziz"));
  const std::string damaged = F("damaged.diziz");
  // Two kinds of damage: this text breaks off inside the project node, while the next file has a
  // root with no nodes in it. Both must end in the same message.
  WriteBytes(damaged, "<DRELK 2.0V>\r\n\t<x.diziz>");
  WriteBytes(F("nodes.diziz"), "<DRELK 2.0V/>");
  // Project demo is still open here. Its tree and tab must survive both attempts, so a file has to
  // be found good before the open project is given up.
  OpenProjectFile(damaged);
  OpenProjectFile(F("nodes.diziz"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"错误|工程文件格式不正确，无法打开：" + damaged,
                                                  "错误|工程文件格式不正确，无法打开：" + F("nodes.diziz")}));
  EXPECT_EQ(ReadBytes(damaged), "<DRELK 2.0V>\r\n\t<x.diziz>");
  EXPECT_EQ(ReadBytes(F("demo/demo.diziz")), before);
  EXPECT_EQ(form().TreeItemText("树型框1", ProjectItem()), "demo.diziz");
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
}

TEST_F(ProjectTest, MarkupCharactersInTheFolderRoundTrip) {
  fs::create_directories(F("a&b<c"));
  NewProject(F("a&b<c/p.diziz"));
  const std::string folder = F("a&b<c/p");
  // The folder is escaped when written, & as &amp; and < as &lt;. Opening must undo this exactly
  // once, or the folder and caption checked below would differ from the real path.
  EXPECT_NE(ReadBytes(folder + "/p.diziz").find("a&amp;b&lt;c"), std::string::npos);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  OpenProjectFile(folder + "/p.diziz");
  EXPECT_EQ(GetProjectFolderText(), folder);
  EXPECT_EQ(form().Caption(), "DRelk-" + folder + "/p.diziz");
  EXPECT_EQ(Boards(), (std::vector<std::string>{"p.drelk"}));
}

TEST_F(ProjectTest, ClosingAModifiedBoardAsksFirst) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  // Cancel keeps the project as it is.
  questions_.QueueAnswer(kIdCancel);
  // The assertion only says that the menu entry could be chosen; that the close itself was
  // cancelled shows in the tab and the modified flag below.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  EXPECT_EQ(Messages().back(), "|文件将要关闭，是否保存文件？");
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  EXPECT_EQ(gBoard.modified, 1);
  // No gives the changes up: the next project starts unmodified.
  questions_.QueueAnswer(kIdNo);
  NewProject(F("next.diziz"));
  EXPECT_EQ(gBoardFileName, "next.drelk");
  EXPECT_EQ(gBoard.modified, 0);
  // Still 0 bytes, as File > New left it: the track added above was not saved.
  EXPECT_EQ(fs::file_size(F("demo/demo.drelk")), 0u);
  // Yes saves before opening the other project.
  ModifyBoard();
  questions_.QueueAnswer(kIdYes);
  OpenProjectFile(F("demo/demo.diziz"));
  // next.drelk also began empty, so its size shows that Yes wrote the track before demo was
  // opened.
  EXPECT_GT(fs::file_size(F("next/next.drelk")), 32u);
  EXPECT_EQ(gBoardFileName, "demo.drelk");
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(ProjectTest, NewAsksBeforeReplacingAnExistingProject) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  const auto saved = fs::file_size(F("demo/demo.drelk"));
  // The same name again: the project file in its folder would be replaced.
  questions_.QueueFiles({F("demo.diziz")});
  questions_.QueueAnswer(kIdCancel);  // not replaced: the dialog comes again
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));  // ... and is cancelled
  EXPECT_EQ(Messages(), (std::vector<std::string>{"提示|你保存的demo.diziz文件以存在，是否覆盖为当前文件？"}));
  // Three dialogs: the first NewProject, the attempt answered with demo.diziz, and the repeat
  // after Cancel, which finds no queued path and so ends the command.
  EXPECT_EQ(questions_.fileDialogs().size(), 3u);
  EXPECT_EQ(fs::file_size(F("demo/demo.drelk")), saved);
  EXPECT_EQ(gBoardFileName, "demo.drelk");
  // The question names the project file only: the board file of the same
  // name, which holds work, is asked about by its own name, and kept by
  // default. The new project lists and opens it.
  const std::string work = ReadBytes(F("demo/demo.drelk"));
  const std::string boardQuestion = "提示|电路板文件已存在，里面有内容：" + F("demo/demo.drelk") +
                                    "\n是否把它清空为新工程的空白电路板？选“否”保留这个文件，新工程打开它。";
  questions_.QueueFiles({F("demo.diziz")});
  questions_.QueueAnswer(kIdOk);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  // The log now holds the replace question from the cancelled attempt, the same question again,
  // and the board question at index 2. No answer was queued for that last one, whose default
  // button is the second, No.
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_EQ(Messages()[2], boardQuestion);
  EXPECT_EQ(questions_.asked()[2].style, kMbYesNo | kMbIconWarning | kMbDefButton2);
  EXPECT_EQ(ReadBytes(F("demo/demo.drelk")), work);
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk"}));
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "demo.drelk"}));
  ProjectFile project;
  ASSERT_TRUE(project.Load(F("demo/demo.diziz")));
  ASSERT_EQ(project.Root()->Child(2)->children.size(), 1u);
  EXPECT_EQ(project.Root()->Child(2)->Child(1)->text, "demo.drelk");

  // Yes to both questions starts it afresh with an empty board.
  questions_.QueueFiles({F("demo.diziz")});
  questions_.QueueAnswer(kIdOk);
  questions_.QueueAnswer(kIdYes);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  EXPECT_EQ(Messages().back(), boardQuestion);
  EXPECT_EQ(fs::file_size(F("demo/demo.drelk")), 0u);
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk"}));
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 0);

  // An empty board file holds nothing to lose: no question.
  questions_.QueueFiles({F("demo.diziz")});
  questions_.QueueAnswer(kIdOk);
  const std::size_t asked = Messages().size();
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  // Only the question about replacing the project file is added.
  EXPECT_EQ(Messages().size(), asked + 1);
  EXPECT_EQ(fs::file_size(F("demo/demo.drelk")), 0u);
}

// A board file with work in it where the new project makes its folder, with
// no project file beside it, is asked about as well.
TEST_F(ProjectTest, NewAsksBeforeEmptyingABoardFileLeftWithoutItsProject) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // With the project file gone, File > New has nothing to ask about replacing, so the single
  // message expected below must be the board question.
  fs::remove(F("demo/demo.diziz"));
  const std::string work = ReadBytes(F("demo/demo.drelk"));
  NewProject(F("demo.diziz"));
  ASSERT_EQ(Messages().size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test that leaves the rest
  // of the question unchecked.
  EXPECT_EQ(Messages()[0].rfind("提示|电路板文件已存在，里面有内容：" + F("demo/demo.drelk"), 0), 0u);
  EXPECT_EQ(ReadBytes(F("demo/demo.drelk")), work);
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk"}));
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
}

TEST_F(ProjectTest, NewOnAnExistingProjectFileRecreatesItInItsFolder) {
  NewProject(F("demo.diziz"));
  // The chosen file already lies in a folder of its own name, so that folder is used again.
  // Applying the usual rule would nest a second one, demo/demo.
  questions_.QueueFiles({F("demo/demo.diziz")});
  questions_.QueueAnswer(kIdOk);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  EXPECT_FALSE(fs::exists(F("demo/demo")));
  EXPECT_EQ(GetProjectFolderText(), F("demo"));
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk"}));
}

TEST_F(ProjectTest, TheShownBoardCanOnlyBeDeletedOnceItsTabIsClosed) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  // This item is used again after the tab is closed: closing a tab leaves the project tree
  // standing.
  const TreeItem board = driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk");
  // Double-clicking the board already shown reads nothing again.
  driver().DoubleClickTreeItem("树型框1", board);
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);

  // The choice is queued before the click because the pop-up opens and is answered during it.
  questions_.QueuePopupChoice({"删除"});
  driver().ClickTreeItem("树型框1", board, kMouseRight);
  ASSERT_EQ(questions_.popupMenus().size(), 1u);
  // The confirmation comes before the check for an open tab, so the user sees both messages and
  // the file stays.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"温馨提示|当前将要执行的是删除文件命令，删除后将不可恢复，是否删除？",
                                                  "提示|文件没有关闭，不可删除"}));
  EXPECT_TRUE(fs::exists(F("demo/demo.drelk")));

  // The tab's pop-up closes it without saving.
  questions_.QueuePopupChoice({"关闭"});
  questions_.QueueAnswer(kIdNo);
  driver().ClickTab("选择夹2", 1, kMouseRight);
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  EXPECT_EQ(gBoardFileName, "");
  EXPECT_FALSE(form().IsControlVisible("画板工作区"));

  questions_.QueuePopupChoice({"删除"});
  driver().ClickTreeItem("树型框1", board, kMouseRight);
  EXPECT_FALSE(fs::exists(F("demo/demo.drelk")));
  EXPECT_TRUE(Boards().empty());
  ProjectFile saved;
  ASSERT_TRUE(saved.Load(F("demo/demo.diziz")));
  // Deleting a board removes three things together: the file, its tree item and its entry in the
  // stored project.
  EXPECT_TRUE(saved.Root()->Child(2)->children.empty());
  EXPECT_FALSE(form().IsMenuEnabled({"列表框空白菜单", "删除"}));

  // "新建DRELK" on the board branch makes it again.
  questions_.QueuePopupChoice({"新建DRELK"});
  driver().ClickTreeItem("树型框1", Branch("DRelk"), kMouseRight);
  EXPECT_TRUE(fs::exists(F("demo/demo.drelk")));
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk"}));
}

TEST_F(ProjectTest, NewBoardMakesOnlyWhatIsMissingAndSaysWhyNothingWasMade) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  const std::string saved = ReadBytes(F("demo/demo.drelk"));
  questions_.QueuePopupChoice({"新建DRELK"});
  driver().ClickTreeItem("树型框1", Branch("DRelk"), kMouseRight);
  EXPECT_EQ(Messages(), std::vector<std::string>{"提示|电路板文件已存在，没有新建：" + F("demo/demo.drelk")});
  EXPECT_EQ(ReadBytes(F("demo/demo.drelk")), saved);
  EXPECT_EQ(Boards(), std::vector<std::string>{"demo.drelk"});

  // A board listed as missing is made again under its one entry.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // Removed while the project is closed, so that opening it again lists demo.drelk as missing.
  fs::remove(F("demo/demo.drelk"));
  OpenProjectFile(F("demo/demo.diziz"));
  questions_.QueuePopupChoice({"新建DRELK"});
  driver().ClickTreeItem("树型框1", Branch("DRelk"), kMouseRight);
  EXPECT_TRUE(fs::exists(F("demo/demo.drelk")));
  // The name is back without the missing mark, and the stored list still has one entry: the old
  // one was reused, not joined by a second.
  EXPECT_EQ(Boards(), std::vector<std::string>{"demo.drelk"});
  ProjectFile project;
  ASSERT_TRUE(project.Load(F("demo/demo.diziz")));
  EXPECT_EQ(project.Root()->Child(2)->children.size(), 1u);
}

TEST_F(ProjectTest, TheTreeMenusFollowTheItem) {
  NewProject(F("demo.diziz"));
  // Writes each entry as its caption followed by + when enabled or - when disabled, leaving out
  // separators, so "删除+" is a delete command that can be chosen.
  auto states = [](const std::vector<PopupMenuEntry>& entries) {
    std::vector<std::string> shown;
    for (const PopupMenuEntry& entry : entries) {
      if (entry.caption != "-") shown.push_back(entry.caption + (entry.enabled ? "+" : "-"));
    }
    return shown;
  };
  driver().ClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk"), kMouseRight);
  driver().ClickTreeItem("树型框1", Branch("DRelk"), kMouseRight);
  driver().ClickTreeItem("树型框1", Branch("底图"), kMouseRight);
  driver().ClickTreeItem("树型框1", ProjectItem(), kMouseRight);
  // Four right-clicks but three menus: the project item itself opens none. The menus are stored in
  // click order: board, board branch, base picture branch.
  ASSERT_EQ(questions_.popupMenus().size(), 3u);
  EXPECT_EQ(states(questions_.popupMenus()[0]),
            (std::vector<std::string>{"新建DRELK-", "导入DRELK-", "导出PCB+", "删除+"}));
  EXPECT_EQ(states(questions_.popupMenus()[1]),
            (std::vector<std::string>{"新建DRELK+", "导入DRELK-", "导出PCB-", "删除-"}));
  EXPECT_EQ(states(questions_.popupMenus()[2]), (std::vector<std::string>{"载入图片+", "删除-"}));
}

}  // namespace
}  // namespace drelk
