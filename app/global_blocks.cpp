/*
 * Builds and releases the program's global objects from three ordered tables, whose rows pair a
 * name with a build and a release function. RunBuild and RunRelease walk a table from top to
 * bottom, so a row's position decides when its object is built and when it is released.
 * InitAllGlobals and ExitRoutine both take the tables in the order one, two, three. Builds,
 * releases and the init routines started through RunInit are written to one shared log,
 * GlobalBlockLog, just before they run.
 */
#include "app/global_blocks.h"

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/picture_resolutions.h"
#include "core/property_dialog_params.h"
#include "core/point.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component_seams.h"
#include "files/board_file_commands.h"
#include "exchange/library/create_footprint_dialog.h"
#include "exchange/library/footprint_library.h"
#include "exchange/gerber/gerber_layer_dialog.h"
#include "files/recent_projects.h"
#include "files/project_state.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_object.h"
#include "guard/hook_engine.h"
#include "platform/kept_pictures.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/circle_arc_tool.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "interaction/edit_operation_tool.h"
#include "interaction/pad_array_tool.h"
#include "interaction/pan_view.h"
#include "interaction/rectangle_tool.h"
#include "interaction/tool_dialogs.h"
#include "ui/about_window.h"
#include "ui/layer_options_dialog.h"
#include "ui/net_settings_dialog.h"

namespace drelk {

namespace {

// An init routine run on an object right after it is built; logged so the
// start-up order can be checked.
template <typename Routine>
void RunInit(const char* name, Routine routine) {
  // The entry is written before the call, so the log shows nesting: "build gBoard" is followed by
  // "init InitBoardUnderlayLayer" and then "init InitBoardFlags".
  GlobalBlockLog().push_back(std::string("init ") + name);
  routine();
}

void BuildSettings() { gSettings = SettingsRecord{}; }
// gFootprintLibrary owns this heap object. It is initialised before it is installed, so the
// installed library is never a half-built one. The pointer is overwritten here, so a second build
// needs a release before it.
void BuildFootprintLibrary() {
  gFootprintLibrary = new FootprintLibrary();
  RunInit("InitFootprintLibrary", [] { InitFootprintLibrary(*gFootprintLibrary); });
  InstallFootprintLibrary(gFootprintLibrary);
}
// The library is uninstalled only while it is still the open one; another library installed in the
// meantime stays in place. Uninstalling comes before the delete so that the installed pointer does
// not outlive the object.
void ReleaseFootprintLibrary() {
  if (&OpenFootprintLibrary() == gFootprintLibrary) InstallFootprintLibrary(nullptr);
  // Deleting null does nothing, and the pointer is set to null next, so a repeated release does
  // not delete twice.
  delete gFootprintLibrary;
  gFootprintLibrary = nullptr;
}
void ReleaseSettings() { gSettings.Release(); }

void BuildViewOrigin() { gViewOrigin = Point{}; }
void BuildDrawingOrigin() { gDrawingOrigin = Point{}; }
void BuildZoomAnchor() { gZoomAnchor = PixelPoint{}; }
// Plain values hold nothing to release.
void ReleaseNothing() {}

// The fresh document is assigned first, because the assignment would overwrite whatever the two
// init routines had set.
void BuildBoard() {
  gBoard = BoardDocument{};
  RunInit("InitBoardUnderlayLayer", [] { InitBoardUnderlayLayer(gBoard); });
  RunInit("InitBoardFlags", [] { InitBoardFlags(gBoard); });
}
void ReleaseBoard() { gBoard.Destroy(); }

void BuildNetTable() { gNetTable = NetTable{}; }

// Serves as both build and release. The row count is reset together with the boxes, so it never
// counts rows whose boxes are gone.
void ClearLayerPageCheckBoxes() {
  gLayerPageCheckBoxes = {};
  gLayerPageRowCount = 0;
}
void ReleaseNetTable() { gNetTable.Clear(); }

// The dialog parameter blocks hold only values and texts: building and
// releasing both leave a fresh block.
template <typename Block>
void ResetBlock(Block& block) {
  block = Block{};
}

// The copper-pour block starts with empty text lists; its edit operation
// makes the two entries it needs.
void ResetCopperPourBlock() {
  // The reset has to come first: it assigns a whole new block, including both text lists, and
  // would undo an earlier clear.
  ResetBlock(gCopperPourDialogParams);
  gCopperPourDialogParams.shownTexts.clear();
  gCopperPourDialogParams.editedTexts.clear();
}

// The drawing objects exist empty from the start; the drawing board creates
// their native objects when it is attached. Releasing frees what they hold.
void BuildNothing() {}
void ReleaseCanvas(GraphicsCanvas& canvas) { canvas.Release(); }

void BuildLayerTable() { gLayerTable = MakeZeroedLayerTable(); }
void ReleaseLayerTable() { gLayerTable.clear(); }

// The hook subclasses the drawing board when the main window attaches it.
void BuildCanvasWindowHook() {
  // Building only registers HookDrawingWindow as the function to call; no window is touched at
  // this point.
  gCanvasWindowHook = CanvasWindowHook{};
  InstallDrawingWindowHook(HookDrawingWindow);
}
// Destroys the hook and withdraws the function that the build registered, so a later attach cannot
// reach HookDrawingWindow through it.
void ReleaseCanvasWindowHook() {
  gCanvasWindowHook.Destroy();
  InstallDrawingWindowHook(nullptr);
}

// Fetches a tool from its slot as its concrete class. The cast is unchecked: the slot must already
// be filled, and ToolClass must be the class MakeDrawingTool creates for that slot.
template <typename ToolClass>
ToolClass& ToolIn(DrawingToolSlot slot) {
  return static_cast<ToolClass&>(*gCommandController.Tool(slot));
}

// Each tool is built in slot order and set up right after it exists.
void BuildCommandController() {
  gCommandController = CommandController{};
  // The numbers 0 up to kDrawingToolCount - 1 are cast to slots, so the enumerators must run from
  // 0 without gaps, and a new slot must be included in the count.
  for (int n = 0; n < kDrawingToolCount; ++n) {
    const auto slot = static_cast<DrawingToolSlot>(n);
    // The tool goes into its slot before its init routine runs, because the routines below get it
    // back from the controller through ToolIn.
    gCommandController.SetTool(slot, MakeDrawingTool(slot));
    // Four slots have an init routine; tools in the others are ready once made. The lambdas
    // capture nothing, so each names its slot again instead of using the loop's variable.
    switch (slot) {
      case DrawingToolSlot::CircleArc:
        RunInit("InitCircleArcTool", [] { InitCircleArcTool(ToolIn<CircleArcTool>(DrawingToolSlot::CircleArc)); });
        break;
      case DrawingToolSlot::Rectangle:
        RunInit("InitRectangleTool", [] { InitRectangleTool(ToolIn<RectangleTool>(DrawingToolSlot::Rectangle)); });
        break;
      case DrawingToolSlot::EditOperation:
        RunInit("InitEditOperationTool",
                [] { InitEditOperationTool(ToolIn<EditOperationTool>(DrawingToolSlot::EditOperation)); });
        break;
      case DrawingToolSlot::PadArray:
        RunInit("InitPadArrayTool", [] { InitPadArrayTool(ToolIn<PadArrayTool>(DrawingToolSlot::PadArray)); });
        break;
      default:
        break;
    }
  }
  // Runs after the loop, when every slot has its tool, so the controller's own set-up can reach
  // them all.
  RunInit("InitCommandController", InitCommandController);
}

// A row without a build function leaves no entry in the log here, yet RunRelease still logs its
// release. Block three therefore gives two build entries but three release entries.
void RunBuild(const std::vector<GlobalEntry>& block) {
  for (const GlobalEntry& entry : block) {
    if (entry.build == nullptr) continue;  // a text global, set by its owner
    GlobalBlockLog().push_back(std::string("build ") + entry.name);
    entry.build();
  }
}

// There is no null check here, so each row must have a release function; objects with nothing to
// free use ReleaseNothing.
void RunRelease(const std::vector<GlobalEntry>& block) {
  for (const GlobalEntry& entry : block) {
    GlobalBlockLog().push_back(std::string("release ") + entry.name);
    entry.release();
  }
}

}  // namespace

// The building order of every block. Release runs in the same order.
const std::vector<GlobalEntry>& GlobalBlockOne() {
  // The table is made on the first call and then shared by reference. Its lambdas capture nothing,
  // which lets them convert to the plain function pointers of GlobalEntry, so they can work only
  // on globals.
  static const std::vector<GlobalEntry> block = {
      {"gRecentProjects", [] { gRecentProjects.clear(); }, [] { gRecentProjects.clear(); }},
      {"gCommandFacade", [] { gCommandFacade = CommandFacade{}; }, [] { gCommandFacade.Destroy(); }},
      {"gSettings", BuildSettings, ReleaseSettings},
      {"gElementCanvas", BuildNothing, [] { ReleaseCanvas(gElementCanvas); }},
      {"gBackgroundCanvas", BuildNothing, [] { ReleaseCanvas(gBackgroundCanvas); }},
      {"gScratchCanvas", BuildNothing, [] { ReleaseCanvas(gScratchCanvas); }},
      {"gViewOrigin", BuildViewOrigin, ReleaseNothing},
      {"gLinePen", BuildNothing, [] { gLinePen.Delete(); }},
      {"gBoard", BuildBoard, ReleaseBoard},
      {"gUnderlayImage", BuildNothing,
       [] {
         // The pictures kept by the platform have no row of their own; they are dropped together
         // with the underlay image.
         gUnderlayImage.Dispose();
         ForgetKeptPictures();
       }},
      {"gDrawingOrigin", BuildDrawingOrigin, ReleaseNothing},
      {"gZoomAnchor", BuildZoomAnchor, ReleaseNothing},
      {"gFillBrush", BuildNothing, [] { gFillBrush.Delete(); }},
      {"gLayerTable", BuildLayerTable, ReleaseLayerTable},
      {"gComposeCanvas", BuildNothing, [] { ReleaseCanvas(gComposeCanvas); }},
      {"gOutputCanvas", BuildNothing, [] { ReleaseCanvas(gOutputCanvas); }},
      {"gCursorCanvas", BuildNothing, [] { ReleaseCanvas(gCursorCanvas); }},
      {"gGdiplusPen", BuildNothing, [] { gGdiplusPen.Delete(); }},
      {"gGdiplusBrush", BuildNothing, [] { gGdiplusBrush.Delete(); }},
      {"gProjectXml", [] { gProjectXml.Release(); }, [] { gProjectXml.Release(); }},
      {"gUnderlayPictures", [] { gUnderlayPictures.clear(); }, [] { gUnderlayPictures.clear(); }},
      {"gLibraryPaths", [] { gLibraryPaths.clear(); }, [] { gLibraryPaths.clear(); }},
      {"gClipboard", BuildClipboard, [] { gClipboard.Release(); }},
      {"gPictureResolutions", [] { gPictureResolutions.clear(); }, [] { gPictureResolutions.clear(); }},
      {"gBoardFileCommands", [] { gBoardFileCommands = BoardFileCommands{}; }, [] { gBoardFileCommands.Destroy(); }},
      {"gFootprintLibrary", BuildFootprintLibrary, ReleaseFootprintLibrary},
      {"gCanvasWindowHook", BuildCanvasWindowHook, ReleaseCanvasWindowHook},
      {"gLayerPageCheckBoxes", ClearLayerPageCheckBoxes, ClearLayerPageCheckBoxes},
      {"gLayerPageColorBoxes", [] { gLayerPageColorBoxes = {}; }, [] { gLayerPageColorBoxes = {}; }},
      {"gNetTable", BuildNetTable, ReleaseNetTable},
      {"gHookEngine",
       [] {
         // The new engine is assigned before InitHookEngine runs, since assigning afterwards would
         // discard what the routine set up.
         gHookEngine = HookEngine{};
         RunInit("InitHookEngine", InitHookEngine);
       },
       [] { gHookEngine.Destroy(); }},
      {"gMidLayerListUnits", [] { gMidLayerListUnits = {}; }, [] { gMidLayerListUnits = {}; }},
      // Released after the objects: the text globals.
      {"gCreateFootprintDialogMode", nullptr, [] { gCreateFootprintDialogMode.clear(); }},
      {"gProgramVersionText", nullptr, [] { gProgramVersionText.clear(); }},
      {"gNetDialogName", nullptr, [] { gNetDialogName.clear(); }},
      {"gCreateFootprintDialogName", nullptr, [] { gCreateFootprintDialogName.clear(); }},
      {"gBoardFileName", nullptr, [] { gBoardFileName.clear(); }},
      {"gProjectFolder", nullptr, [] { gProjectFolder.clear(); }},
  };
  return block;
}

// InitAllGlobals builds this block after block one, so the board, settings and layer table exist
// when the tools are made. The names feed only the log here, so "ComponentDialogParams" need not
// match the variable gComponentDialogParams.
const std::vector<GlobalEntry>& GlobalBlockTwo() {
  static const std::vector<GlobalEntry> block = {
      {"gGerberFiles", [] { gGerberFiles.clear(); }, [] { gGerberFiles.clear(); }},
      {"gGerberLayerChoice", [] { gGerberLayerChoice.clear(); }, [] { gGerberLayerChoice.clear(); }},
      // The controller with its ten tools, each built through its slot.
      {"gCommandController", BuildCommandController, [] { gCommandController.Destroy(); }},
      {"gPickCandidates", [] { ClearPickCandidates(); }, [] { ClearPickCandidates(); }},
      {"gPickChosen", [] { gPickChosen = ElementRef{}; }, [] { gPickChosen = ElementRef{}; }},
      {"ComponentDialogParams", [] { ResetBlock(gComponentDialogParams); }, [] { ResetBlock(gComponentDialogParams); }},
      {"TextDialogParams", [] { ResetBlock(gTextDialogParams); }, [] { ResetBlock(gTextDialogParams); }},
      {"TrackDialogParams", [] { ResetBlock(gTrackDialogParams); }, [] { ResetBlock(gTrackDialogParams); }},
      {"PadDialogParams", [] { ResetBlock(gPadDialogParams); }, [] { ResetBlock(gPadDialogParams); }},
      {"ArcDialogParams", [] { ResetBlock(gArcDialogParams); }, [] { ResetBlock(gArcDialogParams); }},
      {"ViaDialogParams", [] { ResetBlock(gViaDialogParams); }, [] { ResetBlock(gViaDialogParams); }},
      {"CopperPourDialogParams", ResetCopperPourBlock, ResetCopperPourBlock},
      // Text globals, released after the objects (ComponentDialogParams.footprintName
      // goes with its block).
      {"gGraphicsLastError", nullptr, [] { gGraphicsLastError.clear(); }},
  };
  return block;
}

// ClearPanAnchor is used directly for both build and release, because the cleared state is also
// the starting state.
const std::vector<GlobalEntry>& GlobalBlockThree() {
  static const std::vector<GlobalEntry> block = {
      {"gPanAnchor", ClearPanAnchor, ClearPanAnchor},
      {"gMergeNetCandidates", [] { gMergeNetCandidates.clear(); }, [] { gMergeNetCandidates.clear(); }},
      // Released after the objects: the text global.
      {"gEditOperationName", nullptr, [] { gEditOperationName.clear(); }},
  };
  return block;
}

// Each pair of functions handles one block, so a block can be built and released without the other
// two.
void InitGlobals() { RunBuild(GlobalBlockOne()); }
void FreeGlobals() { RunRelease(GlobalBlockOne()); }
void InitToolModuleGlobals() { RunBuild(GlobalBlockTwo()); }
void FreeToolModuleGlobals() { RunRelease(GlobalBlockTwo()); }
void InitDialogModuleGlobals() { RunBuild(GlobalBlockThree()); }
void FreeDialogModuleGlobals() { RunRelease(GlobalBlockThree()); }

// The order matters: a build function may use objects from earlier blocks but not from later ones.
void InitAllGlobals() {
  InitGlobals();
  InitToolModuleGlobals();
  InitDialogModuleGlobals();
}

// Blocks are released in building order, not in reverse. gBoard is thus already destroyed when
// gCommandController.Destroy() runs, and a release function must not count on the contents of an
// object released before it.
void ExitRoutine() {
  FreeGlobals();
  FreeToolModuleGlobals();
  FreeDialogModuleGlobals();
}

// The log is created on first use, so it exists whenever the first entry is written. Nothing here
// empties it: a second build and release in the same process adds its entries after the first
// ones, unless the caller clears the log through this reference.
std::vector<std::string>& GlobalBlockLog() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace drelk
