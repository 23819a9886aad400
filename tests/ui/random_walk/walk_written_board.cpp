// The board the walk starts with beside its own two: a file written field by
// field from the record layout (tests/fixtures/board_files/make_board_files.py,
// board_v3), never by the program's writer. What reading it must give is
// written here by hand from the values that script wrote, so that a reader
// fault shows even where the writer makes the same one. The project does not
// list the file's two scans, so the board read holds none.
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {

std::string RandomWalkTest::WrittenBoardExpectation() {
  // Lines in the order a print sorts them. Values as the file keeps them
  // (1/10000 mil); pad shapes top/inner/bottom as the codes written (1, 2, 1);
  // the pour's options written scatter 0, avoid tracks 1, fill mode 1, remove
  // dead copper 0 (printed fill/dead/avoid/scatter).
  return "COMP U1 pattern=\"DIP8\" net=\"\" side=1 rotation=0 shown=1/1"
         " designator={ text=\"U1\" at=39500000,41000000 height=600000 stroke=100000 rotation=0 mirror=0 font=1 }"
         " comment={ text=\"NE555\" at=39500000,42000000 height=600000 stroke=100000 rotation=0 mirror=0 font=1 }"
         " {FP/1 net=\"GND\" points=40000000,40000000 width=600000x600000/1 600000x600000/2 600000x600000/1"
         " hole=300000/0/0 rotation=0 text=\"1\"}"
         " {FP/1 net=\"VCC\" points=41000000,40000000 width=600000x600000/1 600000x600000/2 600000x600000/1"
         " hole=300000/0/0 rotation=0 text=\"2\"}"
         " {FT/17 net=\"\" points=39500000,39500000 41500000,39500000 width=100000}\n"
         "FA/1 net=\"VCC\" points=5000000,5000000 radius=1000000 angles=0 900000 width=80000\n"
         "FF/1 net=\"\" points=11000000,10500000 width=10000000,10000000 12000000,11000000 rotation=0\n"
         "FP/34 net=\"GND\" points=35000000,30000000 width=600000x600000/1 600000x600000/2 600000x600000/1"
         " hole=300000/0/0 rotation=0 text=\"A1\"\n"
         "FS/17 text=\"R12\" at=10005000,20002500 height=600000 stroke=100000 rotation=900000 mirror=0 font=1\n"
         "FT/1 net=\"GND\" points=1000000,2000000 3000000,2000000 width=100000\n"
         "FV/34 net=\"VCC\" points=30000000,30000000 width=500000 hole=280000 span=1-16\n"
         "NETS \"GND\" \"VCC\" \"数据\"\n"
         "PG/1 net=\"数据\" points=20000000,20000000 24000000,20000000 24000000,24000000 20000000,24000000"
         " width=100000 spacing=200000 mode=1/0/1/0 hatch=2 outline-nets=\"数据\" hatch-nets=\"数据\"\n"
         // Its scans, which the walk's project does not list, stay with it.
         "UNDER/1 file=drelk_fixture_top.bmp points=10005000,20002500\n"
         "UNDER/16 file=drelk_fixture_底图_bottom.jpg points=-2500000,30000000\n";
}

}  // namespace drelk::testing_support
