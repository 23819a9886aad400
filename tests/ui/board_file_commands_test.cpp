/*
 * Runs the save, export, import and close commands of an open project window and checks what they
 * leave behind: files on disk, messages, status text and the modified flag of the global board.
 * The fixture makes a new project first, and answers to dialogs and questions are queued before
 * the command that asks for them. Failures come from the file system itself: folders without write
 * permission, links to /dev/full, a file size limit. Permissions and limits are put back before
 * results are checked. For imports, a recording object stands in for the installed importers and
 * notes what it is handed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "core/settings_record.h"
#include "files/board_file_commands.h"
#include "elements/primitive/pad.h"
#include "files/board_importers.h"
#include "platform/path_kind.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scoped_env.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WithoutPermissionOverride;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// Stands where the exchange code will: records what the file commands hand
// over and the status text shown meanwhile.
class RecordingImporters final : public BoardImporters {
 public:
  // The object installs itself while still being constructed. Members are initialised in the order
  // they are declared, and previous_ is declared last, so the lists and form_ are ready before a
  // command could call in.
  explicit RecordingImporters(Form& form) : form_(form), previous_(InstallBoardImporters(this)) {}
  // Puts back what was installed before, so two recorders may overlap only if the later one is
  // destroyed first.
  ~RecordingImporters() override { InstallBoardImporters(previous_); }

  void ImportProtel28(BoardDocument&, const std::string& path) override { Note("protel " + path); }
  void ImportBrdFile(BoardDocument&, const std::string& text) override { Note("brd " + text); }
  // Gives each file its position plus one as layer, so the third file gets layer 3. An empty list
  // is still recorded as a row and gives no choices. The result is whatever the test put in
  // accept.
  bool ChooseGerberLayers(const std::vector<std::string>& files, std::vector<GerberFileChoice>& choices) override {
    chooserRows.push_back(files);
    Note("chooser");
    choices.clear();
    for (std::size_t i = 0; i < files.size(); ++i) choices.push_back({files[i], static_cast<int>(i) + 1});
    return accept;
  }
  // Adds one call for each choice but one row to unlisted for each import, so the size of unlisted
  // tells how many times the command got past the chooser.
  void ImportGerberFiles(const std::vector<GerberFileChoice>& choices,
                         const std::vector<std::string>& notOffered) override {
    for (const GerberFileChoice& choice : choices) Note("gerber " + choice.path + " " + std::to_string(choice.layer));
    unlisted.push_back(notOffered);
  }

  std::vector<std::string> calls;
  // Runs parallel to calls: the entry at an index is the status text at the moment of the call
  // with the same index.
  std::vector<std::string> statuses;
  std::vector<std::vector<std::string>> chooserRows;
  std::vector<std::vector<std::string>> unlisted;
  // The chooser's answer; false plays a person who dismisses it.
  bool accept = true;

 private:
  // The status text has to be read during the call: the tests find it empty again once the command
  // has returned.
  void Note(const std::string& call) {
    calls.push_back(call);
    statuses.push_back(form_.StatusText("状态条1", 4));
  }
  Form& form_;
  // Kept only to be installed again; it is not owned and must outlive this object.
  BoardImporters* previous_;
};

class BoardFileCommandsTest : public ProjectTest {
 protected:
  // The base set-up has to come first, since creating the project needs what it prepares. The
  // project gets a folder of its own, so its files are demo/demo.diziz and demo/demo.drelk, not
  // demo.diziz beside it.
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
  }
  std::string Board() const { return F("demo/demo.drelk"); }
};

TEST_F(BoardFileCommandsTest, SaveWritesTheBoardAndClearsTheFlag) {
  ModifyBoard();
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  EXPECT_EQ(ReadBytes(Board()).substr(0, 24), "DRELK FILE 1 VERSION 3.0");
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(Status(), "");
  // What was saved comes back when the project is opened again.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  // Closing the project empties the board in memory, so the element counted after reopening can
  // only have come from the file.
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 0);
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardFileCommandsTest, AFailedSaveSaysSoAndKeepsTheOldFileAndTheFlag) {
  // Recognisable old contents, so that a save which touched the file before failing would show.
  WriteBytes(Board(), "old board");
  ModifyBoard();
  // Write permission is taken from the folder, not from the board file, so the save fails on the
  // folder alone.
  fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
  bool saved = true;
  {
    // Permission bits do not hold back a privileged process, so the save runs under this guard.
    // The inner scope ends it before the permissions are restored.
    WithoutPermissionOverride asAUser;
    saved = window_->OnMenuSave();
  }
  fs::permissions(F("demo"), fs::perms::owner_all);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"错误|文件保存失败，原文件没有改变：" + Board() + "\r\n原因：没有写入权限"}));
  EXPECT_EQ(ReadBytes(Board()), "old board");
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_EQ(Status(), "");
}

// The message keeps saying the old file is as it was, then names the
// system's reason.
TEST_F(BoardFileCommandsTest, AFailedSaveNamesItsCause) {
  enum class Failure { kFullDisk, kFileSizeLimit, kReadOnlyFolder };
  const struct {
    Failure failure;
    const char* cause;
  } cases[] = {
      {Failure::kFullDisk, "磁盘已满（没有剩余空间）"},
      {Failure::kFileSizeLimit, "文件超过了系统允许的大小"},
      {Failure::kReadOnlyFolder, "没有写入权限"},
  };
  // The saved board has to grow past the 4096 bytes allowed in the size limit case; with a small
  // board that save would succeed.
  for (int i = 0; i < 400; ++i) ModifyBoard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    WriteBytes(Board(), "old board");
    // A link to a device that is always full: the bytes written fail as on a full disk.
    if (c.failure == Failure::kFullDisk) {
      // A link cannot be created under a name that is taken, so the file just written has to go
      // first.
      fs::remove(Board());
      fs::create_symlink("/dev/full", Board());
    }
    if (c.failure == Failure::kReadOnlyFolder) fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
    // Messages pile up over the cases, so each case checks that exactly one was added.
    const std::size_t before = Messages().size();
    bool saved = true;
    {
      // Stays empty in the other two cases. Its scope covers the save alone, so the files the test
      // writes for the next case are not limited.
      std::optional<testing_support::FileSizeLimit> limit;
      if (c.failure == Failure::kFileSizeLimit) limit.emplace(4096);
      WithoutPermissionOverride asAUser;
      saved = window_->OnMenuSave();
    }
    // Restored before the checks: the ASSERT below leaves the test when it fails, and nothing can
    // be removed from a folder that is not writable. It is harmless in the cases that never locked
    // the folder.
    fs::permissions(F("demo"), fs::perms::owner_all);
    EXPECT_FALSE(saved);
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_EQ(Messages().back(), "错误|文件保存失败，原文件没有改变：" + Board() + "\r\n原因：" + c.cause);
    if (c.failure == Failure::kFullDisk) {
      // The link itself must survive; a save that put a regular file in its place would fail here.
      EXPECT_EQ(fs::read_symlink(Board()), "/dev/full");
      // Without this the next case would write its old board through the link into the device.
      fs::remove(Board());
    } else {
      EXPECT_EQ(ReadBytes(Board()), "old board");
    }
    EXPECT_EQ(gBoard.modified, 1);
  }
}

TEST_F(BoardFileCommandsTest, SaveAsInTheProjectFolderMakesTheProjectNameTheNewFile) {
  ModifyBoard();
  questions_.QueueFiles({F("demo/copy")});  // the extension is added
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  ASSERT_FALSE(questions_.fileDialogs().empty());
  const FileDialogRequest& asked = questions_.fileDialogs().back();
  EXPECT_EQ(asked.control, "通用对话框1");
  EXPECT_EQ(asked.title, "另存为");
  EXPECT_TRUE(asked.saveMode);
  EXPECT_EQ(asked.fileName, "demo.drelk");
  EXPECT_EQ(asked.startFolder, F("demo"));
  EXPECT_EQ(ReadBytes(F("demo/copy.drelk")).substr(0, 24), "DRELK FILE 1 VERSION 3.0");
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(FirstBoardEntryText(), "copy.drelk");
  // Nothing was saved to demo.drelk before, so it holds no work and the new name replaces it in
  // the list. The next test has the opposite case.
  EXPECT_EQ(Boards(), (std::vector<std::string>{"copy.drelk"}));
  EXPECT_EQ(Tabs().back(), "copy.drelk");
  // The project file on disk names the new board: it comes back on opening.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(FirstBoardEntryText(), "copy.drelk");
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  EXPECT_TRUE(Messages().empty());
}

// The file saved before stays in the folder with work in it: the project
// keeps listing it after the new name, so it can still be opened.
TEST_F(BoardFileCommandsTest, SaveAsInTheProjectFolderKeepsListingThePreviousBoardThatHoldsWork) {
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  // The first save holds one element. The second ModifyBoard makes two, which go to copy.drelk
  // only, so the counts 1 and 2 tell the two files apart later.
  const std::string work = ReadBytes(F("demo/demo.drelk"));
  ModifyBoard();
  questions_.QueueFiles({F("demo/copy.drelk")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  EXPECT_EQ(gBoardFileName, "copy.drelk");
  // The old entry stays first while the project is open; after reopening, the current board
  // copy.drelk leads the list.
  EXPECT_EQ(Boards(), (std::vector<std::string>{"demo.drelk", "copy.drelk"}));
  EXPECT_EQ(ReadBytes(F("demo/demo.drelk")), work);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  OpenProjectFile(F("demo/demo.diziz"));
  EXPECT_EQ(Boards(), (std::vector<std::string>{"copy.drelk", "demo.drelk"}));
  EXPECT_EQ(gBoardFileName, "copy.drelk");
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 2);
  // Opening the older board from the tree replaces the two elements on the board with the single
  // one saved in demo.drelk.
  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), "demo.drelk"));
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BoardFileCommandsTest, SaveAsOutsideTheProjectWritesACopyAndKeepsTheBoardModified) {
  ModifyBoard();
  questions_.QueueFiles({F("elsewhere.drelk")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
  EXPECT_EQ(ReadBytes(F("elsewhere.drelk")).substr(0, 24), "DRELK FILE 1 VERSION 3.0");
  EXPECT_EQ(FirstBoardEntryText(), "demo.drelk");
  // The changes went to a copy, not to the project's own board file, so the board still counts as
  // unsaved.
  EXPECT_EQ(gBoard.modified, 1);
  ASSERT_EQ(Messages().size(), 1u);
  // Finding the text at position 0 makes this a test of how the message begins; the rest of it is
  // left open.
  EXPECT_EQ(Messages()[0].rfind("提示|图板已另存为：" + F("elsewhere.drelk"), 0), 0u);
}

TEST_F(BoardFileCommandsTest, AFailedSaveAsSaysSoAndChangesNothing) {
  ModifyBoard();
  fs::create_directories(F("locked"));
  fs::permissions(F("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  questions_.QueueFiles({F("locked/x.drelk")});
  {
    WithoutPermissionOverride asAUser;
    window_->OnMenuSaveAs();
  }
  fs::permissions(F("locked"), fs::perms::owner_all);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"错误|文件保存失败，原文件没有改变：" + F("locked/x.drelk") +
                                                  "\r\n原因：没有写入权限"}));
  EXPECT_FALSE(fs::exists(F("locked/x.drelk")));
  EXPECT_EQ(FirstBoardEntryText(), "demo.drelk");
  EXPECT_EQ(gBoard.modified, 1);
  // Cancel in the dialog does nothing at all.
  window_->OnMenuSaveAs();
  // No file was queued for the second call, which counts as cancelling the dialog, so the single
  // message is still the one from the failed save.
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(BoardFileCommandsTest, ClosingTheProgramAsksToSaveAModifiedBoard) {
  ModifyBoard();
  // Cancel keeps the window open and the board modified, which is why the second Close asks again
  // and needs an answer of its own.
  questions_.QueueAnswer(kIdCancel);
  window_->Close();
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|程序将要关闭，是否保存文件？"}));
  questions_.QueueAnswer(kIdNo);
  window_->Close();
  EXPECT_FALSE(window_->IsOpen());
  // The board file made with the project is empty until the first save, so size 0 shows that
  // neither Cancel nor No wrote anything.
  EXPECT_EQ(fs::file_size(Board()), 0u);
}

// A device standing where the settings file was is named as the reason the
// settings were not written, and is left as it is.
TEST_F(BoardFileCommandsTest, SettingsThatMeetADeviceAtTheCloseNameIt) {
  const std::string settings = SettingsFilePath();
  // The settings file must exist before it is swapped for the link, otherwise the test would not
  // show a device taking its place.
  ASSERT_TRUE(fs::is_regular_file(settings));
  fs::remove(settings);
  fs::create_symlink("/dev/full", settings);
  {
    WithoutPermissionOverride asAUser;
    window_->Close();
  }
  // Unlike a board that cannot be saved, settings that cannot be written do not keep the program
  // open.
  EXPECT_FALSE(window_->IsOpen());
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), std::string("错误|") + kSettingsNotSavedMessage + settings + "\r\n原因：" + kNotAPlainFile);
  EXPECT_EQ(fs::read_symlink(settings), "/dev/full");
}

TEST_F(BoardFileCommandsTest, ABoardThatCannotBeSavedKeepsTheProgramOpen) {
  ModifyBoard();
  fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
  questions_.QueueAnswer(kIdYes);
  {
    WithoutPermissionOverride asAUser;
    window_->Close();
  }
  fs::permissions(F("demo"), fs::perms::owner_all);
  // Yes means save and then close, so a failed save has to call off the close or the work would be
  // lost. The question comes first in the messages, the error after it.
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|程序将要关闭，是否保存文件？",
                                                  "错误|文件保存失败，原文件没有改变：" + Board() + "\r\n原因：没有写入权限"}));
  EXPECT_EQ(gBoard.modified, 1);
}

TEST_F(BoardFileCommandsTest, ABoardClosedWithoutSavingIsNotAskedAboutAgain) {
  ModifyBoard();
  // The popup menu and the question both appear while the click is being handled, so both answers
  // are queued before it.
  questions_.QueuePopupChoice({"关闭"});
  questions_.QueueAnswer(kIdNo);
  // Tab 0 is the start page, which remains afterwards; tab 1 is the board.
  driver().ClickTab("选择夹2", 1, kMouseRight);
  ASSERT_EQ(Tabs(), (std::vector<std::string>{"起始页"}));
  window_->Close();
  EXPECT_FALSE(window_->IsOpen());
  // Only the question about the file is there. Answering No dropped the changes, so closing the
  // program has nothing left to ask about.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|文件将要关闭，是否保存文件？"}));
  EXPECT_EQ(fs::file_size(Board()), 0u);
}

TEST_F(BoardFileCommandsTest, YesWhenClosingTheProgramSavesTheBoard) {
  ModifyBoard();
  questions_.QueueAnswer(kIdYes);
  window_->Close();
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_EQ(ReadBytes(Board()).substr(0, 24), "DRELK FILE 1 VERSION 3.0");
}

TEST_F(BoardFileCommandsTest, ExportWritesTheFormatTheNameEndsIn) {
  const std::string pcbDoc = "|RECORD=Board|KIND=Protel_Advanced_PCB|";
  // The ending is compared without regard to case: all three spellings of PcbDoc give the ASCII
  // form, and only y.pcb gives the 2.80 form.
  for (const std::string name : {"x.PcbDoc", "X.PCBDOC", "x2.pcbdoc", "y.pcb"}) {
    questions_.QueueFiles({F(name)});
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&E.导出PCB"}));
    const std::string written = ReadBytes(F(name));
    if (name == "y.pcb")
      EXPECT_EQ(written.substr(0, 23), "PCB FILE 6 VERSION 2.80") << name;
    else
      EXPECT_EQ(written.substr(0, pcbDoc.size()), pcbDoc) << name;
  }
  const FileDialogRequest& asked = questions_.fileDialogs().back();
  EXPECT_TRUE(asked.saveMode);
  EXPECT_EQ(asked.title, "另存为");
  EXPECT_EQ(asked.fileName, "demo.pcb");
  EXPECT_EQ(asked.defaultExtension, "pcb");
  // Filters come in pairs, the text shown followed by its pattern.
  EXPECT_EQ(asked.filters, (std::vector<std::string>{"Protel 2.8 File(*pcb)", "*.pcb", "PCB ASCII File(*PcbDoc)",
                                                     "*.PcbDoc"}));
  EXPECT_EQ(Status(), "");
}

TEST_F(BoardFileCommandsTest, AnExportOnAFullDiskSaysSoAndKeepsTheEarlierExportWhole) {
  // Enough tracks to make the export larger than the size limit set further down.
  for (int i = 0; i < 400; ++i) {
    Track track;
    ASSERT_EQ(track.SetUp({100.0 + i, 100}, {100.0 + i, 900}, 10, 1), 1);
    gBoard.AddElement(track);
  }
  questions_.QueueFiles({F("x.pcb")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&E.导出PCB"}));
  const std::string earlier = ReadBytes(F("x.pcb"));
  // Twice the 4096 byte limit, so the second export is sure to run into it partway.
  ASSERT_GT(earlier.size(), 8192u);
  // One more track makes the second export differ from the first; without it, equal bytes would
  // not prove that the old file was kept.
  Track more;
  ASSERT_EQ(more.SetUp({0, 0}, {50, 50}, 10, 1), 1);
  gBoard.AddElement(more);
  {
    // Lives only as long as this block, so the limit is gone before the results are read.
    const testing_support::FileSizeLimit diskFullAt(4096);
    questions_.QueueFiles({F("x.pcb")});
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&E.导出PCB"}));
  }
  EXPECT_EQ(ReadBytes(F("x.pcb")), earlier);
  EXPECT_EQ(Messages().back(),
            "错误|导出失败，文件没有写完整，原有文件没有改变：" + F("x.pcb") + "\r\n原因：文件超过了系统允许的大小");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(work_)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(std::count(left.begin(), left.end(), "x.pcb"), 1);
  // A temporary file left by the broken export would make this three.
  EXPECT_EQ(left.size(), 2u) << "x.pcb and the project folder, no temporary file";
}

// What the 2.80 format cannot hold, its export says once the file is there;
// PCB ASCII holds the slot and says nothing.
TEST_F(BoardFileCommandsTest, AnExportSaysWhatTheFormatCannotHold) {
  // A slot 70 long on a hole of 30: the ASCII form keeps it, while the 2.80 form writes a round
  // hole of the hole size and reports one pad.
  PadSetUpOptions slot;
  slot.holeShape = kPadHoleSlot;
  slot.slotLength = 70;
  Pad pad;
  ASSERT_EQ(pad.SetUp({500, 500}, 30, 1, 60, 90, "1", "1", slot), 1);
  gBoard.AddElement(pad);
  questions_.QueueFiles({F("x.PcbDoc")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&E.导出PCB"}));
  EXPECT_TRUE(Messages().empty());
  questions_.QueueFiles({F("x.pcb")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&E.导出PCB"}));
  EXPECT_EQ(ReadBytes(F("x.pcb")).substr(0, 23), "PCB FILE 6 VERSION 2.80");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "提示|以下内容没有导出：\n焊盘的槽孔（Protel 2.80 格式只有圆孔，已按孔径写成圆孔）：1 个"}));
}

// Each failed export names the file that was not written and the system's
// reason, and leaves what was there as it was.
TEST_F(BoardFileCommandsTest, AFailedExportNamesItsCause) {
  enum class Failure { kFullDisk, kReadOnlyFolder, kStubIntoNoFolder };
  const struct {
    Failure failure;
    std::vector<std::string> menu;
    std::string failed;  // the file the message names
    const char* cause;
  } cases[] = {
      {Failure::kFullDisk, {"&F.文件", "&E.输出", "&E.导出PCB"}, F("out/x.pcb"), "磁盘已满（没有剩余空间）"},
      {Failure::kReadOnlyFolder, {"&F.文件", "&E.输出", "&E.导出PCB"}, F("out/x.pcb"), "没有写入权限"},
      // The export itself is written: only the design stub beside it fails.
      {Failure::kStubIntoNoFolder, {"&F.文件", "&E.输出", "&P.导出PCB并从Protel打开"}, F("demo/demo.ddb"),
       "文件夹不存在"},
  };
  ModifyBoard();
  // Counts errors only, so a notice of another kind shown by the same command does not upset the
  // comparison.
  const auto errors = [this] {
    const std::vector<std::string> all = Messages();
    return std::count_if(all.begin(), all.end(), [](const std::string& m) { return m.starts_with("错误|"); });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    // Made anew for each case, because the end of the loop removes the folder with all it holds.
    fs::create_directories(F("out"));
    if (c.failure == Failure::kFullDisk) fs::create_symlink("/dev/full", c.failed);
    if (c.failure == Failure::kReadOnlyFolder) {
      WriteBytes(c.failed, "old export");
      fs::permissions(F("out"), fs::perms::owner_read | fs::perms::owner_exec);
    }
    // The link points into a folder that does not exist, so opening the stub for writing fails
    // although the project folder itself is writable.
    if (c.failure == Failure::kStubIntoNoFolder) fs::create_symlink(F("nowhere/demo.ddb"), c.failed);
    // Export and open chooses its own path in the project folder and shows no file dialog, so
    // nothing is queued for it.
    if (c.failure != Failure::kStubIntoNoFolder) questions_.QueueFiles({F("out/x.pcb")});
    const auto before = errors();
    {
      WithoutPermissionOverride asAUser;
      ASSERT_TRUE(driver().ChooseMenu(c.menu));
    }
    fs::permissions(F("out"), fs::perms::owner_all);
    ASSERT_EQ(errors(), before + 1);
    EXPECT_EQ(Messages().back(),
              "错误|导出失败，文件没有写完整，原有文件没有改变：" + c.failed + "\r\n原因：" + c.cause);
    if (c.failure == Failure::kReadOnlyFolder) {
      EXPECT_EQ(ReadBytes(c.failed), "old export");
    }
    if (c.failure != Failure::kReadOnlyFolder) {
      EXPECT_TRUE(fs::is_symlink(c.failed));
    }
    if (c.failure == Failure::kStubIntoNoFolder) {
      // The board export comes before the stub and must stay in place when the stub fails.
      EXPECT_EQ(ReadBytes(F("demo/demo.pcb")).substr(0, 6), "PCB FI");
    }
    fs::remove_all(F("out"));
    // Removing a name that does not exist is not an error, so the same clean-up serves all three
    // cases.
    fs::remove(F("demo/demo.ddb"));
    fs::remove(F("demo/demo.pcb"));
  }
}

TEST_F(BoardFileCommandsTest, ExportAndOpenHandsTheDesignStubToTheDesktop) {
  // A stand-in opener, first on PATH, notes what it is given.
  const std::string bin = F("bin");
  const std::string log = F("opened.txt");
  fs::create_directories(bin);
  // The script appends its first argument as one line, so the log shows both how often it ran and
  // what it was given.
  WriteBytes(bin + "/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + log + "'\n");
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  // The script's folder goes in front, so its xdg-open is found before an installed one, and the
  // rest of PATH stays usable.
  const std::string path = bin + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
  test::ScopedEnv onPath("PATH", path.c_str());
  const std::string stub = "[Design Root]\r\nVersion=1.0.0\r\n[Directory]\r\ndemo.pcb=PCB\r\n[demo.pcb]\r\nEditor Kind=PCB";

  // The argument is the total number of lines expected in the log so far, not the number this run
  // adds.
  auto exportAndOpen = [&](std::size_t lines) {
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&P.导出PCB并从Protel打开"}));
    // The opener runs as a process of its own.
    auto noted = [&] {
      const std::string text = ReadBytes(log);
      return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    // Waits at most 500 times 10 ms, about 5 seconds. Running out of time is no failure here; the
    // comparison of the log at the end catches it.
    for (int i = 0; i < 500 && noted() < lines; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  exportAndOpen(1);
  EXPECT_EQ(ReadBytes(F("demo/demo.ddb")), stub);
  EXPECT_EQ(ReadBytes(F("demo/demo.pcb")).substr(0, 23), "PCB FILE 6 VERSION 2.80");
  // Shows that the second run writes the export again instead of handing over the file it finds.
  WriteBytes(F("demo/demo.pcb"), "stale");
  exportAndOpen(2);
  EXPECT_EQ(ReadBytes(F("demo/demo.pcb")).substr(0, 23), "PCB FILE 6 VERSION 2.80");
  EXPECT_EQ(ReadBytes(F("demo/demo.ddb")), stub);
  EXPECT_EQ(ReadBytes(log), F("demo/demo.ddb") + "\n" + F("demo/demo.ddb") + "\n");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Status(), "");
}

TEST_F(BoardFileCommandsTest, ExportAndOpenWithoutAnOpenerSaysSo) {
  const std::string empty = F("nothing");
  fs::create_directories(empty);
  // PATH holds nothing but an empty folder, so no opener can be found. The export and its stub are
  // still written; only a notice, not an error, is shown.
  test::ScopedEnv noOpener("PATH", empty.c_str());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&E.输出", "&P.导出PCB并从Protel打开"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"提示|没有找到可以打开该文件的程序：" + F("demo/demo.ddb")}));
}

TEST_F(BoardFileCommandsTest, ImportsHandTheirFilesToTheImporters) {
  RecordingImporters importers(form());
  ModifyBoard();
  // A cancelled import changes nothing and leaves the status part empty.
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
  // No file was queued, so the dialog counts as cancelled and the importers are never reached.
  EXPECT_TRUE(importers.calls.empty());
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  EXPECT_EQ(questions_.fileDialogs().back().title, "打开PCB");
  EXPECT_EQ(questions_.fileDialogs().back().startFolder, F("demo"));

  questions_.QueueFiles({F("board.pcb")});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
  // The length is given because the text contains a zero byte, where a plain literal would end.
  // The 18 bytes are 11 before the zero, the zero, NETS: and the literal's closing zero. The
  // importer is expected to receive just the first 11.
  WriteBytes(F("points.brd"), std::string("BRDOUT: 1\r\n\0NETS:", 18));
  questions_.QueueFiles({F("points.brd")});
  // Calls the handler directly instead of choosing a menu item.
  window_->OnMenuImportBrd();
  EXPECT_EQ(questions_.fileDialogs().back().title, "打开BRD");
  EXPECT_EQ(importers.calls, (std::vector<std::string>{"protel " + F("board.pcb"), "brd BRDOUT: 1\r\n"}));
  EXPECT_EQ(importers.statuses,
            (std::vector<std::string>{"正在为您导入PCB格式文件，请耐心等待。。。", "正在为您导入BRD格式文件，请耐心等待。。。"}));
  EXPECT_EQ(Status(), "");
}

TEST_F(BoardFileCommandsTest, AGerberFolderGoesToTheChooserInNameOrder) {
  RecordingImporters importers(form());
  const std::string empty = F("gerber-empty");
  const std::string full = F("gerber");
  fs::create_directories(empty);
  fs::create_directories(full + "/sub");
  // Written out of name order, so the sorted rows expected below cannot come from the order of
  // creation.
  for (const char* name : {"c.gbl", "a.gtl", "b.gto"}) WriteBytes(full + "/" + name, "G04*");

  questions_.QueueFolder(empty);
  // With accept false the command stops after the chooser, so this run adds a chooser call but no
  // gerber call and no row to unlisted.
  importers.accept = false;
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&G.导入Gerber"}));
  questions_.QueueFolder(full);
  importers.accept = true;
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&G.导入Gerber"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&G.导入Gerber"}));  // no folder chosen

  EXPECT_EQ(questions_.folderTitles(), (std::vector<std::string>{"打开", "打开", "打开"}));
  // Three folder dialogs but two choosers: an empty folder still opens the chooser, a cancelled
  // folder dialog does not.
  ASSERT_EQ(importers.chooserRows.size(), 2u);
  EXPECT_TRUE(importers.chooserRows[0].empty());
  EXPECT_EQ(importers.chooserRows[1], (std::vector<std::string>{full + "/a.gtl", full + "/b.gto", full + "/c.gbl"}));
  // The layers 1, 2 and 3 are the recorder's own position numbers, so they also show that the
  // choices come through in the order of the rows.
  EXPECT_EQ(importers.calls, (std::vector<std::string>{"chooser", "chooser", "gerber " + full + "/a.gtl 1",
                                                       "gerber " + full + "/b.gto 2", "gerber " + full + "/c.gbl 3"}));
  // The folder beside the files is not offered; the import is told of it.
  EXPECT_EQ(importers.unlisted,
            (std::vector<std::vector<std::string>>{{"不是普通文件（是文件夹、设备或管道），无法读取：" + full + "/sub"}}));
  EXPECT_EQ(importers.statuses.front(), "正在为您导入Gerber格式文件，请耐心等待。。。");
  EXPECT_EQ(Status(), "");
}

TEST(ProtelDesignStub, NamesTheExportedBoard) {
  // The argument carries its final dot and only pcb is appended, so dots inside the name are kept:
  // my.board. becomes my.board.pcb.
  EXPECT_EQ(ProtelDesignStub("my.board."),
            "[Design Root]\r\nVersion=1.0.0\r\n[Directory]\r\nmy.board.pcb=PCB\r\n[my.board.pcb]\r\nEditor Kind=PCB");
}

}  // namespace
}  // namespace drelk
