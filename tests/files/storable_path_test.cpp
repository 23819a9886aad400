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
      {"/tmp/\xC3\xA9t\xE9/demo.diziz", false},  // a character and bytes in one name
  };
  for (const auto& c : cases) {
    ScriptedQuestions questions;
    EXPECT_EQ(AcceptStorablePath(c.path), c.storable) << c.path;
    EXPECT_EQ(questions.asked().size(), c.storable ? 0u : 1u) << c.path;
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
