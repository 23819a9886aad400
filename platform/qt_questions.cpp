#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/application.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

class QtQuestions final : public ModalQuestions {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & kMbIconMask) {
      case kMbIconStop: icon = QMessageBox::Critical; break;
      case kMbIconQuestion: icon = QMessageBox::Question; break;
      case kMbIconWarning: icon = QMessageBox::Warning; break;
      case kMbIconInformation: icon = QMessageBox::Information; break;
      default: break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    int escape_answer = kIdOk;
    switch (style & kMbButtonsMask) {
      case kMbOkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        escape_answer = kIdCancel;
        break;
      case kMbYesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        first = QMessageBox::Yes;
        escape_answer = kIdNo;
        break;
      case kMbYesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        first = QMessageBox::Yes;
        escape_answer = kIdCancel;
        break;
      default: break;
    }
    QString body = QString::fromStdString(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, QString::fromStdString(caption), body, buttons, QApplication::activeWindow());
    // Texts are never markup: a '<' in a file name must show as it is.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(first);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
      case QMessageBox::Ok: return kIdOk;
      case QMessageBox::Cancel: return kIdCancel;
      case QMessageBox::Yes: return kIdYes;
      case QMessageBox::No: return kIdNo;
      default: return escape_answer;
    }
  }
};

QtQuestions gQtQuestions;

}  // namespace

void InstallInteractiveQuestions() { InstallQuestions(&gQtQuestions); }

}  // namespace drelk
