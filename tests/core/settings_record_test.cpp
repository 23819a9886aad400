#include "core/settings_record.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "core/drawing_board_attachment.h"
#include "core/loaded_state_at_close.h"
#include "core/layer_table.h"
#include "core/settings_table.h"
#include "core/view_transform.h"
#include "platform/profile_ini.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::FirstRunFixture;
using testing_support::ReadBytes;
using testing_support::TempProgramFolder;
using testing_support::WriteIniLines;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    gSettingsFileValid = 0;
    gDrawingWindowAttached = 1;
  }
  void TearDown() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gSettings = SettingsRecord{};
  }
  std::string Ini() const { return folder_.File("tools.ini"); }
  std::string Read(const char* section, const char* key) const {
    return ReadProfileString(Ini(), section, key, "<missing>");
  }

  TempProgramFolder folder_;
};

TEST_F(SettingsFileTest, FirstRunWritesDefaultsByteForByte) {
  LoadAllSettings();
  EXPECT_EQ(ReadBytes(Ini()), FirstRunFixture());
  EXPECT_EQ(gSettingsFileValid, 0);

  const SettingsRecord& s = gSettings;
  EXPECT_EQ(s.cursor.style, 2);
  EXPECT_EQ(s.cursor.step, 1.0);
  EXPECT_EQ(s.grid.size, 100.0f);
  EXPECT_EQ(s.grid.shown, 1);
  EXPECT_EQ(s.unit, "mil");
  EXPECT_EQ(s.elementDefaults.pad.name, "1");
  EXPECT_EQ(s.elementDefaults.pad.layer, 34);
  EXPECT_EQ(s.elementDefaults.text.text, "String");
  EXPECT_EQ(s.elementDefaults.component.designatorText.text, "R1");
  EXPECT_EQ(s.elementDefaults.component.commentText.text, "");
  EXPECT_EQ(s.elementDefaults.pour.avoidTracks, 0);
  EXPECT_EQ(s.elementDefaults.pour.removeDeadCopper, 1);
  EXPECT_EQ(s.transparency, 255);
  EXPECT_EQ(s.elementDefaults.cornerMode, 2);
  EXPECT_EQ(s.elementDefaults.adjustStep, 1.0);
  EXPECT_EQ(s.elementDefaults.componentStep, 1.0);
  EXPECT_EQ(s.elementDefaults.warnSmallViaHoles, 1);
  EXPECT_EQ(s.display.underlayVisible, 1);
  EXPECT_EQ(s.underlayDefaultOrigin.x, 50000.0);
  EXPECT_EQ(s.underlayDefaultOrigin.y, 50000.0);
  EXPECT_EQ(s.editOperations.insertIncrement, 1);
  // The rest of the loaded state.
  EXPECT_EQ(gCurrentLayer, 1);
  EXPECT_EQ(gLayerTable.size(), 36u);
  EXPECT_EQ(gViewZoom, 0.1);
  EXPECT_EQ(gViewPixelsPerInch, 1200.0);

  // Next start: the file is current and reads back the same record.
  const SettingsRecord written = gSettings;
  gSettings = SettingsRecord{};
  LoadAllSettings();
  EXPECT_EQ(gSettingsFileValid, 1);
  EXPECT_EQ(gSettings.elementDefaults.text.text, written.elementDefaults.text.text);
  EXPECT_EQ(gSettings.elementDefaults.pad.name, "1");
  EXPECT_EQ(gSettings.snap.distance, 3.0);
  EXPECT_EQ(ReadBytes(Ini()), FirstRunFixture());
}

// Counts the times a file of a folder is replaced while it lives: a settings
// file is written beside the old one and renamed over it.
class FileReplacements {
 public:
  explicit FileReplacements(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Two replacements in a row would be one event if only arrivals were
    // watched: the kernel merges an event into the same one queued last.
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE);
  }
  ~FileReplacements() {
    if (fd_ >= 0) close(fd_);
  }
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  // How often the file of that name was replaced since the last count.
  int Of(const std::string& name) {
    int count = 0;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && name == event->name) ++count;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  }

 private:
  int fd_;
};

// A program killed while it saves leaves the old settings or the new ones:
// each save puts the whole file in place at once.
TEST_F(SettingsFileTest, EachSaveReplacesTheFileOnce) {
  struct Save {
    const char* what;
    void (*run)();
  };
  FileReplacements replacements(folder_.File(""));
  for (const Save& save : {Save{"the defaults of a first start", [] { LoadAllSettings(); }},
                           Save{"the save at exit", [] { WriteSettingsIni(); }},
                           Save{"the defaults over a stale file", [] { WriteDefaultSettings(); }}}) {
    save.run();
    EXPECT_EQ(replacements.Of("tools.ini"), 1) << save.what;
  }
  EXPECT_EQ(ReadBytes(Ini()), FirstRunFixture());
}

TEST_F(SettingsFileTest, DefaultsLeaveTheUnstoredFlagsAsTheyAre) {
  gSettings.transparentDisplay = 1;
  gSettings.zoomAtScreenCentre = 1;
  gSettings.autoAddNet = 1;
  WriteDefaultSettings();
  EXPECT_EQ(gSettings.transparentDisplay, 1);
  EXPECT_EQ(gSettings.zoomAtScreenCentre, 1);
  EXPECT_EQ(gSettings.autoAddNet, 1);
  EXPECT_EQ(Read("元素参数", "屏中缩放"), "1");
}

// A version line or section header damaged costs no setting the file holds:
// the file is mended where it says what it was, and each mend is listed;
// writing the settings back puts no section in twice.
TEST_F(SettingsFileTest, ADamagedVersionLineOrSectionHeaderKeepsEverySettingTheFileHolds) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> mended;
  };
  const std::vector<Case> cases = {
      {{"[版本]", "版本号=1.5", "[光标设置]", "光标类型=0"}, {"[版本] 版本号=1.5 → 1.0"}},
      {{"[版本]", "版本号=", "[光标设置]", "光标类型=0"}, {"[版本] 版本号= → 1.0"}},
      {{"[版本]", "版本=1.0", "[光标设置]", "光标类型=0"}, {"[版本] 版本号=（没有） → 1.0"}},
      {{"[版本X]", "版本号=1.0", "[光标设置]", "光标类型=0"}, {"[版本X] → [版本]"}},
      {{"[版本]", "版本号=1.0", "[光标 设置]", "光标类型=0"}, {"[光标 设置] → [光标设置]"}},
      {{"[版 本]", "版本号=2.0", "[光标设", "光标类型=0"},
       {"[版 本] → [版本]", "[光标设] → [光标设置]", "[版本] 版本号=2.0 → 1.0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0] + " " + c.lines[1] + " " + c.lines[2]);
    std::string lines;
    for (const std::string& line : c.lines) lines += line + "\r\n";
    testing_support::WriteBytes(Ini(), Utf8ToGbk(lines));
    LoadAllSettings();
    EXPECT_EQ(gSettingsMendedAtRead, c.mended);
    EXPECT_EQ(gSettings.cursor.style, 0);
    EXPECT_EQ(Read("版本", "版本号"), "1.0");
    ASSERT_TRUE(WriteSettingsIni());
    std::string text;
    ASSERT_TRUE(ReadWholeFile(Ini(), text));
    for (const std::string header : {"[版本]", "[光标设置]"}) {
      const std::string gbk = Utf8ToGbk(header);
      EXPECT_EQ(text.find(gbk), text.rfind(gbk)) << header << " written once";
    }
    std::filesystem::remove(Ini());
  }
  // Keys of no one section, or of a section the file has, leave the header.
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[光标设置]", "光标类型=0", "[杂项]", "光标类型=1"});
  LoadAllSettings();
  EXPECT_TRUE(gSettingsMendedAtRead.empty());
  EXPECT_EQ(gSettings.cursor.style, 0);
}

TEST_F(SettingsFileTest, MissingFileIsNotCurrent) {
  EXPECT_FALSE(IsSettingsFileCurrent());
  EXPECT_EQ(gSettingsFileValid, 0);
  // The reader does nothing until a version check succeeded.
  ReadSettingsIni();
  EXPECT_EQ(gSettings.cursor.style, 0);
  EXPECT_EQ(gSettings.unit, "");
}

TEST_F(SettingsFileTest, MissingKeysReadTheirFallbacks) {
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0"});
  LoadAllSettings();
  const SettingsRecord& s = gSettings;
  EXPECT_EQ(s.elementDefaults.pad.layer, 34);
  EXPECT_EQ(s.elementDefaults.pad.name, "40");
  EXPECT_EQ(s.elementDefaults.text.text, "0");
  EXPECT_EQ(s.elementDefaults.component.designatorText.text, "0");
  EXPECT_EQ(s.elementDefaults.component.commentText.text, "0");
  EXPECT_EQ(s.elementDefaults.pour.avoidTracks, 1);
  EXPECT_EQ(s.elementDefaults.pour.scatter, 0);
  EXPECT_EQ(s.transparentDisplay, 0);
  EXPECT_EQ(s.transparency, 255);
  EXPECT_EQ(s.unit, "mil");
  EXPECT_EQ(s.grid.size, 100.0f);
  EXPECT_EQ(s.grid.shown, 1);
}

TEST_F(SettingsFileTest, EmptyKeysReadAsEmptyOrZero) {
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[元素参数]", "焊盘图层=", "字符字符串=", "线宽=", "透明度=",
                        "[光标设置]", "光标类型="});
  LoadAllSettings();
  EXPECT_EQ(gSettings.elementDefaults.pad.layer, 0);
  EXPECT_EQ(gSettings.elementDefaults.text.text, "");
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 10.0);  // no length: the default
  EXPECT_EQ(gSettings.transparency, 255);  // 0 is no usable alpha
  EXPECT_EQ(gSettings.cursor.style, 0);    // the small cross
}

TEST_F(SettingsFileTest, TransparencyOutsideOneTo255ReadsAs255) {
  const struct {
    const char* line;
    int expected;
  } cases[] = {{"透明度=300", 255}, {"透明度=0", 255}, {"透明度=-4", 255},
               {"透明度=1", 1},     {"透明度=255", 255}, {"透明度=128.9", 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[元素参数]", c.line});
    LoadAllSettings();
    EXPECT_EQ(gSettings.transparency, c.expected);
  }
}

TEST_F(SettingsFileTest, NumbersReadByTheirLeadingText) {
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[元素参数]", "线宽=12.5mil", "焊盘孔径=abc", "焊盘图层=33.9",
                        "大铜皮填充类型=2.9", "[修改及列阵]", "偏移数量=3.7", "列阵类型=-2.7"});
  LoadAllSettings();
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 12.5);
  EXPECT_EQ(gSettings.elementDefaults.pad.holeSize, 30.0);  // no length: the default
  EXPECT_EQ(gSettings.elementDefaults.pad.layer, 33);
  EXPECT_EQ(gSettings.elementDefaults.pour.fillMode, 2);
  EXPECT_EQ(gSettings.editOperations.offsetCount, 3);
  EXPECT_EQ(gSettings.editOperations.arrayType, -2);
}

TEST_F(SettingsFileTest, FlagsKeepOrAssignAsTheirKindSays) {
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[网格设置]", "显示=yes", "[元素参数]", "屏中缩放=yes",
                        "大铜皮删除死铜=1 "});
  // First start: the record is zero, so a flag that is not "1" stays 0.
  LoadAllSettings();
  EXPECT_EQ(gSettings.grid.shown, 0);
  EXPECT_EQ(gSettings.zoomAtScreenCentre, 0);
  EXPECT_EQ(gSettings.elementDefaults.pour.removeDeadCopper, 1);
  // A later read keeps a plain flag the record holds; an assigned one
  // follows the file.
  gSettings.grid.shown = 1;
  gSettings.zoomAtScreenCentre = 1;
  LoadAllSettings();
  EXPECT_EQ(gSettings.grid.shown, 1);
  EXPECT_EQ(gSettings.zoomAtScreenCentre, 0);
  // Closing a project reads nothing back: what the person set stays.
  gSettings.zoomAtScreenCentre = 1;
  ReturnToLoadedStateKeepingChoices();
  EXPECT_EQ(gSettings.grid.shown, 1);
  EXPECT_EQ(gSettings.zoomAtScreenCentre, 1);
}

TEST_F(SettingsFileTest, NumbersWriteWithTheirSignificantDigits) {
  LoadAllSettings();
  gSettings.grid.size = 0.1f;
  gSettings.cursor.step = 1.0 / 3.0;
  gSettings.snap.distance = 2.5;
  gSettings.elementDefaults.viaHoleWarnThreshold = 1e-5;
  WriteSettingsIni();
  EXPECT_EQ(Read("网格设置", "网格大小"), "0.1");
  EXPECT_EQ(Read("光标设置", "移动距离"), "0.3333333333333");
  EXPECT_EQ(Read("捕捉设置", "捕捉距离"), "2.5");
  EXPECT_EQ(Read("元素参数", "过孔孔径提示"), "1e-05");
}

TEST_F(SettingsFileTest, CornerModeReturnsToTwoOnEveryReadAndWrite) {
  LoadAllSettings();
  gSettings.elementDefaults.cornerMode = 3;
  gSettings.elementDefaults.adjustStep = 5.0;
  LoadAllSettings();
  EXPECT_EQ(gSettings.elementDefaults.cornerMode, 2);
  EXPECT_EQ(gSettings.elementDefaults.adjustStep, 1.0);
  gSettings.elementDefaults.cornerMode = 3;
  gSettings.elementDefaults.componentStep = 7.0;
  WriteSettingsIni();
  EXPECT_EQ(gSettings.elementDefaults.cornerMode, 2);
  EXPECT_EQ(gSettings.elementDefaults.componentStep, 1.0);
}

TEST_F(SettingsFileTest, UnusableCursorGridAndSnapValuesTakeTheirDefaults) {
  const struct {
    const char* section;
    const char* line;
  } cases[] = {{"[光标设置]", "光标类型=3"},   {"[光标设置]", "光标类型=-1"}, {"[光标设置]", "移动距离=0"},
               {"[光标设置]", "移动距离=-5"},  {"[光标设置]", "移动距离=x"},  {"[光标设置]", "移动距离=1e999"},
               {"[网格设置]", "网格大小=-10"}, {"[网格设置]", "网格大小=1e300"}, {"[捕捉设置]", "捕捉距离=-1"},
               {"[捕捉设置]", "捕捉距离=1e999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteIniLines(Ini(), {"[版本]", "版本号=1.0", c.section, c.line});
    LoadAllSettings();
    EXPECT_EQ(gSettings.cursor.style, 2);
    EXPECT_EQ(gSettings.cursor.step, 1.0);
    EXPECT_EQ(gSettings.grid.size, 100.0f);
    EXPECT_EQ(gSettings.snap.distance, 3.0);
  }
  // Usable values are kept.
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[光标设置]", "光标类型=0", "移动距离=0.5", "[网格设置]",
                        "网格大小=0.1", "[捕捉设置]", "捕捉距离=7"});
  LoadAllSettings();
  EXPECT_EQ(gSettings.cursor.style, 0);
  EXPECT_EQ(gSettings.cursor.step, 0.5);
  EXPECT_EQ(gSettings.grid.size, 0.1f);
  EXPECT_EQ(gSettings.snap.distance, 7.0);
}

// A pour width or spacing the board file stores as nothing (0, negative,
// under half a ten-thousandth of a mil, no number) or cannot hold (beyond
// 214748.3647 mil) would give every new pour a hatch that saving loses or
// changes: the defaults are taken instead, and written back.
TEST_F(SettingsFileTest, PourLengthsTheBoardFileCannotStoreTakeTheirDefaults) {
  for (const char* value : {"0", "-3", "0.00001", "0.0001", "1e-9", "x", "214748.3648", "1e9", "1e300", "inf"}) {
    SCOPED_TRACE(value);
    const std::string width = std::string("大铜皮线宽=") + value;
    const std::string spacing = std::string("大铜皮间距=") + value;
    WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[元素参数]", width.c_str(), spacing.c_str()});
    LoadAllSettings();
    EXPECT_EQ(gSettings.elementDefaults.pour.trackWidth, 10.0);
    EXPECT_EQ(gSettings.elementDefaults.pour.hatchSpacing, 20.0);
    WriteSettingsIni();
    EXPECT_EQ(Read("元素参数", "大铜皮线宽"), "10");
    EXPECT_EQ(Read("元素参数", "大铜皮间距"), "20");
  }
  const struct {
    const char* text;
    double value;
  } kept[] = {{"0.1", 0.1}, {"0.5", 0.5}, {"99999", 99999.0}};
  for (const auto& k : kept) {
    SCOPED_TRACE(k.text);
    const std::string width = std::string("大铜皮线宽=") + k.text;
    const std::string spacing = std::string("大铜皮间距=") + k.text;
    WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[元素参数]", width.c_str(), spacing.c_str()});
    LoadAllSettings();
    EXPECT_EQ(gSettings.elementDefaults.pour.trackWidth, k.value);
    EXPECT_EQ(gSettings.elementDefaults.pour.hatchSpacing, k.value);
  }
}

TEST_F(SettingsFileTest, NoGridAndNoSnappingAreKeptAndWrittenBack) {
  WriteIniLines(Ini(), {"[版本]", "版本号=1.0", "[网格设置]", "网格大小=0", "[捕捉设置]", "捕捉距离=0mm"});
  LoadAllSettings();
  EXPECT_EQ(gSettings.grid.size, 0.0f);
  EXPECT_EQ(gSettings.snap.distance, 0.0);
  WriteSettingsIni();
  EXPECT_EQ(Read("网格设置", "网格大小"), "0");
  EXPECT_EQ(Read("捕捉设置", "捕捉距离"), "0");
}

TEST_F(SettingsFileTest, TheSmallViaHoleWarningKeepsItsSessionValueAcrossAReload) {
  LoadAllSettings();  // first run: defaults, warning on
  EXPECT_EQ(gSettings.elementDefaults.warnSmallViaHoles, 1);
  gSettings.elementDefaults.warnSmallViaHoles = 0;
  WriteSettingsIni();
  LoadAllSettings();  // a project closes
  EXPECT_EQ(gSettingsFileValid, 1);
  EXPECT_EQ(gSettings.elementDefaults.warnSmallViaHoles, 0);
  EXPECT_EQ(Read("元素参数", "过孔孔径提示"), "3");
}

// Every length of the file reads as the length boxes read it: a unit in any
// letter case, blanks around it, a bare number in mil; a length no box would
// take (none, negative, beyond board space, a size below 0.1 mil) is its
// default, written back as such, but where 0 means none a length below
// 0.1 mil is none.
TEST_F(SettingsFileTest, LengthsReadAsTheBoxesTakeThemOrTheirDefaults) {
  enum Holds { kSize, kSizeOrNone, kCoordinate };
  const struct {
    const char* section;
    const char* key;
    Holds holds;
    double fallback;
    double (*stored)(const SettingsRecord&);
  } lengths[] = {
      {"光标设置", "移动距离", kSize, 1, [](const SettingsRecord& s) { return s.cursor.step; }},
      {"网格设置", "网格大小", kSizeOrNone, 100, [](const SettingsRecord& s) { return double(s.grid.size); }},
      {"捕捉设置", "捕捉距离", kSizeOrNone, 3, [](const SettingsRecord& s) { return s.snap.distance; }},
      {"元素参数", "线宽", kSize, 10, [](const SettingsRecord& s) { return s.elementDefaults.lineWidth; }},
      {"元素参数", "焊盘孔径", kSizeOrNone, 30, [](const SettingsRecord& s) { return s.elementDefaults.pad.holeSize; }},
      {"元素参数", "焊盘顶层宽度", kSizeOrNone, 40,
       [](const SettingsRecord& s) { return s.elementDefaults.pad.top.xSize; }},
      {"元素参数", "焊盘底层高度", kSizeOrNone, 40,
       [](const SettingsRecord& s) { return s.elementDefaults.pad.bottom.ySize; }},
      {"元素参数", "焊盘多层宽度", kSize, 40, [](const SettingsRecord& s) { return s.elementDefaults.pad.mid.xSize; }},
      {"元素参数", "焊盘多层高度", kSize, 40, [](const SettingsRecord& s) { return s.elementDefaults.pad.mid.ySize; }},
      {"元素参数", "过孔孔径", kSizeOrNone, 20, [](const SettingsRecord& s) { return s.elementDefaults.via.holeSize; }},
      {"元素参数", "过孔尺寸", kSize, 40, [](const SettingsRecord& s) { return s.elementDefaults.via.diameter; }},
      {"元素参数", "字符宽", kSize, 10, [](const SettingsRecord& s) { return s.elementDefaults.text.strokeWidth; }},
      {"元素参数", "字符高", kSize, 60, [](const SettingsRecord& s) { return s.elementDefaults.text.height; }},
      {"元件参数", "编号高", kSize, 60,
       [](const SettingsRecord& s) { return s.elementDefaults.component.designatorText.height; }},
      {"元件参数", "型号宽", kSize, 10,
       [](const SettingsRecord& s) { return s.elementDefaults.component.commentText.strokeWidth; }},
      {"修改及列阵", "偏移距离", kSize, 10, [](const SettingsRecord& s) { return s.editOperations.offsetDistance; }},
      {"修改及列阵", "倒斜角长1", kSizeOrNone, 10,
       [](const SettingsRecord& s) { return s.editOperations.chamferLength1; }},
      {"修改及列阵", "列阵间距y", kCoordinate, 100,
       [](const SettingsRecord& s) { return s.editOperations.arraySpacingY; }},
      {"修改及列阵", "倒圆角半径", kSizeOrNone, 20, [](const SettingsRecord& s) { return s.editOperations.filletRadius; }},
      {"元素参数", "孔径清零值", kSizeOrNone, 4,
       [](const SettingsRecord& s) { return s.elementDefaults.zeroHoleThreshold; }},
      {"元素参数", "过孔孔径提示", kSizeOrNone, 3,
       [](const SettingsRecord& s) { return s.elementDefaults.viaHoleWarnThreshold; }},
      {"元素参数", "大铜皮间距", kSize, 20, [](const SettingsRecord& s) { return s.elementDefaults.pour.hatchSpacing; }},
  };
  const struct {
    const char* text;
    double size;         // what a size reads; NAN: its default
    double sizeOrNone;   // where 0 means none
    double coordinate;   // where it may be negative
  } texts[] = {
      {"10mm", 393.7007874016, 393.7007874016, 393.7007874016},
      {"2Mm ", 78.74015748031, 78.74015748031, 78.74015748031},
      {"12.5 MIL", 12.5, 12.5, 12.5},
      {"7", 7, 7, 7},
      {"0.1mil", 0.1, 0.1, 0.1},
      {"0", NAN, 0, 0},
      // Where 0 means none, a size finer than any box takes is none.
      {"0.0999", NAN, 0, 0.0999},
      {"0.0001", NAN, 0, 0.0001},
      {"1e-9", NAN, 0, 1e-9},
      {"0.002mm", NAN, 0, 0.07874015748031},
      {"-0.05", NAN, NAN, -0.05},
      {"-1", NAN, NAN, -1},
      {"1e9", NAN, NAN, NAN},
      {"100000", NAN, NAN, NAN},
      {"x", NAN, NAN, NAN},
      {"10mmx", NAN, NAN, NAN},
  };
  for (const auto& length : lengths) {
    for (const auto& t : texts) {
      SCOPED_TRACE(std::string(length.key) + "=" + t.text);
      const std::string section = std::string("[") + length.section + "]";
      const std::string line = std::string(length.key) + "=" + t.text;
      WriteIniLines(Ini(), {"[版本]", "版本号=1.0", section.c_str(), line.c_str()});
      gSettings.unit = "mm";  // a bare number of the file is mil all the same
      LoadAllSettings();
      const double want = length.holds == kSize ? t.size : length.holds == kSizeOrNone ? t.sizeOrNone : t.coordinate;
      const double expected = std::isnan(want) ? length.fallback : want;
      EXPECT_NEAR(length.stored(gSettings), expected, std::fabs(expected) * 1e-7 + 1e-12);
      // The grid size is written with 6 digits.
      WriteSettingsIni();
      LoadAllSettings();
      EXPECT_NEAR(length.stored(gSettings), expected, std::fabs(expected) * 1e-5 + 1e-12) << "read back";
    }
  }
}

TEST(SettingsTable, HoldsEveryEntryOnce) {
  for (int i = 0; i < kSettingsEntryCount; ++i)
    for (int j = i + 1; j < kSettingsEntryCount; ++j)
      EXPECT_FALSE(std::string(kSettingsEntries[i].section) == kSettingsEntries[j].section &&
                   std::string(kSettingsEntries[i].key) == kSettingsEntries[j].key)
          << kSettingsEntries[i].key;
}

}  // namespace
}  // namespace drelk
