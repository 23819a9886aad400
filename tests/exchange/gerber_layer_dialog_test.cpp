/*
 * Drives the Gerber layer dialog with scripted users and checks which layer each file is preset
 * to, which rows come back on acceptance, and what the folder command imports and reports. The
 * dialog tests write small files into a folder of their own, pass them to Choose with a script,
 * and compare the grid text or the choices afterwards. What a script sees has to be copied into
 * locals captured by reference, since the checks run after the dialog is done. The folder tests
 * queue the folder answer before the command runs and call InstallGerberImports(nullptr) after it.
 */
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/layer_table.h"
#include "exchange/gerber/gerber_folder_import.h"
#include "exchange/gerber/gerber_layer_dialog.h"
#include "files/board_file_commands.h"
#include "platform/modal_questions.h"
#include "platform/replace_file.h"
#include "platform/scripted_questions.h"
#include "tests/exchange/gerber_import_fixture.h"
#include "tests/support/process_temp_dir.h"
#include "tests/support/scripted_forms.h"

namespace drelk::test {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;
using Texts = std::vector<std::string>;

// The grid's control name, which the form queries and the scripted clicks below use to address it.
constexpr const char* kGrid = "高级表格1";

// What the grid shows, one text per row: path, layer, use.
Texts Rows(const Form& form) {
  Texts rows;
  // Rows count from 1, and column 0 holds the row number, so a first file board.GTL reads "1
  // <path> TopLayer use".
  for (int row = 1; row <= form.GridRowCount(kGrid); ++row)
    rows.push_back(form.CellText(kGrid, row, 0) + " " + form.CellText(kGrid, row, 1) + " " +
                   form.CellText(kGrid, row, 2) + (form.IsCellChecked(kGrid, row, 3) ? " use" : " -"));
  return rows;
}

// Gives each test a fresh folder and leaves the dialog's global state empty for the next one.
class GerberLayerDialogTest : public GerberBoardTest {
 protected:
  void SetUp() override {
    GerberBoardTest::SetUp();
    // The process id keeps test programs running at the same time out of each other's folder.
    folder_ = ::testing::TempDir() + "drelk_gerber." + std::to_string(::getpid()) + "/";
    // An earlier process with the same id may have left files here, so the folder is emptied
    // before use.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    // These globals outlive a test; without the reset, files and layer choices would carry over
    // into the next one.
    gGerberFiles.clear();
    gGerberLayerChoice.clear();
    gGerberLayersAccepted = 0;
    GerberBoardTest::TearDown();
  }

  // Writes the files (content "G04*") and returns their paths in order.
  Texts Files(const Texts& names, const std::string& content = "G04*\r\n") {
    // Paths keep the order of the names, so files[k] is the file shown in grid row k + 1.
    Texts paths;
    for (const std::string& name : names) {
      paths.push_back(folder_ + name);
      // EXPECT is used because ASSERT cannot stand in a function that returns a value.
      EXPECT_TRUE(ReplaceFileContent(paths.back(), content));
    }
    return paths;
  }

  // Opens the dialog on the files; the script plays the user.
  int Choose(const Texts& files, ScriptedForms::Script script, std::vector<GerberFileChoice>& choices) {
    // The scripted forms must exist before the dialog opens and live until it returns, as they
    // supply its user.
    ScriptedForms forms({std::move(script)});
    return ChooseGerberLayers(files, choices);
  }

  std::string folder_;  // holds a point, which must not hide the files' extensions
};

TEST_F(GerberLayerDialogTest, RowsArePresetFromTheExtensionAndCheckedWhenItNamesALayer) {
  // TXT and gbr name no layer, so their rows take the layer of their row number and stay
  // unchecked: row 4 gets layer 4, MidLayer3, and row 7 gets layer 7, MidLayer6. The lower and
  // mixed case names show that case does not count, and the last name that only the final point
  // starts the extension.
  const Texts files = Files({"board.GTL", "board.GBL", "board.GTO", "board.TXT", "board.gtl", "board.Gbl", "board.gbr",
                             "BusPirate-v3.6a-SSOP.GBO"});
  Texts shown;
  bool readOnly = false;
  bool rightAligned = false;
  std::vector<GerberFileChoice> choices;
  Choose(files, [&](FormDriver& driver) {
    shown = Rows(driver.form());
    readOnly = driver.form().IsCellReadOnly(kGrid, 1, 1);
    rightAligned = driver.form().IsCellRightAligned(kGrid, 1, 1);
  }, choices);
  EXPECT_EQ(shown, (Texts{"1 " + files[0] + " TopLayer use", "2 " + files[1] + " BottomLayer use",
                          "3 " + files[2] + " TopOverlay use", "4 " + files[3] + " MidLayer3 -",
                          "5 " + files[4] + " TopLayer use", "6 " + files[5] + " BottomLayer use",
                          "7 " + files[6] + " MidLayer6 -", "8 " + files[7] + " BottomOverlay use"}));
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(rightAligned);
}

TEST_F(GerberLayerDialogTest, TheLayerNameStatementWinsOverTheExtension) {
  // The LN statement carries GBO, which is read like that extension and gives BottomOverlay,
  // although G12 would name a layer by itself.
  const Texts files = Files({"x.G12"}, "%FSLAX33Y33*%\r\n%LNGBO*%\r\n");
  Texts shown;
  std::vector<GerberFileChoice> choices;
  Choose(files, [&](FormDriver& driver) { shown = Rows(driver.form()); }, choices);
  EXPECT_EQ(shown, (Texts{"1 " + files[0] + " BottomOverlay use"}));
}

TEST_F(GerberLayerDialogTest, RowsPastTheLastLayerShowTheFirstLayer) {
  Texts names;
  // No .dat file names a layer, so the presets follow the row numbers until the layers run out.
  for (int i = 1; i <= 40; ++i) names.push_back("f" + std::to_string(i) + ".dat");
  const Texts files = Files(names);
  Texts shown;
  std::vector<GerberFileChoice> choices;
  Choose(files, [&](FormDriver& driver) { shown = Rows(driver.form()); }, choices);
  ASSERT_EQ(shown.size(), 40u);
  // Index 33 is row 34, which still has a layer of its own, MultiLayer; row 40 has none and falls
  // back to TopLayer.
  EXPECT_EQ(shown[33], "34 " + files[33] + " MultiLayer -");
  EXPECT_EQ(shown[39], "40 " + files[39] + " TopLayer -");
}

TEST_F(GerberLayerDialogTest, OkHandsBackTheCheckedRowsInGridOrderWithTheirChosenLayers) {
  const Texts files = Files({"a.TXT", "b.TXT", "c.GTL"});
  std::vector<GerberFileChoice> choices;
  const int accepted = Choose(files, [](FormDriver& driver) {
    // A .TXT row starts unchecked, so this click checks it; row 2 is left alone and must be
    // missing from the choices.
    driver.ClickCell(kGrid, 1, 3);
    driver.ChooseCellItem(kGrid, 1, 2, 21);  // BottomSolder, layer 22
    driver.Click("按钮2");
  }, choices);
  // The result only says that the dialog was accepted: it is 1 although two rows come back.
  EXPECT_EQ(accepted, 1);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(choices[0].path, files[0]);
  EXPECT_EQ(choices[0].layer, 22);
  EXPECT_EQ(choices[1].path, files[2]);
  EXPECT_EQ(choices[1].layer, 1);
}

TEST_F(GerberLayerDialogTest, NothingCheckedOrCancelIsNoImport) {
  const Texts files = Files({"a.GTL"});
  // The entry put in beforehand shows that a dialog ending without an import leaves the caller's
  // list as it was.
  std::vector<GerberFileChoice> choices{{"kept", 3}};
  EXPECT_EQ(Choose(files, [](FormDriver& driver) {
    // A .GTL row starts checked, so this click clears it and OK finds nothing to import.
    driver.ClickCell(kGrid, 1, 3);
    driver.Click("按钮2");
  }, choices), 0);
  EXPECT_EQ(Choose(files, [](FormDriver& driver) { driver.Click("按钮1"); }, choices), 0);
  EXPECT_EQ(Choose({}, [](FormDriver& driver) { driver.Click("按钮2"); }, choices), 0);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].path, "kept");
}

TEST_F(GerberLayerDialogTest, ACheckedRowWhoseLayerNamesNoLayerIsReportedAndTheDialogStaysOpen) {
  const Texts files = Files({"a.GTL", "b.GTO"});
  ScriptedQuestions questions;
  bool stillOpen = false;
  std::vector<GerberFileChoice> choices;
  const int accepted = Choose(files, [&](FormDriver& driver) {
    // The cell still holds the old name, so looking it up on OK finds no layer.
    gLayerTable[16].name = "Renamed";  // layer 17, which row 2 shows
    driver.Click("按钮2");
    stillOpen = driver.form().IsOpen();
    // Row 2 still shows the unknown name, but once unchecked it no longer stops OK.
    driver.ClickCell(kGrid, 2, 3);
    driver.Click("按钮2");
  }, choices);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "第2行图层设置错误，请选择正确的图层。");
  EXPECT_EQ(questions.asked()[0].caption, "错误！");
  EXPECT_EQ(accepted, 1);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].layer, 1);
}

TEST(GerberLayerNames, ExtensionsAndNames) {
  EXPECT_EQ(GerberLayerFromExtension("GTL"), 1);
  // G plus a number gives that number plus 1, so G14 is 15; GM plus a number counts on from 28, so
  // GM4 is 32. Zero means that the extension names no layer.
  EXPECT_EQ(GerberLayerFromExtension("G14"), 15);
  EXPECT_EQ(GerberLayerFromExtension("GKO"), 28);
  EXPECT_EQ(GerberLayerFromExtension("GM4"), 32);
  EXPECT_EQ(GerberLayerFromExtension("GD1"), 0);
  EXPECT_EQ(GerberLayerFromExtension("gtl"), 1);
  EXPECT_EQ(GerberLayerFromExtension("gm1"), 29);
  EXPECT_EQ(GerberLayerFromExtension("gd1"), 0);
  EXPECT_EQ(ExtensionOfFileName("/a/b.v2/board.GTL"), "GTL");
  EXPECT_EQ(ExtensionOfFileName("/a/board.top.GTL"), "GTL");
  EXPECT_EQ(ExtensionOfFileName("/a/BusPirate-v3.6a-SSOP.cmp"), "cmp");
  // Without a point the whole file name comes back, and the point in the folder name is not taken
  // for one.
  EXPECT_EQ(ExtensionOfFileName("/a.b/README"), "README");
}

// The File menu's command end to end: folder, dialog, import, and one message
// naming the file that was no Gerber file, the file with an aperture it
// never defined and the file whose hexagon is flashed round; the files reach
// below zero, so all move together.
TEST_F(GerberLayerDialogTest, TheFolderCommandImportsTheCheckedFilesOntoTheirLayers) {
  InstallGerberFolderImport();
  ScriptedQuestions questions;
  questions.QueueFolder(FixturesDir() + "/gerber");
  ScriptedForms forms({[](FormDriver& driver) {
    driver.ClickCell(kGrid, 2, 3);  // drill_report.TXT, on MidLayer1
    driver.Click("按钮2");
  }});
  BoardFileCommands commands;
  commands.ImportGerberFolder();
  InstallGerberImports(nullptr);
  EXPECT_EQ(LayerContents(1).size(), 5u);
  EXPECT_EQ(LayerContents(16).size(), 5u);
  EXPECT_EQ(LayerContents(17).size(), 5u);
  EXPECT_EQ(LayerContents(18).size(), 2u);
  // 5 + 5 + 5 + 2 makes 17, so the drill report added nothing to any layer.
  EXPECT_EQ(LiveCount(), 17);
  ASSERT_EQ(questions.asked().size(), 1u);
  const std::string folder = FixturesDir() + "/gerber/";
  EXPECT_EQ(questions.asked()[0].text,
            "以下Gerber文件未能完整导入：\r\n" + folder + "drill_report.TXT（不是Gerber文件）\r\n" + folder +
                "macros.GTO：导入焊盘5个、导线0条、圆弧0条、多边形0个；未能导入：使用未定义光圈的对象1个（第27行起）。"
                "\r\n" + folder +
                "rectangle_obround.GBL：导入焊盘5个、导线0条、圆弧0条、多边形0个；"
                "正多边形1个以最接近的圆焊盘或圆头导线代替（第15行起）。"
                "\r\n\r\n文件夹中以下项目没有列出：\r\n不是普通文件（是文件夹、设备或管道），无法读取：" + folder +
                "styles"
                "\r\n\r\n为使图形落在板面范围（0～99999mil）内，本次导入的全部文件一起平移了X 48000mil、Y 48000mil。");
  EXPECT_EQ(questions.asked()[0].caption, "提示");
}

// Only plain files are offered; each other entry of the folder is named in
// the end message with what stands there, also when every file was read whole.
TEST_F(GerberLayerDialogTest, TheFolderCommandNamesEachEntryItDidNotOffer) {
  const std::string folder = ProcessTempDir() + "gerber_entries";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "/sub");
  std::filesystem::copy_file(GerberFixture("circle_tracks_arcs.GTL"), folder + "/top.GTL");
  // Opening a pipe that has no writer would block, so it has to be told from a plain file without
  // being opened for reading.
  ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", folder + "/device");
  // The link's target does not exist, so this entry is reported as not found, unlike the other
  // three.
  std::filesystem::create_symlink(folder + "/nothing", folder + "/gone");
  InstallGerberFolderImport();
  ScriptedQuestions questions;
  questions.QueueFolder(folder);
  Texts offered;
  ScriptedForms forms({[&](FormDriver& driver) {
    offered = Rows(driver.form());
    driver.Click("按钮2");
  }});
  BoardFileCommands commands;
  commands.ImportGerberFolder();
  InstallGerberImports(nullptr);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_NE(offered[0].find(folder + "/top.GTL"), std::string::npos) << offered[0];
  EXPECT_EQ(LayerContents(1).size(), 5u);
  ASSERT_EQ(questions.asked().size(), 1u);
  // Starts with the line break, so that it can be repeated before each entry of the expected list.
  const std::string notAFile = "\r\n不是普通文件（是文件夹、设备或管道），无法读取：" + folder;
  const std::string& said = questions.asked()[0].text;
  // Only the text before the first blank line is compared; the entries stand in name order:
  // device, gone, pipe, sub.
  EXPECT_EQ(said.substr(0, said.find("\r\n\r\n")), "文件夹中以下项目没有列出：" + notAFile + "/device\r\n没有找到：" +
                                                       folder + "/gone" + notAFile + "/pipe" + notAFile + "/sub");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace drelk::test
