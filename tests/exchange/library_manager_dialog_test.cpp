/*
 * Runs the library manager over a temporary program folder and checks that installing, switching
 * and deleting reach the index file as well as the grid. A test first queues the answers to file
 * dialogs and questions, because they are used up in order while the manager is up; Run then plays
 * the user, and Records reads the index back from disk. Several tests remove, damage or replace
 * the index, before opening or from inside the script, to see what is reported and what stays in
 * the file.
 */
#include "exchange/library/library_manager_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/library_index_database.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"
#include "tests/support/scripted_forms.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;
using testing_support::TempProgramFolder;

constexpr char kGrid[] = "高级表格1";

// The manager over a program folder whose index holds a.DKlib (on) and
// b.DKlib (off); the library files themselves are never touched.
class LibraryManagerDialogTest : public ::testing::Test {
 protected:
  // The Library folder has to exist before the index is written, as writing does not create it.
  void SetUp() override {
    std::filesystem::create_directories(program_.File("Library"));
    ASSERT_TRUE(WriteLibraryIndex(index_, {MakeLibraryIndexRecord("a.DKlib", true, "/L/a.DKlib"),
                                           MakeLibraryIndexRecord("b.DKlib", false, "/L/b.DKlib")}));
  }
  // Runs the manager with the script as its user.
  void Run(ScriptedForms::Script script) {
    // One script serves one form, so the check below also catches a manager that opened no form or
    // a second one.
    ScriptedForms forms({std::move(script)});
    ShowLibraryManagerDialog();
    ASSERT_EQ(forms.shown.size(), 1u);
    EXPECT_EQ(forms.shown[0].caption, "元件库管理");
  }
  // Each record as "path+" (activated) or "path-".
  std::vector<std::string> Records() const {
    // A database opened afresh reads what is on disk, not what the manager held in memory.
    LibraryIndexDatabase database;
    EXPECT_TRUE(database.Open(index_));
    std::vector<std::string> records;
    // Records count from 1, and MoveTo returning false past the last one ends the loop.
    for (int n = 1; database.MoveTo(n); ++n)
      records.push_back(database.ReadText(3) + (database.ReadBool(2) ? "+" : "-"));
    return records;
  }
  // Gives each row as "name|on|path" or "name|off|path", with the check box in column 2.
  static std::vector<std::string> Rows(Form& form) {
    std::vector<std::string> rows;
    for (int row = 1; row <= form.GridRowCount(kGrid); ++row)
      rows.push_back(form.CellText(kGrid, row, 1) + "|" + (form.IsCellChecked(kGrid, row, 2) ? "on" : "off") + "|" +
                     form.CellText(kGrid, row, 3));
    return rows;
  }
  // Collects the texts asked since the test began, so a test that runs the manager more than once
  // has to skip the earlier ones.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& asked : questions_.asked()) texts.push_back(asked.text);
    return texts;
  }

  TempProgramFolder program_;
  ScriptedQuestions questions_;
  // Declared after program_, from which it is initialized; members are built in the order of
  // declaration.
  std::string index_ = program_.File("Library/pcblid.edb");
};

TEST_F(LibraryManagerDialogTest, ShowsOneRowPerRecordWithOnlyTheCheckBoxesEditable) {
  Run([](FormDriver& user) {
    Form& form = user.form();
    EXPECT_EQ(Rows(form), (std::vector<std::string>{"a.DKlib|on|/L/a.DKlib", "b.DKlib|off|/L/b.DKlib"}));
    for (int row = 1; row <= 2; ++row) {
      EXPECT_TRUE(form.IsCellReadOnly(kGrid, row, 1));
      EXPECT_FALSE(form.IsCellReadOnly(kGrid, row, 2));
      EXPECT_TRUE(form.IsCellReadOnly(kGrid, row, 3));
    }
    EXPECT_EQ(form.ControlBox(kGrid).width, 472);
    EXPECT_EQ(form.Text("按钮1"), "添加");
    user.Click("按钮3");
  });
}

TEST_F(LibraryManagerDialogTest, ClosingWritesTheCheckBoxesBackByCloseButtonOrCloseBox) {
  // The second pass starts from what the first one wrote: a is off and b on by then, so the same
  // two clicks bring back a on and b off.
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    Run([byButton](FormDriver& user) {
      user.ClickCell(kGrid, 1, 2);
      user.ClickCell(kGrid, 2, 2);
      if (byButton) user.Click("按钮3");
      else user.CloseBox();
    });
    EXPECT_EQ(Records(), byButton ? (std::vector<std::string>{"/L/a.DKlib-", "/L/b.DKlib+"})
                                  : (std::vector<std::string>{"/L/a.DKlib+", "/L/b.DKlib-"}));
  }
}

TEST_F(LibraryManagerDialogTest, InstallingRecordsThePathOnceCaseCounting) {
  // Four clicks meet four answers: c is added, c again is refused with a message, C is added as a
  // different path, and the cancelled dialog adds nothing. That makes 2 + 2 = 4 rows.
  questions_.QueueFiles({"/L/c.DKlib"});
  questions_.QueueFiles({"/L/c.DKlib"});
  questions_.QueueFiles({"/L/C.DKlib"});
  questions_.QueueFiles({});  // cancelled
  Run([](FormDriver& user) {
    for (int i = 0; i < 4; ++i) user.Click("按钮1");
    EXPECT_EQ(Rows(user.form()).back(), "C.DKlib|on|/L/C.DKlib");
    EXPECT_EQ(user.form().GridRowCount(kGrid), 4);
  });
  EXPECT_EQ(Records(), (std::vector<std::string>{"/L/a.DKlib+", "/L/b.DKlib-", "/L/c.DKlib+", "/L/C.DKlib+"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kLibraryInstalledAlready}));
  ASSERT_FALSE(questions_.fileDialogs().empty());
  EXPECT_EQ(questions_.fileDialogs()[0].control, "通用对话框1");
  EXPECT_FALSE(questions_.fileDialogs()[0].saveMode);
  EXPECT_EQ(questions_.fileDialogs()[0].filters, (std::vector<std::string>{"DK封装文件(*.DKlib)", "*.DKlib"}));
  // Installing records the path only; the library is not copied into the program folder.
  EXPECT_FALSE(std::filesystem::exists(program_.File("Library/c.DKlib")));
}

TEST_F(LibraryManagerDialogTest, DeletingAsksThenRemovesTheChosenRecordAndItsRow) {
  // Two answers are enough for three delete clicks, because the first click has no row chosen and
  // asks nothing.
  questions_.QueueAnswer(kIdNo);
  questions_.QueueAnswer(kIdYes);
  Run([](FormDriver& user) {
    user.Click("按钮2");  // no row chosen: nothing asked
    // Clicking the path column chooses the row without switching its check box.
    user.ClickCell(kGrid, 1, 3);
    ASSERT_EQ(user.form().CurrentGridRow(kGrid), 1);
    user.Click("按钮2");  // answered no
    EXPECT_EQ(user.form().GridRowCount(kGrid), 2);
    user.Click("按钮2");
    EXPECT_EQ(Rows(user.form()), (std::vector<std::string>{"b.DKlib|off|/L/b.DKlib"}));
    // After a deletion the rows behind it move up, so the switch has to reach b's record and not
    // the place the deleted one had.
    user.ClickCell(kGrid, 1, 2);  // row 1 now stands for b.DKlib
  });
  EXPECT_EQ(Records(), (std::vector<std::string>{"/L/b.DKlib+"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kDeleteInstalledLibraryQuestion, kDeleteInstalledLibraryQuestion}));
}

TEST_F(LibraryManagerDialogTest, AMissingIndexIsBegunEmptyAndTakesInstalls) {
  // The folder goes as well, so it has to be made as the manager opens: a write into a folder
  // removed later fails, as the next test shows.
  std::filesystem::remove_all(program_.File("Library"));
  questions_.QueueFiles({"/L/c.DKlib"});
  Run([](FormDriver& user) {
    EXPECT_EQ(user.form().GridRowCount(kGrid), 0);
    user.Click("按钮1");
  });
  EXPECT_EQ(Records(), (std::vector<std::string>{"/L/c.DKlib+"}));
}

TEST_F(LibraryManagerDialogTest, WritesThatFailAreReportedAndShowNoChange) {
  // The answers follow the order of the script: the file to install, OK to the failed write, yes
  // to the deletion, OK to its failed write.
  questions_.QueueFiles({"/L/c.DKlib"});
  questions_.QueueAnswer(kIdOk);
  questions_.QueueAnswer(kIdYes);
  questions_.QueueAnswer(kIdOk);
  Run([this](FormDriver& user) {
    // The index cannot be replaced once its folder is gone.
    std::filesystem::remove_all(program_.File("Library"));
    user.Click("按钮1");
    // The grid must not show a library that the index did not take, so it stays at two rows.
    EXPECT_EQ(user.form().GridRowCount(kGrid), 2);
    user.ClickCell(kGrid, 2, 3);
    user.Click("按钮2");
    EXPECT_EQ(user.form().GridRowCount(kGrid), 2);
    // Writable again: the record whose deletion failed is still there.
    std::filesystem::create_directories(program_.File("Library"));
    // The index file went with the folder, so closing has to write both records from memory: a now
    // off, and b, whose deletion failed, still off.
    user.ClickCell(kGrid, 1, 2);
    user.Click("按钮3");
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{kLibraryIndexWriteFailed, kDeleteInstalledLibraryQuestion,
                                                  kLibraryIndexWriteFailed}));
  EXPECT_EQ(Records(), (std::vector<std::string>{"/L/a.DKlib-", "/L/b.DKlib-"}));
}

// A damaged record is said as the manager opens; installing, switching and
// deleting rewrite the records listed and keep the damaged one and those
// behind it, which the manager cannot list, byte for byte.
TEST_F(LibraryManagerDialogTest, ADamagedIndexIsSaidAndWritesKeepWhatCouldNotBeListed) {
  const std::string good = LibraryIndexBytes({MakeLibraryIndexRecord("a.DKlib", true, "/L/a.DKlib")});
  // Built as an index of its own and cut after its first 16 bytes, so that what remains can follow
  // the good bytes as records 2 and 3.
  std::string rest = LibraryIndexBytes({MakeLibraryIndexRecord("b.DKlib", false, "/L/b.DKlib"),
                                        MakeLibraryIndexRecord("d.DKlib", true, "/L/d.DKlib")})
                         .substr(16);
  rest[4] = 'Q';  // record 2's first field of a kind no index has
  std::filesystem::remove(index_);
  std::ofstream(index_, std::ios::binary) << good + rest;
  questions_.QueueFiles({"/L/c.DKlib"});
  // OK answers the damage message shown on opening, and yes answers the deletion later.
  questions_.QueueAnswer(kIdOk);
  questions_.QueueAnswer(kIdYes);
  Run([](FormDriver& user) {
    EXPECT_EQ(Rows(user.form()), (std::vector<std::string>{"a.DKlib|on|/L/a.DKlib"}));
    user.Click("按钮1");
    // Row 1 is still a here; once it is deleted c moves up to row 1, and the next click switches c
    // off.
    user.ClickCell(kGrid, 1, 3);
    user.Click("按钮2");
    user.ClickCell(kGrid, 1, 2);
    user.Click("按钮3");
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{kLibraryIndexDamagedMessage + index_,
                                                  kDeleteInstalledLibraryQuestion}));
  // Only c, switched off, is left of the listed records, followed by the damaged record and the
  // intact one behind it, unchanged.
  EXPECT_EQ(testing_support::ReadBytes(index_),
            LibraryIndexBytes({MakeLibraryIndexRecord("c.DKlib", false, "/L/c.DKlib")}) + rest);
}

// An index that is there but cannot be read is said by its cause as the
// manager opens, lists nothing and stands as it was, closed unchanged.
TEST_F(LibraryManagerDialogTest, AnIndexThatCannotBeReadIsSaidByItsCauseAndLeftAsItStands) {
  enum class Stands { kFolder, kPipe, kEndlessDevice, kNoReadPermission };
  const struct {
    Stands stands;
    std::string said;
  } cases[] = {
      {Stands::kFolder, kLibraryIndexNotAFileMessage + index_},
      {Stands::kPipe, kLibraryIndexNotAFileMessage + index_},
      {Stands::kEndlessDevice, kLibraryIndexNotAFileMessage + index_},
      {Stands::kNoReadPermission, kLibraryIndexNotReadableMessage + index_},
  };
  // Taken before the first case removes the index; the last case writes these bytes back and
  // compares against them.
  const std::string held = testing_support::ReadBytes(index_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // Clears what the case before left, be it a folder, a pipe or a link; remove_all deletes a
    // link itself and not its target.
    std::filesystem::remove_all(index_);
    switch (c.stands) {
      case Stands::kFolder: std::filesystem::create_directory(index_); break;
      case Stands::kPipe: ASSERT_EQ(::mkfifo(index_.c_str(), 0600), 0); break;
      // /dev/full supplies zero bytes without end when read, so a reader waiting for the end of
      // the file would never finish.
      case Stands::kEndlessDevice: std::filesystem::create_symlink("/dev/full", index_); break;
      case Stands::kNoReadPermission:
        testing_support::WriteBytes(index_, held);
        // The permissions are taken away only after the content is written.
        std::filesystem::permissions(index_, std::filesystem::perms::none);
        break;
    }
    // Questions pile up over the cases, so only those asked after this point belong to this one.
    const std::size_t before = questions_.asked().size();
    {
      // Root can read a file whatever its permissions say, so the last case needs this; the inner
      // block ends it before the checks.
      const testing_support::WithoutPermissionOverride asAUser;
      Run([](FormDriver& user) {
        EXPECT_EQ(user.form().GridRowCount(kGrid), 0);
        user.Click("按钮3");
      });
    }
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              std::vector<std::string>{c.said});
    // symlink_status looks at the entry itself and does not follow a link.
    const std::filesystem::file_status status = std::filesystem::symlink_status(index_);
    switch (c.stands) {
      case Stands::kFolder: EXPECT_TRUE(std::filesystem::is_empty(index_)); break;
      case Stands::kPipe: EXPECT_TRUE(std::filesystem::is_fifo(status)); break;
      case Stands::kEndlessDevice: EXPECT_EQ(std::filesystem::read_symlink(index_), "/dev/full"); break;
      case Stands::kNoReadPermission:
        // Reading has to be allowed again before the bytes can be compared.
        std::filesystem::permissions(index_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(testing_support::ReadBytes(index_), held);
        break;
    }
  }
}

TEST_F(LibraryManagerDialogTest, ACheckBoxThatCannotBeWrittenBackIsReported) {
  Run([this](FormDriver& user) {
    // Removed after the manager has read the index, so the write on closing is the first to fail
    // and the only message.
    std::filesystem::remove_all(program_.File("Library"));
    user.ClickCell(kGrid, 1, 2);
    user.Click("按钮3");
  });
  EXPECT_EQ(Messages(), (std::vector<std::string>{kLibraryIndexWriteFailed}));
}

}  // namespace
}  // namespace drelk
