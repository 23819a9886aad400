#pragma once
// The names footprints are stored under in a library the board builds. The
// library's name form is upper case and at most 12 GBK bytes, and entries
// are fetched by name: names that become one in that form are told apart,
// so that every footprint is reached by its own entry.

#include <string>
#include <vector>

namespace drelk {

// A footprint name as the board holds it and as it is stored (both UTF-8).
struct FootprintNameChange {
  std::string name;
  std::string stored;
};

// The stored name (GBK bytes) of each name, in the same order; the names
// are distinct. A name already in the library's form, and held whole by GBK,
// keeps it. Another is
// stored upper-cased and cut to 12 bytes without splitting a character;
// where that is taken, or the name is empty, it ends in "~" and the first
// number that makes it free, cut shorter to leave room.
std::vector<std::string> StoredFootprintNames(const std::vector<std::string>& names);

// The names the library does not give back as they are (cut, upper-cased,
// numbered, or holding characters GBK cannot hold), each with the name it
// gives back.
std::vector<FootprintNameChange> ChangedFootprintNames(const std::vector<std::string>& names,
                                                       const std::vector<std::string>& stored);

// The message that lists them, at most a screenful; empty when none changed.
std::string FootprintNameChangesMessage(const std::vector<FootprintNameChange>& changes);

}  // namespace drelk
