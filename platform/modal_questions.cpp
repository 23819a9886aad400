#include "platform/modal_questions.h"

namespace drelk {
namespace {

class FirstButtonAnswers final : public ModalQuestions {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned style) override {
    switch (style & kMbButtonsMask) {
      case kMbYesNo:
      case kMbYesNoCancel:
        return kIdYes;
      default:
        return kIdOk;
    }
  }
};

FirstButtonAnswers gDefaultQuestions;
ModalQuestions* gInstalledQuestions = &gDefaultQuestions;

}  // namespace

ModalQuestions& Questions() { return *gInstalledQuestions; }

ModalQuestions* InstallQuestions(ModalQuestions* questions) {
  ModalQuestions* previous = gInstalledQuestions;
  gInstalledQuestions = questions ? questions : &gDefaultQuestions;
  return previous;
}

}  // namespace drelk
