#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Settings files in the classic INI layout: GBK text, CR LF line ends,
// "[section]" headers and "key=value" lines. Texts in and out are UTF-8.
// Section and key names match without regard to ASCII case; blanks around
// names and values are ignored. Writing keeps every line it does not change
// byte for byte.
namespace drelk {

// Longest value a read returns, in GBK bytes (the classic 10240-byte buffer
// less its terminator).
constexpr std::size_t kProfileValueMaxBytes = 10239;

// The key's value; `fallback` when the file, the section or the key is
// missing. A present key with an empty value gives "". Values are cut at
// kProfileValueMaxBytes GBK bytes without splitting a character.
std::string ReadProfileString(const std::string& file, std::string_view section, std::string_view key,
                              std::string_view fallback);

// Sets the key's value. Creates the file when missing; a new section goes at
// the end of the file, a new key after the last key line of its section, an
// existing key's line is replaced in place. False when the file cannot be
// written.
bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value);

struct ProfileKeyValue {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};
// Sets the keys in order, each as WriteProfileString would, and replaces the
// file once: afterwards it holds all of them or, on false, none.
bool WriteProfileStrings(const std::string& file, std::span<const ProfileKeyValue> values);

// Removes the key's line; true when the file is as asked afterwards (also when
// the key was not there). False when the file cannot be written.
bool DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key);
// Removes the section header and every line up to the next section.
bool DeleteProfileSection(const std::string& file, std::string_view section);

// A section a program reads and the keys it reads there.
struct ProfileSectionKeys {
  std::string_view section;
  std::vector<std::string_view> keys;
};
// Gives back its name to each section header of the file that names none of
// the known sections, when the keys below it are all keys of the one known
// section that has no header in the file (a header damaged by hand or on the
// disk): its settings are read again, and a write finds them there instead
// of starting the section anew. Every other line keeps its bytes. Each header
// so mended as "[old] → [new]", in file order; none when the file holds none
// or cannot be written.
std::vector<std::string> MendDamagedProfileSections(const std::string& file, std::span<const ProfileSectionKeys> known);

}  // namespace drelk
