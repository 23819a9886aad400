#pragma once
// The footprint half of the side tab "封装库": the footprint list with its
// buttons and pop-up menu, the preview panel, the library list's clicks and
// the building of a library from the board into the program folder. Works on
// the main window's form and the open library.

#include <functional>
#include <string>
#include <vector>

#include "core/footprint_stored_names.h"
#include "platform/form.h"

namespace drelk {

inline constexpr const char* kLibraryExistsQuestion = "你添加的封装库已经存在，是否覆盖旧的文件。";
inline constexpr const char* kDeleteLibraryQuestion = "你正在删除元件库，删除后将永久销毁，无法恢复，确定要删除吗？";
inline constexpr const char* kLibraryNotDeletedMessage = "元件库文件无法删除：";
inline constexpr const char* kLibraryNotBuiltMessage =
    "生成封装库失败，文件没有写完整，原有文件没有改变：";
inline constexpr const char* kLibraryNotCopiedMessage = "封装库已生成，但没有复制到程序的封装库文件夹：";
inline constexpr const char* kLibraryFileFilter = "DK封装文件(*.DKlib)";
inline constexpr const char* kBuiltLibrariesFolder = "Library/pcb";
inline constexpr const char* kLibraryLoadIni = "Library/pcb/Lib.ini";

class FootprintSideTab {
 public:
  // Works on gFootprintLibrary; without one the lists stay empty.
  FootprintSideTab(Form& form, std::vector<std::string>& libraryPaths);

  // The footprint list, its buttons and the preview on page `page` of
  // `tabs`, and the pop-up menus "封装列表" and "封装库表".
  void AddControls(const std::string& tabs, int page);
  void Bind();

  void RefreshFootprintList(const std::string& path, bool selectCurrent);
  // The same for the library open now, opened by another road after the one
  // at shownBefore; its damage is said when read is set.
  void ListOpenLibrary(bool read, const std::string& shownBefore, bool selectCurrent);
  // The project closes: its library is no longer open, listed or shown.
  void CloseFootprintLibrary();
  void OnLibraryListSelect();
  void OnLibraryListRightClick();
  void OnFootprintListCurrentChanged();
  // The choice is taken by the current-item event; a click adds nothing.
  void OnFootprintListClick() {}
  void OnFootprintListRightClick();
  void OnCreateFootprintClick() { OnMenuFootprintNew(); }
  // The panel shows the current footprint again whenever it is uncovered.
  void OnFootprintPreviewPaint();
  void OnMenuFootprintNew();
  void OnMenuFootprintPlace();
  void OnMenuLibraryAdd();
  void OnMenuLibraryNew();
  void OnDeleteFootprintClick();
  void OnMenuDeleteLibrary();
  void OnMenuBuildLibrary();
  // 1 when the library was copied into the program's library folder.
  int CopyLibraryToProgramFolder(const std::string& path);

  // Installed by the main window.
  std::function<void()> addLibrary;        // "添加/删除": the manager, then the lists reloaded
  std::function<bool()> newLibrary;        // "新建"
  std::function<void()> placeFootprint;    // "放置"
  std::function<void()> beginCreateFootprint;
  // The board's footprints to a file, with those stored under another name.
  std::function<bool(const std::string& path, std::vector<FootprintNameChange>& renamed)> exportLibrary;
  std::function<void()> refreshLibraryList;

 private:
  Form& form_;
  std::vector<std::string>& libraryPaths_;
};

}  // namespace drelk
