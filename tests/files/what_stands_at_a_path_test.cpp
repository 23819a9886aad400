/*
 * Puts each sort of thing at a path (file, folder, pipe, device, unreadable file, nothing, and
 * links to most of these) and checks that KindOfPath classifies it and that five sources of
 * messages word the same cause alike. One table lists the places with their expected kinds,
 * another the words of each caller. For each place the test makes it, asks KindOfPath, collects
 * the five messages and compares them by index with the second table.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "files/library_index_database.h"
#include "files/program_folder_files.h"
#include "files/project_pictures.h"
#include "files/unusable_file.h"
#include "platform/path_kind.h"
#include "platform/scripted_questions.h"
#include "tests/support/process_temp_dir.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

namespace fs = std::filesystem;

// What Make puts on disk. It is finer than PathKind: a folder, a pipe and a device all count as
// kNotAPlainFile.
enum class Stands { kFile, kFolder, kPipe, kNoReadPermission, kInAFolderThatRefuses, kNothing, kDevice };

struct Place {
  const char* what;
  Stands stands;
  const char* device;  // for kDevice
  bool throughALink;
  PathKind kind;
};

// What every caller says of each kind, byte for byte: a message that words
// the same cause another way is a fault.
struct CallerWords {
  const char* caller;
  // An empty text means the caller says nothing for that kind, and then no path is expected
  // either.
  std::string missing, notAFile, noPermission;
};

class WhatStandsAtAPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(test::ProcessTempDir()) / "drelk_what_stands";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    // A folder without permissions cannot be listed or emptied, so they are given back before the
    // removal. The error is ignored because the folder may never have been made.
    fs::permissions(folder_ / "shut", fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  // Makes the place and returns the path the callers are given.
  std::string Make(const Place& place, int n) {
    // The number keeps the names of the rows apart, as all of them share one folder until
    // TearDown.
    const fs::path target = folder_ / ("t" + std::to_string(n));
    switch (place.stands) {
      case Stands::kFile:
      case Stands::kNoReadPermission:
        std::ofstream(target) << "bytes";
        // The permissions go only after the bytes are written: the temporary stream is closed at
        // the end of its statement.
        if (place.stands == Stands::kNoReadPermission) fs::permissions(target, fs::perms::none);
        break;
      case Stands::kFolder: fs::create_directory(target); break;
      case Stands::kPipe: EXPECT_EQ(::mkfifo(target.c_str(), 0600), 0); break;
      case Stands::kInAFolderThatRefuses: {
        const fs::path shut = folder_ / "shut";
        fs::create_directories(shut);
        std::ofstream(shut / "f") << "bytes";
        fs::permissions(shut, fs::perms::none);
        // Returns at once, so throughALink has no effect for this case.
        return (shut / "f").string();
      }
      // Nothing is created, so with throughALink set the link dangles, which must count as
      // missing.
      case Stands::kNothing: break;
      case Stands::kDevice: return place.throughALink ? Link(place.device, n) : place.device;
    }
    return place.throughALink ? Link(target.string(), n) : target.string();
  }
  std::string Link(const std::string& to, int n) {
    const fs::path link = folder_ / ("link" + std::to_string(n));
    fs::create_symlink(to, link);
    return link.string();
  }

  fs::path folder_;
};

TEST_F(WhatStandsAtAPathTest, EveryCallerNamesWhatStandsThereInTheSameWords) {
  constexpr PathKind kNone = PathKind::kMissing;
  constexpr PathKind kOther = PathKind::kNotAPlainFile;
  constexpr PathKind kShut = PathKind::kUnreadable;
  const Place places[] = {
      {"a plain file", Stands::kFile, nullptr, false, PathKind::kReadableFile},
      {"a folder", Stands::kFolder, nullptr, false, kOther},
      {"a pipe", Stands::kPipe, nullptr, false, kOther},
      {"/dev/null", Stands::kDevice, "/dev/null", false, kOther},
      {"/dev/zero", Stands::kDevice, "/dev/zero", false, kOther},
      {"/dev/full", Stands::kDevice, "/dev/full", false, kOther},
      {"a file without read permission", Stands::kNoReadPermission, nullptr, false, kShut},
      {"a file in a folder that refuses to tell", Stands::kInAFolderThatRefuses, nullptr, false, kShut},
      {"nothing", Stands::kNothing, nullptr, false, kNone},
      {"a link to a plain file", Stands::kFile, nullptr, true, PathKind::kReadableFile},
      {"a link to a folder", Stands::kFolder, nullptr, true, kOther},
      {"a link to a pipe", Stands::kPipe, nullptr, true, kOther},
      {"a link to /dev/null", Stands::kDevice, "/dev/null", true, kOther},
      {"a link to /dev/zero", Stands::kDevice, "/dev/zero", true, kOther},
      {"a link to /dev/full", Stands::kDevice, "/dev/full", true, kOther},
      {"a link to a file without read permission", Stands::kNoReadPermission, nullptr, true, kShut},
      {"a link to nothing", Stands::kNothing, nullptr, true, kNone},
  };
  const std::string other = "不是普通文件（是文件夹、设备或管道），无法读取";
  const std::string shut = "无法读取（没有读取权限）";
  const CallerWords callers[] = {
      {"UnusableFileText", "没有找到工程文件：", "工程文件" + other + "：", "工程文件" + shut + "："},
      {"LibraryIndexUnusableText", "", "程序文件夹中的元件库数据文件" + other + "，没有列出任何库：",
       "程序文件夹中的元件库数据文件" + shut + "，没有列出任何库："},
      {"AddPictureEntries", "没有找到图片文件，没有加入工程：", "图片文件" + other + "，没有加入工程：",
       "图片文件" + shut + "，没有加入工程："},
      {"ProjectPicturesNotice", "没有找到以下底图文件：", "以下底图文件" + other + "，不能作为底图显示：",
       "以下底图文件" + shut + "，不能作为底图显示："},
      {"UnusableProgramFolderFiles", "", "程序文件夹中的文件" + other + "，已按默认设置继续：",
       "程序文件夹中的文件" + shut + "，已按默认设置继续，该文件不会被改写："},
  };
  // The permission cases hold only where permissions bind this user.
  const fs::path probe = folder_ / "probe";
  // A privileged user can open a file that has no permission bits, so a trial open under the same
  // guard as the real checks decides whether the kUnreadable rows mean anything here.
  std::ofstream(probe) << "x";
  fs::permissions(probe, fs::perms::none);
  bool permissionsBind = false;
  {
    const testing_support::WithoutPermissionOverride asAUser;
    const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
    permissionsBind = fd < 0;
    if (fd >= 0) ::close(fd);
  }
  if (!permissionsBind) std::cout << "[  NOTE    ] permissions do not bind this user: no-permission rows left out\n";

  int n = 0;
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    if (place.kind == kShut && !permissionsBind) continue;
    const std::string path = Make(place, ++n);
    // Taken after Make, so that the place is set up without the guard, and held to the end of the
    // row, so that every caller below runs under it.
    const testing_support::WithoutPermissionOverride asAUser;
    // A wrong kind ends the test here, because the expected words below are chosen by kind.
    ASSERT_EQ(KindOfPath(path), place.kind);
    if (place.kind == PathKind::kReadableFile) {
      EXPECT_EQ(UnusableFileText("工程文件", path), "");
      EXPECT_EQ(LibraryIndexUnusableText(place.kind, path), "");
      continue;
    }
    ScriptedQuestions questions;
    ProjectXmlElement list;
    std::vector<std::string> pictures;
    EXPECT_EQ(AddPictureEntries(list, pictures, {path}), 0);
    ProjectXmlElement opened;
    opened.Append("图片地址", path);
    ProjectPictureFindings found;
    CheckProjectPictures(opened, "", folder_.string(), &found);
    const std::string notice = ProjectPicturesNotice(found);
    // This text is picked from the constants by kind and not produced by a call, so for program
    // folder files only the wording is checked.
    const std::string programFile =
        place.kind == kOther ? kProgramFileUnusableMessage : place.kind == kShut ? kProgramFileUnreadableMessage : "";
    // The order must match that of callers, since the two are compared by index. AddPictureEntries
    // speaks through a question, so its text is the first one asked, or empty if none was. The
    // notice is cut at its first line break, which leaves the heading without the paths listed
    // under it.
    const std::string said[] = {
        UnusableFileText("工程文件", path),
        LibraryIndexUnusableText(place.kind, path),
        questions.asked().empty() ? "" : questions.asked()[0].text,
        notice.substr(0, notice.find("\r\n")),
        programFile,
    };
    for (std::size_t k = 0; k < std::size(callers); ++k) {
      const CallerWords& c = callers[k];
      const std::string& words = place.kind == kNone ? c.missing : place.kind == kOther ? c.notAFile : c.noPermission;
      // The first three messages end in the path itself. For a folder, entry 0 is the "工程文件" text
      // plus the path, while entries 3 and 4 are compared without one.
      const bool pathFollows = k < 3 && !words.empty();
      EXPECT_EQ(said[k], pathFollows ? words + path : words) << c.caller;
    }
  }
}

}  // namespace
}  // namespace drelk
