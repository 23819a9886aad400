#include "exchange/library/footprint_side_tab.h"

#include <algorithm>
#include <filesystem>

#include "exchange/library/footprint_library.h"
#include "exchange/library/footprint_preview.h"
#include "files/ask_file_name.h"
#include "files/project_libraries.h"
#include "files/project_state.h"
#include "files/unusable_file.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "platform/profile_ini.h"
#include "platform/program_folder.h"
#include "platform/replace_file.h"
#include "platform/write_failure_reason.h"

namespace drelk {
namespace {

constexpr char kLibraries[] = "列表框封装库";
constexpr char kFootprints[] = "列表框封装";
constexpr char kPreview[] = "画板封装预览";
const MenuPath kFootprintMenu = {"封装列表"};
const MenuPath kLibraryMenu = {"封装库表"};

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

}  // namespace

FootprintSideTab::FootprintSideTab(Form& form, std::vector<std::string>& libraryPaths)
    : form_(form), libraryPaths_(libraryPaths) {}

void FootprintSideTab::AddControls(const std::string& tabs, int page) {
  Form& f = form_;
  f.AddControlOnPage(ControlKind::kButton, "按钮添加库", {24, 120, 48, 24}, tabs, page, "添加/删除");
  f.AddControlOnPage(ControlKind::kListBox, kFootprints, {26, 174, 78, 106}, tabs, page);
  f.AddControlOnPage(ControlKind::kButton, "按钮创建封装", {32, 304, 40, 24}, tabs, page, "创建");
  f.AddControlOnPage(ControlKind::kButton, "按钮放置封装", {80, 304, 40, 24}, tabs, page, "放置");
  f.AddControlOnPage(ControlKind::kDrawingPanel, kPreview, {32, 334, 78, 88}, tabs, page);

  const MenuItemFlags hidden{true, false, false, 0};
  f.AddMenuItem({}, kFootprintMenu[0], hidden);
  f.AddMenuItem(kFootprintMenu, "新建");
  f.AddMenuItem(kFootprintMenu, "重命名", {false, true, false, 0});
  f.AddMenuItem(kFootprintMenu, "放置");
  f.AddMenuSeparator(kFootprintMenu);
  f.AddMenuItem(kFootprintMenu, "删除");
  f.AddMenuItem({}, kLibraryMenu[0], hidden);
  f.AddMenuItem(kLibraryMenu, "添加");
  f.AddMenuItem(kLibraryMenu, "新建");
  f.AddMenuSeparator(kLibraryMenu);
  f.AddMenuItem(kLibraryMenu, "删除", {true, true, false, 0});
}

void FootprintSideTab::Bind() {
  Form& f = form_;
  auto rightClick = [](std::function<void()> handler) {
    return [handler](const FormMouse& mouse) {
      if (mouse.button == kMouseRight) handler();
    };
  };
  f.OnSelectionChanged(kLibraries, [this] { OnLibraryListSelect(); });
  f.OnMouseUp(kLibraries, rightClick([this] { OnLibraryListRightClick(); }));
  f.OnSelectionChanged(kFootprints, [this] { OnFootprintListCurrentChanged(); });
  f.OnMouseUp(kFootprints, [this](const FormMouse& mouse) {
    if (mouse.button == kMouseRight) OnFootprintListRightClick();
    if (mouse.button == kMouseLeft) OnFootprintListClick();
  });
  f.OnClick("按钮添加库", [this] {
    if (addLibrary) addLibrary();
  });
  f.OnClick("按钮创建封装", [this] { OnCreateFootprintClick(); });
  f.OnClick("按钮放置封装", [this] {
    if (placeFootprint) placeFootprint();
  });
  f.OnMenu({kFootprintMenu[0], "新建"}, [this] { OnMenuFootprintNew(); });
  f.OnMenu({kFootprintMenu[0], "放置"}, [this] { OnMenuFootprintPlace(); });
  f.OnMenu({kFootprintMenu[0], "删除"}, [this] { OnDeleteFootprintClick(); });
  f.OnMenu({kLibraryMenu[0], "添加"}, [this] { OnMenuLibraryAdd(); });
  f.OnMenu({kLibraryMenu[0], "新建"}, [this] { OnMenuLibraryNew(); });
  f.OnMenu({kLibraryMenu[0], "删除"}, [this] { OnMenuDeleteLibrary(); });
  f.OnPaintRequest(kPreview, [this] { OnFootprintPreviewPaint(); });
  if (gFootprintLibrary) {
    gFootprintLibrary->refreshFootprintList = [this](const std::string& path, bool selectCurrent) {
      RefreshFootprintList(path, selectCurrent);
    };
  }
}

void FootprintSideTab::RefreshFootprintList(const std::string& path, bool selectCurrent) {
  if (!gFootprintLibrary) return;
  FootprintLibrary& library = *gFootprintLibrary;
  const std::string shownBefore = library.GetPath();
  const bool read = library.Open(path);
  ListOpenLibrary(read, shownBefore, selectCurrent);
}

void FootprintSideTab::ListOpenLibrary(bool read, const std::string& shownBefore, bool selectCurrent) {
  if (!gFootprintLibrary) return;
  FootprintLibrary& library = *gFootprintLibrary;
  form_.ClearItems(kFootprints);
  std::vector<FootprintEntry> entries;
  library.GetEntries(entries);
  for (const FootprintEntry& entry : entries) form_.AddItem(kFootprints, entry.name, entry.position);
  // The preview shows the current footprint of the library now open, as its
  // next paint would, or nothing: never one of the library before.
  if (library.GetPath() != shownBefore) library.RepaintCurrentFootprint();
  // A damaged file is said once, as it is read, with what it lost.
  const std::string damage = read ? library.DamageNotice() : std::string();
  if (!damage.empty()) ShowMessage(damage, "错误", kMbOk | kMbIconStop);
  if (!selectCurrent) {
    // No row may look chosen: the list can take a focus row of its own.
    form_.SelectItem(kFootprints, kNoItem);
    return;
  }
  for (int i = 0; i < form_.ItemCount(kFootprints); ++i) {
    if (form_.ItemData(kFootprints, i) != library.GetCurrentEntry()) continue;
    form_.SelectItem(kFootprints, i);
    break;
  }
}

void FootprintSideTab::CloseFootprintLibrary() {
  form_.ClearItems(kFootprints);
  if (!gFootprintLibrary) return;
  gFootprintLibrary->Close();
  gFootprintLibrary->preview().Clear();
  gFootprintLibrary->preview().Present();
}

void FootprintSideTab::OnLibraryListSelect() {
  const int selected = form_.SelectedItem(kLibraries);
  if (selected == kNoItem) return;
  const std::int64_t i = form_.ItemData(kLibraries, selected);
  if (i < 1 || i > static_cast<std::int64_t>(libraryPaths_.size())) return;
  const std::string path = libraryPaths_[static_cast<std::size_t>(i - 1)];
  RefreshFootprintList(path, false);
  // An empty list alone would read as a library without footprints.
  if (const std::string unusable = UnusableFileText(kFootprintLibraryWords, path); !unusable.empty())
    ShowMessage(unusable, "错误", kMbOk | kMbIconStop);
}

void FootprintSideTab::OnLibraryListRightClick() { form_.PopUpMenu(kLibraryMenu); }

void FootprintSideTab::OnFootprintListCurrentChanged() {
  const int selected = form_.SelectedItem(kFootprints);
  if (selected == kNoItem || !gFootprintLibrary) return;
  FootprintLibrary& library = *gFootprintLibrary;
  library.SetCurrentEntry(static_cast<std::int32_t>(form_.ItemData(kFootprints, selected)));
  library.ShowCurrentFootprint();
  // A blank preview alone would not say why.
  if (library.CurrentEntryLost())
    ShowMessage(FootprintDataLostMessage(library.GetCurrentName()), "错误", kMbOk | kMbIconStop);
}

void FootprintSideTab::OnFootprintPreviewPaint() {
  if (gFootprintLibrary) gFootprintLibrary->RepaintCurrentFootprint();
}

void FootprintSideTab::OnMenuFootprintPlace() {
  if (placeFootprint) placeFootprint();
}

void FootprintSideTab::OnMenuLibraryAdd() {
  if (addLibrary) addLibrary();
}

void FootprintSideTab::OnMenuLibraryNew() {
  if (newLibrary) newLibrary();
}

void FootprintSideTab::OnFootprintListRightClick() {
  if (form_.SelectedItem(kFootprints) != kNoItem) form_.PopUpMenu(kFootprintMenu);
}

void FootprintSideTab::OnMenuFootprintNew() {
  if (beginCreateFootprint) beginCreateFootprint();
  form_.FocusControl("画板工作区");
}

void FootprintSideTab::OnDeleteFootprintClick() {
  const int selected = form_.SelectedItem(kFootprints);
  if (selected == kNoItem) return;
  const std::string name = form_.ItemText(kFootprints, selected);
  if (name.empty() || !gFootprintLibrary) return;
  FootprintLibrary& library = *gFootprintLibrary;
  library.DeleteFootprint(name);
  library.SaveOrRevert();
  library.ShowCurrentFootprint();
  RefreshFootprintList(library.GetPath(), false);
}

void FootprintSideTab::OnMenuDeleteLibrary() {
  if (ShowMessage(kDeleteLibraryQuestion, "", kMbYesNo) != kIdYes) return;
  const int selected = form_.SelectedItem(kLibraries);
  if (selected == kNoItem) return;
  const std::int64_t i = form_.ItemData(kLibraries, selected);
  if (i < 1 || i > static_cast<std::int64_t>(libraryPaths_.size())) return;
  const std::string path = libraryPaths_[static_cast<std::size_t>(i - 1)];
  // As the question warns: the library file goes for good. One that cannot be
  // removed stays listed, and the user is told.
  std::error_code error;
  std::filesystem::remove(std::filesystem::u8path(path), error);
  if (error) {
    ShowMessage(kLibraryNotDeletedMessage + path, "", kMbOk | kMbIconStop);
    return;
  }
  libraryPaths_.erase(libraryPaths_.begin() + (i - 1));
  if (gFootprintLibrary && gFootprintLibrary->GetPath() == path) form_.ClearItems(kFootprints);
  if (refreshLibraryList) refreshLibraryList();
}

void FootprintSideTab::OnMenuBuildLibrary() {
  std::vector<std::string> paths;
  // A library typed over an existing file replaces it only when the person
  // says so: the footprints made into it earlier would be gone.
  // It starts in the project folder, beside the project's own library.
  if (!AskFileName(kSaveDialogTitle, {kLibraryFileFilter, "*.DKlib"}, paths, 0, "DKlib", GetProjectFolderText(), true,
                   false))
    return;
  const std::string& path = paths.front();
  // A library that could not be written is neither copied nor listed.
  std::vector<FootprintNameChange> renamed;
  if (!exportLibrary || !exportLibrary(path, renamed)) {
    ShowMessage(WithWriteFailureReason(kLibraryNotBuiltMessage + path), "错误", kMbOk | kMbIconStop);
    return;
  }
  // The library open may be the file just written: it shows, and is added
  // to, as the file now stands.
  if (gFootprintLibrary && gFootprintLibrary->GetPath() == path) {
    gFootprintLibrary->Reopen();
    gFootprintLibrary->SetCurrentEntry(kFirstFootprintPosition);
    gFootprintLibrary->ShowCurrentFootprint();
    RefreshFootprintList(path, false);
  }
  CopyLibraryToProgramFolder(path);
  // Listed at once whichever side tab is shown, or it would be missing from
  // the list until the project was opened again.
  if (refreshLibraryList) refreshLibraryList();
  // The library lists them under names the board does not use: the person
  // learns which is which.
  if (!renamed.empty()) ShowMessage(FootprintNameChangesMessage(renamed), "提示", kMbOk | kMbIconInformation);
}

int FootprintSideTab::CopyLibraryToProgramFolder(const std::string& path) {
  const std::string target = ProgramFilePath(kBuiltLibrariesFolder) + "/" + FileNameOf(path);
  const bool existed = IsFile(target);
  if (existed && ShowMessage(kLibraryExistsQuestion, "", kMbYesNo) != kIdYes) return 0;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    ShowMessage(kLibraryNotCopiedMessage + target, "错误", kMbOk | kMbIconStop);
    return 0;
  }
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::u8path(ProgramFilePath(kBuiltLibrariesFolder)), error);
  // Not copied, it is not listed either: the list would name a library the
  // program folder does not hold.
  if (!ReplaceFileContent(target, bytes)) {
    ShowMessage(WithWriteFailureReason(kLibraryNotCopiedMessage + target, error ? error.value() : LastFileWriteError()),
                "错误", kMbOk | kMbIconStop);
    return 0;
  }
  // The project's own library, or one built here before, is listed once.
  if (!existed && std::find(libraryPaths_.begin(), libraryPaths_.end(), path) == libraryPaths_.end())
    libraryPaths_.push_back(path);
  RefreshFootprintList(path, false);
  WriteProfileString(ProgramFilePath(kLibraryLoadIni), "载入库", FileNameOf(path), "真");
  return 1;
}

}  // namespace drelk
