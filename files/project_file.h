#pragma once
// The project file (".diziz"): a small XML document in GB18030 written by our
// own writer with fixed layout rules (each element on CR LF plus one TAB per
// depth, a leaf on one line, "/>" when empty, no line end after the root) and
// read back by our own reader. Element names are stored as they are (the
// root's holds a blank, others are file names), so the reader takes a start
// tag's whole inside as the name instead of applying XML's name rules.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drelk {

struct ProjectXmlElement {
  std::string name;
  std::string text;
  std::vector<ProjectXmlElement> children;

  // The n-th child counted from 1; nullptr when there is none.
  ProjectXmlElement* Child(int position);
  const ProjectXmlElement* Child(int position) const;
  // The first child of that name; nullptr when there is none.
  ProjectXmlElement* ChildNamed(std::string_view childName);
  ProjectXmlElement& Append(std::string childName, std::string childText);
  // Removes the n-th child counted from 1; false when there is none.
  bool RemoveChild(int position);
};

class ProjectFile {
 public:
  // An empty document has no root.
  bool IsEmpty() const { return !root_; }
  void Release() { root_.reset(); }
  // A new document whose root element has this name and nothing else.
  ProjectXmlElement& CreateRoot(std::string rootName);
  ProjectXmlElement* Root() { return root_.get(); }
  const ProjectXmlElement* Root() const { return root_.get(); }

  // The GB18030 bytes of the document; empty for an empty document.
  std::string ToBytes() const;
  // Parses GB18030 bytes; false (and the document left empty) when they are
  // not a document this reader understands.
  bool FromBytes(std::string_view bytes);

  // Writes the file beside the old one and renames it over, so a failed save
  // keeps the old file. false when nothing was written.
  bool Save(const std::string& path) const;
  // false (and an empty document) when the file cannot be read or parsed.
  bool Load(const std::string& path);

 private:
  std::unique_ptr<ProjectXmlElement> root_;
};

// Positions of the nodes under the root.
inline constexpr int kProjectNodePosition = 1;
inline constexpr int kBoardListNodePosition = 2;
inline constexpr int kPictureListNodePosition = 3;
inline constexpr const char* kProjectRootName = "DRELK 2.0V";
inline constexpr const char* kLibraryListNodeName = "封装库";

}  // namespace drelk
