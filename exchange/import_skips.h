#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace drelk {

// What an import could not take, grouped by what it was, with the line where
// each group was first met, so that the user learns what is missing.
class ImportSkips {
 public:
  // One more of what, met at the 1-based line.
  void Add(const std::string& what, int line);
  // The whole file was not taken; why is the message.
  void Refuse(const std::string& why) { refusal_ = why; }
  bool Refused() const { return !refusal_.empty(); }
  bool Empty() const { return groups_.empty() && refusal_.empty(); }
  // How many of what were counted; 0 when none.
  int Count(const std::string& what) const;
  // All counts together.
  int Total() const;
  // The message for the user; empty when nothing was left out.
  std::string Message() const;

 private:
  struct Group {
    std::string what;
    int count = 0;
    int firstLine = 0;
  };
  std::vector<Group> groups_;
  std::string refusal_;
};

// Shows the message of skips, when there is one.
void ReportImportSkips(const ImportSkips& skips);

}  // namespace drelk
