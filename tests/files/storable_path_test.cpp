#include "files/storable_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::TempProgramFolder;
using testing_support::WriteBytes;

// Names the system gives in bytes of no UTF-8 are kept as their bytes; a name
// of which a character would be lost or changed is refused, said once.
TEST(StorablePath, NamesAreRefusedOnlyWhereACharacterWouldBeLost) {
  const struct {
    const char* path;
    bool storable;
  } cases[] = {
      {"/home/张三/pro底j/demo.diziz", true},
      {"/home/张三/pro\xb5\xd7j/demo.diziz", true},  // GBK bytes under a UTF-8 name
      {"/tmp/latin-\xE9t\xE9/demo.diziz", true},
      {"/tmp/scan-\xF0\x9F\x93\xB7/demo.diziz", false},  // no GBK character
      {"/tmp/\xC3\xA9t\xE9/demo.diziz", true},  // a character and bytes in one name: bytes
      {"/tmp/\xB5\xD7\xB0\xE5/\xB5\xE7\xC2\xB7/\xB5\xE7\xD4\xB4/\xCF\xEE\xC4\xBF.diziz", true},  // 底板/电路/电源/项目
      {"/tmp/\xCD\xBC\xD6\xBD/\xC9\xA8\xC3\xE8/\xC2\xB7.diziz", true},  // 图纸/扫描/路
      {"/tmp/\xD7\xB0\xFF/demo.diziz", true},  // no GBK, no UTF-8: bytes
      {"/tmp/\xE1\xBC\x80/demo.diziz", false},  // a character GBK cannot hold, of three bytes
      {"/tmp/\xED\x95\x9C\xEA\xB5\xAD/demo.diziz", false},  // Hangul, typed as UTF-8
  };
  for (const auto& c : cases) {
    ScriptedQuestions questions;
    EXPECT_EQ(AcceptStorablePath(c.path), c.storable) << c.path;
    EXPECT_EQ(questions.asked().size(), c.storable ? 0u : 1u) << c.path;
  }
}

// Any two Chinese characters (GB2312's), named in GBK by the system, are kept.
TEST(StorablePath, EveryTwoCharacterNameInGbkBytesIsKept) {
  unsigned seed = 105;
  const auto next = [&seed](int from, int to) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<char>(from + static_cast<int>((seed >> 16) % static_cast<unsigned>(to - from + 1)));
  };
  for (int i = 0; i < 20000; ++i) {
    std::string name;
    while (name.size() < 4) {
      const char lead = next(0xB0, 0xF7);
      const char trail = next(0xA1, 0xFE);
      // The end of row 0xD7 holds no character.
      if (lead == '\xD7' && static_cast<unsigned char>(trail) >= 0xFA) continue;
      name += lead;
      name += trail;
    }
    ASSERT_TRUE(IsStorablePath("/tmp/" + name + "/" + name + ".diziz")) << ::testing::PrintToString(name);
  }
}

// A path read back from a file is its text where that is there, else each
// name found by the bytes it was stored as, also below a UTF-8 name.
TEST(StorablePath, APathReadBackFindsItsFileByTheBytesItWasStoredAs) {
  TempProgramFolder home;
  const std::string raw = home.File("张三/pro\xb5\xd7j/pics");
  std::filesystem::create_directories(raw);
  WriteBytes(raw + "/top.jpg", "x");
  EXPECT_EQ(PathOnDisk(home.File("张三/pro底j/pics/top.jpg")), raw + "/top.jpg");
  // A file of the name as text wins.
  std::filesystem::create_directories(home.File("张三/pro底j/pics"));
  WriteBytes(home.File("张三/pro底j/pics/top.jpg"), "y");
  EXPECT_EQ(PathOnDisk(home.File("张三/pro底j/pics/top.jpg")), home.File("张三/pro底j/pics/top.jpg"));
  // Found neither way: the text as it was.
  EXPECT_EQ(PathOnDisk(home.File("张三/pro底j/pics/gone.jpg")), home.File("张三/pro底j/pics/gone.jpg"));
}

}  // namespace
}  // namespace drelk
