#pragma once

#include <string>
#include <vector>

namespace drelk {

// What an export could not write as the board holds it, grouped by what it
// was, so that the user learns what the file lacks.
class ExportLeftOut {
 public:
  void Add(const std::string& what);
  bool Empty() const { return groups_.empty(); }
  // How many of what were counted; 0 when none.
  int Count(const std::string& what) const;
  // The message for the user; empty when nothing was left out.
  std::string Message() const;

 private:
  struct Group {
    std::string what;
    int count = 0;
  };
  std::vector<Group> groups_;
};

// While it lives, what the element writers leave out goes to notes; writers
// called outside every scope note nothing.
class ExportLeftOutScope {
 public:
  explicit ExportLeftOutScope(ExportLeftOut& notes);
  ~ExportLeftOutScope();
  ExportLeftOutScope(const ExportLeftOutScope&) = delete;
  ExportLeftOutScope& operator=(const ExportLeftOutScope&) = delete;

 private:
  ExportLeftOut* previous_;
};

// One more of what, left out of the export that is running.
void NoteLeftOutOfExport(const std::string& what);

}  // namespace drelk
