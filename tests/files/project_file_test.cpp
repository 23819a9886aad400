/*
 * Builds small project trees, turns them into GB18030 bytes and back, and takes them through real
 * files on disk. CreateRoot and Append make the tree, ToBytes gives the exact text, and FromBytes
 * or Load fills a document again. Two documents count as equal when their ToBytes results match.
 * Children are numbered from one, and a read that fails leaves the document empty instead of
 * keeping what it held.
 */
#include "tests/support/fixtures_dir.h"
#include "files/project_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace drelk {
namespace {

// The GB18030 bytes of the Chinese node texts, spelled out by hand.
const std::string kBoardList = "PCB\xCE\xC4\xBC\xFE\xC3\xFB";          // PCB文件名
// A hex escape swallows every hex digit after it, so a text going on with 0-9 or A-F right behind
// one would change the byte.
const std::string kBoardListText = "PCB\xB3\xAD\xB0\xE5\xCE\xC4\xBC\xFE";  // PCB抄板文件
const std::string kPictureList = "\xB5\xD7\xCD\xBC\xCE\xC4\xBC\xFE\xC3\xFB";  // 底图文件名
const std::string kPictureListText = "PCB\xB3\xAD\xB0\xE5\xB5\xD7\xCD\xBC";  // PCB抄板底图

ProjectFile NewDemoProject() {
  ProjectFile file;
  ProjectXmlElement& root = file.CreateRoot(kProjectRootName);
  root.Append("demo.diziz", "F/demo");
  // Append returns the child it made, so the chained call puts demo.drelk one level deeper, not
  // beside the board list.
  root.Append("PCB文件名", "PCB抄板文件").Append("demo.drelk", "demo.drelk");
  root.Append("底图文件名", "PCB抄板底图");
  return file;
}

TEST(ProjectFileTest, NewProjectIsWrittenWithTheFixedLayout) {
  // Each element starts on its own line with one tab per level. The end tag gets a line of its own
  // only when there are children, and nothing follows the root's end tag.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<DRELK 2.0V>"
      "\r\n\t<demo.diziz>F/demo</demo.diziz>"
      "\r\n\t<" + kBoardList + ">" + kBoardListText +
      "\r\n\t\t<demo.drelk>demo.drelk</demo.drelk>"
      "\r\n\t</" + kBoardList + ">"
      "\r\n\t<" + kPictureList + ">" + kPictureListText + "</" + kPictureList + ">"
      "\r\n</DRELK 2.0V>";
  EXPECT_EQ(NewDemoProject().ToBytes(), expected);
}

TEST(ProjectFileTest, EmptyElementsAreClosedInTheStartTag) {
  ProjectFile file;
  file.CreateRoot("r").Append("e", "");
  EXPECT_EQ(file.ToBytes(), "<?xml version=\"1.0\" encoding=\"gb18030\"?>\r\n<r>\r\n\t<e/>\r\n</r>");
  // Without a root not even the XML declaration is written.
  ProjectFile empty;
  EXPECT_EQ(empty.ToBytes(), "");
}

TEST(ProjectFileTest, WhatTheWriterWritesReadsBack) {
  ProjectFile file;
  ProjectXmlElement& root = file.CreateRoot(kProjectRootName);
  root.Append("my board v1.2.diziz", "/home/a&b/<x> \"q\"");
  // The writer's line break and tabs follow this text before the first child, so the reader must
  // drop those and still keep the two blanks.
  ProjectXmlElement& pictures = root.Append("底图文件名", "text ending in blanks  ");
  pictures.Append("图片地址", "/scans/top layer.jpg");
  pictures.Append("图片地址", "line\r\nbreak\tand tab");
  // Without text the element closes in its start tag, where the name's own slash stands next to
  // the closing one.
  root.Append("ends with /", "");
  root.Append("封装库", "封装库").Append("a.DKlib", "a.DKlib");

  ProjectFile read;
  ASSERT_TRUE(read.FromBytes(file.ToBytes()));
  // Equal bytes could hide a reading and a writing error that cancel out, so the fields are
  // compared too.
  EXPECT_EQ(read.ToBytes(), file.ToBytes());
  EXPECT_EQ(read.Root()->Child(1)->name, "my board v1.2.diziz");
  EXPECT_EQ(read.Root()->Child(1)->text, "/home/a&b/<x> \"q\"");
  EXPECT_EQ(read.Root()->Child(2)->text, "text ending in blanks  ");
  EXPECT_EQ(read.Root()->Child(2)->Child(2)->text, "line\r\nbreak\tand tab");
  EXPECT_EQ(read.Root()->Child(3)->name, "ends with /");
  ASSERT_NE(read.Root()->ChildNamed(kLibraryListNodeName), nullptr);
  EXPECT_EQ(read.Root()->ChildNamed(kLibraryListNodeName)->Child(1)->text, "a.DKlib");
  // Four children were appended, so 5 and 0 are the numbers just outside the range.
  EXPECT_EQ(read.Root()->Child(5), nullptr);
  EXPECT_EQ(read.Root()->Child(0), nullptr);
}

TEST(ProjectFileTest, DamagedDocumentsAreRefusedAndLeaveTheDocumentEmpty) {
  const std::string good = NewDemoProject().ToBytes();
  const std::string cases[] = {
      "",
      "<?xml version=\"1.0\"?>",
      "plain text",
      good.substr(0, good.size() - 1),          // cut inside the root's end tag
      good.substr(0, good.size() / 2),          // cut in the middle
      good + "<extra/>",                        // a second root
      "<a><b></a></b>",                         // crossed tags
      "<a>&unknown;</a>",                       // unknown reference
      "<a>&#0;</a>",                            // NUL reference
      "<a>&#x110000;</a>",                      // beyond Unicode
      "<></>",                                  // no name
      "<a>text</a",                             // unterminated end tag
      "<a><?x",                                 // unclosed instruction inside
      "<a><!--x",                               // unclosed comment inside
      "<!--x",                                  // unclosed comment before the root
  };
  for (const std::string& bytes : cases) {
    // Starting from a filled document shows that the failed read clears it.
    ProjectFile file = NewDemoProject();
    EXPECT_FALSE(file.FromBytes(bytes)) << bytes;
    EXPECT_TRUE(file.IsEmpty()) << bytes;
  }
  std::string deep;
  // The elements are never closed, so the text is refused at any depth limit; what counts is that
  // 10000 levels do not exhaust the stack.
  for (int i = 0; i < 10000; ++i) deep += "<a>";
  ProjectFile file;
  EXPECT_FALSE(file.FromBytes(deep));
  // Found by the fuzzer: an instruction never closed inside an element read
  // for ever.
  EXPECT_FALSE(file.Load(FixturesDir() + "/fuzz/project_unclosed_instruction.diziz"));
  EXPECT_TRUE(file.IsEmpty());
}

TEST(ProjectFileTest, HandEditedFilesWithCommentsAndOtherSpacingRead) {
  ProjectFile file;
  ASSERT_TRUE(file.FromBytes("<?xml version=\"1.0\"?>\n<!-- c -->\n<R>\n  <p.diziz>/f</p.diziz>\n"
                             "  <b>t<!-- c --><x.drelk>x.drelk</x.drelk></b>\n</R>\n"));
  EXPECT_EQ(file.Root()->Child(1)->text, "/f");
  // Neither the comment nor the child after it becomes part of the text, and the comment takes no
  // child number.
  EXPECT_EQ(file.Root()->Child(2)->text, "t");
  EXPECT_EQ(file.Root()->Child(2)->Child(1)->name, "x.drelk");
}

TEST(ProjectFileTest, SaveReplacesTheFileAndAFailedSaveKeepsIt) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("drelk_project_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "demo.diziz").string();

  ProjectFile file = NewDemoProject();
  ASSERT_TRUE(file.Save(path));
  ProjectFile loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.ToBytes(), file.ToBytes());

  // The file itself stays writable, but no new file can be made in the folder. A save that
  // overwrote in place would succeed here and could lose the old content halfway.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ProjectFile other;
  other.CreateRoot("other");
  const bool saved = other.Save(path);
  // Restored before the checks, so that a failing ASSERT leaves no locked folder behind.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  // Root passes over permission bits, so the save may succeed there.
  if (::geteuid() != 0) {
    EXPECT_FALSE(saved);
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.ToBytes(), file.ToBytes());
  }
  EXPECT_FALSE(other.Save((folder / "no such folder" / "x.diziz").string()));
  EXPECT_FALSE(loaded.Load((folder / "missing.diziz").string()));
  EXPECT_TRUE(loaded.IsEmpty());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace drelk
