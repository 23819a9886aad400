/*
 * Registers a document extension as opened by a program, and reads that registration back, through
 * text files under the user's XDG data and config folders. Registration writes one MIME package
 * per extension, a desktop entry and a default line, then runs the cache tools. The lookup walks
 * the same chain: extension to package, package to type, type to default desktop entry, entry to
 * its Exec line, from which ProgramOfOpenCommand takes the program. Both directions build their
 * paths with the same helpers, so a changed name stays in step only when it is changed there.
 */
#include "platform/file_type_association.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/replace_file.h"

namespace drelk {
namespace {

// An unset variable reads like an empty one, since a std::string must not be built from a null
// pointer.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// An XDG base folder: only an absolute setting counts.
std::string BaseFolder(const char* variable, const char* fallbackUnderHome) {
  const std::string set = Environment(variable);
  if (!set.empty() && set.front() == '/') return set;
  // With HOME=/home/u and XDG_DATA_HOME unset, DataHome() becomes /home/u/.local/share.
  return Environment("HOME") + "/" + fallbackUnderHome;
}

std::string DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }
std::string ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

// Only A to Z change, by the ASCII distance of 32, so the bytes of UTF-8 characters pass untouched
// and the locale has no say in file names.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

std::string WithoutChar(std::string text, char drop) {
  text.erase(std::remove(text.begin(), text.end(), drop), text.end());
  return text;
}

std::string PackagePath(const std::string& extension) {
  return DataHome() + "/mime/packages/drelk-" + Lower(extension) + ".xml";
}
std::string DesktopId(const std::string& typeName) { return "drelk-" + Lower(typeName) + ".desktop"; }
std::string DesktopPath(const std::string& desktopId) { return DataHome() + "/applications/" + desktopId; }
std::string MimeAppsPath() { return ConfigHome() + "/mimeapps.list"; }
std::string MimeType(const std::string& typeName) { return "application/x-" + Lower(typeName); }

// A final newline adds no empty line at the end, and a carriage return is dropped, so files with
// Windows line ends compare equal to group and key names.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // Some character other than a blank exists here, so the second search cannot fail: "  a b " has
  // first 2 and last 4, which gives the three characters "a b".
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of key in group of a desktop-style key file, as written (no
// escapes undone); false when it is missing.
bool FindKey(const std::string& text, const std::string& group, const std::string& key, std::string& value) {
  bool inGroup = false;
  for (const std::string& line : Lines(text)) {
    const std::string trimmed = Trimmed(line);
    if (!trimmed.empty() && trimmed.front() == '[') {
      // Each header sets the flag anew, so a key of the same name in another group is not taken.
      inGroup = trimmed == "[" + group + "]";
      continue;
    }
    // The first equals sign splits the line, so a value may contain further ones. The first
    // matching key in the group wins.
    const std::size_t equals = trimmed.find('=');
    if (!inGroup || equals == std::string::npos || Trimmed(trimmed.substr(0, equals)) != key) continue;
    value = Trimmed(trimmed.substr(equals + 1));
    return true;
  }
  return false;
}

// Sets key in group, keeping every other line; the group is appended when missing.
std::string WithKey(const std::string& text, const std::string& group, const std::string& key,
                    const std::string& value) {
  std::vector<std::string> lines = Lines(text);
  const std::string entry = key + "=" + value;
  int groupLine = -1;
  // insertAt is the last non-blank line of the group, beginning with its header, or -2 once an
  // existing entry was replaced in place.
  int insertAt = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string trimmed = Trimmed(lines[i]);
    if (!trimmed.empty() && trimmed.front() == '[') {
      // The next header ends the search, as an entry added after it would belong to the wrong
      // group.
      if (groupLine >= 0) break;
      if (trimmed == "[" + group + "]") groupLine = insertAt = i;
      continue;
    }
    if (groupLine < 0) continue;
    const std::size_t equals = trimmed.find('=');
    if (equals != std::string::npos && Trimmed(trimmed.substr(0, equals)) == key) {
      lines[i] = entry;
      insertAt = -2;
      break;
    }
    if (!trimmed.empty()) insertAt = i;
  }
  if (groupLine < 0) {
    if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + group + "]");
    lines.push_back(entry);
  } else if (insertAt != -2) {
    lines.insert(lines.begin() + insertAt + 1, entry);
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// Undoes the escapes of a desktop entry string value.
std::string UnescapeValue(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    // A character without a special meaning stands for itself, which also turns a doubled
    // backslash into one.
    out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return out;
}

// The counterpart of UnescapeValue: the backslash must be doubled too, or a path containing \n as
// two characters would come back as a line break.
std::string EscapeValue(const std::string& value) {
  std::string out;
  for (const char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// A quoted Exec argument: the four reserved characters get a backslash.
std::string QuotedArgument(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// A file that cannot be read counts as empty, so FindKey finds nothing in it and WithKey starts
// from no lines.
std::string ReadText(const std::string& path) {
  std::string text;
  return ReadWholeFile(path, text) ? text : std::string();
}

void WriteText(const std::string& path, const std::string& text) {
  std::error_code error;
  // The error_code overload keeps a folder that cannot be made from throwing; the write is tried
  // either way.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  ReplaceFileContent(path, text);
}

// The type a package of ours names for the extension.
std::string PackageType(const std::string& extension) {
  const std::string text = ReadText(PackagePath(extension));
  const std::size_t element = text.find("<mime-type");
  if (element == std::string::npos) return {};
  const std::size_t start = text.find("type=\"", element);
  if (start == std::string::npos) return {};
  // The 6 skips the characters of type=" so that the search finds the closing quote and not the
  // opening one.
  const std::size_t end = text.find('"', start + 6);
  return end == std::string::npos ? std::string() : text.substr(start + 6, end - start - 6);
}

void RunUpdateTool(const char* tool, const std::string& folder) {
  const QString program = QStandardPaths::findExecutable(QString::fromUtf8(tool));
  if (program.isEmpty()) return;
  QProcess process;
  process.start(program, QStringList{QString::fromStdString(folder)});
  // Blocks the caller for up to ten seconds; a tool still running then is killed, and the second
  // wait gives it up to a second to end before the QProcess is destroyed.
  if (!process.waitForFinished(10000)) process.kill();
  process.waitForFinished(1000);
}

}  // namespace

std::string IsFileTypeRegistered(const std::string& extension) {
  // "*.abc" becomes "abc", the form in which the extension stands in the package's file name.
  const std::string e = WithoutChar(WithoutChar(extension, '*'), '.');
  const std::string type = PackageType(e);
  if (type.empty()) return {};
  std::string defaults;
  std::string desktopId;
  // The value is a list ended by semicolons, of which the first entry counts: "drelk-abc.desktop;"
  // gives "drelk-abc.desktop". Without a semicolon the whole value is taken.
  if (FindKey(ReadText(MimeAppsPath()), "Default Applications", type, defaults))
    desktopId = Trimmed(defaults.substr(0, defaults.find(';')));
  if (desktopId.empty()) return {};
  std::string exec;
  if (!FindKey(ReadText(DesktopPath(desktopId)), "Desktop Entry", "Exec", exec)) return {};
  // Only the string escapes are undone here; the quotes and their backslashes stay for
  // ProgramOfOpenCommand.
  return UnescapeValue(exec);
}

void RegisterFileType(const std::string& programPath, const std::string& extensions, const std::string& iconPath,
                      const std::string& description, const std::string& typeName) {
  const std::string type = typeName.empty() ? extensions : typeName;
  const std::string icon = iconPath.empty() ? programPath : iconPath;
  const std::string mimeType = MimeType(type);
  const std::string desktopId = DesktopId(type);

  std::vector<std::string> list;
  std::istringstream in(extensions);
  // "abc||def" gives abc and def, as empty pieces are dropped.
  for (std::string x; std::getline(in, x, '|');)
    if (!x.empty()) list.push_back(x);

  // The packages differ in their glob but name the same type, so a single desktop entry and a
  // single default serve all the extensions.
  for (const std::string& x : list) {
    WriteText(PackagePath(x),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"" + XmlEscaped(mimeType) + "\">\n"
              "    <comment>" + XmlEscaped(description) + "</comment>\n"
              "    <glob pattern=\"*." + XmlEscaped(Lower(x)) + "\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
  }
  // Exec is escaped twice, first as a quoted argument and then as a string value: a $ in the path
  // becomes \$ and is stored as \\$. Readers must undo the two in reverse order, as
  // IsFileTypeRegistered followed by ProgramOfOpenCommand does.
  WriteText(DesktopPath(desktopId), "[Desktop Entry]\n"
                                    "Type=Application\n"
                                    "Name=" + EscapeValue(description) + "\n"
                                    "Exec=" + EscapeValue(QuotedArgument(programPath) + " %f") + "\n"
                                    "Icon=" + EscapeValue(icon) + "\n"
                                    "MimeType=" + mimeType + ";\n"
                                    "NoDisplay=true\n"
                                    "Terminal=false\n");
  // The list is read and written back with one entry changed, so the user's defaults for other
  // types survive.
  WriteText(MimeAppsPath(), WithKey(ReadText(MimeAppsPath()), "Default Applications", mimeType, desktopId + ";"));

  // The desktop reads its caches, not our files: rebuild them where the tools exist.
  RunUpdateTool("update-mime-database", DataHome() + "/mime");
  RunUpdateTool("update-desktop-database", DataHome() + "/applications");
}

std::string ProgramOfOpenCommand(const std::string& command) {
  const std::size_t open = command.find('"');
  if (open == std::string::npos) return {};
  std::string program;
  for (std::size_t i = open + 1; i < command.size(); ++i) {
    if (command[i] == '"') return program;
    // The character after a backslash is taken literally, so an escaped quote does not end the
    // name: "/opt/a\$b" %f yields /opt/a$b.
    if (command[i] == '\\' && i + 1 < command.size()) ++i;
    program += command[i];
  }
  // A quote that is never closed gives no program instead of a partial one.
  return {};
}

std::string RunningProgramPath() {
  std::error_code error;
  // On Linux this link leads to the executable of the calling process, whatever name or folder it
  // was started from.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.string();
}

}  // namespace drelk
