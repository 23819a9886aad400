#pragma once

// The language of the texts Qt draws itself: standard buttons, file dialogs,
// input boxes and context menus of edit boxes.
namespace drelk {

// The name a window without a caption of its own shows.
inline constexpr const char* kProgramName = "DRelk";

// Loads Qt's Chinese texts into the running application and names the
// application kProgramName. false when Qt's Chinese translation is not
// installed: the standard texts then stay English.
bool InstallInterfaceLanguage();

}  // namespace drelk
