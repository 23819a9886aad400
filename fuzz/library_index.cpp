// Library/pcblid.edb read as the program reads it at start and whenever a
// project opens or closes: its records read back field by field and written
// again, then the installed libraries listed from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/library_index_database.h"
#include "files/project_libraries.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  const std::string bytes(fuzz::AsText(data, size));
  LibraryIndexDatabase index;
  if (index.OpenBytes(bytes)) {
    std::vector<LibraryIndexRecord> records;
    for (int n = 1; index.MoveTo(n); ++n) {
      records.push_back(MakeLibraryIndexRecord(index.ReadText(1), index.ReadBool(2), index.ReadText(3)));
    }
    LibraryIndexDatabase again;
    (void)again.OpenBytes(LibraryIndexBytes(records));
  }
  fuzz::WriteWorkFile(kLibraryIndexRelativePath, bytes);
  std::vector<std::string> paths;
  LoadInstalledLibraries(paths);
  return 0;
}
