#include "exchange/library/library_manager_dialog.h"

#include <filesystem>
#include <vector>

#include "exchange/library/footprint_library.h"
#include "files/storable_path.h"
#include "platform/modal_questions.h"
#include "platform/path_kind.h"
#include "platform/program_folder.h"

namespace drelk {
namespace {

constexpr char kGrid[] = "高级表格1";
// The grid's columns: file name, the "已激活" check box, path.
constexpr int kNameColumn = 1;
constexpr int kActivatedColumn = 2;
constexpr int kPathColumn = 3;

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

LibraryManagerDialog::LibraryManagerDialog() : form_("LibraryManagerDialog", FormKind::kModal, 494, 324) {
  form_.SetCaption("元件库管理");
  form_.AddControl(ControlKind::kGrid, kGrid, {8, 16, 472, 216});
  form_.AddControl(ControlKind::kButton, "按钮1", {85, 248, 72, 32}, "添加");
  form_.AddControl(ControlKind::kButton, "按钮2", {242, 248, 67, 32}, "删除");
  form_.AddControl(ControlKind::kButton, "按钮3", {387, 248, 67, 32}, "关闭");
  form_.OnClick("按钮1", [this] { OnInstallClick(); });
  form_.OnClick("按钮2", [this] { OnDeleteClick(); });
  form_.OnClick("按钮3", [this] { OnCloseClick(); });
  form_.onClosed = [this] { OnClosing(); };
}

void LibraryManagerDialog::Run() {
  OnCreated();
  form_.ShowModal();
  // A window that never showed reports no end: the check boxes go back anyway.
  OnClosing();
}

void LibraryManagerDialog::OnCreated() {
  form_.SetGridColumns(kGrid, 0,
                       {{160, "已安装", GridCellKind::kText, {}},
                        {45, "已激活", GridCellKind::kCheckBox, {}},
                        {260, "路径", GridCellKind::kText, {}}});
  const std::string path = ProgramFilePath(kLibraryIndexRelativePath);
  std::error_code error;
  const PathKind kind = KindOfPath(path);
  // A lost index is begun afresh, so that libraries can be installed again.
  if (kind == PathKind::kMissing) {
    std::filesystem::create_directories(std::filesystem::u8path(ProgramFilePath("Library")), error);
    WriteLibraryIndex(path, {});
  }
  // An index that is there but cannot be read is not taken for an empty one.
  if (const std::string unusable = LibraryIndexUnusableText(kind, path); !unusable.empty())
    ShowMessage(unusable, "信息：", kMbOk | kMbIconWarning);
  index_.Open(path);
  // What could not be read is not listed; the writes below keep it in the file.
  if (index_.Damaged()) ShowMessage(kLibraryIndexDamagedMessage + path, "信息：", kMbOk | kMbIconWarning);
  if (index_.Cut()) ShowMessage(LibraryIndexCutText(path, index_.Lost()), "信息：", kMbOk | kMbIconWarning);
  closed_ = false;
  for (int n = 1; index_.MoveTo(n); ++n) AddRowOfCurrentRecord();
}

void LibraryManagerDialog::AddRowOfCurrentRecord() {
  const int row = form_.AddGridRow(kGrid, "");
  form_.SetCellText(kGrid, row, kNameColumn, index_.ReadText(1));
  form_.SetCellChecked(kGrid, row, kActivatedColumn, index_.ReadBool(2));
  form_.SetCellText(kGrid, row, kPathColumn, index_.ReadText(3));
  form_.SetCellReadOnly(kGrid, row, kNameColumn, true);
  form_.SetCellReadOnly(kGrid, row, kPathColumn, true);
}

void LibraryManagerDialog::OnInstallClick() {
  FileDialogRequest request;
  request.control = "通用对话框1";  // the manager's own file dialog
  request.filters = {"DK封装文件(*.DKlib)", "*.DKlib"};
  request.defaultExtension = "DKlib";
  std::vector<std::string> paths;
  if (!Questions().AskFiles(request, paths) || paths.empty()) return;
  InstallFootprintLibrary(paths.front(), true, true, true);
}

bool LibraryManagerDialog::InstallFootprintLibrary(const std::string& path, bool reportDuplicate, bool activated,
                                                   bool addRow) {
  // The index keeps paths as GBK: one it cannot hold would come back naming
  // no file, and the library would be gone after the next start.
  if (!AcceptStorablePath(path)) return false;
  for (int n = 1; index_.MoveTo(n); ++n) {
    if (index_.ReadText(3) != path) continue;
    if (reportDuplicate) ShowMessage(kLibraryInstalledAlready, "", kMbOk);
    return false;
  }
  if (!index_.Append(MakeLibraryIndexRecord(FileNameOf(path), activated, path))) {
    ShowMessage(kLibraryIndexWriteFailed, "", kMbOk);
    return false;
  }
  if (addRow) AddRowOfCurrentRecord();
  // Only pointed to, never copied: a damaged file is said now, not first
  // when it is chosen in the side tab. (A name not there is refused by the
  // file dialog already.)
  if (KindOfPath(path) == PathKind::kMissing) return true;
  if (const std::string damage = LibraryFileDamageNotice(path); !damage.empty())
    ShowMessage(damage, "错误", kMbOk | kMbIconStop);
  return true;
}

void LibraryManagerDialog::OnDeleteClick() {
  const int row = form_.CurrentGridRow(kGrid);
  if (row < 1 || row > index_.RecordCount()) return;
  if (ShowMessage(kDeleteInstalledLibraryQuestion, "", kMbYesNo) != kIdYes) return;
  index_.MoveTo(row);
  index_.DeleteCurrent();
  if (!index_.Pack()) {
    // Kept, as the file still holds it: row n keeps standing for record n.
    index_.RecallCurrent();
    ShowMessage(kLibraryIndexWriteFailed, "", kMbOk);
    return;
  }
  form_.RemoveGridRow(kGrid, row);
}

void LibraryManagerDialog::OnCloseClick() { form_.Close(); }

void LibraryManagerDialog::OnClosing() {
  if (closed_) return;
  closed_ = true;
  bool written = true;
  for (int n = 1; index_.MoveTo(n); ++n) {
    const bool activated = form_.IsCellChecked(kGrid, n, kActivatedColumn);
    if (activated != index_.ReadBool(2)) written = index_.WriteBool(2, activated) && written;
  }
  index_.Close();
  if (!written) ShowMessage(kLibraryIndexWriteFailed, "", kMbOk);
}

void ShowLibraryManagerDialog() {
  LibraryManagerDialog dialog;
  dialog.Run();
}

}  // namespace drelk
