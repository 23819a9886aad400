#pragma once

#include <string>

// Every modal question the program asks goes through this one seam: the
// program installs the Qt implementation, a test installs a scripted one that
// answers from a queue and records what was asked.
namespace drelk {

// Buttons and icons of a message box, combined as in the classic API.
enum MessageBoxStyle : unsigned {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbIconStop = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
};
constexpr unsigned kMbButtonsMask = 0x0F;
constexpr unsigned kMbIconMask = 0xF0;

// The button the user pressed.
enum MessageBoxResult : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdYes = 6,
  kIdNo = 7,
};

class ModalQuestions {
 public:
  virtual ~ModalQuestions() = default;
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
};

// The installed implementation; never null (a default answers every question
// with its first button and is replaced at start-up or by a test).
ModalQuestions& Questions();
// Installs an implementation and returns the one it replaces. The caller keeps
// ownership; nullptr restores the default.
ModalQuestions* InstallQuestions(ModalQuestions* questions);

// Shorthand for the message boxes of the program.
inline int ShowMessage(const std::string& text, const std::string& caption, unsigned style) {
  return Questions().MessageBox(text, caption, style);
}

}  // namespace drelk
