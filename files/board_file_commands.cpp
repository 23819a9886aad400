#include "files/board_file_commands.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/board_document.h"
#include "core/export_left_out.h"
#include "files/ask_file_name.h"
#include "files/board_importers.h"
#include "files/project_state.h"
#include "files/unusable_file.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "platform/path_kind.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"

namespace drelk {

BoardFileCommands gBoardFileCommands;

void BoardFileCommands::ImportBrd() {
  std::vector<std::string> paths;
  if (!AskFileName("打开BRD", {"文本文档 (*.brd)", "*.brd", "所有文件 (*.*)", "*.*"}, paths, 0, "", gProjectFolder,
                   false, false)) {
    return;
  }
  std::string bytes;
  ReadWholeFile(paths.front(), bytes);
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  Importers().ImportBrdFile(gBoard, GbkToUtf8(bytes));
}

void BoardFileCommands::ImportProtel() {
  std::vector<std::string> paths;
  if (!AskFileName("打开PCB", {"Protel 2.8 File (*.pcb)", "*.pcb", "PCB ASCII File(*.PcbDoc)", "*.PcbDoc"}, paths, 0, "",
                   gProjectFolder, false, false)) {
    return;
  }
  Importers().ImportProtel28(gBoard, paths.front());
}

bool BoardFileCommands::ExportProtel(const std::string& path, bool pcbDoc) {
  // As a board save: written beside, renamed over only when whole, so a full
  // disk never cuts an earlier export short.
  ExportLeftOut leftOut;
  const bool written = WriteFileBeside(path, [pcbDoc, &leftOut](int file) {
    leftOut = pcbDoc ? gBoard.ExportProtelPcbDoc(file) : gBoard.ExportProtel28(file);
    return true;
  });
  // As an import tells what it could not take, the export tells what the
  // file could not hold, once the file is there.
  if (written && !leftOut.Empty()) ShowMessage(leftOut.Message(), "提示", kMbOk | kMbIconInformation);
  return written;
}

int BoardFileCommands::AddUnderlayPicture(const std::string& path, int layer) {
  return gBoard.LoadUnderlayOnCurrentLayer(path, layer);
}

void BoardFileCommands::ReadBoard(int file) {
  gBoard.OpenBoardFile(file, 0);
  CloseFileNumber(file);
}

void BoardFileCommands::WriteBoard(int file) {
  gBoard.WriteBoardFile(file);
  CloseFileNumber(file);
}

void BoardFileCommands::ImportGerberFolder() {
  std::string folder;
  if (!Questions().AskFolder("打开", gProjectFolder, folder) || folder.empty()) return;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The folder's files in name order, so a listing does not depend on how
  // the file system happens to keep them.
  // Only plain files are offered; what stands at each other entry (a folder,
  // a pipe, a device, a link to nothing) is said when the import ends.
  std::vector<std::string> names;
  std::vector<std::string> others;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code typeError;
    (entry.is_regular_file(typeError) ? names : others).push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::sort(others.begin(), others.end());
  std::vector<std::string> files;
  for (const std::string& name : names) files.push_back(folder + "/" + name);
  std::vector<std::string> unlisted;
  for (const std::string& name : others) {
    const std::string path = folder + "/" + name;
    const PathKind kind = KindOfPath(path);
    unlisted.push_back(UnusableFileText(kind == PathKind::kReadableFile ? PathKind::kNotAPlainFile : kind, "", path));
  }
  std::vector<GerberFileChoice> choices;
  if (Importers().ChooseGerberLayers(files, choices)) Importers().ImportGerberFiles(choices, unlisted);
}

std::string ProtelDesignStub(const std::string& base) {
  return "[Design Root]\r\nVersion=1.0.0\r\n[Directory]\r\n" + base + "pcb=PCB\r\n[" + base +
         "pcb]\r\nEditor Kind=PCB";
}

}  // namespace drelk
