#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // The second button is the default (Enter) instead of the first.
  kMbDefButton2 = 0x100,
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

// What an open or save file dialog is asked to show.
struct FileDialogRequest {
  // The window's file dialog control that shows it ("通用对话框1").
  std::string control;
  std::string title;
  // Descriptions and patterns alternating: "文本文档 (*.brd)", "*.brd", ...
  std::vector<std::string> filters;
  int filterIndex = 0;           // the filter pair selected at first
  std::string startFolder;       // empty: the current working folder
  std::string fileName;          // the name offered in the save dialog
  std::string defaultExtension;  // without the dot; the save dialog adds it
  bool saveMode = false;
  bool multiple = false;         // open mode: several files may be chosen
};

// An entry of a pop-up menu as the user sees it (hidden entries are left out).
struct PopupMenuEntry {
  std::string caption;  // "-" for a separator
  bool enabled = true;
  bool checked = false;
  std::vector<PopupMenuEntry> entries;  // a submenu
};

class ModalQuestions {
 public:
  virtual ~ModalQuestions() = default;
  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
  // An open or save file dialog: true with the chosen full paths (one in save
  // mode, without any overwrite question of its own), false when cancelled.
  virtual bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) {
    (void)request;
    paths.clear();
    return false;
  }
  // A folder browser: true with the chosen folder, false when cancelled.
  virtual bool AskFolder(const std::string& title, const std::string& startFolder, std::string& folder) {
    (void)title;
    (void)startFolder;
    folder.clear();
    return false;
  }
  // A pop-up menu at a screen point: true with the captions from the top
  // entries down to the chosen one, false when it was dismissed.
  virtual bool ChoosePopupMenu(const std::vector<PopupMenuEntry>& entries, int x, int y,
                               std::vector<std::string>& chosen) {
    (void)entries;
    (void)x;
    (void)y;
    chosen.clear();
    return false;
  }
  // A colour chooser starting at `initial` (COLORREF): true with the chosen
  // colour, false when cancelled.
  virtual bool AskColour(std::uint32_t initial, std::uint32_t& chosen) {
    chosen = initial;
    return false;
  }
  // An input box: true with the typed text (OK), false when cancelled.
  virtual bool AskText(const std::string& prompt, const std::string& title, const std::string& initial,
                       std::string& answer) {
    (void)prompt;
    (void)title;
    answer = initial;
    return false;
  }
};

// The program's questions, each answered by the installed implementation (a
// default answers every question with its first button and is replaced at
// start-up or by a test). Once the last question or waiting window open over
// the main window is answered, the keys go back home (platform/keys_home.h).
ModalQuestions& Questions();
// Whether these are the questions installed now.
bool IsInstalledQuestions(const ModalQuestions* questions);
// Installs an implementation and returns the one it replaces. The caller keeps
// ownership; nullptr restores the default.
ModalQuestions* InstallQuestions(ModalQuestions* questions);

// Shorthand for the message boxes of the program.
inline int ShowMessage(const std::string& text, const std::string& caption, unsigned style) {
  return Questions().MessageBox(text, caption, style);
}

}  // namespace drelk
