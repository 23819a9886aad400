// The footprint library the walk places components from: installed in the
// program folder and activated, so that every project offers it, as on a
// person's machine after setting up.
#include <cstdint>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "elements/composite/component_seams.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "files/library_index_database.h"
#include "platform/program_folder.h"
#include "tests/exchange/library_bytes.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

constexpr int kTopOverlay = 17;

// A footprint's body: its pads named 1, 2, ..., and a silkscreen line over them.
template <typename Pads>
std::string Footprint(const Pads& pads, double outline) {
  std::string body;
  int name = 0;
  for (const auto& p : pads) {
    Pad pad;
    PadSetUpOptions options;
    options.multiLayer = p.hole > 0 ? 1 : 0;
    pad.SetUp(p.at, p.hole, 1, p.width, p.height, "2", std::to_string(++name), options);
    body += pad.ToBytes();
  }
  Track line;
  line.SetUp({-outline, outline / 2}, {outline, outline / 2}, 8.0, kTopOverlay);
  return body + line.ToBytes();
}

}  // namespace

const std::vector<RandomWalkTest::WalkFootprint>& RandomWalkTest::WalkFootprints() {
  static const std::vector<WalkFootprint> kFootprints = {
      {"R0805", {{{-40, 0}, 0, 50, 60}, {{40, 0}, 0, 50, 60}}, 60},
      {"SOT23", {{{-37.5, -45}, 0, 30, 40}, {{37.5, -45}, 0, 30, 40}, {{0, 45}, 0, 30, 40}}, 70},
      {"DIP4", {{{-50, -150}, 32, 60, 60}, {{50, -150}, 32, 60, 60}, {{50, 150}, 32, 60, 60}, {{-50, 150}, 32, 60, 60}},
       200},
  };
  return kFootprints;
}

void RandomWalkTest::InstallTheWalksLibrary() {
  std::vector<test::LibraryEntryBytes> entries;
  std::string bodies;
  const std::size_t directory = 32 + 3000 * 32;
  for (const WalkFootprint& footprint : WalkFootprints()) {
    const std::string& name = footprint.name;
    const std::string body = Footprint(footprint.pads, footprint.outline);
    entries.push_back({name, static_cast<std::int32_t>(body.size()), static_cast<std::int32_t>(directory + bodies.size())});
    bodies += body;
  }
  const std::string library = ProgramFilePath("Library/walk.DKlib");
  std::filesystem::create_directories(std::filesystem::path(library).parent_path());
  WriteBytes(library, test::LibraryBytes(kFootprintLibraryHeader, entries, bodies));
  WriteLibraryIndex(ProgramFilePath(kLibraryIndexRelativePath), {MakeLibraryIndexRecord("walk.DKlib", true, library)});
  // The open library behind the side tab, as the program builds it at start.
  ReleaseTheWalksLibrary();
  library_ = std::make_unique<FootprintLibrary>();
  InitFootprintLibrary(*library_);
  gFootprintLibrary = library_.get();
  previousLibrary_ = InstallFootprintLibrary(library_.get());
}

void RandomWalkTest::ReleaseTheWalksLibrary() {
  if (!library_) return;
  InstallFootprintLibrary(previousLibrary_);
  gFootprintLibrary = nullptr;
  library_.reset();
}

}  // namespace drelk::testing_support
