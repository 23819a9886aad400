/*
 * Imports scans into a project's picture list and checks that list again as a project is opened.
 * AddPictureEntries keeps the entries in the tree and the vector of paths in step, and enters
 * accepted pictures in the global gPictureResolutions; the first of them also sets the view's
 * pixels per inch. CheckProjectPictures goes the other way, from the entries to the paths, and
 * sorts troubled pictures by cause for the notices and the marks in the tree. Because this state
 * is global, reopening a project is imitated by resetting it and keeping the entries.
 */
#include "tests/support/process_temp_dir.h"
#include "files/project_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "platform/scripted_questions.h"
#include "tests/support/picture_writer.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

// The resolution list and the pixels per inch are global, so they are reset before and after each
// test. The picture folder is not emptied in between, so files of earlier tests can still be
// there. list and pictures hold the same scans in the same order, and a picture's number is its
// place in both, counted from one.
class ProjectPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    folder_ = std::filesystem::path(test::ProcessTempDir()) / "drelk_project_pictures";
    std::filesystem::create_directories(folder_);
    list.name = "底图文件名";
    list.text = "PCB抄板底图";
  }
  void TearDown() override {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }
  std::string Picture(const std::string& name) {
    const std::string path = (folder_ / name).string();
    // The callback leaves the rows as they are, since only size and resolution matter. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(test::WriteJpegRows(path, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
    return path;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> texts;
    for (const ProjectXmlElement& entry : list.children) {
      EXPECT_EQ(entry.name, "图片地址");
      texts.push_back(entry.text);
    }
    return texts;
  }

  std::filesystem::path folder_;
  ScriptedQuestions questions_;
  ProjectXmlElement list;
  std::vector<std::string> pictures;
};

TEST_F(ProjectPicturesTest, APathAlreadyInTheProjectIsSkippedAndTheOthersAreAdded) {
  const std::string a = Picture("a.jpg");
  const std::string b = Picture("b.jpg");
  const std::string c = Picture("c.jpg");
  EXPECT_EQ(AddPictureEntries(list, pictures, {a}), 1);
  EXPECT_EQ(AddPictureEntries(list, pictures, {a}), 0);
  // Of the three only b and c are new, so the count is 2 and a keeps its first place.
  EXPECT_EQ(AddPictureEntries(list, pictures, {a, b, c}), 2);
  EXPECT_EQ(Entries(), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(pictures, (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(gPictureResolutions, (std::vector<std::string>{a, b, c}));
  // The first picture's 300 has replaced the 1200 from SetUp.
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 300.0);
}

// Refused for a resolution other than the project's (said at the question)
// or for not decoding, a picture is not listed as if it had been imported.
TEST_F(ProjectPicturesTest, APictureOfAnotherResolutionOrThatDoesNotDecodeIsNotAdded) {
  const std::string first = Picture("first.jpg");
  const std::string other = (folder_ / "other.jpg").string();
  // 200 pixels per inch against the 300 that first.jpg sets for the project.
  ASSERT_TRUE(test::WriteJpegRows(other, 8, 8, 200, 90, [](int, std::vector<std::uint8_t>&) {}));
  const std::string broken = (folder_ / "broken.jpg").string();
  // The file exists but has no bytes, so it fails at decoding and not as missing.
  std::ofstream(broken, std::ios::binary | std::ios::trunc).close();
  // Made after the fixture's own set, this one receives the questions while it lives, so its
  // counts cover just this import.
  ScriptedQuestions questions;
  EXPECT_EQ(AddPictureEntries(list, pictures, {first, other, broken}), 1);
  EXPECT_EQ(Entries(), std::vector<std::string>{first});
  EXPECT_EQ(pictures, std::vector<std::string>{first});
  // The box is for other.jpg. No answer is queued, so that picture is refused without a further
  // message.
  EXPECT_EQ(questions.inputBoxes().size(), 1u);
  EXPECT_FALSE(HasPictureResolution(other));
  EXPECT_FALSE(HasPictureResolution(broken));
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, kPictureNotReadable + broken);
}

TEST_F(ProjectPicturesTest, RemovingPictureTwoOfThreeMakesTheThirdNumberTwo) {
  const std::string a = Picture("a.jpg");
  const std::string b = Picture("b.jpg");
  const std::string c = Picture("c.jpg");
  AddPictureEntries(list, pictures, {a, b, c});
  EXPECT_EQ(RemovePictureEntry(list, pictures, 2), b);
  EXPECT_EQ(pictures, (std::vector<std::string>{a, c}));
  EXPECT_EQ(Entries(), (std::vector<std::string>{a, c}));
  // Two pictures are left, so 3 is just past the end, and 0 and -1 lie before the first.
  for (const int k : {0, 3, -1}) EXPECT_EQ(RemovePictureEntry(list, pictures, k), "") << k;
  // With the two lists out of step, picture 1 has a path but no entry. Nothing is removed then,
  // and the paths stay at two.
  list.children.clear();
  EXPECT_EQ(RemovePictureEntry(list, pictures, 1), "") << "no entry holds it";
  EXPECT_EQ(pictures.size(), 2u);
}

TEST_F(ProjectPicturesTest, MissingPicturesStayListedAndAreNamedOnlyTheOthersAreChecked) {
  const std::string a = Picture("a.jpg");
  const std::string missing = (folder_ / "unmounted.jpg").string();
  const std::string c = Picture("c.jpg");
  // An earlier test may have left a file of this name in the shared folder.
  std::filesystem::remove(missing);
  list.Append("图片地址", a);
  list.Append("图片地址", missing);
  list.Append("图片地址", c);
  ProjectPictureFindings found;
  // The missing picture keeps its place in the result, so c is still number three and later
  // numbers do not shift.
  EXPECT_EQ(CheckProjectPictures(list, "", folder_.string(), &found), (std::vector<std::string>{a, missing, c}));
  EXPECT_EQ(found.missing, std::vector<std::string>{missing});
  EXPECT_TRUE(found.moved.empty());
  EXPECT_EQ(Entries(), (std::vector<std::string>{a, missing, c}));
  EXPECT_EQ(gPictureResolutions, (std::vector<std::string>{a, c}));
  // In front, where a narrow tree cannot cut it off.
  EXPECT_EQ(PictureItemText(missing), "（已丢失）unmounted.jpg");
  EXPECT_EQ(PictureItemText(a), "a.jpg");
  // The notice takes the paths as given and does not look at the disk: a.jpg exists and is listed
  // all the same.
  EXPECT_EQ(MissingPicturesNotice({missing, a}),
            "没有找到以下底图文件：\r\nunmounted.jpg（" + missing + "）\r\na.jpg（" + a + "）");
}

// The answer lives in the entry: a project reads it back instead of asking.
TEST_F(ProjectPicturesTest, TheResolutionTheUserGivesIsKeptInThePicturesEntry) {
  const std::string scan = (folder_ / "scan72.jpg").string();
  // A scan marked 72 is asked about and not taken at its word, and the queued 600 is the answer.
  ASSERT_TRUE(test::WriteJpegRows(scan, 8, 8, 72, 90, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueText("600");
  EXPECT_EQ(AddPictureEntries(list, pictures, {scan}), 1);
  ASSERT_EQ(list.children.size(), 1u);
  ASSERT_EQ(list.children[0].children.size(), 1u);
  EXPECT_EQ(list.children[0].children[0].name, "分辨率");
  EXPECT_EQ(list.children[0].children[0].text, "600");

  // Forgets everything but the entries, as if the project were opened afresh. The 600 found
  // afterwards can only come from the entry.
  ResetUnderlayPictureList();
  gViewPixelsPerInch = 1200.0;
  EXPECT_EQ(CheckProjectPictures(list, "", folder_.string(), nullptr), std::vector<std::string>{scan});
  // Still the one box from the import, so the check did not ask again.
  EXPECT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(scan), 600.0);
  EXPECT_EQ(list.children[0].children.size(), 1u);
}

// A project handed on: its file names the folder it was saved in, its
// entries the scans there. Those found at the same place below the folder
// the project is in now are used, with the resolution kept for them.
TEST_F(ProjectPicturesTest, PicturesOfAMovedProjectAreFoundAtTheSamePlaceBelowItsNewFolder) {
  const std::filesystem::path now = folder_ / "handed_on";
  std::filesystem::create_directories(now / "pics");
  const std::string old = "/media/old-machine/boards/demo";
  const std::string top = (now / "pics/top.jpg").string();
  // At 72 this scan would bring up the question again if the kept 600 were not used.
  ASSERT_TRUE(test::WriteJpegRows(top, 8, 8, 72, 90, [](int, std::vector<std::uint8_t>&) {}));
  list.Append("图片地址", old + "/pics/top.jpg").Append("分辨率", "600");
  list.Append("图片地址", old + "/pics/gone.jpg");  // not handed on
  list.Append("图片地址", "/media/elsewhere/bottom.jpg");  // outside the project
  ProjectPictureFindings found;
  // For the first entry the old folder is cut off, leaving /pics/top.jpg, which exists below the
  // new one. gone.jpg has no file there and bottom.jpg never lay in the old folder, so both keep
  // their paths and count as missing.
  const std::vector<std::string> taken = CheckProjectPictures(list, old, now.string(), &found);
  EXPECT_EQ(taken, (std::vector<std::string>{top, old + "/pics/gone.jpg", "/media/elsewhere/bottom.jpg"}));
  EXPECT_EQ(Entries(), taken) << "the new path is what the project saves";
  EXPECT_EQ(list.children[0].children.at(0).text, "600");
  EXPECT_TRUE(questions_.inputBoxes().empty()) << "the kept resolution stands";
  EXPECT_DOUBLE_EQ(GivenPictureResolution(top), 600.0);
  ASSERT_EQ(found.moved.size(), 1u);
  EXPECT_EQ(found.moved[0].first, old + "/pics/top.jpg");
  EXPECT_EQ(found.moved[0].second, top);
  // Moved pictures come first with old and new path, then the missing ones after an empty line.
  EXPECT_EQ(ProjectPicturesNotice(found),
            std::string(kMovedPicturesNotice) + "\r\ntop.jpg（" + old + "/pics/top.jpg → " + top + "）\r\n\r\n" +
                kMissingPicturesNotice + "\r\ngone.jpg（" + old + "/pics/gone.jpg）\r\nbottom.jpg（" +
                "/media/elsewhere/bottom.jpg）");
  // A project file that cannot be written at opening keeps the old places.
  EXPECT_EQ(ProjectPicturesNotice(ProjectPictureFindings{{}, {}, found.moved, {}, {}, {}}, false),
            std::string(kMovedPicturesNotRecordedNotice) + "\r\ntop.jpg（" + old + "/pics/top.jpg → " + top + "）");
  EXPECT_EQ(PictureItemText(top), "top.jpg");

  // A layer of the board names the old place: it takes the project's
  // picture that ends its path; a path the project lists stays; one it does
  // not list, with no picture of the project at its place, stays too: its
  // alignment is the board's.
  struct Case {
    std::string layer;
    std::string used;
  };
  // top.jpg lies at pics/top.jpg below the project folder, and a layer must end with that whole
  // piece. /x/y/pics/top.jpg does; the old folder's /top.jpg shares only the file name and is left
  // alone.
  for (const Case& c : {Case{old + "/pics/top.jpg", top}, Case{"/x/y/pics/top.jpg", top},
                        Case{old + "/top.jpg", old + "/top.jpg"}, Case{old + "/pics/gone.jpg", old + "/pics/gone.jpg"},
                        Case{"", ""}, Case{top, top},
                        Case{"/media/elsewhere/deleted.jpg", "/media/elsewhere/deleted.jpg"}}) {
    EXPECT_EQ(RelocatedLayerPicture(c.layer, taken, now.string()), c.used) << c.layer;
  }
}

// Damaged scans read as pictures from their header; they are named at
// opening and marked in the tree, as missing ones are.
TEST_F(ProjectPicturesTest, EmptyAndCutPicturesAreNamedAtOpeningAndMarked) {
  const std::string good = Picture("good.jpg");
  const std::string empty = (folder_ / "empty.jpg").string();
  std::ofstream(empty, std::ios::binary | std::ios::trunc).close();
  const std::string cut = (folder_ / "cut.jpg").string();
  {
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last 20 bytes are cut off and the header stays whole, so a check of the header alone
    // would accept the file.
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 20);
  }
  for (const std::string& path : {good, empty, cut}) list.Append("图片地址", path);
  ProjectPictureFindings found;
  EXPECT_EQ(CheckProjectPictures(list, "", folder_.string(), &found), (std::vector<std::string>{good, empty, cut}));
  EXPECT_EQ(found.unreadable, (std::vector<std::string>{empty, cut}));
  // A damaged picture gets no resolution entry, so it cannot set the scale for the others.
  EXPECT_EQ(gPictureResolutions, std::vector<std::string>{good});
  EXPECT_EQ(ProjectPicturesNotice(found), std::string(kUnreadablePicturesNotice) + "\r\nempty.jpg（" + empty +
                                              "）\r\ncut.jpg（" + cut + "）");
  EXPECT_EQ(PictureItemText(empty), "（已损坏）empty.jpg");
  EXPECT_EQ(PictureItemText(cut), "（已损坏）cut.jpg");
  EXPECT_EQ(PictureItemText(good), "good.jpg");
}

// A picture that is there but is no plain file, or that this user may not
// read, is named by that cause, at opening and when it is chosen for import,
// never as missing or damaged; a pipe is never opened.
TEST_F(ProjectPicturesTest, PicturesThatAreNoPlainFilesOrCannotBeReadAreNamedByTheirCause) {
  enum class Stands { kFolder, kPipe, kDevice, kNoReadPermission };
  const struct {
    Stands stands;
    std::string notice;
    const char* mark;
    std::string refusal;
  } cases[] = {
      {Stands::kFolder, kNotAFilePicturesNotice, "（不是普通文件）", kPictureNotAFile},
      {Stands::kPipe, kNotAFilePicturesNotice, "（不是普通文件）", kPictureNotAFile},
      {Stands::kDevice, kNotAFilePicturesNotice, "（不是普通文件）", kPictureNotAFile},
      {Stands::kNoReadPermission, kNotReadablePicturesNotice, "（无法读取）", kPictureNotPermitted},
  };
  const std::string good = Picture("good.jpg");
  const std::string path = (folder_ / "scan.jpg").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    ResetUnderlayPictureList();
    list.children.clear();
    pictures.clear();
    // Removes what the row before put there, which may be a folder, a pipe, a link or a locked
    // file. Deleting needs rights on the folder, not on the file.
    std::filesystem::remove_all(path);
    switch (c.stands) {
      case Stands::kFolder: std::filesystem::create_directory(path); break;
      case Stands::kPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
      case Stands::kDevice: std::filesystem::create_symlink("/dev/full", path); break;
      case Stands::kNoReadPermission:
        // A good picture first, so that the permission is the only thing wrong with it.
        Picture("scan.jpg");
        std::filesystem::permissions(path, std::filesystem::perms::none);
        break;
    }
    ScriptedQuestions questions;
    const testing_support::WithoutPermissionOverride asAUser;
    list.Append("图片地址", path);
    // The good picture comes second to show that a bad one does not end the check.
    list.Append("图片地址", good);
    ProjectPictureFindings found;
    EXPECT_EQ(CheckProjectPictures(list, "", folder_.string(), &found), (std::vector<std::string>{path, good}));
    EXPECT_TRUE(found.missing.empty());
    EXPECT_TRUE(found.unreadable.empty());
    EXPECT_EQ(ProjectPicturesNotice(found), c.notice + "\r\nscan.jpg（" + path + "）");
    EXPECT_EQ(PictureItemText(path), std::string(c.mark) + "scan.jpg");
    EXPECT_EQ(gPictureResolutions, std::vector<std::string>{good});

    // Emptied so that the import is refused for the file's state and not skipped as already
    // listed.
    list.children.clear();
    EXPECT_EQ(AddPictureEntries(list, pictures, {path}), 0);
    EXPECT_TRUE(Entries().empty());
    ASSERT_EQ(questions.asked().size(), 1u);
    EXPECT_EQ(questions.asked()[0].text, c.refusal + path);
  }
  std::filesystem::remove_all(path);
}

}  // namespace
}  // namespace drelk
