#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

// Every length box of the property dialogs refuses a text that is no length
// within board space: the window stays open and nothing is accepted.
class LengthBoxRefusalTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    ResetBlocks();
  }
  static void ResetBlocks() {
    gTrackDialogParams = TrackDialogParams{};
    gTrackDialogParams.width = 10.0;
    gArcDialogParams = ArcDialogParams{};
    gArcDialogParams.shownTexts.assign(6, std::string());
    gArcDialogParams.editedTexts.assign(6, std::string());
    gArcDialogParams.width = 10.0;
    gArcDialogParams.radius = 100.0;
    gArcDialogParams.endAngle = 90.0;
    gTextDialogParams = TextDialogParams{};
    gTextDialogParams.text.text = "A";
    gTextDialogParams.text.height = 60.0;
    gViaDialogParams = ViaDialogParams{};
    gViaDialogParams.geometry.diameter = 50.0;
    gPadDialogParams = PadDialogParams{};
    gPadDialogParams.pad.mid.xSize = gPadDialogParams.pad.top.xSize = gPadDialogParams.pad.bottom.xSize = 60.0;
    gPadDialogParams.pad.mid.ySize = gPadDialogParams.pad.top.ySize = gPadDialogParams.pad.bottom.ySize = 60.0;
    gComponentDialogParams = ComponentDialogParams{};
    gComponentDialogParams.designator.text = "U1";
    gCopperPourDialogParams = CopperPourDialogParams{};
    gCopperPourDialogParams.pour.trackWidth = 10.0;
    gCopperPourDialogParams.pour.hatchSpacing = 20.0;
  }
};

// What a box holds: a size the element needs, a length where 0 means none
// (a hole, a slot), or a coordinate.
enum class Holds { kSize, kSizeOrNone, kCoordinate };

struct Box {
  PropertyDialog dialog;
  const char* name;
  int page;  // the tab page holding the box, -1 for none
  Holds holds;
};

constexpr Box kBoxes[] = {
    {PropertyDialog::kTrack, "编辑框线宽", -1, Holds::kSize},
    {PropertyDialog::kTrack, "编辑框终点Y", -1, Holds::kCoordinate},
    {PropertyDialog::kArc, "编辑框线宽", -1, Holds::kSize},
    {PropertyDialog::kArc, "编辑框半径", -1, Holds::kSize},
    {PropertyDialog::kArc, "编辑框圆心X", -1, Holds::kCoordinate},
    {PropertyDialog::kText, "编辑框高", -1, Holds::kSize},
    {PropertyDialog::kText, "编辑框宽", -1, Holds::kSize},
    {PropertyDialog::kText, "编辑框Y", -1, Holds::kCoordinate},
    {PropertyDialog::kVia, "编辑框尺寸", -1, Holds::kSize},
    {PropertyDialog::kVia, "编辑框孔径", -1, Holds::kSizeOrNone},
    {PropertyDialog::kVia, "编辑框X", -1, Holds::kCoordinate},
    {PropertyDialog::kPad, "编辑框宽", 0, Holds::kSize},
    {PropertyDialog::kPad, "编辑框高", 0, Holds::kSize},
    {PropertyDialog::kPad, "编辑框孔径", 0, Holds::kSizeOrNone},
    {PropertyDialog::kPad, "编辑框孔长", 0, Holds::kSizeOrNone},
    {PropertyDialog::kPad, "编辑框X", 0, Holds::kCoordinate},
    {PropertyDialog::kComponent, "编辑框Y", 0, Holds::kCoordinate},
    {PropertyDialog::kComponent, "编辑框高", 1, Holds::kSize},
    {PropertyDialog::kComponent, "编辑框宽1", 2, Holds::kSize},
    {PropertyDialog::kComponent, "编辑框X2", 2, Holds::kCoordinate},
    {PropertyDialog::kCopperPour, "编辑框线宽", -1, Holds::kSize},
    {PropertyDialog::kCopperPour, "编辑框线距", -1, Holds::kSize},
};

TEST_F(LengthBoxRefusalTest, NoNumberANegativeSizeAndBeyondBoardSpaceAreRefused) {
  for (const Box& box : kBoxes) {
    std::vector<const char*> refused = {"abc", "", "12abc", "100000", "99999999mil", "2540mm"};
    // A size of nothing, or of what the board file keeps as nothing, makes an
    // element nobody can click, see or use.
    if (box.holds == Holds::kSize) refused.insert(refused.end(), {"0", "0mm", "1e-9", "0.00001mil"});
    // Below 0.1 mil a length is of no use, where 0 still means none.
    if (box.holds != Holds::kCoordinate) refused.insert(refused.end(), {"0.0999mil", "0.002MM"});
    for (const char* typed : refused) {
      ResetBlocks();
      const std::size_t askedBefore = questions.asked().size();
      bool openAfterOk = false;
      std::string focusedText;
      user.Queue([&](test::FormDriver& d) {
        if (box.page >= 0) d.ClickTab("选择夹1", box.page);
        d.Retype(box.name, typed);
        if (box.page >= 0) d.ClickTab("选择夹1", 0);
        d.Click("按钮确定");
        openAfterOk = d.form().IsOpen();
        // The refused box comes to the front again.
        if (box.page >= 0) {
          EXPECT_EQ(d.form().CurrentTab("选择夹1"), box.page) << box.name;
        }
        d.Click("按钮取消");
      });
      Dialogs().ShowModal(box.dialog);
      EXPECT_TRUE(openAfterOk) << box.name << " " << typed;
      ASSERT_EQ(questions.asked().size(), askedBefore + 1) << box.name << " " << typed;
      EXPECT_EQ(questions.asked().back().text, "输入的数值不正确！");
      EXPECT_EQ(questions.asked().back().caption, "信息：");
      EXPECT_EQ(test::AcceptedFlag(box.dialog), 0) << box.name << " " << typed;
    }
  }
}

TEST_F(LengthBoxRefusalTest, ANegativeCoordinateAZeroHoleAndTheEdgeOfBoardSpaceAreTaken) {
  for (const Box& box : kBoxes) {
    const char* negative = box.holds == Holds::kCoordinate ? "-99999mil" : "-5";
    const char* zero = box.holds == Holds::kSize ? "0.1mil" : "0";
    for (const char* typed : {"99999", "2539.97mm", " 12.5 mil ", negative, zero}) {
      ResetBlocks();
      const std::size_t askedBefore = questions.asked().size();
      user.Queue([&](test::FormDriver& d) {
        if (box.page >= 0) d.ClickTab("选择夹1", box.page);
        d.Retype(box.name, typed);
        d.Click("按钮确定");
        if (d.form().IsOpen()) d.Click("按钮取消");
      });
      Dialogs().ShowModal(box.dialog);
      // A hole at the edge of board space is beyond the pad's 60 mil land.
      const bool holeBeyondLand = box.dialog == PropertyDialog::kPad && std::string(box.name) == "编辑框孔径" &&
                                  (std::string(typed) == "99999" || std::string(typed) == "2539.97mm");
      const bool refused = (box.holds != Holds::kCoordinate && std::string(typed) == "-5") || holeBeyondLand;
      EXPECT_EQ(test::AcceptedFlag(box.dialog), refused ? 0 : 1) << box.name << " " << typed;
      EXPECT_EQ(questions.asked().size(), askedBefore + (refused ? 1u : 0u)) << box.name << " " << typed;
    }
  }
}

}  // namespace
}  // namespace drelk
