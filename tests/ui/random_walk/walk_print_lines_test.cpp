#include "tests/ui/random_walk/walk_print_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace drelk::testing_support {
namespace {

// A copy moved by one shift matches whatever its texts hold (blanks, commas);
// any other field changed, or a place moved by another shift, does not.
TEST(WalkPrintLinesTest, AShiftedLineIsTheSameLineMovedAsAWhole) {
  const std::string via = R"(FV/34 net="G ND" points=100,200 width=400000 hole=200000)";
  const std::string text = R"(TX/17 text="1,2 3" at=500,600 height=10)";
  struct Case {
    const char* name;
    std::string from;
    std::string to;
    bool same;
  };
  const std::vector<Case> cases = {
      {"via moved", via, R"(FV/34 net="G ND" points=150,190 width=400000 hole=200000)", true},
      {"via with another hole", via, R"(FV/34 net="G ND" points=150,190 width=400000 hole=200001)", false},
      {"via on another net", via, R"(FV/34 net="GND" points=150,190 width=400000 hole=200000)", false},
      {"text moved", text, R"(TX/17 text="1,2 3" at=550,590 height=10)", true},
      {"text retyped", text, R"(TX/17 text="1,2 4" at=550,590 height=10)", false},
      {"track with its ends moved apart", "FT/1 points=0,0 10,0 width=5", "FT/1 points=50,-10 70,-10 width=5", false},
      {"pour hatched anew", "PG/1 points=0,0 9,9 hatch=3 hatch-nets=\"A\"", "PG/1 points=5,5 14,14 hatch=7 hatch-nets=\"\"", true},
  };
  for (const Case& c : cases) {
    std::optional<PrintShift> shift;
    EXPECT_EQ(ShiftedLine(c.from, c.to, shift, SetAnew{}), c.same) << c.name;
  }
  // A shift given is kept to, give or take the slack.
  std::optional<PrintShift> given = PrintShift{50, -10};
  EXPECT_TRUE(ShiftedLine(via, R"(FV/34 net="G ND" points=152,190 width=400000 hole=200000)", given, SetAnew{}));
  EXPECT_FALSE(ShiftedLine(via, R"(FV/34 net="G ND" points=153,190 width=400000 hole=200000)", given, SetAnew{}));
}

TEST(WalkPrintLinesTest, AComponentsDesignatorMaySetAnewOnlyWhenAsked) {
  const std::string from = R"(COMP U1 pattern="P" designator={ text="U1" at=0,0 } comment={ text="" at=0,9 } {FP/1 points=1,1 text="1"})";
  const std::string to = R"(COMP U2 pattern="P" designator={ text="U2" at=5,5 } comment={ text="" at=5,14 } {FP/1 points=6,6 text="1"})";
  std::optional<PrintShift> shift;
  EXPECT_FALSE(ShiftedLine(from, to, shift, SetAnew{}));
  shift.reset();
  EXPECT_TRUE(ShiftedLine(from, to, shift, SetAnew{.designator = true}));
  // Its parts stand sorted by their text: moved, they may stand in another order.
  const std::string reordered =
      R"(COMP U1 pattern="P" designator={ text="U1" at=999,0 } comment={ text="" at=999,9 } {FP/1 points=1000,1 text="1"} {FP/1 points=998,1 text="2"})";
  shift.reset();
  EXPECT_TRUE(ShiftedLine(
      R"(COMP U1 pattern="P" designator={ text="U1" at=0,0 } comment={ text="" at=0,9 } {FP/1 points=-1,1 text="2"} {FP/1 points=1,1 text="1"})",
      reordered, shift, SetAnew{}));
  const ComponentParts parts = SplitComponentLine(from);
  EXPECT_EQ(parts.head, R"(COMP U1 pattern="P" designator={ text="U1" at=0,0 } comment={ text="" at=0,9 })");
  EXPECT_EQ(parts.parts, (std::vector<std::string>{R"(FP/1 points=1,1 text="1")"}));
}

// Look-alike vias a step apart, moved one step: each is paired with its own
// copy though a copy lies where another stood; a copy that landed elsewhere
// is named, and so is the line left without it.
TEST(WalkPrintLinesTest, LookAlikeLinesAShiftApartArePairedByAMatching) {
  const auto via = [](long long x) { return "FV/34 points=" + std::to_string(x) + ",0 width=4 hole=2"; };
  const std::vector<std::string> moving = {via(0), via(100), via(200)};
  const ShiftPairing all = PairShifted(moving, {via(200), via(100), via(300)}, PrintShift{100, 0}, SetAnew{});
  EXPECT_TRUE(all.fromLeft.empty());
  EXPECT_TRUE(all.toLeft.empty());
  const ShiftPairing off = PairShifted(moving, {via(100), via(200), via(305)}, PrintShift{100, 0}, SetAnew{});
  EXPECT_EQ(off.fromLeft, std::vector<std::string>{via(200)});
  EXPECT_EQ(off.toLeft, std::vector<std::string>{via(305)});
  // Within the slack a line may pair with two copies: the first to come
  // taking the copy the other needs moves on to its own other one.
  const ShiftPairing slack = PairShifted({via(3), via(0)}, {via(102), via(104)}, PrintShift{101, 0}, SetAnew{});
  EXPECT_TRUE(slack.fromLeft.empty());
}

TEST(WalkPrintLinesTest, AFieldOrOneCoordinateIsSetAnew) {
  const std::string track = "FT/1 points=0,0 10,20 width=5";
  EXPECT_EQ(WithField(track, "width", "7"), "FT/1 points=0,0 10,20 width=7");
  EXPECT_EQ(WithCoordinate(track, "points", 0, 0, -4), "FT/1 points=-4,0 10,20 width=5");
  EXPECT_EQ(WithCoordinate(track, "points", 1, 1, 33), "FT/1 points=0,0 10,33 width=5");
}

}  // namespace
// A number field reads in file units, one the file cannot keep from the mil
// its print names.
TEST(WalkPrintLinesTest, ANumberFieldReadsInFileUnitsEvenPastTheFile) {
  struct Case {
    const char* field;
    bool number;
    long long value;
  };
  const Case cases[] = {{"width=12340", true, 12340},
                        {"-2147483648", true, -2147483648LL},
                        {"angles=beyond-the-file(-214749.3648mil)", true, -2147493648LL},
                        {"beyond-the-file(300000.0000mil)", true, 3000000000LL},
                        {"beyond-the-file(12", false, 0},
                        {"text=\"W1\"", false, 0}};
  for (const Case& c : cases) {
    long long value = 0;
    EXPECT_EQ(NumberIn(c.field, value), c.number) << c.field;
    if (c.number) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
}

}  // namespace drelk::testing_support
