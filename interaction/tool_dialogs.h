#pragma once
// The settings dialogs the drawing tools open modally: line settings (track,
// rectangle frame), merge nets (track tool) and the edit-operation parameters.
// The main window installs the real windows; a test installs a scripted user.

#include <string>
#include <vector>

namespace drelk {

enum class ToolDialog {
  kLineSettings,   // "设置绘线属性": width, current layer, snap distance, snapping
  kMergeNets,      // "合并网络": reads gMergeNetCandidates, sets gMergeNetChoice
  kEditOperation,  // reads gEditOperationName, sets gEditOperationAccepted
};

class ToolDialogs {
 public:
  virtual ~ToolDialogs() = default;
  // Shows the window modally and returns when it has closed.
  virtual void ShowModal(ToolDialog which) = 0;
};

// Never null: without an installed implementation a window closes at once,
// as if closed with its close box.
ToolDialogs& ToolDialogsInstalled();
// Installs an implementation (the caller keeps it) and returns the previous
// one; nullptr restores the default.
ToolDialogs* InstallToolDialogs(ToolDialogs* dialogs);

extern std::vector<int> gMergeNetCandidates;  // net ids offered for a merge
extern int gMergeNetChoice;                   // chosen net id, 0 when given up
extern std::string gEditOperationName;        // operation the window is for
extern int gEditOperationAccepted;            // 1 when left with 确认

// Loads the line settings window modally; the caller redraws afterwards.
void ShowLineSettingsDialog();
// gMergeNetCandidates := netIds, gMergeNetChoice := 0, the window modally;
// returns gMergeNetChoice.
int ShowMergeNetsDialog(const std::vector<int>& netIds);
// gEditOperationAccepted := 0, gEditOperationName := name, the window
// modally; returns gEditOperationAccepted.
int ShowEditOperationDialog(const std::string& operationName);

}  // namespace drelk
