/*
 * Collects the footprint libraries a project can use and makes new ones, in a temporary program
 * folder. LoadProjectLibraries replaces the path list with the project's own libraries, taking
 * lost ones out of the project tree, and LoadInstalledLibraries then appends the activated records
 * of the index. NewProjectLibrary writes the library file, enters it in the tree and the path
 * list, opens it and saves the project. What the user would be told is read from the scripted
 * questions. Some index messages are remembered for the life of the process, so the tests of these
 * depend on what was said before.
 */
#include "files/project_libraries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "elements/composite/component_seams.h"
#include "files/library_index_database.h"
#include "files/unusable_file.h"
#include "platform/program_folder.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

using testing_support::ReadBytes;
using testing_support::TempProgramFolder;
using testing_support::WithoutPermissionOverride;
using testing_support::WriteBytes;

// Records which library files the component side was asked to open.
class OpenedLibraries final : public FootprintLibrarySource {
 public:
  // Installs itself and keeps the source that was there, which the destructor puts back. Nested
  // recorders must therefore end in the reverse order of their making.
  OpenedLibraries() : previous_(InstallFootprintLibrary(this)) {}
  ~OpenedLibraries() override { InstallFootprintLibrary(previous_); }
  std::string GetFootprintBytes(const std::string&) override { return {}; }
  std::string GetHeaderText() override { return {}; }
  bool Open(const std::string& path) override {
    opened.push_back(path);
    // Reports success, so the caller goes on as if the library had been opened.
    return true;
  }
  // In the order of the calls, with repeats kept, so a library opened twice would show.
  std::vector<std::string> opened;

 private:
  FootprintLibrarySource* previous_;
};

// The project starts without a library list: tests that need one append it, and the others can see
// it being made. home_ is declared first, so the temporary folder outlives the other members.
class ProjectLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = home_.File("demo");
    std::filesystem::create_directories(folder);
    ProjectXmlElement& root = project.CreateRoot(kProjectRootName);
    root.Append("demo.diziz", folder);
    root.Append("PCB文件名", "PCB抄板文件");
    root.Append("底图文件名", "PCB抄板底图");
  }
  // Gives the entries' texts in tree order. A project without a library list and one with an empty
  // list both give an empty result.
  std::vector<std::string> LibraryEntries() {
    std::vector<std::string> names;
    if (const ProjectXmlElement* list = project.Root()->ChildNamed(kLibraryListNodeName))
      for (const ProjectXmlElement& entry : list->children) names.push_back(entry.text);
    return names;
  }

  TempProgramFolder home_;
  ScriptedQuestions questions;
  std::string folder;
  ProjectFile project;
};

TEST_F(ProjectLibrariesTest, MissingProjectLibrariesAreNamedAndLeaveTheProject) {
  ProjectXmlElement& list = project.Root()->Append(kLibraryListNodeName, kLibraryListNodeName);
  // The two missing files are neighbours on purpose: a loop that steps on after erasing x would
  // pass over y.
  for (const char* name : {"a.DKlib", "x.DKlib", "y.DKlib", "b.DKlib"}) list.Append(name, name);
  WriteBytes(folder + "/a.DKlib", "a");
  WriteBytes(folder + "/b.DKlib", "b");
  // The old path must be gone afterwards, as the list is replaced and not added to.
  std::vector<std::string> paths{"/stale"};

  // True means that entries were taken out, so the project has changed. On the second call only a
  // and b are left, both have files, and the result is false.
  EXPECT_TRUE(LoadProjectLibraries(project, folder, paths));
  EXPECT_EQ(paths, (std::vector<std::string>{folder + "/a.DKlib", folder + "/b.DKlib"}));
  EXPECT_EQ(LibraryEntries(), (std::vector<std::string>{"a.DKlib", "b.DKlib"}));
  ASSERT_EQ(questions.asked().size(), 2u);
  EXPECT_EQ(questions.asked()[0].text, "文件x.DKlib已丢失。");
  EXPECT_EQ(questions.asked()[1].text, "文件y.DKlib已丢失。");
  EXPECT_FALSE(LoadProjectLibraries(project, folder, paths)) << "nothing more to take out";
}

// A library that is there but is no plain file is not lost: it is named as
// what it is and keeps its entry, also behind a link to a device elsewhere;
// one that cannot be read is listed and said when it is chosen.
TEST_F(ProjectLibrariesTest, ALibraryThatIsNoPlainFileIsNamedAsSuchAndKeepsItsEntry) {
  ProjectXmlElement& list = project.Root()->Append(kLibraryListNodeName, kLibraryListNodeName);
  for (const char* name : {"dir.DKlib", "pipe.DKlib", "full.DKlib", "zero.DKlib", "locked.DKlib"})
    list.Append(name, name);
  std::filesystem::create_directory(folder + "/dir.DKlib");
  ASSERT_EQ(::mkfifo((folder + "/pipe.DKlib").c_str(), 0600), 0);
  // Both devices give zeros without end when read, and the type shows only when the link is
  // followed.
  std::filesystem::create_symlink("/dev/full", folder + "/full.DKlib");
  std::filesystem::create_symlink("/dev/zero", folder + "/zero.DKlib");
  WriteBytes(folder + "/locked.DKlib", "l");
  // The file's type can still be asked without read permission, since that depends on the folder,
  // so this one passes as a plain file.
  std::filesystem::permissions(folder + "/locked.DKlib", std::filesystem::perms::none);
  std::vector<std::string> paths;
  {
    // Permission bits do not stop root, so the override is given up for just this call.
    const WithoutPermissionOverride asAUser;
    // Four libraries are named, yet no entry is removed, hence false.
    EXPECT_FALSE(LoadProjectLibraries(project, folder, paths));
  }
  EXPECT_EQ(paths, std::vector<std::string>{folder + "/locked.DKlib"});
  EXPECT_EQ(LibraryEntries(),
            (std::vector<std::string>{"dir.DKlib", "pipe.DKlib", "full.DKlib", "zero.DKlib", "locked.DKlib"}));
  std::vector<std::string> said;
  for (const auto& question : questions.asked()) said.push_back(question.text);
  const std::string words = std::string("封装库文件") + kNotAPlainFileWords;
  EXPECT_EQ(said, (std::vector<std::string>{words + folder + "/dir.DKlib", words + folder + "/pipe.DKlib",
                                            words + folder + "/full.DKlib", words + folder + "/zero.DKlib"}));
}

TEST_F(ProjectLibrariesTest, InstalledLibrariesAreTheActivatedRecordsOfTheIndex) {
  // A path already in the list must survive both calls, with the installed libraries added behind
  // it.
  std::vector<std::string> paths{"/p/own.DKlib"};
  // There is no index yet, which is said once and adds nothing.
  LoadInstalledLibraries(paths);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "元件库数据文件丢失，请重数安装软件");
  EXPECT_EQ(paths, std::vector<std::string>{"/p/own.DKlib"});

  std::filesystem::create_directories(home_.File("Library"));
  ASSERT_TRUE(WriteLibraryIndex(ProgramFilePath(kLibraryIndexRelativePath),
                                {MakeLibraryIndexRecord("on.DKlib", true, "/lib/on.DKlib"),
                                 MakeLibraryIndexRecord("off.DKlib", false, "/lib/off.DKlib"),
                                 MakeLibraryIndexRecord("库.DKlib", true, "/lib/库.DKlib")}));
  LoadInstalledLibraries(paths);
  // The order is that of the index, with the record that is switched off left out.
  EXPECT_EQ(paths, (std::vector<std::string>{"/p/own.DKlib", "/lib/on.DKlib", "/lib/库.DKlib"}));
  // Still the one question from the missing index: a good read says nothing.
  EXPECT_EQ(questions.asked().size(), 1u);
}

// A damaged index lists the libraries before the damage and says so once,
// though every project opened or closed reads it again; changed, it is said
// again.
TEST_F(ProjectLibrariesTest, ADamagedIndexIsSaidOnceAndListsWhatCouldBeRead) {
  std::filesystem::create_directories(home_.File("Library"));
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  std::string bytes = LibraryIndexBytes({MakeLibraryIndexRecord("on.DKlib", true, "/lib/on.DKlib"),
                                         MakeLibraryIndexRecord("cut.DKlib", true, "/lib/cut.DKlib")});
  // The three missing bytes belong to the second record, so the first still reads whole.
  WriteBytes(index, bytes.substr(0, bytes.size() - 3));
  const std::string said = std::string(kLibraryIndexDamagedMessage) + index;
  for (int time = 0; time < 3; ++time) {
    std::vector<std::string> paths;
    LoadInstalledLibraries(paths);
    EXPECT_EQ(paths, std::vector<std::string>{"/lib/on.DKlib"});
  }
  // One byte less makes it a different damaged file, so it is reported anew. The message names
  // only the path, which is why both texts are equal.
  WriteBytes(index, bytes.substr(0, bytes.size() - 4));
  std::vector<std::string> paths;
  LoadInstalledLibraries(paths);
  ASSERT_EQ(questions.asked().size(), 2u);
  EXPECT_EQ(questions.asked()[0].text, said);
  EXPECT_EQ(questions.asked()[1].text, said);
}

// An index cut between two records reads whole up to the cut: the
// libraries before it are listed, and those after it are named as lost.
TEST_F(ProjectLibrariesTest, AnIndexCutBetweenRecordsIsSaidWithTheLibrariesItLost) {
  std::filesystem::create_directories(home_.File("Library"));
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  const LibraryIndexRecord first = MakeLibraryIndexRecord("on.DKlib", true, "/lib/on.DKlib");
  const std::string bytes = LibraryIndexBytes({first, MakeLibraryIndexRecord("b.DKlib", true, "/lib/b.DKlib"),
                                               MakeLibraryIndexRecord("库.DKlib", false, "/lib/库.DKlib")});
  // The first record ends where the whole index's record bytes less the
  // other two's end.
  const std::size_t twoLater = LibraryIndexBytes({MakeLibraryIndexRecord("b.DKlib", true, "/lib/b.DKlib"),
                                                  MakeLibraryIndexRecord("库.DKlib", false, "/lib/库.DKlib")})
                                   .size() - (16 + 4 + 4 + 7 + 4 + 8);
  // twoLater is the size of the last two records alone: the two-record index less the 43 bytes (16
  // + 4 + 4 + 7 + 4 + 8) that are not record bytes. Cutting it off ends the file exactly behind
  // the first record, so no record is left half read.
  WriteBytes(index, bytes.substr(0, bytes.size() - twoLater));
  std::vector<std::string> paths;
  LoadInstalledLibraries(paths);
  EXPECT_EQ(paths, std::vector<std::string>{"/lib/on.DKlib"});
  ASSERT_EQ(questions.asked().size(), 1u);
  // The lost libraries are named one per line in index order, including the one that is not
  // activated, and the path of the index comes last.
  EXPECT_EQ(questions.asked()[0].text, std::string(kLibraryIndexCutMessage) + "\nb.DKlib\n库.DKlib\n" + index);
}

// An index that lists nothing, as each project opens or closes: said by its
// cause the first time, not again while it stands so. Each row runs in a
// process of its own, where nothing was said before, bounded in time: a
// read that waits on the pipe or reads the device without end fails.
TEST_F(ProjectLibrariesTest, AnIndexThatListsNothingIsSaidOnceByItsCause) {
  // In this style the child starts the test program anew and runs this test up to its EXPECT_EXIT.
  // A plain fork would copy the memory of messages that earlier tests had already caused.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enum class Stands { kEmptyFile, kFolder, kPipe, kEndlessDevice, kNoReadPermission };
  std::filesystem::create_directories(home_.File("Library"));
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  const struct {
    Stands stands;
    std::string said;
  } cases[] = {
      {Stands::kEmptyFile, kLibraryIndexDamagedMessage + index},
      {Stands::kFolder, kLibraryIndexNotAFileMessage + index},
      {Stands::kPipe, kLibraryIndexNotAFileMessage + index},
      {Stands::kEndlessDevice, kLibraryIndexNotAFileMessage + index},
      {Stands::kNoReadPermission, kLibraryIndexNotReadableMessage + index},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    // Clears whatever the row before left, be it file, folder, pipe or link; of a link only the
    // link goes, not the device.
    std::filesystem::remove_all(index);
    switch (c.stands) {
      case Stands::kEmptyFile: WriteBytes(index, ""); break;
      case Stands::kFolder: std::filesystem::create_directory(index); break;
      case Stands::kPipe: ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0); break;
      case Stands::kEndlessDevice: std::filesystem::create_symlink("/dev/full", index); break;
      case Stands::kNoReadPermission:
        // The content is a good index, so the missing permission is the only reason left to list
        // nothing.
        WriteBytes(index, LibraryIndexBytes({MakeLibraryIndexRecord("on.DKlib", true, "/lib/on.DKlib")}));
        std::filesystem::permissions(index, std::filesystem::perms::none);
        break;
    }
    // The alarm kills a child that hangs after 20 seconds, and death by signal is not exit code 0.
    // The code is 0 whether the check held or not, so the verdict is the text on stderr, which
    // EXPECT_EXIT searches for "said once". The questions asked are printed behind it to explain a
    // failing row. _Exit ends the child without running destructors.
    EXPECT_EXIT(
        {
          alarm(20);
          const WithoutPermissionOverride asAUser;
          std::vector<std::string> paths;
          for (int time = 0; time < 3; ++time) LoadInstalledLibraries(paths);
          std::string asked;
          for (const auto& question : questions.asked()) asked += question.text + "\n";
          const bool told = paths.empty() && asked == c.said + "\n";
          std::fprintf(stderr, "%s\n%s", told ? "said once" : "not so", asked.c_str());
          std::fflush(stderr);
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "said once");
  }
  std::filesystem::remove_all(index);
}

TEST_F(ProjectLibrariesTest, ANewProjectLibraryIsAnEmptyLibraryFileListedOpenedAndSaved) {
  OpenedLibraries libraries;
  std::vector<std::string> paths;
  const std::string library = folder + "/demo.DKlib";
  // The library takes the project file's name with the ending changed: demo.diziz gives
  // demo.DKlib.
  ASSERT_TRUE(NewProjectLibrary(project, folder, "demo.diziz", paths));

  const std::string bytes = ReadBytes(library);
  // 96032 bytes are the 16 of the signature and 96016 zeros, which the search from position 16
  // confirms.
  ASSERT_EQ(bytes.size(), 96032u);
  EXPECT_EQ(bytes.substr(0, 16), "PROTEL PCBLIB 23");
  EXPECT_EQ(bytes.find_first_not_of('\0', 16), std::string::npos);
  EXPECT_EQ(LibraryEntries(), std::vector<std::string>{"demo.DKlib"});
  EXPECT_EQ(project.Root()->ChildNamed(kLibraryListNodeName)->text, "封装库");
  EXPECT_EQ(paths, std::vector<std::string>{library});
  EXPECT_EQ(libraries.opened, std::vector<std::string>{library});
  ProjectFile saved;
  // The test does not save the project itself, so the file read here was written by the call.
  ASSERT_TRUE(saved.Load(folder + "/demo.diziz"));
  EXPECT_EQ(saved.ToBytes(), project.ToBytes());

}

// Over a library file that is there, nothing is made: the file keeps its
// footprints, is said and opened, and the project lists it once.
TEST_F(ProjectLibrariesTest, ANewProjectLibraryOverAnExistingFileSaysSoAndOpensIt) {
  const std::string library = folder + "/demo.DKlib";
  const std::string held = "PROTEL PCBLIB 23 with footprints";
  // The project is not reset between the rounds: the first enters the library, and the second
  // finds that entry and must not add another.
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "listed" : "not listed");
    OpenedLibraries libraries;
    WriteBytes(library, held);
    std::vector<std::string> paths;
    // The questions pile up over both rounds, so only the increase is compared.
    const std::size_t asked = questions.asked().size();
    ASSERT_TRUE(NewProjectLibrary(project, folder, "demo.diziz", paths));
    EXPECT_EQ(ReadBytes(library), held);
    ASSERT_EQ(questions.asked().size(), asked + 1);
    EXPECT_EQ(questions.asked().back().text, kProjectLibraryExistsMessage + library);
    EXPECT_EQ(LibraryEntries(), std::vector<std::string>{"demo.DKlib"});
    EXPECT_EQ(paths, std::vector<std::string>{library});
    EXPECT_EQ(libraries.opened, std::vector<std::string>{library});
    ProjectFile saved;
    ASSERT_TRUE(saved.Load(folder + "/demo.diziz"));
    EXPECT_EQ(saved.ToBytes(), project.ToBytes());
  }
}

TEST_F(ProjectLibrariesTest, ANewLibraryThatCannotBeWrittenChangesNothing) {
  std::vector<std::string> paths;
  // The folder does not exist, so the library file cannot be created. The call must fail before
  // the tree or the path list is touched.
  EXPECT_FALSE(NewProjectLibrary(project, folder + "/gone", "demo.diziz", paths));
  EXPECT_TRUE(LibraryEntries().empty());
  EXPECT_TRUE(paths.empty());
}

}  // namespace
}  // namespace drelk
