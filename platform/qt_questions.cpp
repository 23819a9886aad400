/*
 * Answers the program's modal questions with Qt dialogs: message boxes, file and folder choice,
 * popup menus, text and colour. Each method turns the caller's UTF-8 strings and style bits into a
 * dialog, blocks until the user closes it, and turns the result back into ids, strings or numbers,
 * with false for a cancelled dialog. One stateless object serves all calls; it takes effect once
 * InstallInteractiveQuestions has registered it. The dialogs need a running QApplication.
 */
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QMessageBox>
#include <QString>

#include <map>

#include "platform/application.h"
#include "platform/internal/file_dialog_sizes.h"
#include "platform/internal/typed_names_file_dialog.h"
#include "platform/modal_questions.h"
#include "platform/report_window.h"
#include "platform/text_codec.h"

namespace drelk {
namespace {

// Builds the menu and notes the captions leading to each entry.
void FillPopupMenu(QMenu& menu, const std::vector<PopupMenuEntry>& entries, const std::vector<std::string>& above,
                   std::map<QAction*, std::vector<std::string>>& paths) {
  for (const PopupMenuEntry& entry : entries) {
    if (entry.caption == "-") {
      menu.addSeparator();
      continue;
    }
    // Each entry gets its own copy of the path, so siblings do not see each other's captions.
    // "Open" under "File" is noted as {"File", "Open"}.
    std::vector<std::string> path = above;
    path.push_back(entry.caption);
    // An entry with children becomes a submenu and is not put in the map itself; its children are,
    // through the recursion.
    if (!entry.entries.empty()) {
      QMenu* sub = menu.addMenu(QString::fromStdString(entry.caption));
      sub->setEnabled(entry.enabled);
      FillPopupMenu(*sub, entry.entries, path, paths);
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(entry.caption));
    action->setEnabled(entry.enabled);
    // Entries are made checkable just when checked, so the others show no empty check box.
    if (entry.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    paths[action] = path;
  }
}

class QtQuestions final : public ModalQuestions {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    // A message box grows with its text past the screen, its button out of
    // reach; a long report scrolls in a window that fits.
    if ((style & kMbButtonsMask) == kMbOk && IsTooTallForMessageBox(text)) {
      ShowReportWindow(text, caption, style & kMbIconMask);
      return kIdOk;
    }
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
    // Stays Ok in a one-button box, so kMbDefButton2 still names a button the box has.
    QMessageBox::StandardButton second = QMessageBox::Ok;
    // The answer for a box closed without one of its standard buttons; each case below sets the
    // one that declines.
    int escape_answer = kIdOk;
    switch (style & kMbButtonsMask) {
      case kMbOkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        second = QMessageBox::Cancel;
        escape_answer = kIdCancel;
        break;
      case kMbYesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        first = QMessageBox::Yes;
        second = QMessageBox::No;
        escape_answer = kIdNo;
        break;
      case kMbYesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        first = QMessageBox::Yes;
        second = QMessageBox::No;
        escape_answer = kIdCancel;
        break;
      default: break;
    }
    // A name in GBK bytes shows as its characters.
    QString body = QString::fromStdString(NameForDisplay(text));
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, QString::fromStdString(caption), body, buttons, QApplication::activeWindow());
    // Texts are never markup: a '<' in a file name must show as it is.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton((style & kMbDefButton2) != 0 ? second : first);
    box.exec();
    // With no clicked button, standardButton gives NoButton and the default case answers: kIdNo
    // for yes/no, kIdCancel where the box has Cancel.
    switch (box.standardButton(box.clickedButton())) {
      case QMessageBox::Ok: return kIdOk;
      case QMessageBox::Cancel: return kIdCancel;
      case QMessageBox::Yes: return kIdYes;
      case QMessageBox::No: return kIdNo;
      default: return escape_answer;
    }
  }

  bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) override {
    paths.clear();
    TypedNamesFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                                QString::fromStdString(request.startFolder));
    dialog.setObjectName(QString::fromStdString(request.control));
    // The dialog is the proxy's parent and deletes it; setProxyModel alone does not take
    // ownership.
    dialog.setProxyModel(new FileDialogSizes(&dialog));
    // A description may carry a parenthesised pattern of its own that is not
    // the one filtered by; the pattern given goes last, where Qt takes it from.
    QStringList filters;
    // Filters come in pairs of description and patterns; an unpaired last string is skipped.
    // "Text" with "*.txt;*.log" becomes "Text (*.txt *.log)", the blank-separated form Qt reads.
    for (std::size_t i = 0; i + 1 < request.filters.size(); i += 2) {
      QString patterns = QString::fromStdString(request.filters[i + 1]);
      patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
      filters << QString::fromStdString(request.filters[i]) + QStringLiteral(" (") + patterns +
                     QStringLiteral(")");
    }
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      // The index is zero-based and counts pairs, not strings. One out of range leaves the
      // dialog's own first choice.
      if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex]);
      }
    }
    if (request.saveMode) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      // The caller asks its own overwrite question.
      dialog.setOption(QFileDialog::DontConfirmOverwrite);
      dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
      if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    } else {
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
      // Typed names are watched in open mode only, after the file mode has been set.
      dialog.WatchTypedNames();
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    for (const QString& file : dialog.ChosenFiles()) paths.push_back(file.toStdString());
    return !paths.empty();
  }

  bool AskFolder(const std::string& title, const std::string& startFolder, std::string& folder) override {
    const QString chosen = QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), QString::fromStdString(title), QString::fromStdString(startFolder));
    // A cancelled dialog returns an empty string, so the folder is overwritten with "" and the
    // answer is false.
    folder = chosen.toStdString();
    return !folder.empty();
  }

  bool ChoosePopupMenu(const std::vector<PopupMenuEntry>& entries, int x, int y,
                       std::vector<std::string>& chosen) override {
    chosen.clear();
    QMenu menu;
    std::map<QAction*, std::vector<std::string>> paths;
    FillPopupMenu(menu, entries, {}, paths);
    // The position is in global screen coordinates. The call returns the chosen action, or null
    // when the menu is dismissed.
    QAction* action = menu.exec(QPoint(x, y));
    // Null is never a key of the map, so a dismissed menu ends as false with the chosen path left
    // empty.
    const auto found = paths.find(action);
    if (found == paths.end()) return false;
    chosen = found->second;
    return true;
  }

  bool AskText(const std::string& prompt, const std::string& title, const std::string& initial,
               std::string& answer) override {
    QString label = QString::fromStdString(prompt);
    label.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(title),
                                               label, QLineEdit::Normal, QString::fromStdString(initial), &ok);
    // The flag tells a cancelled dialog from an accepted empty text: cancelling hands back the
    // initial text, accepting an empty field gives "".
    answer = ok ? text.toStdString() : initial;
    return ok;
  }

  bool AskColour(std::uint32_t initial, std::uint32_t& chosen) override {
    chosen = initial;
    // The number holds red in its lowest byte, then green, then blue: 0x0000FF is pure red and
    // 0xFF0000 pure blue. The top byte is ignored.
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                       static_cast<int>((initial >> 16) & 0xFF));
    const QColor picked = QColorDialog::getColor(start, QApplication::activeWindow());
    // Qt returns an invalid colour on cancel; the caller then keeps the initial number, top byte
    // included.
    if (!picked.isValid()) return false;
    // Packs in the same byte order as the unpacking above, with the top byte zero.
    chosen = static_cast<std::uint32_t>(picked.red()) | (static_cast<std::uint32_t>(picked.green()) << 8) |
             (static_cast<std::uint32_t>(picked.blue()) << 16);
    return true;
  }
};

// Its address is what gets installed and later compared, so there must be just this one object. It
// holds no Qt members and can therefore be constructed before QApplication exists.
QtQuestions gQtQuestions;

}  // namespace

void InstallInteractiveQuestions() { InstallQuestions(&gQtQuestions); }

bool AreInteractiveQuestionsInstalled() { return IsInstalledQuestions(&gQtQuestions); }

}  // namespace drelk
