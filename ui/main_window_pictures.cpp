#include <algorithm>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/view_transform.h"
#include "files/ask_file_name.h"
#include "files/board_file_commands.h"
#include "files/project_pictures.h"
#include "files/project_state.h"
#include "interaction/command_facade.h"
#include "platform/modal_questions.h"
#include "platform/write_failure_reason.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

const char* const kTree = "树型框1";
const char* const kPictureBranch = "底图";

// Every tree item below parent, depth first.
void CollectTreeItems(const Form& form, TreeItem parent, std::vector<TreeItem>& items) {
  for (const TreeItem child : form.TreeChildren(kTree, parent)) {
    items.push_back(child);
    CollectTreeItems(form, child, items);
  }
}

// A change of the picture list that does not reach the project file is gone
// at the next opening: the user hears of it now.
void SaveProjectFileOrSay() {
  if (!SaveProjectFile())
    ShowMessage(WithWriteFailureReason("工程文件保存失败，图片的改动没有保存：" + ProjectFilePath()), "错误",
                kMbOk | kMbIconStop);
}

// The first accepted picture sets the view's pixels per inch (it was
// `before`). The zoom makes up for it: every board point stays on the pixel
// it was on, and nothing moves until a picture is put under a layer.
void KeepTheBoardInPlace(double before) {
  if (GetViewPixelsPerInch() == before) return;
  SetViewState({}, false, {}, false, 0.0, false, GetViewZoom() * before / GetViewPixelsPerInch(), true, {}, false);
}

}  // namespace

void MainWindow::OnMenuImportUnderlay() {
  ProjectXmlElement* list = PictureListNode();
  if (list == nullptr) return;
  std::vector<std::string> paths;
  // The scans are usually kept with the project: the dialog starts there,
  // wherever the project was moved to, not where a dialog was last left.
  if (!AskFileName(kImportPictureDialogTitle,
                   {kImportPictureFilterText, kImportPicturePatterns, "所有文件 (*.*)", "*.*"}, paths, 0, "",
                   GetProjectFolderText(), false, true)) {
    return;
  }
  const double scale = GetViewPixelsPerInch();
  std::vector<std::string> alreadyListed;
  const int added = AddPictureEntries(*list, gUnderlayPictures, paths, &alreadyListed);
  RebuildPictureBranch();
  SaveProjectFileOrSay();
  if (GetViewPixelsPerInch() != scale) {
    KeepTheBoardInPlace(scale);
    if (form_.IsControlVisible("画板工作区")) RedrawView();
  }
  // Importing changes nothing on the board: say how a picture gets there.
  if (added > 0) SetStatusText(kShowImportedPictureHint);
  // Every name given is taken or said: a refused one was said as it came.
  if (!alreadyListed.empty())
    ShowMessage(AlreadyListedPicturesNotice(alreadyListed), "提示", kMbOk | kMbIconInformation);
}

void MainWindow::OnMenuDeleteUnderlay() {
  const TreeItem item = form_.SelectedTreeItem(kTree);
  if (item == 0 || form_.TreeItemText(kTree, form_.TreeParent(kTree, item)) != kPictureBranch) return;
  DeleteUnderlayPicture(static_cast<int>(form_.TreeItemValue(kTree, item)));
}

void MainWindow::LoadUnderlayPicture(int k) {
  if (k < 1 || k > static_cast<int>(gUnderlayPictures.size())) return;
  const std::string path = gUnderlayPictures[k - 1];
  if (PictureAwaitsResolution(path)) {
    // Its question was cancelled: it is shown only at a resolution given.
    ProjectXmlElement* list = PictureListNode();
    const double scale = GetViewPixelsPerInch();
    if (list == nullptr || AskAwaitedResolution(*list, path) == 0) return;
    KeepTheBoardInPlace(scale);
    RebuildPictureBranch();
    SaveProjectFileOrSay();
  }
  // The layer may still name this scan where the project was copied from
  // (the project did not list it at the opening): it is the same scan, put
  // back where it was aligned, as the opening would have put it.
  if (const LayerId layer = CurrentLayer(); layer >= 1 && layer <= kLayerCount) {
    std::string& named = gBoard.layers[static_cast<std::size_t>(layer) - 1].underlayFile;
    if (std::find(gUnderlayPictures.begin(), gUnderlayPictures.end(), named) == gUnderlayPictures.end() &&
        LayerHoldsProjectPicture(named, path, GetProjectFolderText()))
      named = path;
  }
  SetStatusText(kLoadingPictureStatusText);
  gBoardFileCommands.AddUnderlayPicture(path, 0);
  SetStatusText("");
  RefreshPictureMarks();
}

void MainWindow::RefreshPictureMarks() {
  std::vector<TreeItem> items;
  CollectTreeItems(form_, 0, items);
  for (const TreeItem branch : items) {
    if (form_.TreeItemText(kTree, branch) != kPictureBranch) continue;
    for (const TreeItem item : form_.TreeChildren(kTree, branch)) {
      const std::int64_t k = form_.TreeItemValue(kTree, item);
      if (k < 1 || k > static_cast<std::int64_t>(gUnderlayPictures.size()) ||
          form_.TreeItemText(kTree, item) != PictureItemText(gUnderlayPictures[static_cast<std::size_t>(k) - 1])) {
        RebuildPictureBranch();
        return;
      }
    }
  }
}

int MainWindow::DeleteUnderlayPicture(int k) {
  ProjectXmlElement* list = PictureListNode();
  if (list == nullptr) return 0;
  const std::string path = RemovePictureEntry(*list, gUnderlayPictures, k);
  if (path.empty()) return 0;
  gCommandFacade.RemoveUnderlayPicture(path);
  RebuildPictureBranch();
  SaveProjectFileOrSay();
  // A picture shown under the current layer goes from the board at once.
  if (form_.IsControlVisible("画板工作区")) RedrawView();
  return 1;
}

void MainWindow::RebuildPictureBranch() {
  std::vector<TreeItem> items;
  CollectTreeItems(form_, 0, items);
  bool deleted = false;
  for (const TreeItem item : items) {
    // A branch deleted earlier in the scan took its children with it.
    if (form_.TreeItemText(kTree, item) != kPictureBranch) continue;
    deleted = form_.DeleteTreeItem(kTree, item) || deleted;
  }
  if (!deleted) return;
  const std::vector<TreeItem> projects = form_.TreeChildren(kTree, 0);
  if (projects.empty()) return;
  const TreeItem branch = form_.AddTreeItem(kTree, projects.front(), kPictureBranch, 2);
  for (std::size_t k = 0; k < gUnderlayPictures.size(); ++k)
    form_.AddTreeItem(kTree, branch, PictureItemText(gUnderlayPictures[k]), 3, static_cast<std::int64_t>(k + 1));
  form_.ExpandTreeItem(kTree, branch, true);
}

}  // namespace drelk
