#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace drelk {

// What an import could not take, and what it took but changed, grouped by
// what it was, with the line where each group was first met, so that the
// user learns what is missing and what is not as the file had it.
class ImportSkips {
 public:
  // One more of what, not imported, met at the 1-based line.
  void Add(const std::string& what, int line);
  // One more of what, imported but changed, met at the 1-based line.
  void AddChanged(const std::string& what, int line);
  // The whole file was not taken; why is the message.
  void Refuse(const std::string& why) { refusal_ = why; }
  bool Refused() const { return !refusal_.empty(); }
  // The file at path stops before its end, at the 1-based line: what stood
  // before it was taken, the rest was never written or was lost.
  void EndsEarly(const std::string& path, int line);
  bool EndedEarly() const { return !endsEarly_.empty(); }
  bool Empty() const { return groups_.empty() && refusal_.empty() && endsEarly_.empty(); }
  // How many of what were counted; 0 when none.
  int Count(const std::string& what) const;
  // All counts together.
  int Total() const;
  // The message for the user, what was left out and what was changed each
  // under its own heading; empty when there is neither.
  std::string Message() const;

 private:
  struct Group {
    std::string what;
    int count = 0;
    int firstLine = 0;
    bool changed = false;  // imported, but not as the file had it
  };
  void Tally(const std::string& what, int line, bool changed);
  std::string List(bool changed) const;
  std::vector<Group> groups_;
  std::string refusal_;
  std::string endsEarly_;
};

// Shows the message of skips, when there is one.
void ReportImportSkips(const ImportSkips& skips);

}  // namespace drelk
