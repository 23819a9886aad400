/*
 * Looks up the published version and the news page in the background. The update page yields a
 * notice of three parts joined by hyphens: the version to compare, then the host and port of the
 * news page. Both results travel to the event loop in one call, news first and message second.
 */
#include "ui/update_check.h"

#include <thread>
#include <vector>

#include "core/text_between.h"
#include "platform/application.h"
#include "platform/http_page.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"
#include "ui/about_window.h"

namespace drelk {

std::string gUpdatePageAddress = "http://www.drelk-pcb.cn/col.jsp?id=101";
std::function<void(const std::string& page)> gShowNewsPage;

namespace {

std::vector<std::string> SplitAtHyphens(const std::string& text) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    // Empty pieces are kept, and even an empty text gives one part.
    if (c == '-')
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}

}  // namespace

std::string ConvertPageEncoding(const std::string& pageBytes) {
  if (pageBytes.empty()) return {};
  return GbkToUtf8(Utf8ToGbk(pageBytes));
}

void CheckForUpdate() {
  std::string page;
  FetchHttpPage(gUpdatePageAddress, page);
  const std::string notice = TextBetween(ConvertPageEncoding(page), kUpdateNoticeStart, kUpdateNoticeEnd, 0, false);
  if (notice.empty()) return;
  const std::vector<std::string> parts = SplitAtHyphens(notice);
  // The notice 2.5-host-80 gives version 2.5, host and port 80. A hyphen inside the host would
  // make four parts and end the check.
  if (parts.size() != 3) return;
  const std::string address = "http://" + parts[1] + ":" + parts[2];
  // The news page comes from the same site: without network or page the view
  // keeps what it shows and nobody is told.
  std::string newsBytes;
  FetchHttpPage(address, newsBytes);
  const std::string newsPage = ConvertPageEncoding(newsBytes);
  // The margin keeps rounding from making equal versions look different; 2.4 against 2.5 gives
  // -0.1, so newer is true.
  const bool newer = ParseLeadingNumber(gProgramVersionText) - ParseLeadingNumber(parts[0]) < -1e-7;
  // Windows belong to the user-interface thread: the results go there.
  RunOnEventLoop([newsPage, newer] {
    // Calling an empty std::function throws, hence the second test.
    if (!newsPage.empty() && gShowNewsPage) gShowNewsPage(newsPage);
    if (newer) ShowMessage(kNewerVersionMessage, "", kMbOk);
  });
}

void UpdateCheckThreadEntry(void*) { CheckForUpdate(); }

// Without detach, destroying the still joinable thread object would terminate the program.
void StartUpdateCheckThread() { std::thread(UpdateCheckThreadEntry, nullptr).detach(); }

}  // namespace drelk
