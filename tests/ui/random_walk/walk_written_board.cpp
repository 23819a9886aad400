// The board the walk starts with beside its own two: a file written field by
// field from the record layout (tests/fixtures/board_files/make_board_files.py,
// board_v3), never by the program's writer. What reading it must give is
// written here by hand from the values that script wrote, so that a reader
// fault shows even where the writer makes the same one. The project does not
// list the file's two scans, so the board read holds none.
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {

std::string RandomWalkTest::WrittenBoardExpectation() {
  return R"(COMP U1 pattern="DIP8" net="" side=1 rotation=0 shown=1/1 designator={ text="U1" at=39500000,41000000 height=600000 stroke=100000 rotation=0 mirror=0 font=1 } comment={ text="NE555" at=39500000,42000000 height=600000 stroke=100000 rotation=0 mirror=0 font=1 }
FA/1 net="VCC" points=5000000,5000000 radius=1000000 angles=0 900000 width=80000
)";
}

}  // namespace drelk::testing_support
