#pragma once

#include <functional>
#include <string>

namespace drelk {

// The page that names the newest version: "http://" host "/col.jsp?id=101".
extern std::string gUpdatePageAddress;
// Shows a page (program text, HTML) in the start page's news view; the main
// window installs it. Runs on the user-interface thread.
extern std::function<void(const std::string& page)> gShowNewsPage;

inline constexpr const char* kUpdateNoticeStart =
    "<div class='lightModuleOuterContent lightModuleOuterContent481'>"
    "<div class='fk-editor simpleText fk-editor-break-word  '>V";
inline constexpr const char* kUpdateNoticeEnd = "</div>";
inline constexpr const char* kNewerVersionMessage = "您当前版本不是最新版，请到软件的【起始页】下载最新版本";

// The page's UTF-8 bytes as program text, through the GBK code page.
std::string ConvertPageEncoding(const std::string& pageBytes);
// Reads the update page, shows the page of the news server it names in the
// news view and tells the user when that version is newer. Both pages are
// read on the calling thread and the window work is handed to the
// user-interface thread; safe to run on any thread.
void CheckForUpdate();
// The thread procedure of the update check.
void UpdateCheckThreadEntry(void* parameter);
// Starts the update check on its own thread, not waited for.
void StartUpdateCheckThread();

}  // namespace drelk
