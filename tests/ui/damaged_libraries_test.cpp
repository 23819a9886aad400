/*
 * Feeds damaged footprint libraries, links to devices and a shortened library index to the program
 * and compares the exact messages it gives. The first test makes its damages from one whole
 * three-footprint library and sends each through SaidWhen by all three ways of entering.
 * WriteProject must have filled the folder before SaidWhen opens a project there. The second test
 * cuts the index file and looks at the message and at the library paths that are left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "elements/primitive/track.h"
#include "exchange/library/footprint_library.h"
#include "files/library_index_database.h"
#include "files/project_file.h"
#include "files/project_state.h"
#include "platform/program_folder.h"
#include "tests/exchange/library_bytes.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_bytes.h"
#include "tests/ui/footprint_library_tab_fixture.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// Where a library enters the program: chosen in the side tab's list,
// installed through the manager's "添加", or listed by the project opened.
enum class Enters { kChosen, kInstalled, kProjectOpened };

class DamagedLibrariesTest : public FootprintLibraryTabTest {
 protected:
  // A project of no board whose own library is `library` in its folder.
  void WriteProject(const std::string& folder, const std::string& library) {
    fs::create_directories(folder);
    WriteBytes(folder + "/p.diziz",
               ProjectBytes("<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>\r\n\t<p.diziz>" + folder +
                            "</p.diziz>\r\n\t<PCB文件名>PCB抄板文件</PCB文件名>\r\n"
                            "\t<底图文件名>PCB抄板底图</底图文件名>\r\n\t<封装库>封装库\r\n\t\t<" +
                            library + ">" + library + "</" + library + ">\r\n\t</封装库>\r\n</DRELK 2.0V>"));
  }
  // Reads the library names back from the project file on disk. EXPECT is used since ASSERT cannot
  // return from a function that gives a value; a file that fails to load yields an empty list.
  std::vector<std::string> LibraryEntries(const std::string& project) {
    ProjectFile saved;
    std::vector<std::string> names;
    EXPECT_TRUE(saved.Load(project));
    if (saved.Root() == nullptr) return names;
    if (const ProjectXmlElement* list = saved.Root()->ChildNamed(kLibraryListNodeName))
      for (const ProjectXmlElement& entry : list->children) names.push_back(entry.text);
    return names;
  }
  // What was said while the library at path entered the program.
  std::vector<std::string> SaidWhen(Enters enters, const std::string& path) {
    // Messages() runs over the whole test, so the count taken here cuts off what earlier rounds
    // said.
    const std::size_t before = questions_.asked().size();
    switch (enters) {
      case Enters::kChosen:
        // The list is replaced, not added to, so that item 0 is the library at path.
        gLibraryPaths = {path};
        window_->RefreshLibraryList();
        driver().ChooseItem("列表框封装库", 0);
        break;
      case Enters::kInstalled: {
        // The presses and the chosen file are both queued before the button opens the manager,
        // which is finished when Click returns.
        ScriptedForms forms;
        forms.Queue([](FormDriver& user) {
          user.Click("按钮1");
          user.Click("按钮3");
        });
        questions_.QueueFiles({path});
        driver().Click("按钮添加库");
        EXPECT_EQ(forms.shown.size(), 1u);
        break;
      }
      case Enters::kProjectOpened:
        // The project is looked for beside the library: c17/p.DKlib leads to c17/p.diziz.
        OpenProjectFile(path.substr(0, path.rfind('/')) + "/p.diziz");
        break;
    }
    const std::vector<std::string> all = Messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

};

// Each damaged library is said as it enters, whichever way, naming what it
// lost; a link to a device is named as what it is, and keeps its entry in
// the project file.
TEST_F(DamagedLibrariesTest, EachDamagedLibraryIsSaidWhereverItEnters) {
  const std::string whole = ThreeFootprintBytes();
  // The length of one track body, used below to cut the file three bytes behind it: R1 stays
  // whole, while C1 and U1 are reported lost.
  const std::size_t n = TrackBody(10.0).size();
  std::string wrongHeader = whole;
  // The replacement is 16 bytes long like the part it overwrites, so everything behind the header
  // keeps its place.
  wrongHeader.replace(0, 16, "PROTEL PCBLIB 2\x7f");
  std::string nameLost = whole;
  nameLost[32 + 32] = '\0';  // C1's first name byte
  std::string pastTheEnd = whole;
  // Directory entries are 32 bytes each behind a 32-byte header, so this is byte 16 of the third
  // entry, U1's, at 112. The value written lies 8 beyond the file's size, and only U1 is lost.
  test::PutLe32(pastTheEnd, 32 + 2 * 32 + 16, static_cast<std::int32_t>(whole.size() + 8));
  const std::string lost = std::string("\r\n") + kLostEntriesNotice;
  const std::string header = std::string("\r\n") + kUnknownHeaderNotice;
  const std::string damaged = std::string("错误|") + kDamagedLibraryNotice;
  const std::string notAFile = "封装库文件不是普通文件（是文件夹、设备或管道），无法读取：";
  // A row has either bytes to write or a linkTo target. The tail names the lost footprints; where
  // the name itself is gone, the entry is given by its place in the directory, counted from 1.
  const struct {
    const char* what;
    std::string bytes;
    const char* linkTo;
    std::string tail;  // of the message, behind the path
  } damages[] = {
      {"zeros", std::string(400000, '\0'), nullptr, header},
      {"empty", "", nullptr, std::string("\r\n") + kEmptyLibraryNotice},
      {"cut", whole.substr(0, 96032 + n + 3), nullptr, lost + "\r\nC1\r\nU1"},
      {"header wrong", wrongHeader, nullptr, header + lost + "\r\nR1\r\nC1\r\nU1"},
      {"a name byte 0", nameLost, nullptr, lost + "\r\n目录第2项（名称已损坏）"},
      {"past the end", pastTheEnd, nullptr, lost + "\r\nU1"},
      {"link to /dev/zero", {}, "/dev/zero", {}},
      {"link to /dev/full", {}, "/dev/full", {}},
  };
  int k = 0;
  for (const Enters enters : {Enters::kChosen, Enters::kInstalled, Enters::kProjectOpened}) {
    for (const auto& d : damages) {
      SCOPED_TRACE(std::string(d.what) + " entering as " + std::to_string(static_cast<int>(enters)));
      // A folder of its own for each of the 24 rounds, c1 to c24, so no library or project meets
      // one left by another round.
      const std::string folder = F("c" + std::to_string(++k));
      const std::string path = folder + "/p.DKlib";
      fs::create_directories(folder);
      if (d.linkTo) {
        fs::create_symlink(d.linkTo, path);
      } else {
        WriteBytes(path, d.bytes);
      }
      if (enters == Enters::kProjectOpened) WriteProject(folder, "p.DKlib");
      // For a link the message ends with the path and its title depends on the way in: 信息： when a
      // project lists it, 错误 when it is chosen or installed. A damaged library is titled 错误 in all
      // three.
      const std::string said = d.linkTo ? (enters == Enters::kProjectOpened ? "信息：|" : "错误|") + notAFile + path
                                        : damaged + path + d.tail;
      EXPECT_EQ(SaidWhen(enters, path), std::vector<std::string>{said});
      if (enters == Enters::kProjectOpened) {
        // Opening must not drop the entry of a library that could not be read. The project is then
        // closed, so the next round opens its own with none open.
        EXPECT_EQ(LibraryEntries(folder + "/p.diziz"), std::vector<std::string>{"p.DKlib"});
        ASSERT_TRUE(window_->OnMenuCloseProject());
      }
    }
  }
}

// The index of installed libraries cut by its last byte is said when a
// project opens and when the manager opens.
TEST_F(DamagedLibrariesTest, AnIndexCutByAByteIsSaid) {
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  fs::create_directories(ProgramFilePath("Library"));
  ASSERT_TRUE(WriteLibraryIndex(index, {MakeLibraryIndexRecord("a.DKlib", true, "/L/a.DKlib"),
                                        MakeLibraryIndexRecord("b.DKlib", true, "/L/b.DKlib")}));
  const std::string bytes = ReadBytes(index);
  // One byte less leaves the first record whole and the last one incomplete.
  WriteBytes(index, bytes.substr(0, bytes.size() - 1));
  const std::string said = std::string("信息：|") + kLibraryIndexDamagedMessage + index;

  const std::string folder = F("p");
  WriteProject(folder, "p.DKlib");
  // The project's own library is sound and holds no footprints, so the index is the only thing
  // there is to report.
  WriteBytes(folder + "/p.DKlib", test::LibraryBytes("PROTEL PCBLIB 23", {}));
  EXPECT_EQ(SaidWhen(Enters::kProjectOpened, folder + "/p.DKlib"), std::vector<std::string>{said});
  // The project's own library comes first, then the one index record still readable; b.DKlib went
  // with the cut.
  EXPECT_EQ(gLibraryPaths, (std::vector<std::string>{folder + "/p.DKlib", "/L/a.DKlib"}));

  ScriptedForms forms;
  forms.Queue([](FormDriver& user) { user.Click("按钮3"); });
  // Counted anew, so that the message from opening the project cannot stand in for the one the
  // manager must give.
  const std::size_t before = questions_.asked().size();
  driver().Click("按钮添加库");
  const std::vector<std::string> all = Messages();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            std::vector<std::string>{said});
}

}  // namespace
}  // namespace drelk::testing_support
