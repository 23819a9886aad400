#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/element_ref.h"
#include "core/footprint_stored_names.h"
#include "core/net_table.h"
#include "interaction/canvas_input.h"

// One operation per edit, view, place, settings and tool command of the main
// window: it opens a canvas command by its command text or forwards to the
// board, the net table, the layer table or the settings.
namespace drelk {

class CommandFacade : public CanvasInput {
 public:
  void Destroy() { *this = CommandFacade{}; }
  CommandFacade Copy() const { return *this; }

  void ResetSettingsToDefaults();
  // 0 small, 1 half-screen, 2 full-screen cross; 0 for other styles.
  int SetCursorType(int style);
  // The length setters take the value in the unit named by the text when
  // unitGiven is set ("mm" exactly; any other text counts as mil).
  void SetCursorStep(float value, const std::string& unit, int unitGiven);
  // 0 (nothing changed) for a size not above 1e-7.
  int SetGridSize(double value, const std::string& unit, int unitGiven);
  void SetGridShown(int shown);
  // 0 dots, 1 lines; 0 for other types.
  int SetGridType(int type);
  void SetTrackWidth(float value, const std::string& unit, int unitGiven);
  void SetSnapDistance(float value, const std::string& unit, int unitGiven);
  void SetSnapEnabled(int enabled);
  std::int32_t NetIdByName(const std::string& name);
  // "mm" or "mil"; 0 for any other text.
  int SetUnit(const std::string& unit);
  void MakeFootprintFromSelection();
  // Writes a footprint library of the board's components at path; false when
  // the file could not be written (an old file there is kept). renamed gets
  // the footprints stored under another name than they carry.
  bool ExportFootprintLibrary(const std::string& path, std::vector<FootprintNameChange>& renamed);
  void BeginCreateFootprint();
  void BeginFilledRectangle();
  void BeginCopperPour();
  void BeginTrack();
  void BeginString();
  void BeginSetNet();
  void BeginComponent();
  void BeginPad();
  void BeginPadArray();
  void BeginVia();
  void BeginPlaceOrigin();
  void BeginCircle();
  void BeginThreePointArc();
  void BeginTwoPointArc();
  void BeginInsertElements();
  void BeginOffsetElement();
  void BeginFillet();
  void BeginChamfer();
  void BeginMoveSelection();
  void BeginAreaSelection(int outside, int deselect);
  void SelectAll();
  void ZoomToBoard();
  void BeginZoomToArea();
  void BeginAlignUnderlay();
  void ExplodeSelectedStrings();
  void AssignCurrentNetToSelection();
  void ExplodeSelectedComponents();
  void BeginMeasure();
  void Refresh();
  int NetCount() const;
  std::string GetUnit() const;
  void SwitchLayer(int layer);
  void BeginCopy();
  void BeginPaste();
  void BeginCut();
  std::int32_t GetReservedFlag1() const;
  std::int32_t GetReservedFlag2() const;
  int IsLayerDrawable(int layer) const;
  int CurrentLayer() const;
  std::string LayerName(int layer) const;
  void SelectNetMembers(std::int32_t netId, std::vector<std::string>& labels, int componentsOnly, int select);
  void CopyNetList(std::vector<NetEntry>& out) const;
  std::int32_t IsBoardModified() const;
  std::string GetCommandPrompt() const;
  void DeleteSelection();
  std::string UnderlayStatusText() const;
  void RemoveUnderlayPicture(const std::string& path);
  void ClearSelection();
  void ZoomToComponent(std::int32_t id);
  void EditComponentById(std::int32_t id);
  void ListComponentIds(std::vector<std::int32_t>& ids) const;
  std::string GetComponentLabelById(std::int32_t id) const;
  void CloseDocument();
  // Closes the open canvas command as repeated Esc would, level by level:
  // what a tool holds goes to the board, a half-made edit is undone. Runs
  // before anything saves, closes or asks whether the board was modified.
  void FinishOpenCommand();
  // The drawing tool running, by the name it was opened with; empty when none.
  std::string RunningToolCommand() const;
  // Opens that tool again after a save ended it, as the person left it.
  void ResumeTool(const std::string& name);
  // The open tool's finished work handed to the board, the tool left open
  // with its clicks; false when it has to be finished (closed) instead.
  bool HandOverOpenToolWork();
  // The board elements the open command hides only for its preview.
  std::vector<ElementRef> ElementsHiddenForPreview() const;
};

extern CommandFacade gCommandFacade;

}  // namespace drelk
