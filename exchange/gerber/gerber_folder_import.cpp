#include "exchange/gerber/gerber_folder_import.h"

#include "exchange/gerber/gerber_importer.h"
#include "exchange/gerber/gerber_layer_dialog.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

const char* Reason(GerberFileResult result) {
  switch (result) {
    case GerberFileResult::kUnreadable: return "无法读取";
    case GerberFileResult::kNotGerber: return "不是Gerber文件";
    case GerberFileResult::kCutShort: return "元素过多，只导入了一部分";
    case GerberFileResult::kRead: break;
  }
  return "";
}

}  // namespace

bool GerberFolderImport::ChooseGerberLayers(const std::vector<std::string>& files,
                                            std::vector<GerberFileChoice>& choices) {
  return drelk::ChooseGerberLayers(files, choices) != 0;
}

void GerberFolderImport::ImportGerberFiles(const std::vector<GerberFileChoice>& choices) {
  GerberImporter importer;
  std::string problems;
  for (const GerberFileChoice& choice : choices) {
    const GerberFileResult result = importer.ImportFile(choice.path, choice.layer);
    if (result != GerberFileResult::kRead) problems += "\r\n" + choice.path + "（" + Reason(result) + "）";
  }
  importer.Destroy();
  if (!problems.empty()) ShowMessage("以下Gerber文件未能完整导入：" + problems, "提示", kMbOk | kMbIconWarning);
}

void InstallGerberFolderImport() {
  static GerberFolderImport imports;
  InstallGerberImports(&imports);
}

}  // namespace drelk
