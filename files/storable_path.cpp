/*
 * Checks, finds and rewrites paths one name at a time, splitting them at "/". A name read from a
 * file is tried first as its own text, then as the GB18030 and GBK bytes that text encodes to.
 * Names that are UTF-8 but matched through their GBK reading go into one set shared by the whole
 * process. PathAsStored consults that set, so a path has to be looked up or noted before it is
 * written for its names to come back in the file's wording.
 */
#include "files/storable_path.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "core/storable_text.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

// The error_code overload makes a failed query, such as a folder that may not be entered, count as
// not there instead of throwing.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::vector<std::string> NamesOf(const std::string& path) {
  std::vector<std::string> names;
  // The bound is <= so that a trailing "/" yields a last empty name: "a/" gives "a" and "", and an
  // empty path gives one empty name.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// The bytes a name read from a file may have been stored as, other than its
// text: a GBK file's and the project file's (GB18030) own.
std::vector<std::string> StoredForms(const std::string& name) {
  std::vector<std::string> forms;
  // GB18030 is tried before GBK; plain ASCII gives no forms, since both encodings equal the name.
  for (std::string form : {Utf8ToGb18030(name), Utf8ToGbk(name)})
    if (form != name && std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(std::move(form));
  return forms;
}

bool NamesTheSameFile(const std::string& read, const std::string& name) {
  if (read == name) return true;
  const std::vector<std::string> forms = StoredForms(read);
  return std::find(forms.begin(), forms.end(), name) != forms.end();
}

// Held around every use of the set below, which does no locking itself.
std::mutex gCalledInGbkMutex;
std::set<std::string>& CalledInGbk() {
  static std::set<std::string> names;
  return names;
}

// The GBK reading of a UTF-8 name whose bytes are GBK characters other than
// its own; "" when there is none.
std::string GbkReadingOf(const std::string& name) {
  if (IsForeignFileName(name)) return {};
  const std::string reading = Gb18030ToUtf8(name);
  // Both encoders must give back the exact bytes, or the reading could not lead to the file again.
  // "·" (C2 B7) reads as "路", which encodes to C2 B7, so "路" is returned.
  if (reading == name || Utf8ToGb18030(reading) != name || Utf8ToGbk(reading) != name) return {};
  return reading;
}

// A UTF-8 name found by the bytes its GBK reading is stored as.
void NoteFoundByBytes(const std::string& name) {
  if (GbkReadingOf(name).empty()) return;
  std::lock_guard lock(gCalledInGbkMutex);
  CalledInGbk().insert(name);
}

}  // namespace

bool IsStorablePath(const std::string& path) {
  if (IsStorableText(path)) return true;
  const std::vector<std::string> names = NamesOf(path);
  for (const std::string& back : {GbkToUtf8(Utf8ToGbk(path)), Gb18030ToUtf8(Utf8ToGb18030(path))}) {
    const std::vector<std::string> read = NamesOf(back);
    // Names are compared by position, so unequal counts must stop here before read[i] is indexed.
    if (read.size() != names.size()) return false;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!NamesTheSameFile(read[i], names[i])) return false;
  }
  return true;
}

bool AcceptStorablePath(const std::string& path) {
  if (IsStorablePath(path)) return true;
  ShowMessage(kUnstorablePathMessage + path, "错误", kMbOk | kMbIconStop);
  return false;
}

std::string NameInFolder(const std::string& folder, const std::string& name) {
  const std::string prefix = folder.empty() ? folder : folder + "/";
  if (name.empty() || Exists(prefix + name)) return name;
  for (const std::string& form : StoredForms(name)) {
    if (!Exists(prefix + form)) continue;
    NoteFoundByBytes(form);
    return form;
  }
  return name;
}

std::string PathOnDisk(const std::string& text) {
  if (text.empty() || Exists(text)) return text;
  std::string found;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('/', start), text.size());
    const std::string name = text.substr(start, end - start);
    // The root's empty name stays as it is.
    found += found.empty() && name.empty() ? name : NameInFolder(found.empty() ? "." : found, name);
    if (end < text.size()) found += '/';
    start = end + 1;
  }
  // One name found neither way discards the whole partly converted path.
  return Exists(found) ? found : text;
}

void NoteNamesCalledInGbk(const std::string& storedText, const std::string& path) {
  const std::vector<std::string> stored = NamesOf(storedText);
  for (const std::string& name : NamesOf(path)) {
    const std::string reading = GbkReadingOf(name);
    // The reading may stand anywhere in storedText, so the two paths need not have the same depth.
    if (reading.empty() || std::find(stored.begin(), stored.end(), reading) == stored.end()) continue;
    std::lock_guard lock(gCalledInGbkMutex);
    CalledInGbk().insert(name);
  }
}

std::string PathAsStored(const std::string& path) {
  std::lock_guard lock(gCalledInGbkMutex);
  if (CalledInGbk().empty()) return path;
  std::string out;
  for (const std::string& name : NamesOf(path)) {
    out += CalledInGbk().count(name) != 0 ? Gb18030ToUtf8(name) : name;
    out += '/';
  }
  // NamesOf returns at least one name, so there is always a final "/" to drop.
  out.pop_back();
  return out;
}

}  // namespace drelk
