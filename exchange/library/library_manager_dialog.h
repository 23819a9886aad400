#pragma once
// "元件库管理": the index of installed footprint libraries as a grid, one row
// per record (row n stands for record n): installing a library file, deleting
// an entry and switching entries on and off. The index stays open while the
// dialog is; closing it writes the check boxes back.

#include <string>

#include "files/library_index_database.h"
#include "platform/form.h"

namespace drelk {

inline constexpr const char* kLibraryInstalledAlready = "库已经安装，不须要重复安装";
inline constexpr const char* kDeleteInstalledLibraryQuestion = "是否要删除选中的库？";
inline constexpr const char* kLibraryIndexWriteFailed = "元件库数据文件无法写入";

class LibraryManagerDialog {
 public:
  LibraryManagerDialog();
  // Shows the window modally and returns once it has closed.
  void Run();

  void OnCreated();
  void OnInstallClick();
  void OnDeleteClick();
  void OnCloseClick();
  void OnClosing();

  // Records the library at path in the index unless a record holds that path
  // exactly (reported with reportDuplicate); with addRow the grid shows the
  // new record. false when nothing was recorded.
  bool InstallFootprintLibrary(const std::string& path, bool reportDuplicate, bool activated, bool addRow);

  Form& form() { return form_; }

 private:
  void AddRowOfCurrentRecord();

  Form form_;
  LibraryIndexDatabase index_;
  bool closed_ = false;
};

// Shows the manager modally and returns when it closes.
void ShowLibraryManagerDialog();

}  // namespace drelk
