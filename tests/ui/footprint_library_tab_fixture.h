#pragma once

#include <cstdint>
#include <string>

#include "elements/primitive/track.h"
#include "exchange/library/footprint_library.h"
#include "files/project_state.h"
#include "tests/exchange/library_bytes.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {

// The main window with a real open library behind the footprint side tab,
// which stands in front.
class FootprintLibraryTabTest : public ProjectTest {
 protected:
  void SetUp() override {
    gFootprintLibrary = &library_;
    previous_ = InstallFootprintLibrary(&library_);
    gLibraryPaths.clear();
    ProjectTest::SetUp();
    form().SetCurrentTab("选择夹1", 3);
  }
  void TearDown() override {
    ProjectTest::TearDown();
    gLibraryPaths.clear();
    InstallFootprintLibrary(previous_);
    gFootprintLibrary = nullptr;
  }
  static std::string TrackBody(double length) {
    Track track;
    EXPECT_EQ(track.SetUp({0.0, 0.0}, {length, 0.0}, 10.0, 17), 1);
    return track.ToBytes();
  }
  // The bytes of a library of three footprints R1, C1 and U1, one track each.
  static std::string ThreeFootprintBytes() {
    const auto n = static_cast<std::int32_t>(TrackBody(10.0).size());
    return test::LibraryBytes("PROTEL PCBLIB 23",
                              {{"R1", n, 96032}, {"C1", n, 96032 + n}, {"U1", n, 96032 + 2 * n}},
                              TrackBody(10.0) + TrackBody(20.0) + TrackBody(30.0));
  }

  FootprintLibrary library_;
  FootprintLibrarySource* previous_ = nullptr;
};

}  // namespace drelk::testing_support
