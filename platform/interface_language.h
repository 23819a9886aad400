#pragma once

// The language of the texts Qt draws itself: standard buttons, file dialogs,
// input boxes and context menus of edit boxes, and the dates, sizes and file
// types the file dialog lists.
namespace drelk {

// The name a window without a caption of its own shows.
inline constexpr const char* kProgramName = "DRelk";

// Makes Qt's system locale Chinese (zh_CN) whatever the user's environment
// says; the environment itself is left as it was. Works only before Qt first
// reads the system locale, that is before the application object is made.
void UseChineseSystemLocale();

// Loads Qt's Chinese texts into the running application, makes Chinese
// (zh_CN) the default locale and names the application kProgramName. false
// when Qt's Chinese translation is not installed: the standard texts then
// stay English.
bool InstallInterfaceLanguage();

}  // namespace drelk
