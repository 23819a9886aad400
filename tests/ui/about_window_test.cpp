/*
 * Tests the about box, the splash and the update check with hand-driven timers, scripted questions
 * and HTTP servers on this machine. The base fixture installs the timers and clears the program's
 * hooks afterwards; the splash and update fixtures build on it and also restore the update page
 * address. An update check has two stages: the update page carries a notice of version, host and
 * port, and the server named there supplies the news page. That page ends up in the main window's
 * news view or, through a hook, in the fixture's list.
 */
#include "ui/about_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "platform/scripted_questions.h"
#include "platform/timer_seam.h"
#include "tests/core/temp_program_folder.h"
#include "tests/support/form_driver.h"
#include "tests/support/local_http_server.h"
#include "ui/main_window.h"
#include "ui/update_check.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::LocalHttpServer;
using testing_support::TempProgramFolder;

// Handling one event can post others, so a single pass might leave work undone.
void HandleEvents() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

std::string UpdatePage(const std::string& notice, bool closed = true) {
  return std::string("<html><body><p>news</p>") + kUpdateNoticeStart + notice + (closed ? "</div></div>" : "") +
         "<p>more</p></body></html>";
}

// The notice naming a news server on this machine.
std::string NoticeFor(const char* version, const LocalHttpServer& news) {
  return std::string(version) + "-127.0.0.1-" + std::to_string(news.port());
}

constexpr const char* kNewsPage = "<html><body><p>DRelk 新版本发布</p></body></html>";

class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before a test opens a window, so the splash's timer runs on the manual clock and
    // moves only with Advance.
    previousTimers_ = InstallTimers(&timers);
    gProgramVersionText = kProgramVersion;
  }
  void TearDown() override {
    // Released while the manual timers are still installed, so the window ends under the timer
    // seam it was opened with.
    ReleaseAboutWindow();
    InstallTimers(previousTimers_);
    // Tests set these hooks to lambdas that capture their locals or the fixture, so none may
    // outlive the test.
    gShowNewsPage = nullptr;
    gOfferLastProject = nullptr;
  }

  ManualTimers timers;
  ScriptedQuestions questions;

 private:
  TimerSeam* previousTimers_ = nullptr;
};

TEST_F(AboutWindowTest, TheAboutBoxShowsTheVersionAndGoesWhenItLosesTheFocus) {
  ShowAboutWindow(false);
  AboutWindow* about = ShownAboutWindow();
  ASSERT_NE(about, nullptr);
  Form& f = about->form();
  EXPECT_EQ(f.Caption(), "");
  EXPECT_EQ(f.ClientWidth(), 600);
  EXPECT_EQ(f.Text("透明标签1"), "DRelk抄板设计软件");
  EXPECT_EQ(f.Text("透明标签2"), "V0.494版");
  EXPECT_EQ(f.Text("透明标签3"), "DRelk为一款专业的PCB抄板及设计软件。\r\n\r\n特点：\r\n     高效、精准、易用、免费。");
  EXPECT_TRUE(f.HasPicture("图片框1"));
  // The plain about box starts no timer; only the splash closes by time.
  EXPECT_EQ(gAboutTimerInterval, 0);
  EXPECT_EQ(timers.ActiveCount(), 0);
  EXPECT_TRUE(f.IsOpen());
  about->OnDeactivated();
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(AboutWindowTest, AnotherWindowTakingTheFocusClosesTheAboutBoxButNotTheSplash) {
  for (const bool splash : {false, true}) {
    ShowAboutWindow(splash);
    HandleEvents();
    Form other("Other", FormKind::kModeless, 100, 100);
    other.Show();
    HandleEvents();
    // `splash` doubles as the expected state: the about box has closed, the splash is still open.
    EXPECT_EQ(ShownAboutWindow()->form().IsOpen(), splash) << splash;
    other.Close();
  }
}

// Esc dismisses the about box as every dialog goes on Esc; the splash stands
// its time whatever the user presses.
TEST_F(AboutWindowTest, EscClosesTheAboutBoxButNotTheSplash) {
  for (const bool splash : {false, true}) {
    ShowAboutWindow(splash);
    HandleEvents();
    Form& f = ShownAboutWindow()->form();
    FormDriver(f).PressEscape("透明标签1");
    EXPECT_EQ(f.IsOpen(), splash) << splash;
  }
}

// Starts each test with no drawing window attached, default settings and an empty layer table, and
// zeroes the window handles afterwards because the test's main window is gone by then.
class SplashTest : public AboutWindowTest {
 protected:
  void SetUp() override {
    AboutWindowTest::SetUp();
    gDrawingWindowAttached = 0;
    gSettings = SettingsRecord{};
    gLayerTable.clear();
  }
  void TearDown() override {
    // The main window was a local of the test and is already destroyed, so the pointer is dropped
    // before the base fixture releases the splash.
    SetSplashMainWindow(nullptr);
    gUpdatePageAddress = savedAddress_;
    AboutWindowTest::TearDown();
    gDrawingWindowAttached = 0;
    gDrawingWindowHandle = 0;
    gMainWindowHandle = 0;
  }

  TempProgramFolder folder;

 private:
  // Read while the fixture is constructed, before the test body can change the address.
  std::string savedAddress_ = gUpdatePageAddress;
};

TEST_F(SplashTest, TheSplashStandsTwoSecondsThenShowsTheMainWindowChecksForUpdatesAndOffersTheLastProject) {
  LocalHttpServer news(kNewsPage);
  // The notice names the program's own version, so the check fetches the news without a
  // newer-version message.
  LocalHttpServer server(UpdatePage(NoticeFor("0.494", news)));
  gUpdatePageAddress = server.Address("/col.jsp?id=101");
  MainWindow mainWindow;
  SetSplashMainWindow(&mainWindow);
  int offers = 0;
  bool mainShownWhenOffered = false;
  gOfferLastProject = [&] {
    ++offers;
    // Recorded inside the hook, because a check after Advance could not tell whether the main
    // window opened before the offer or after it.
    mainShownWhenOffered = mainWindow.IsOpen();
  };
  ShowAboutWindow(true);
  AboutWindow* splash = ShownAboutWindow();
  EXPECT_EQ(gAboutTimerInterval, 2000);
  const TimerId splashTimer = splash->timer();
  ASSERT_TRUE(timers.IsActive(splashTimer));
  EXPECT_EQ(timers.FindTimer("时钟1"), splashTimer);
  // One millisecond short of the 2000 ms interval; the single millisecond that follows makes the
  // timer fire.
  timers.Advance(1999);
  EXPECT_TRUE(splash->form().IsOpen());
  EXPECT_FALSE(mainWindow.IsOpen());
  timers.Advance(1);
  EXPECT_FALSE(splash->form().IsOpen());
  EXPECT_TRUE(mainWindow.IsOpen());
  EXPECT_EQ(timers.waitedMs(), 500u);
  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(mainShownWhenOffered);
  EXPECT_FALSE(timers.IsActive(splashTimer));
  // The update check runs on its own thread and fills the news view.
  for (int i = 0; i < 500 && mainWindow.form().Text("超文本浏览框1") != kNewsPage; ++i) {
    // The manual timers do not drive that thread, so this sleeps in real time: at most 500 rounds
    // of 10 ms, about 5 seconds, handling events in each round so the page can reach the view.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    HandleEvents();
  }
  EXPECT_EQ(mainWindow.form().Text("超文本浏览框1"), kNewsPage);
  ASSERT_EQ(server.requestLines().size(), 1u);
  EXPECT_EQ(server.requestLines()[0], "GET /col.jsp?id=101 HTTP/1.1");
  ASSERT_EQ(news.requestLines().size(), 1u);
  EXPECT_EQ(news.requestLines()[0], "GET / HTTP/1.1");
  mainWindow.form().Close();
}

class UpdateCheckTest : public AboutWindowTest {
 protected:
  void TearDown() override {
    gUpdatePageAddress = savedAddress_;
    AboutWindowTest::TearDown();
  }

  // Runs the check against a page and hands the user-interface work over.
  void CheckAgainst(const std::string& page) {
    // The server lives only for this call, so each call tests one page. CheckForUpdate runs on the
    // test's own thread here, unlike in the splash.
    LocalHttpServer server(page);
    gUpdatePageAddress = server.Address("/col.jsp?id=101");
    CheckForUpdate();
    HandleEvents();
  }

  std::vector<std::string> shownPages;

 private:
  std::string savedAddress_ = gUpdatePageAddress;

 public:
  UpdateCheckTest() {
    // Captures the fixture; the base TearDown clears the hook before the fixture is destroyed.
    gShowNewsPage = [this](const std::string& page) { shownPages.push_back(page); };
  }
};

TEST_F(UpdateCheckTest, ANewerVersionIsToldAndTheNewsViewShowsTheNamedServersPage) {
  LocalHttpServer news(kNewsPage);
  // 0.5 must count as newer than 0.494, which a comparison part by part would get wrong, as 5 is
  // less than 494.
  CheckAgainst(UpdatePage(NoticeFor("0.5", news)));
  EXPECT_EQ(shownPages, (std::vector<std::string>{kNewsPage}));
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, kNewerVersionMessage);
  EXPECT_EQ(questions.asked()[0].caption, "");
  EXPECT_EQ(questions.asked()[0].style, static_cast<unsigned>(kMbOk));
}

TEST_F(UpdateCheckTest, TheSameOrAnOlderVersionOnlyShowsTheNewsPage) {
  LocalHttpServer news(kNewsPage);
  // A version that is not a number, such as beta, counts as not newer, yet its news page is still
  // shown.
  for (const char* version : {"0.494", "0.43", "beta"}) CheckAgainst(UpdatePage(NoticeFor(version, news)));
  EXPECT_EQ(shownPages, (std::vector<std::string>(3, kNewsPage)));
  EXPECT_TRUE(questions.asked().empty());
}

TEST_F(UpdateCheckTest, WithoutTheNewsPageTheViewKeepsWhatItShowsAndNothingIsSaid) {
  // An empty news page is treated like an unreachable server: the view is not touched.
  LocalHttpServer emptyNews("");
  CheckAgainst(UpdatePage(NoticeFor("0.494", emptyNews)));
  CheckAgainst(UpdatePage("0.494-127.0.0.1-" + std::to_string(testing_support::UnusedLocalPort())));
  EXPECT_TRUE(shownPages.empty());
  EXPECT_TRUE(questions.asked().empty());
  // A newer version is told all the same.
  CheckAgainst(UpdatePage("0.5-127.0.0.1-" + std::to_string(testing_support::UnusedLocalPort())));
  EXPECT_TRUE(shownPages.empty());
  EXPECT_EQ(questions.asked().size(), 1u);
}

TEST_F(UpdateCheckTest, AMalformedNoticeOrAnUnreachableServerChangesNothing) {
  CheckAgainst(UpdatePage("0.5-127.0.0.1"));            // two parts
  CheckAgainst(UpdatePage("0.5-127.0.0.1-80-extra"));   // four parts
  CheckAgainst(UpdatePage("0.5-127.0.0.1-80", false));  // no closing div
  CheckAgainst("<html><div>V0.5-127.0.0.1-80</div></html>");
  // Set directly, because CheckAgainst would start a server that answers.
  gUpdatePageAddress = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/col.jsp?id=101";
  CheckForUpdate();
  HandleEvents();
  EXPECT_TRUE(shownPages.empty());
  EXPECT_TRUE(questions.asked().empty());
}

TEST(ConvertPageEncodingTest, KeepsTextThatTheChineseCodePageHolds) {
  EXPECT_EQ(ConvertPageEncoding(""), "");
  EXPECT_EQ(ConvertPageEncoding("版本V0.5"), "版本V0.5");
}

TEST_F(SplashTest, TheUpdateMenuOnlyAsksWhetherToSaveFirst) {
  MainWindow mainWindow;
  // Queued beforehand, since the menu handler asks its question before it returns.
  questions.QueueAnswer(kIdNo);
  mainWindow.OnMenuUpdate();
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "升级时需要退出软件，请注意保存数据,是否保存？");
  EXPECT_EQ(questions.asked()[0].caption, "");
  EXPECT_EQ(questions.asked()[0].style, static_cast<unsigned>(kMbYesNo | kMbIconQuestion));
  // An about window that has closed may still be returned, so either no window or a closed one
  // passes.
  EXPECT_EQ(ShownAboutWindow() == nullptr || !ShownAboutWindow()->form().IsOpen(), true);
}

}  // namespace
}  // namespace drelk
