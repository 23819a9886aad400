#pragma once

#include <QFileDialog>
#include <QStringList>

class QLineEdit;

namespace drelk {

// An open dialog for several files that takes names typed into its file-name
// box in quotes ("a.jpg" "b.jpg") as they are typed. Qt's own dialog takes
// the rows its list shows selected, and the selection it builds while the
// names are typed key by key loses some of them without a word.
class TypedNamesFileDialog final : public QFileDialog {
 public:
  TypedNamesFileDialog(QWidget* parent, const QString& caption, const QString& folder);

  // Enter in the file-name box, or in the completer's list over it, accepts
  // the names typed; called once the dialog is set up, before it is shown.
  void WatchTypedNames();
  // The files chosen: the typed names when names in quotes were accepted,
  // else what Qt's dialog took.
  QStringList ChosenFiles() const;

  // Names typed in quotes, and the text between them, are taken when each is
  // a plain file of the folder shown (or a full path); otherwise the dialog
  // stays open and says which are missing and which are no plain file. A
  // pipe or device is never handed on, also when typed alone.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* NameEdit() const;

  QStringList typedFiles_;
};

}  // namespace drelk
