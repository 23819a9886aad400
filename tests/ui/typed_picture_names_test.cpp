#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <string>
#include <vector>

#include "core/picture_resolutions.h"
#include "files/project_pictures.h"
#include "graphics/gdiplus_object.h"
#include "platform/application.h"
#include "platform/modal_questions.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The program's own file dialog, as a person meets it; every other question
// goes on to the scripted ones.
class RealFileDialog final : public ModalQuestions {
 public:
  explicit RealFileDialog(ModalQuestions& scripted) : scripted_(scripted) {
    InstallInteractiveQuestions();
    real_ = InstallQuestions(this);
  }
  ~RealFileDialog() override { InstallQuestions(&scripted_); }
  RealFileDialog(const RealFileDialog&) = delete;
  RealFileDialog& operator=(const RealFileDialog&) = delete;

  bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) override {
    return real_->AskFiles(request, paths);
  }
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    return scripted_.MessageBox(text, caption, style);
  }
  bool AskText(const std::string& prompt, const std::string& title, const std::string& initial,
               std::string& answer) override {
    return scripted_.AskText(prompt, title, initial, answer);
  }

 private:
  ModalQuestions& scripted_;
  ModalQuestions* real_ = nullptr;
};

class TypedPictureNamesTest : public ProjectTest {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
  }
  void TearDown() override {
    ProjectTest::TearDown();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }
  // 导入底图 with `typed` in the dialog's file-name box and Enter pressed
  // there; a dialog still open after Enter is given up.
  void ImportTyped(const std::string& typed) {
    RealFileDialog dialog(questions_);
    QTimer::singleShot(0, [typed] {
      auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(shown, nullptr);
      auto* edit = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      // A file-name box without the focus takes the names of the rows the
      // dialog selects in place of what was typed.
      shown->activateWindow();
      edit->setFocus(Qt::OtherFocusReason);
      QApplication::processEvents();
      ASSERT_TRUE(edit->hasFocus());
      edit->setText(QString::fromStdString(typed));
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(edit, &press);
      QApplication::processEvents();
      if (QApplication::activeModalWidget() == shown) shown->reject();
    });
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  }
  std::vector<std::string> PictureItems() { return driver().TreeTexts("树型框1", Branch("底图")); }
};

// Quoted names parted by blanks, commas or semicolons of either width are
// each taken, as the system's own dialog takes them; a comma inside quotes
// belongs to the name.
TEST_F(TypedPictureNamesTest, QuotedNamesPartedByBlanksCommasOrSemicolonsAreEachImported) {
  struct Case {
    const char* typed;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {R"("a1.jpg","a2.jpg")", {"a1.jpg", "a2.jpg"}},
      {R"("b1.jpg", "b2.jpg")", {"b1.jpg", "b2.jpg"}},
      {R"("c1.jpg";"c2.jpg")", {"c1.jpg", "c2.jpg"}},
      {R"("d1.jpg" ; "d2.jpg")", {"d1.jpg", "d2.jpg"}},
      {"\"e1.jpg\"，\"e2.jpg\"", {"e1.jpg", "e2.jpg"}},
      {"\"f1.jpg\"； \"f2.jpg\"", {"f1.jpg", "f2.jpg"}},
      {"\"g1.jpg\"，　\"g2.jpg\"", {"g1.jpg", "g2.jpg"}},  // a full-width blank too
      {R"("h1,x.jpg" "h2;y.jpg")", {"h1,x.jpg", "h2;y.jpg"}},
      {R"("i1.jpg", i2.jpg, "i3.jpg")", {"i1.jpg", "i2.jpg", "i3.jpg"}},
  };
  const std::string folder = F("demo");
  std::vector<std::string> listed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const std::string& name : c.names)
      ASSERT_TRUE(test::WriteJpegRows(folder + "/" + name, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
    const std::size_t asked = questions_.asked().size();
    ImportTyped(c.typed);
    EXPECT_EQ(questions_.asked().size(), asked) << Messages().back();
    listed.insert(listed.end(), c.names.begin(), c.names.end());
    EXPECT_EQ(PictureItems(), listed);
  }
}

}  // namespace
}  // namespace drelk::testing_support
