#pragma once

#include <functional>
#include <string>

namespace drelk {

// The page that names the newest version: "http://" host "/col.jsp?id=101".
extern std::string gUpdatePageAddress;
// Points the start page's news view at an address; the main window installs
// it. Runs on the user-interface thread.
extern std::function<void(const std::string& address)> gPointNewsView;

inline constexpr const char* kUpdateNoticeStart =
    "<div class='lightModuleOuterContent lightModuleOuterContent481'>"
    "<div class='fk-editor simpleText fk-editor-break-word  '>V";
inline constexpr const char* kUpdateNoticeEnd = "</div>";
inline constexpr const char* kNewerVersionMessage = "您当前版本不是最新版，请到软件的【起始页】下载最新版本";

// The page's UTF-8 bytes as program text, through the GBK code page.
std::string ConvertPageEncoding(const std::string& pageBytes);
// Reads the update page, points the news view at the server it names and
// tells the user when that version is newer. The window work is handed to the
// user-interface thread; safe to run on any thread.
void CheckForUpdate();
// The thread procedure of the update check.
void UpdateCheckThreadEntry(void* parameter);
// Starts the update check on its own thread, not waited for.
void StartUpdateCheckThread();

}  // namespace drelk
