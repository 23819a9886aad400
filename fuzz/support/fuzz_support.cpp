#include "fuzz/support/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/global_blocks.h"
#include "platform/application.h"
#include "platform/modal_questions.h"
#include "platform/picture_memory.h"
#include "graphics/gdiplus_object.h"

namespace drelk::fuzz {

namespace {

std::string MakeWorkFolder() {
  // In memory where there is such a folder: the board writer flushes every
  // file it writes to disk.
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  const std::filesystem::path folder = base / ("drelk-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Answers every question so that nothing is saved or overwritten: No, Cancel
// or OK, and every file dialog cancelled.
class DecliningQuestions final : public ModalQuestions {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned style) override {
    switch (style & kMbButtonsMask) {
      case kMbYesNo:
      case kMbYesNoCancel: return kIdNo;
      case kMbOkCancel: return kIdCancel;
      default: return kIdOk;
    }
  }
};

}  // namespace

const std::string& WorkFolder() {
  static const std::string folder = MakeWorkFolder();
  return folder;
}

std::string WriteWorkFile(std::string_view relative, std::string_view bytes) {
  const std::filesystem::path path = std::filesystem::path(WorkFolder()) / std::filesystem::u8path(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace drelk::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("DRELK_HOME", drelk::fuzz::WorkFolder().c_str(), 1);
  // The application keeps argc and argv; the fuzzer's own flags are not for it.
  static int applicationArgc = 1;
  static char applicationName[] = "drelk-fuzz";
  static char* applicationArgv[] = {applicationName, nullptr};
  if (!drelk::StartApplication(applicationArgc, applicationArgv)) std::abort();
  static drelk::fuzz::DecliningQuestions questions;
  drelk::InstallQuestions(&questions);
  drelk::InitAllGlobals();
  drelk::StartGdiplus();
  // libFuzzer counts one allocation above its memory limit (2 GiB) as a
  // finding; a picture too large for that is refused as too large to hold.
  drelk::LimitPictureMemory(std::int64_t{512} << 20);
  std::atexit([] { std::filesystem::remove_all(drelk::fuzz::WorkFolder()); });
  return 0;
}
