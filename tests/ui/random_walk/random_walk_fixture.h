#pragma once
// A walk of random commands through the main window, as a person gives them,
// with what the person relies on checked after every step; a failing walk is
// shrunk to the shortest sequence of steps that still fails.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/pick_list_seam.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/via_record.h"
#include "exchange/library/footprint_library.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/random_walk/walk_backups.h"
#include "tests/ui/random_walk/walk_questions.h"
#include "tests/ui/random_walk/walk_played_drags.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_real_windows.h"
#include "tests/ui/random_walk/walk_rng.h"
#include "tests/ui/random_walk/walk_screen.h"
#include "tests/ui/random_walk/walk_transformed_lines.h"
#include "tests/ui/wait_batches.h"

namespace drelk::testing_support {

// A length as a person types it into a size box ("12.5mil").
inline std::string TypedMil(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%gmil", value);
  return text;
}
// The least the size keys leave a land or a hole (mil): a hole below it is none.
constexpr double kSmallestKeyedSize = 0.1;

// The bytes of the file at path, none where it cannot be read.
std::optional<std::string> WalkFileBytes(const std::string& path);

// The pad a tool places from a record (walk_pad_keys.cpp): a pad not set
// apart by layer has the one land on every layer; a hole below the smallest
// the person keeps (设计设置) is none.
PadRecord PadAsPlaced(PadRecord pad);

class RandomWalkTest : public ProjectTest {
 public:
  // One step: which action, and the seed of everything it chooses.
  struct Step {
    int action = 0;
    std::uint64_t seed = 0;
  };
  struct Fault {
    std::string check;  // the check's letter
    std::string kind;   // what failed, the same for every instance of one fault
    std::string text;
    // What was compared: the thing and the field that differed ("FT/1 net"),
    // so that shrinking keeps to the same fault.
    std::string subject = {};
  };
  struct Outcome {
    std::optional<std::size_t> failedAt;  // the step after which a check failed
    Fault fault;
    std::vector<std::string> said;  // each step's description, as far as played
  };

 protected:
  void SetUp() override;
  void TearDown() override;

  // Plans `count` steps from the seed, plays them and, on a failure, reports
  // the seed, the step and the shrunk sequence as a test failure.
  void WalkAndReport(std::uint64_t seed, int count);
  // Plays a sequence written as "action:seed,action:seed,...".
  void ReplayAndReport(const std::string& sequence);

  std::vector<Step> Plan(std::uint64_t seed, int count) const;
  // Plays the steps from a fresh start of the program; stops at the first
  // failed check.
  Outcome Play(const std::vector<Step>& steps);
  // Drops steps while the same check keeps failing.
  std::vector<Step> Shrink(std::vector<Step> steps, const Fault& fault);
  static std::string Written(const std::vector<Step>& steps);

 private:
  struct Action {
    const char* name;
    int weight;
    void (RandomWalkTest::*run)(WalkRng&);
  };
  struct Picture {
    std::string path;
    std::uint32_t colour;
  };
  static const std::vector<Action>& Actions();
  void Report(std::uint64_t seed, const std::vector<Step>& steps, const Outcome& outcome);

  // The program started afresh over an empty work folder, with a project of
  // two boards to start from.
  void FreshStart();
  void StartProgram();
  void StopProgram();
  void MakeStartingProject();
  // Gives the board in memory what no tool makes (walk_starting_board.cpp):
  // vias of partial spans, pours on the two nets given, a component turned
  // and on the bottom side, hidden designators and comments.
  void GiveWhatNoToolMakes(std::int32_t first, std::int32_t second);

  // --- actions (random_walk_actions.cpp) ---
  void NewProjectAction(WalkRng& rng);
  void OpenProjectAction(WalkRng& rng);
  void CloseProjectAction(WalkRng& rng);
  void NewBoardAction(WalkRng& rng);
  void SwitchBoardAction(WalkRng& rng);
  void CloseBoardTabAction(WalkRng& rng);
  void ImportPictureAction(WalkRng& rng);
  void ShowPictureAction(WalkRng& rng);
  void DeletePictureAction(WalkRng& rng);
  void PickAction(WalkRng& rng);
  void BoxSelectAction(WalkRng& rng);
  void SelectAllAction(WalkRng& rng);
  void DeleteAction(WalkRng& rng);
  void ClipboardAction(WalkRng& rng);
  void DragAction(WalkRng& rng);
  void MoveByKeysAction(WalkRng& rng);
  void ToolAction(WalkRng& rng);
  void PropertyDialogAction(WalkRng& rng);
  // The property dialog of `chosen` (a random element when null), answered
  // with a change typed into one of `boxesOnly` (any box when empty; none,
  // 确定 alone, where it has none of them).
  void PropertyDialogOn(WalkRng& rng, Element* chosen, const std::vector<std::string>& boxesOnly);
  // A free arc's angle, a text's height or turn, a pad's or a component's
  // turn typed in its dialog (walk_typed_values.cpp).
  void TypedValueAction(WalkRng& rng);
  // A pour turned in place in 移动选中图, or its dialog's 确定 after a change.
  void PourHatchedAgainAction(WalkRng& rng);
  void NetDialogAction(WalkRng& rng);
  void FilletAction(WalkRng& rng);
  void LayerAction(WalkRng& rng);
  void ZoomAction(WalkRng& rng);
  void PanAction(WalkRng& rng);
  void PanAcrossTheEdge(WalkRng& rng, const std::function<void(const std::vector<PixelPoint>&)>& gesture);
  // The ends of live elements in view whose screen X (axis 0) or Y (axis 1)
  // has the part of a pixel given: 0.5 on a half pixel, 0 on a whole one.
  std::vector<std::pair<Point, int>> EndsOnPixelPart(double part);
  // Zooms in a notch with the pointer an odd number of pixels off an end
  // that lies on a whole pixel, by the chance given; false (and nothing done
  // or drawn from the generator) when no end does.
  bool ZoomInOverAnEndOnAWholePixel(WalkRng& rng, int percent = 100);
  // The view a pan starts from, when the step zoomed before it, for the
  // check that a pan moves every point by whole pixels.
  void NoteTheViewBeforeAPan();
  void PanToTheEdgeOfTheBoardSpace(WalkRng& rng, const std::function<void(const std::vector<PixelPoint>&)>& gesture);
  void ZoomToBoardAction(WalkRng& rng);
  void SaveAction(WalkRng& rng);
  void SaveAsAction(WalkRng& rng);
  void EscapeAction(WalkRng& rng);
  void CloseProgramAction(WalkRng& rng);
  // The backup timer fired, the program ended without a word, started again
  // and the board opened, the question on its backup answered (walk_crash_road.cpp).
  void CrashRoadAction(WalkRng& rng);
  // Each question on a backup asked since the part began, judged from the
  // backups the walk's timer wrote, and the question due where the board
  // shown was read; `readFromBackup`: what the board may hold where 是 read
  // it from its backup.
  std::optional<Fault> JudgeBackupQuestions(const std::string& shown, bool reread,
                                            std::vector<std::string>& readFromBackup);

  // --- the windows a person answers, the nets, and the other commands
  // (random_walk_dialog_actions.cpp, random_walk_net_actions.cpp,
  // random_walk_command_actions.cpp) ---
  void NetRouteAction(WalkRng& rng);
  void AreaSelectionAction(WalkRng& rng);
  void PickThenDeleteAction(WalkRng& rng);
  void ClipboardKeysAction(WalkRng& rng);
  void RecentProjectAction(WalkRng& rng);
  void ExchangeAction(WalkRng& rng);
  void DeleteBoardInTreeAction(WalkRng& rng);
  void PlaceMoreAction(WalkRng& rng);
  void FootprintAction(WalkRng& rng);
  void SettingsAction(WalkRng& rng);
  void ExplodeAction(WalkRng& rng);
  // Every waiting window shown in the rest of the step is answered as a
  // person would (merge nets, the edit-operation values, a text placed, the
  // net window choosing a net); what the step queued and left unused is
  // dropped at its end.
  void AnswerWindowsAsPerson(WalkRng& rng);
  void ForgetUnusedAnswers();
  // Each live element (a component with its parts) as one line: kind, layer,
  // points, box, net name and its stored bytes, the pick left out.
  static std::vector<std::string> ElementPrints();
  // Every live element's net name is the name its net has in the table, and
  // an element of a net the table no longer has belongs to no net.
  std::optional<Fault> CheckElementNets(const std::string& after);
  bool Available(const MenuPath& path);
  // The clipboard as the person knows it (random_walk_clipboard.cpp): after a
  // copy or cut, the print lines of what was selected; after a paste, the
  // elements that came are those, shifted.
  void RememberCopy(const std::vector<std::string>& selected, const std::string& clipboardBefore);
  // 复制 from the menu with the click at a point of the board area, of all
  // (chosen first with `allChance` per cent) or of what is selected, and
  // remembered as the clipboard.
  void CopyAsAPerson(WalkRng& rng, int allChance);
  // Tab opens a tool's settings, which the queued form fills; whether they
  // were taken (`done`, set by that form), said either way.
  bool TabIntoToolSettings(WalkRng& rng, const bool& done);
  void CheckPastedCopies(const std::vector<std::string>& before, const std::string& clipboardBefore);
  // 粘贴 from the menu, placed at a point of the board area, then checked.
  void PasteAtRandomPointAndCheck(WalkRng& rng);
  // The print lines of the board's elements (or of those selected).
  static std::vector<std::string> ElementLines(bool selectedOnly);
  void PasteOnAnotherBoardAction(WalkRng& rng);
  // 全部 chosen before a copy: what the copy takes is every element and
  // component the board holds, whatever the program marks selected. False
  // (nothing chosen) when the board is not shown.
  bool SelectAllToCopy();
  // A left click with the pointer as the X server plays it (the program's
  // warps move it).
  void PlayedClick(PixelPoint at);
  // Clicks near one another, as a person draws: the hand moves on from
  // where the pointer is (the program's warps move it), by up to 80 pixels
  // a click, within the board area; `each` runs after each click.
  // `span`: the second click's distance from the first, where the person
  // draws a frame of a size of their own.
  std::vector<PixelPoint> PlayClicksNearOneAnother(WalkRng& rng, PixelPoint start, int clicks,
                                                   const std::function<void(std::size_t)>& each,
                                                   std::optional<PixelPoint> span = std::nullopt);
  static std::string ClipboardState();

  // --- input on the board ---
  WindowHandle BoardHandle() const;
  bool BoardShown();
  void Flush();
  // For a played click's press: its release queued for the press's wait,
  // `atPress` first reading what the program made of the press.
  std::function<void(std::function<void()>)> ReleaseAfter(std::function<void()> atPress);
  void MoveToPixel(int x, int y, int held = 0);
  void ClickPixel(int x, int y, int modifiers = 0);
  void DoubleClickPixel(int x, int y);
  void DragPixels(int x0, int y0, int x1, int y1);
  // Left drags from a pixel, one after the other, with the pointer as the X
  // server plays it; the number of the program's warps.
  int DragsFrom(PixelPoint from, const std::vector<PlayedDrag>& drags, const std::function<void()>& held = {});
  void Key(int key, int modifiers = 0);
  void Menu(const MenuPath& path);
  void CloseCommand();
  PixelPoint RandomPixel(WalkRng& rng) const;
  // A live element of the board shown, at random; null when there is none.
  Element* RandomLiveElement(WalkRng& rng);
  // The pixel at the middle of an element's box, and whether a pixel lies in
  // the board area.
  static PixelPoint CentrePixel(const Element& element);
  static bool InView(const PixelPoint& at);
  std::vector<std::string> PictureNames();
  TreeItem PictureItem(const std::string& shownName);

  // --- what the editing commands must do (walk_expect_edits.cpp) ---
  // The element lines a Delete leaves: the board's without the element
  // picked (`pick`) and without the selection (`selection`).
  static std::vector<std::string> LinesAfterDelete(bool pick, bool selection);
  // The step's fault unless the board's element lines are `expected`.
  void ExpectLines(const std::vector<std::string>& expected, const std::string& command);
  // `moving` (lines of `before`) moved by one shift (the one given, or one
  // found) and nothing else changed: the shift, or nullopt and the step's
  // fault.
  std::optional<PrintShift> ExpectOneShift(const std::vector<std::string>& before, const std::vector<std::string>& moving,
                                           std::optional<PrintShift> shift, const std::string& command);
  // The step's fault unless a shift lies within `slack` mil of the hand's,
  // which lies between `least` and `most` on each axis (mil).
  void ExpectNearTheHand(const PrintShift& shift, const Point& least, const Point& most, double slack,
                         const std::string& command);
  // The board point under a pixel, as far as the cursor goes (it stops at
  // the board space's edges), before it is put on the cursor step; in the
  // view shown, or in the one of origin, zoom and pixels per inch given.
  static Point CursorAt(PixelPoint at);
  static Point CursorAt(PixelPoint at, const Point& origin, double zoom, double pixelsPerInch);
  // The row of the pick list a person chooses for the element.
  static ElementRef WalkedPartRef(const Element& element);
  // Each pad or via tool click places one, with the sizes set, near the
  // click, and nothing else changes (walk_expect_tools.cpp).
  // `padSet`: the pad the person set in the tool (walk_pad_keys.cpp), else
  // the settings' default pad.
  void ExpectPlaced(const std::string& tool, const std::vector<std::string>& before, const std::vector<Point>& clicks,
                    int snaps, const std::string& firstPadName, const std::optional<PadRecord>& padSet = std::nullopt,
                    const std::optional<ViaRecord>& viaSet = std::nullopt);
  // The pad tool's sizes typed after Tab and its size keys pressed, now and
  // then: the pad the walk then expects at each click.
  std::optional<PadRecord> PlayPadSizesAndKeys(WalkRng& rng);
  // The via tool's land and hole typed after Tab and its size keys pressed,
  // now and then (walk_via_keys.cpp): the via then expected at each click.
  std::optional<ViaRecord> PlayViaSizesAndKeys(WalkRng& rng);
  // A via in view dragged with its size keys pressed while held.
  void ViaDragKeysAction(WalkRng& rng);
  // 设置原点, 测量 and 区域缩放: the origin, the distance told, the view, from
  // the clicks; the board unchanged (walk_expect_view_tools.cpp).
  // `lastView`: the view origin and zoom the last click was made in.
  void ExpectPointingTool(const std::string& tool, const std::vector<std::string>& before,
                          const std::vector<Point>& clicks, int snaps, const std::pair<Point, double>& lastView);
  // The track tool's run: legs on the layer, with the width, of the corner
  // mode (1 straight, 2 with 45 degrees, 3 orthogonal) set when it began.
  struct TrackRunSet {
    int layer = 0;
    double width = 0.0;
    int mode = 0;
    // The layer current at each click: the layer keys move the run on.
    std::vector<int> clickLayers;
  };
  void ExpectTrackRun(const std::vector<std::string>& before, const std::vector<Point>& clicks, const TrackRunSet& set);
  // The circle and arc tool: one arc for each figure its clicks complete,
  // of the figure's geometry, on the layer and with the width set, and
  // nothing else changes (walk_expect_arcs.cpp).
  struct ArcGesture {
    std::string tool;  // the menu item: the mode
    int layer = 0;
    double width = 0.0;  // as the person set it, keys and all
  };
  static bool ArcTool(const std::string& item);
  void PressArcWidthKeys(WalkRng& rng, ArcGesture& gesture);
  void ExpectArcs(const std::vector<std::string>& before, const ArcGesture& gesture,
                  const std::vector<PixelPoint>& clicked, int escapeAt);
  // The rectangle (fill) and text tools (walk_expect_fills_texts.cpp). The
  // points a click may put the cursor on: the cursor step nearest (both on a
  // tie), or the point the board snaps that to.
  std::vector<Point> ClickPoints(PixelPoint at);
  void ExpectFills(const std::vector<std::string>& before, const std::vector<std::vector<Point>>& clicks, int escapeAt,
                   int layer);
  // The text tool's default record when it began, and what the person did
  // in 字符设置 (opened with Tab).
  struct TextSet {
    int layer = 0;
    std::string text;
    double height = 0.0;
    double stroke = 0.0;
    double rotation = 0.0;
    int mirror = 0;
    int font = 0;
  };
  static TextSet TextSetNow();
  struct TextAnswer {
    bool ok = false;
    std::optional<std::string> text;
    std::optional<double> height;
    std::optional<double> stroke;
  };
  std::optional<TextAnswer> textAnswer_;
  void AnswerTextDialog(FormDriver& d, WalkRng& rng);
  void ExpectText(const std::vector<std::string>& before, const std::vector<std::vector<Point>>& clicks, int escapeAt,
                  const TextSet& set);
  // --- the commands that move things as a whole (walk_expect_commands.cpp),
  // and the situations their checks need (walk_situations.cpp) ---
  // 图片位置对齐: the scan under `layer` moved by the second click's cursor
  // point less the first's (each given as the points it may be), nothing
  // else changed.
  void ExpectPictureAligned(const std::string& before, int layer, const std::vector<std::vector<Point>>& clickPoints);
  // 移动选中图 turned with Space between its clicks: every selected line
  // turned by `degrees` about the second click and shifted by where it lies
  // from the first, nothing else changed. The clicks' points are their
  // cursor steps where neither snapped (`snaps`) and the view stayed
  // (`viewKept`), else within one and a half steps and the snap distance.
  // `otherSide`: sent to the other board side ('L') too.
  void ExpectTurnedMove(const std::vector<std::string>& before, const std::vector<std::string>& moving, double degrees,
                        bool mirrored,
                        const std::vector<PixelPoint>& clicked, int snaps, bool viewKept, bool otherSide = false);
  // Copies pasted turned, mirrored and sent to the other side with the keys
  // (walk_pastes_turned.cpp): the copied lines so, one placing, the copied
  // reference point on the click's point, nothing else changed.
  void TurnedPasteAction(WalkRng& rng);
  void ExpectTurnedPaste(const std::vector<std::string>& before, const std::string& clipboardBefore,
                         const Point& reference, LineTransform t, const Point& click);
  // The view is the one given (its origin and zoom).
  static bool SameView(const std::pair<Point, double>& view);
  void PutScansUnderLayers(WalkRng& rng);
  // One element of a kind chosen among `kinds` (or a component, "COMP")
  // framed alone; false when none lies in view or the selection is not
  // known.
  bool FrameOneOfAKind(WalkRng& rng, const std::vector<std::string>& kinds);
  // The frame around a box that holds it; none when it does not lie in view.
  static std::optional<std::pair<PixelPoint, PixelPoint>> FrameAround(const Bounds& box);
  // 区域缩放's frame (its first corner and its span) moved, and grown where
  // needed, to hold an element or a component in view that is not
  // selected; as it was when the view shows none.
  void FrameAboutSomethingInView(WalkRng& rng, PixelPoint& start, PixelPoint& span);
  // The frames (see FrameAround) of the live elements and components on
  // pickable layers, not selected, that lie in view.
  std::vector<std::pair<PixelPoint, PixelPoint>> UnselectedFramesInView();
  // A free text framed alone to take apart, one placed with the text tool
  // first when none lies in view.
  void FrameATextToTakeApart(WalkRng& rng);
  // A free text whose frame lies in view: one placed with the text tool
  // first where none does, the view zoomed out over one too large.
  void BringATextIntoView(WalkRng& rng);
  // A component whose frame lies in view: one placed with the component
  // tool first, of a footprint chosen on the side tab, where none does.
  void BringAComponentIntoView(WalkRng& rng);
  // Two tracks in view for a run between nets: 全屏显示 where the board holds
  // them out of view, two short ones drawn first where it holds fewer.
  void BringTracksIntoView(WalkRng& rng);
  // What a situation placed is checked now, as between two steps, so that
  // the command that follows is checked from there.
  void CheckAsAStepOfItsOwn(const std::string& action);
  // One element of a kind framed alone and turned in place with Space in
  // 移动选中图 (checked as that turn is); false when none was, or the walk
  // does not know the selection it left.
  bool TurnOneOfAKindInPlace(WalkRng& rng, const std::vector<std::string>& kinds);
  // A via in view, or one placed, given the net in its dialog.
  // `spared`: a net whose vias are left as they are.
  void PutAViaOnNet(WalkRng& rng, std::int32_t net, std::int32_t spared = 0);
  // A live pour on a pickable layer whose first edge's middle lies in view;
  // none when the view shows none.
  static Element* PourOnItsEdgeInView(WalkRng& rng);
  // 设计设置 showing more kinds of layers before a track run: silk, MultiLayer,
  // a mechanical layer, a mid layer added.
  void ShowMoreKindsOfLayers(WalkRng& rng);
  // 层设置 removing mid layers ticked in its delete list (walk_expect_layers.cpp).
  void RemoveMidLayersAction(WalkRng& rng);
  // A layer key of the numpad pressed in the middle of a track run; checked
  // against the next shown copper layer it must go to (none off copper).
  void PressALayerKeyInARun(WalkRng& rng);
  // The footprint commands (walk_expect_library.cpp): the open library's
  // path and bodies by name; the selected free elements without nets.
  struct LibraryHeld {
    std::string path;
    std::map<std::string, std::string> bodies;
  };
  static LibraryHeld LibraryNow();
  static std::vector<std::string> SelectedFreeLines();
  // 新建封装 clicked at `click` with the name typed ("" for 取消).
  void ExpectFootprintMade(const LibraryHeld& before, const std::vector<std::string>& selected, const Point& click,
                           bool snapped, const std::string& typed);
  // 新建封装 twice under one name of the walk's own (walk_footprint_names.cpp):
  // the question whether to replace it, either answer, and the pads of one
  // name; and one 新建封装 played with the names typed in turn at its name
  // dialogs ("" for 取消), clicked at `at`: false when the board was busy.
  void FootprintNamesAction(WalkRng& rng);
  bool PlayNewFootprint(WalkRng& rng, const std::vector<std::string>& typed, PixelPoint at, bool& snapped);
  // 生成封装库 into `path`.
  // before: the file's bytes before the command, none where there was no file.
  void ExpectLibraryBuilt(const std::string& path, const std::optional<std::string>& before);
  // 导入PCB of the file the walk exported (walk_expect_exchange.cpp): what
  // came is what the walk's print of the board held then.
  void ExpectImported(const std::string& exported, const std::vector<std::string>& before, const std::string& file);
  // --- the edit operations (walk_expect_edit_operations.cpp): 插入元素 and
  // 图元偏移 clicked mostly on elements, 倒圆角 on the two tracks of a corner;
  // each expects what its clicks and the values set make, and nothing else.
  void EditOperationAction(WalkRng& rng, const MenuPath& path);
  void ExpectFillet(const std::vector<std::string>& before, const std::string& firstLine, const std::string& secondLine,
                    const Point& firstClick, const Point& secondClick, double radius);
  // The values the person confirmed in the edit-operation window this step.
  struct EditOperationTyped {
    double first = 0.0;
    int second = 0;
  };
  std::optional<EditOperationTyped> editOperationTyped_;

  // --- checks (random_walk_checks.cpp) ---
  std::optional<Fault> CheckAfterStep();
  std::optional<Fault> CheckPixels();
  std::optional<Fault> CheckView();
  std::optional<Fault> CheckBoards();
  std::optional<Fault> CheckPick();
  std::optional<Fault> CheckWholePixelShift();
  // Each element, component part and via end on a layer in use (walk_expect_layers.cpp).
  std::optional<Fault> CheckLayersInUse();
  std::string ShownBoardPath() const;
  static std::string BoardPrint();
  std::map<std::string, std::string> WalkFiles() const;
  std::optional<Fault> CheckFiles(const std::string& shown, const std::string& print, bool reread,
                                  std::set<std::string>& written);
  std::optional<Fault> CheckQuestions(const std::string& shown, const std::string& print, bool reread);
  std::optional<Fault> CheckPaste(const std::string& print);
  std::optional<Fault> CheckProjectBoards();
  // Marks the board in memory, so that a step that reads a board (which
  // builds its layers afresh) can be told from one that does not.
  static void MarkBoardRead();
  static bool BoardReadSinceMark();

  // What the walk knows of the program's state, kept from step to step.
  struct Model {
    int projects = 0;
    int pictures = 0;
    int saveAs = 0;
    std::vector<std::string> projectFiles;
    std::vector<Picture> madePictures;
    // Whether the person may have picked or selected something on the board
    // shown since it was shown.
    bool mayHavePicked = false;
    // Whether the step may write board files other than the one shown
    // before and after it (a new project's board, a board saved as another).
    bool boardsRewritten = false;
    // The step's action, by name.
    std::string action;
    std::string project;       // the project file open, as the last step left it
    std::string shownBoard;    // the board file shown, as the last step left it
    bool shownVisible = false;
    std::string shownPrint;    // what it showed then
    // Whether the person did anything since the board shown was read or
    // saved that may change it (a save question is due only then).
    bool touched = false;
    // What the person expects each board file to hold: what it held when
    // the walk first read it, then what the person saved into it. Kept for
    // every project through every command.
    std::map<std::string, std::string> records;
    // A 2.80 export rewrites a single-layer pad's unused side entries and
    // leaves the board unmodified: a board exported unchanged since read or
    // saved holds no work while it shows what the export left. By board
    // file: its record then, and what the export left.
    struct Exported {
      std::string record;
      std::string print;
    };
    std::map<std::string, Exported> exportedUnchanged;
    // Each exchange file the walk exported, with the print of the board it
    // was exported from (as the export left it).
    std::map<std::string, std::string> exportedFiles;
    // The boards each project lists, as the person expects.
    std::map<std::string, std::vector<std::string>> projectBoards;
    // Its scans, as the tree names them (with the mark of a resolution
    // not given).
    std::map<std::string, std::vector<std::string>> projectPictures;
    // Every board and project file under the work folder, with its bytes.
    std::map<std::string, std::string> files;
    // The view as the last step left it.
    Point viewOrigin;
    double viewZoom = 0.0;
    double viewPixelsPerInch = 0.0;
    std::optional<Fault> stepFault;  // a fault the step itself saw
    // The scans the step's own check found listed as the person expects.
    std::optional<std::vector<std::string>> expectedPictures;
    // Board files the step must leave holding the print given, whatever it
    // wrote (the board a new project empties), by path.
    std::map<std::string, std::string> madeAs;
    // The backups the walk's timer wrote, and those a 否 set aside.
    WalkBackups backups;
  };
  Model model_;
  std::string said_;
  // The nets the last merge window listed, as the person saw them.
  std::vector<std::string> mergeListed_;
  int starts_ = 0;

  // The walk played: its seed (0 for a replay) and whether it is a shrink's
  // trial, for the line a crash prints.
  std::uint64_t seed_ = 0;
  bool shrinking_ = false;

  WaitBatches batches_;
  WalkQuestions walkQuestions_;
  ScriptedForms forms_;
  ScriptedDialogs dialogs_{[this](PropertyDialog which) {
    if (dialogAction_) dialogAction_(which);
  }};
  std::function<void(PropertyDialog)> dialogAction_;
  // The main window's real windows (property dialogs, tool dialogs, the net
  // window), as the program installs them: the walk answers them as forms.
  WalkRealWindows realWindows_;
  class WalkPickList final : public PickList {
   public:
    std::int32_t ChooseRow(const std::vector<ElementRef>& rows) override {
      ++asked;
      offered = rows;
      answered = Choose(rows);
      return answered;
    }
    std::int32_t Choose(const std::vector<ElementRef>& rows) {
      // A person who means one element chooses its row when the list offers it.
      if (wanted)
        for (std::size_t row = 0; row < rows.size(); ++row)
          if (rows[row] == *wanted) return static_cast<std::int32_t>(row);
      // One who means that element alone, offered it no longer (its own
      // text now lies over it), declines the list rather than take another.
      if (wanted && wantedOnly) return kNoPickRow;
      if (rng == nullptr || rows.empty() || rng->Chance(10)) return kNoPickRow;
      return rng->Below(static_cast<int>(rows.size()));
    }
    WalkRng* rng = nullptr;
    std::optional<ElementRef> wanted;
    bool wantedOnly = false;
    // The lists shown since the walk last counted, the last one's rows and
    // the row chosen in it.
    int asked = 0;
    std::vector<ElementRef> offered;
    std::int32_t answered = kNoPickRow;
  };
  WalkPickList pickList_;
  // What the last copy took (print lines, sorted), and the clipboard's
  // state just after it: a clipboard changed since holds what the walk does
  // not know.
  std::vector<std::string> copiedLines_;
  std::string copiedState_;
  PickList* previousPickList_ = nullptr;

  // --- the selection as the person made it (walk_expect_selection.cpp) ---
  // What a frame takes surely, and what either way (bounds on its edge,
  // within the program's rounding).
  struct AreaTake {
    std::vector<std::string> taken;
    std::vector<std::string> either;
  };
  // The frame's corners, each as one or two possible points.
  static AreaTake AreaTaken(const std::vector<Point>& firsts, const std::vector<Point>& seconds, bool outside);
  static std::vector<Point> SnappedCursors(PixelPoint at);
  static bool PressMayPick(PixelPoint at);
  static std::vector<std::string> SelectionMarked();
  void SetSelectionModel(std::optional<std::vector<std::string>> lines, bool byStep);
  std::vector<std::string> SelectionBase() const;
  void ExpectSelection(const std::vector<std::string>& expected, const std::vector<std::string>& either,
                       const std::string& command);
  void ExpectArea(const AreaTake& take, bool deselect, const std::string& command);
  void ExpectPick(bool idle, const std::string& command);
  void NoteSelectionBeforeStep();
  // After every step: the selection the step kept (a view change, a save, a
  // pointing tool) or left by deleting (what stays of it) is the program's,
  // and the walk goes on knowing it; otherwise it forgets it.
  void KeepOrForgetSelection();
  // The selection moved by `shift` with what it marked (the arrows,
  // 移动选中图): the copies of what the walk knew are selected, and only they.
  void ExpectSelectionMoved(const PrintShift& shift, const std::string& command);
  // What a copy takes: the selection the walk knows, or one it makes first.
  std::vector<std::string> SelectionToCopy(WalkRng& rng);
  bool FrameToCopy(WalkRng& rng);
  // The print lines the person expects selected on the board shown; nullopt
  // when a step may have changed the selection otherwise than the walk knows.
  std::optional<std::vector<std::string>> selectionModel_;
  bool selectionSetByStep_ = false;
  // What the step tells of the selection it leaves: kept as it was (a
  // pointing tool that ran whole), or what stays after a delete.
  enum class SelectionAfterStep { kUnknown, kKept, kLessWhatWasDeleted };
  SelectionAfterStep selectionAfterStep_ = SelectionAfterStep::kUnknown;
  std::string selectionBoardBefore_;
  std::vector<std::string> selectionLinesBefore_;
  std::vector<std::string> selectionMarkedBefore_;

  // --- what a save must have written ---
  // The boards the step answered 是 for at a save question, each with what it
  // held then and where the log stood: the save that follows writes that.
  struct SaidYes {
    std::string print;
    std::size_t logAt = 0;
  };
  std::map<std::string, SaidYes> saidYes_;
  // A board the step saved, or said yes to saving, that the step did not
  // write though nothing said the save failed; a save that changed the board.
  std::optional<Fault> CheckSavesWrote(const std::set<std::string>& written, const std::string& shown);
  std::optional<Fault> CheckSaveChangedNothing();
  // The board the test wrote field by field into the starting project, and
  // what reading it must give.
  static std::string WrittenBoardExpectation();
  // The walk's footprint library, the drags out and back
  // (random_walk_library.cpp, random_walk_drag_back.cpp).
  void InstallTheWalksLibrary();
  void ReleaseTheWalksLibrary();
  void DragOutAndBackAction(WalkRng& rng);
  // Where the person presses to drag back what the drag out moved: the pixel
  // the hand came back to, or one on the element where that misses it.
  PixelPoint PressOnWhatMovedOut(PixelPoint back);
  std::unique_ptr<FootprintLibrary> library_;
  FootprintLibrarySource* previousLibrary_ = nullptr;
  static PixelPoint PixelOnElement(const Element& element);

  // --- what the pad array and the component tool must place, worked out
  // from the clicks (walk_expect_placing.cpp); each sets the step's fault ---
  // The walk's footprints as its library holds them (random_walk_library.cpp):
  // pads named 1, 2, ... in order, and a silkscreen line over them.
  struct WalkFootprintPad {
    Point at;
    double hole = 0.0;
    double width = 0.0;
    double height = 0.0;
  };
  struct WalkFootprint {
    std::string name;
    std::vector<WalkFootprintPad> pads;
    double outline = 0.0;
  };
  static const std::vector<WalkFootprint>& WalkFootprints();
  // A click of a placing command: the board point under it, and whether the
  // cursor snapped onto an element before the press.
  struct PlacedClick {
    Point at;
    bool snapped = false;
    // The status bar said, as the hand came to rest, that nothing can be
    // placed there.
    bool refused = false;
  };
  void ExpectPadArray(const std::vector<std::string>& before, const std::vector<PlacedClick>& clicks);
  // What the component tool starts from, taken before the command opens.
  struct ComponentRun;
  std::shared_ptr<const ComponentRun> ComponentRunBefore() const;
  // `turnedOver`: 'L' given before the first click puts the component on the
  // other side.
  void ExpectComponents(const std::vector<std::string>& before, const ComponentRun& run,
                        const std::vector<PlacedClick>& clicks, bool turnedOver);

  // --- what the commands on scans, nets and boards must do, worked out from
  // what the person did (walk_expect_pictures.cpp, walk_expect_nets.cpp,
  // walk_expect_boards.cpp); each sets the step's fault ---
  // The last resolution question of the step about a scan, if one came.
  const WalkQuestions::Asked* LastResolutionAsked(const std::string& path) const;
  void CheckImportedPictures(const std::vector<std::string>& chosen, const std::vector<std::string>& listedBefore,
                             const std::string& printBefore, bool shownBefore);
  void CheckPictureOnLayer(const std::string& shownName, const std::vector<std::string>& listedBefore,
                           const std::string& printBefore, bool shownBefore);
  void CheckPictureDeleted(const std::string& shownName, const std::vector<std::string>& listedBefore,
                           const std::string& printBefore, bool shownBefore);
  struct NetChange {
    enum What { kAdd, kRename, kDelete, kClear } what = kAdd;
    std::string step;                 // as said
    std::vector<std::string> before;  // the table's names
    std::string chosen;               // the net renamed or deleted ("" for No Net)
    std::string typed;                // the name typed, trimmed
    int presses = 1;
    bool yes = false;                 // the question answered 是
  };
  std::optional<Fault> CheckNetChangedAlone(const NetChange& change, const std::string& printBefore);
  struct ShownNow {
    std::string board;    // the board file shown, "" for none
    std::string project;  // the project file open, "" for none
  };
  ShownNow Shown();
  // A project opened shows the first board it lists that is a file there.
  std::string FirstListedBoard(const std::string& project);
  void CheckShownIsChosen(const ShownNow& chosen, const std::string& what);
  // Two prints compared: the lines to show, and what differed.
  static std::optional<std::pair<std::string, std::string>> ComparedPrints(const std::string& expected,
                                                                           const std::string& found);

  // --- what 新建 and 导入DRELK must do, worked out from what the person
  // answered (walk_expect_projects.cpp); each sets the step's fault ---
  // A project made anew at `project`: the questions it asked, and then the
  // boards and scans it lists and what the board of its name holds, as the
  // person expects them, for the checks after the step.
  void ExpectNewProject(const std::string& project);
  void ExpectNothingImported(const ShownNow& before, const std::string& printBefore,
                             const std::vector<std::string>& boardsBefore,
                             const std::vector<std::string>& picturesBefore);
};

}  // namespace drelk::testing_support
