// The project file (GB18030 XML) read as the program reads it, then written
// back.
#include <cstddef>
#include <cstdint>

#include "files/project_file.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  const std::string path = fuzz::WriteWorkFile("project/板.diziz", fuzz::AsText(data, size));
  ProjectFile project;
  if (project.Load(path)) (void)project.ToBytes();
  return 0;
}
