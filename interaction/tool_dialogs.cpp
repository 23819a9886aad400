/*
 * Routes dialog requests to the installed implementation, or to a do-nothing default. Arguments
 * and answers travel through the globals: a request fills them, blocks in ShowModal, then reads
 * the answer the window left.
 */
#include "interaction/tool_dialogs.h"

namespace drelk {

std::vector<int> gMergeNetCandidates;
int gMergeNetChoice = 0;
std::string gEditOperationName;
int gEditOperationAccepted = 0;

namespace {

class ClosedAtOnce final : public ToolDialogs {
 public:
  void ShowModal(ToolDialog) override {}
};

ClosedAtOnce gClosedAtOnce;
ToolDialogs* gInstalled = nullptr;

}  // namespace

ToolDialogs& ToolDialogsInstalled() { return gInstalled ? *gInstalled : gClosedAtOnce; }

ToolDialogs* InstallToolDialogs(ToolDialogs* dialogs) {
  ToolDialogs* previous = gInstalled;
  gInstalled = dialogs;
  return previous;
}

void ShowLineSettingsDialog() { ToolDialogsInstalled().ShowModal(ToolDialog::kLineSettings); }

int ShowMergeNetsDialog(const std::vector<int>& netIds) {
  gMergeNetCandidates = netIds;
  // Cleared before the window opens, so that closing it without a choice returns 0 instead of the
  // previous merge's net id.
  gMergeNetChoice = 0;
  ToolDialogsInstalled().ShowModal(ToolDialog::kMergeNets);
  return gMergeNetChoice;
}

int ShowEditOperationDialog(const std::string& operationName) {
  gEditOperationAccepted = 0;
  gEditOperationName = operationName;
  ToolDialogsInstalled().ShowModal(ToolDialog::kEditOperation);
  return gEditOperationAccepted;
}

}  // namespace drelk
