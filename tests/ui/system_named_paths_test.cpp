#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "files/last_opened_project.h"
#include "files/project_pictures.h"
#include "files/storable_path.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// A name as the folder holds it and as a project file made beside it holds
// it. Names unpacked from an archive of a system whose names are GBK are the
// same bytes in both; "路" is such a name whose bytes are also UTF-8 ("·").
struct SystemName {
  const char* label;
  std::string onDisk;
  std::string inFile;
};

const std::vector<SystemName>& Names() {
  static const std::vector<SystemName> names = {
      {"底板 GBK", "\xB5\xD7\xB0\xE5", "\xB5\xD7\xB0\xE5"},
      {"电路 GBK", "\xB5\xE7\xC2\xB7", "\xB5\xE7\xC2\xB7"},
      {"电源 GBK", "\xB5\xE7\xD4\xB4", "\xB5\xE7\xD4\xB4"},
      {"项目 GBK", "\xCF\xEE\xC4\xBF", "\xCF\xEE\xC4\xBF"},
      {"图纸 GBK", "\xCD\xBC\xD6\xBD", "\xCD\xBC\xD6\xBD"},
      {"扫描 GBK", "\xC9\xA8\xC3\xE8", "\xC9\xA8\xC3\xE8"},
      {"路 GBK", "\xC2\xB7", "\xC2\xB7"},
      {"café Latin-1", "caf\xE9", "caf\xE9"},
      {"底板 UTF-8", "底板", "\xB5\xD7\xB0\xE5"},
  };
  return names;
}

enum class Place { kParent, kProjectFolder, kProjectFile, kBoardFile, kScan };

const char* PlaceLabel(Place place) {
  switch (place) {
    case Place::kParent: return "parent folder";
    case Place::kProjectFolder: return "project folder";
    case Place::kProjectFile: return "project file";
    case Place::kBoardFile: return "board file";
    case Place::kScan: return "scan";
  }
  return "";
}

std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    bytes.replace(at, from.size(), to);
  return bytes;
}

// A project at F/orig/<parent>/<folder>/<project>.diziz showing its board
// <board>.drelk with the scan pics... <scan>.jpg under layer 1, one of those
// names the system name, each file as the program and the other system
// write it.
class SystemNamedPathsTest : public ProjectTest {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    ResetUnderlayPictureList();
  }

  struct Made {
    std::string folder;   // as on disk
    std::string project;  // the project file's path, as on disk
    std::string board;    // the board file's name, as on disk
    std::string scan;     // the scan's path, as on disk
    std::string projectBytes;
    std::string boardBytes;
  };

  // The project made with a placeholder of the name's length in the file in
  // its place, then given the name: in both files as the other system
  // writes it, on disk as the system holds it.
  Made MakeProject(const SystemName& name, Place place) {
    const std::string mark(name.inFile.size(), '~');
    const auto at = [&](Place here, const char* plain) { return place == here ? mark : std::string(plain); };
    const std::string parent = at(Place::kParent, "par");
    const std::string folder = at(Place::kProjectFolder, "proj");
    const std::string project = at(Place::kProjectFile, "demo");
    const std::string board = at(Place::kBoardFile, "demo");
    const std::string scan = at(Place::kScan, "top");
    const std::string made = F("orig/" + parent + "/" + folder);
    fs::create_directories(F("orig/" + parent));
    NewProject(made + ".diziz");
    fs::create_directories(made + "/pics");
    const std::string scanPath = made + "/pics/" + scan + ".jpg";
    EXPECT_TRUE(test::WriteJpegRows(scanPath, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
    questions_.QueueFiles({scanPath});
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
    driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("底图"), scan + ".jpg"));
    EXPECT_EQ(gBoard.layers[0].underlayFile, scanPath);
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    EXPECT_EQ(Said(), std::vector<std::string>{});

    std::string projectBytes = ReadBytes(made + "/" + folder + ".diziz");
    projectBytes = Replaced(projectBytes, folder + ".diziz", project + ".diziz");
    projectBytes = Replaced(projectBytes, folder + ".drelk", board + ".drelk");
    fs::remove(made + "/" + folder + ".diziz");
    fs::rename(made + "/" + folder + ".drelk", made + "/" + board + ".drelk");
    WriteBytes(made + "/" + project + ".diziz", Replaced(projectBytes, mark, name.inFile));
    const std::string boardFile = made + "/" + board + ".drelk";
    const std::string boardBytes = ReadBytes(boardFile);
    EXPECT_NE(boardBytes.find(scanPath), std::string::npos);
    WriteBytes(boardFile, Replaced(boardBytes, mark, name.inFile));

    // The one file or folder holding the mark takes the name.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(F("orig"))) {
      const std::string file = entry.path().filename().string();
      if (file.find(mark) == std::string::npos) continue;
      fs::rename(entry.path(), entry.path().parent_path() / Replaced(file, mark, name.onDisk));
      break;
    }
    const auto disk = [&](const std::string& text) { return Replaced(text, mark, name.onDisk); };
    Made result;
    result.folder = disk(made);
    result.project = disk(made + "/" + project + ".diziz");
    result.board = disk(board + ".drelk");
    result.scan = disk(scanPath);
    result.projectBytes = ReadBytes(result.project);
    result.boardBytes = ReadBytes(result.folder + "/" + result.board);
    EXPECT_NE(result.projectBytes.find(name.inFile), std::string::npos);
    return result;
  }

  // 新建 is asked for the copy's project file, keeping its board (否 to
  // emptying it), over a copy made afresh from the original.
  enum class Way { kCommandLine, kOpen, kCopy, kNewOverCopy };

  // The project opened the way given (a copy is made, its original removed),
  // looked at, saved and closed; the files' bytes compared.
  void OpenSaveAndClose(const Made& made, Way way) {
    const char* how[] = {"command line", "打开", "copy", "新建 over a copy"};
    SCOPED_TRACE(how[static_cast<int>(way)]);
    const bool copied = way == Way::kCopy || way == Way::kNewOverCopy;
    const auto here = [&](const std::string& path) {
      return copied ? Replaced(path, F("orig") + "/", F("copy") + "/") : path;
    };
    if (way == Way::kCopy) {
      fs::copy(F("orig"), F("kept"), fs::copy_options::recursive);
      fs::copy(F("orig"), F("copy"), fs::copy_options::recursive);
      fs::remove_all(F("orig"));
    }
    if (way == Way::kNewOverCopy) {
      fs::remove_all(F("copy"));
      fs::copy(F("kept"), F("copy"), fs::copy_options::recursive);
      questions_.QueueFiles({here(made.project)});
      questions_.QueueAnswer(kIdOk);  // the project file is replaced
      questions_.QueueAnswer(kIdNo);  // the board with work in it is kept
      ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
      const std::vector<std::string> said = Said();
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.back().rfind(std::string("提示|") + kMovedPicturesNotice, 0), 0u) << said.back();
      // Each board of the replaced project with work in it is listed again.
      const std::vector<std::string> boards = TreeTexts("DRelk");
      EXPECT_NE(std::find(boards.begin(), boards.end(), made.board), boards.end());
      EXPECT_EQ(gUnderlayPictures, std::vector<std::string>{here(made.scan)});
      EXPECT_EQ(TreeTexts("底图"), std::vector<std::string>{fs::path(made.scan).filename().string()});
      // The project file names the copy's scan and the board, found again
      // by the bytes it holds; where the project's own board is the one it
      // keeps, the file is the copy's as 打开 writes it.
      ProjectFile saved;
      ASSERT_TRUE(saved.Load(here(made.project)));
      ASSERT_EQ(saved.Root()->Child(3)->children.size(), 1u);
      EXPECT_EQ(PathOnDisk(saved.Root()->Child(3)->children[0].text), here(made.scan));
      std::vector<std::string> listed;
      for (const ProjectXmlElement& entry : saved.Root()->Child(2)->children)
        listed.push_back(PathOnDisk(here(made.folder) + "/" + entry.text));
      EXPECT_NE(std::find(listed.begin(), listed.end(), here(made.folder) + "/" + made.board), listed.end());
      if (made.board == "demo.drelk" && fs::path(made.project).filename() == "demo.diziz") {
        EXPECT_EQ(ReadBytes(here(made.project)), here(made.projectBytes));
      }
      ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
      EXPECT_EQ(Said(), std::vector<std::string>{});
      return;
    }
    if (way == Way::kCommandLine) {
      TakeCommandLineProject({made.project});
      window_->OfferLastProject();
      gOpenedFromCommandLine = 0;
    } else {
      OpenProjectFile(here(made.project));
    }
    // Only the copy says that it reads its own scan.
    const std::vector<std::string> said = Said();
    if (way == Way::kCopy) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].rfind(std::string("提示|") + kMovedPicturesNotice, 0), 0u) << said[0];
    } else {
      EXPECT_EQ(said, std::vector<std::string>{});
    }
    ASSERT_EQ(GetProjectFolderText(), here(made.folder));
    EXPECT_EQ(TreeTexts("DRelk"), std::vector<std::string>{made.board});
    EXPECT_EQ(gBoardFileName, made.board);
    EXPECT_EQ(gUnderlayPictures, std::vector<std::string>{here(made.scan)});
    EXPECT_EQ(TreeTexts("底图"), std::vector<std::string>{fs::path(made.scan).filename().string()});
    if (way == Way::kCopy) {
      EXPECT_EQ(gBoard.layers[0].underlayFile, here(made.scan));
    }
    EXPECT_EQ(gUnderlayImage.GetWidth(), 8);
    const std::string project = here(made.projectBytes);
    EXPECT_EQ(ReadBytes(here(made.project)), project);
    gBoard.modified = 1;
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
    EXPECT_EQ(ReadBytes(here(made.folder) + "/" + made.board), here(made.boardBytes));
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    EXPECT_EQ(ReadBytes(here(made.project)), project);
    EXPECT_EQ(Said(), std::vector<std::string>{});
  }

  // What was said since the last call.
  std::vector<std::string> Said() {
    const std::vector<std::string> all = Messages();
    std::vector<std::string> since(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, all.size())), all.end());
    seen_ = all.size();
    return since;
  }
  std::size_t seen_ = 0;

  std::vector<std::string> TreeTexts(const std::string& branch) {
    return driver().TreeTexts("树型框1", Branch(branch));
  }
};

// Opened from the command line, through 打开 and as a copy whose original is
// gone, every project whose folders and files the system names in bytes
// other than UTF-8 shows its board and its scan, says nothing it should not,
// and its project file keeps the bytes it was found with (the copy's own
// folder in place of the original's); saving keeps the board file's too.
TEST_F(SystemNamedPathsTest, NamesTheSystemGivesAreOpenedListedRepointedAndSavedAsTheirBytes) {
  for (const SystemName& name : Names()) {
    for (const Place place :
         {Place::kParent, Place::kProjectFolder, Place::kProjectFile, Place::kBoardFile, Place::kScan}) {
      SCOPED_TRACE(std::string(name.label) + " as the " + PlaceLabel(place));
      fs::remove_all(F("orig"));
      fs::remove_all(F("copy"));
      const Made made = MakeProject(name, place);
      fs::remove_all(F("kept"));
      for (const Way way : {Way::kCommandLine, Way::kOpen, Way::kCopy, Way::kNewOverCopy}) OpenSaveAndClose(made, way);
    }
  }
}

// A name no file can hold is refused once, naming it, before anything is
// opened or written.
TEST_F(SystemNamedPathsTest, ANameNoFileCanHoldIsRefusedOnceBeforeAnythingChanges) {
  const std::string folder = F("scans-\xF0\x9F\x93\xB7");
  fs::create_directories(folder);
  WriteBytes(folder + "/demo.diziz", "");
  OpenProjectFile(folder + "/demo.diziz");
  EXPECT_EQ(Messages(), std::vector<std::string>{"错误|" + std::string(kUnstorablePathMessage) + folder + "/demo.diziz"});
  EXPECT_TRUE(gProjectXml.IsEmpty());
  EXPECT_EQ(ReadBytes(folder + "/demo.diziz"), "");
}

}  // namespace
}  // namespace drelk
