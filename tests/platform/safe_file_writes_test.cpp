#include <gtest/gtest.h>

#include <cerrno>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/open_files.h"
#include "platform/profile_ini.h"
#include "platform/replace_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process_temp_dir.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

namespace fs = std::filesystem;

class SafeFileWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::ProcessTempDir() + "safe_writes/";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
  std::string F(const std::string& name) const { return folder_ + name; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static auto Writing(const std::string& bytes) {
    return [bytes](int file) { return WriteFileBytes(file, bytes) == static_cast<std::int64_t>(bytes.size()); };
  }

  std::string folder_;
};

// Read in pieces of a megabyte into room for the size found: every size
// around a piece comes back whole, and so does a file that names no size.
TEST_F(SafeFileWritesTest, AWholeFileIsReadWhateverItsSize) {
  constexpr std::size_t kPiece = 1 << 20;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kPiece - 1, kPiece, kPiece + 1, 3 * kPiece + 5}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    std::ofstream(F("whole.bin"), std::ios::binary) << bytes;
    std::string read = "left over";
    ASSERT_TRUE(ReadWholeFile(F("whole.bin"), read));
    EXPECT_TRUE(read == bytes);
  }
  std::string command;
  ASSERT_TRUE(ReadWholeFile("/proc/self/cmdline", command));
  EXPECT_EQ(command, Read("/proc/self/cmdline"));
  EXPECT_FALSE(command.empty());
  std::string none;
  EXPECT_FALSE(ReadWholeFile(F("missing.bin"), none));
}

TEST_F(SafeFileWritesTest, ALinkIsWrittenThroughAndStaysALink) {
  fs::create_directories(F("real"));
  Write(F("real/board.drelk"), "old");
  fs::create_symlink("real/board.drelk", F("link.drelk"));
  ASSERT_TRUE(WriteFileBeside(F("link.drelk"), Writing("new board")));
  EXPECT_TRUE(fs::is_symlink(F("link.drelk")));
  EXPECT_EQ(Read(F("real/board.drelk")), "new board");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.drelk", "real"}));

  // A whole-content write (the project file, settings) does the same.
  ASSERT_TRUE(ReplaceFileContent(F("link.drelk"), "project"));
  EXPECT_TRUE(fs::is_symlink(F("link.drelk")));
  EXPECT_EQ(Read(F("real/board.drelk")), "project");
}

TEST_F(SafeFileWritesTest, AReadOnlyFileOpensForReadingAndIsNotReplaced) {
  Write(F("board.drelk"), "keep me");
  fs::permissions(F("board.drelk"), fs::perms::owner_read);
  const testing_support::WithoutPermissionOverride asAUser;
  EXPECT_EQ(OpenFileNumber(F("board.drelk")), 0);
  const int file = OpenFileNumberForReading(F("board.drelk"));
  ASSERT_NE(file, 0);
  EXPECT_EQ(ReadFileBytes(file, 100), "keep me");
  EXPECT_EQ(WriteFileBytes(file, "x"), 0);
  EXPECT_FALSE(CloseFileNumber(file));  // the refused write is reported
  EXPECT_FALSE(WriteFileBeside(F("board.drelk"), Writing("less")));
  EXPECT_EQ(Read(F("board.drelk")), "keep me");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"board.drelk"}));
}

TEST_F(SafeFileWritesTest, AFullDiskKeepsTheOldFileWhole) {
  const std::string old(3000, 'o');
  const std::string bigger(9000, 'n');
  Write(F("export.pcb"), old);
  Write(F("tools.ini"), old);
  {
    const testing_support::FileSizeLimit fullAt(4096);
    EXPECT_FALSE(WriteFileBeside(F("export.pcb"), Writing(bigger)));
    EXPECT_EQ(LastFileWriteError(), EFBIG) << "the system's reason is kept";
    // Settings may be written in place only where no temporary file can be
    // made at all; a temporary that filled the disk is no reason to.
    EXPECT_FALSE(ReplaceFileContent(F("tools.ini"), bigger, /*inPlaceFallback=*/true));
  }
  EXPECT_EQ(Read(F("export.pcb")), old);
  EXPECT_EQ(Read(F("tools.ini")), old);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"export.pcb", "tools.ini"}));
}

TEST_F(SafeFileWritesTest, ASettingsFileRewrittenInPlaceIsNeverCut) {
  // The folder refuses new files, the file itself may be written: the only
  // case for a rewrite in place.
  const std::string old = "[A]\r\n" + std::string(3000, 'o') + "\r\n";
  struct Case {
    const char* what;
    std::string content;
    rlim_t room;
    bool written;
  };
  const std::vector<Case> cases = {
      {"longer, with room", std::string(9000, 'n'), RLIM_INFINITY, true},
      {"shorter", "[A]\r\nk=1\r\n", RLIM_INFINITY, true},
      {"longer than the disk has room for", std::string(9000, 'n'), 4096, false},
      {"room for the reservation only", std::string(5000, 'n'), 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(F("tools.ini"), old);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    bool written = !c.written;
    {
      const testing_support::WithoutPermissionOverride asAUser;
      const testing_support::FileSizeLimit fullAt(c.room);
      written = ReplaceFileContent(F("tools.ini"), c.content, /*inPlaceFallback=*/true);
      EXPECT_FALSE(ReplaceFileContent(F("tools.ini"), c.content)) << "no fallback: nothing in place";
    }
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(Read(F("tools.ini")), c.written ? c.content : old);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"tools.ini"}));
  }
}

TEST_F(SafeFileWritesTest, TheTemporaryOfAKilledWriteIsRemovedByTheNextWrite) {
  const std::string old = "[A]\r\nk=old\r\n";
  Write(F("tools.ini"), old);
  Write(F("tools.ini.bak"), "the user's own");
  // The kernel ends a process whose file grows past its limit: the write
  // dies half-way through its temporary.
  const pid_t killed = fork();
  if (killed == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(SIGXFSZ, SIG_DFL);
    const rlimit small{4096, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    ReplaceFileContent(F("tools.ini"), std::string(9000, 'n'), /*inPlaceFallback=*/true);
    _exit(0);
  }
  ASSERT_GT(killed, 0);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(F("tools.ini")), old);
  ASSERT_EQ(Entries().size(), 3u) << "the temporary is left";

  ASSERT_TRUE(ReplaceFileContent(F("tools.ini"), "[A]\r\nk=new\r\n", /*inPlaceFallback=*/true));
  EXPECT_EQ(Read(F("tools.ini")), "[A]\r\nk=new\r\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"tools.ini", "tools.ini.bak"}));
}

TEST_F(SafeFileWritesTest, ADeviceIsWrittenAsItIsNeverReplaced) {
  struct stat before {};
  ASSERT_EQ(::stat("/dev/full", &before), 0);
  EXPECT_FALSE(WriteFileBeside("/dev/full", Writing("a board")));
  EXPECT_EQ(LastFileWriteError(), ENOSPC);
  struct stat after {};
  ASSERT_EQ(::stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
}

// A pipe standing where a file is written (an export chosen onto it) is
// written as it is, to whoever reads it: every byte reaches a reader, and
// with none the write fails at once, neither handing its bytes to no one nor
// waiting for good once the pipe is full. A reader that comes late releases
// a write that waits, so the test ends either way.
TEST_F(SafeFileWritesTest, APipeIsWrittenToItsReaderAndRefusedWithoutOne) {
  const std::string pipe = F("out.PcbDoc");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string bytes(300000, 'x');  // more than a pipe holds
  std::atomic<bool> written{false};
  std::atomic<bool> waited{false};
  std::thread late([&] {
    for (int tick = 0; tick < 100 && !written; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (written) return;
    waited = true;
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char buffer[65536];
    while (fd >= 0 && !written) {
      if (::read(fd, buffer, sizeof buffer) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (fd >= 0) ::close(fd);
  });
  EXPECT_FALSE(WriteFileBeside(pipe, Writing(bytes)));
  written = true;
  late.join();
  EXPECT_FALSE(waited) << "the write waited for a reader";

  const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_NE(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK), -1);
  written = false;
  std::string got;
  std::thread reader([&] {
    char buffer[65536];
    for (;;) {
      const bool done = written;
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
      if (n == 0 && done) break;
      if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  EXPECT_TRUE(WriteFileBeside(pipe, Writing(bytes)));
  written = true;
  reader.join();
  ::close(fd);
  EXPECT_EQ(got.size(), bytes.size());
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Entries(), std::vector<std::string>{"out.PcbDoc"});
}

// A folder or pipe standing where a file is read and replaced whole (the
// settings, the recent list) is no file: it is not read, not replaced by a
// file, and a settings write there fails. Reading a pipe or an endless
// device is tried where a start of the program is bounded in time.
TEST_F(SafeFileWritesTest, AFolderOrPipeIsNeitherReadNorReplacedByAFile) {
  fs::create_directory(F("tools.ini"));
  ASSERT_EQ(::mkfifo(F("zjdk.txt").c_str(), 0600), 0);
  std::string content = "left over";
  EXPECT_FALSE(ReadWholeFile(F("tools.ini"), content));
  EXPECT_EQ(ReadProfileString(F("tools.ini"), "A", "k", "fallback"), "fallback");
  for (const char* name : {"tools.ini", "zjdk.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsOtherThanAFile(F(name)));
    EXPECT_FALSE(ReplaceFileContent(F(name), "text", /*inPlaceFallback=*/true));
    EXPECT_FALSE(WriteProfileString(F(name), "A", "k", "v"));
  }
  EXPECT_TRUE(fs::is_directory(F("tools.ini")) && fs::is_empty(F("tools.ini")));
  EXPECT_TRUE(fs::is_fifo(F("zjdk.txt")));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"tools.ini", "zjdk.txt"}));
  Write(F("plain.ini"), "[A]\r\nk=v\r\n");
  EXPECT_FALSE(IsOtherThanAFile(F("plain.ini")));
  EXPECT_FALSE(IsOtherThanAFile(F("missing.ini")));
}

TEST_F(SafeFileWritesTest, StaleTemporariesOfGoneProcessesAreRemovedNothingElse) {
  // A process that has ended: its pid is free.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string deadName = "b.drelk.~" + std::to_string(gone) + "-3";
  const std::string ownName = "b.drelk.~" + std::to_string(::getpid()) + "-9";
  // pid 1 runs as long as the system does.
  for (const std::string& name : {deadName, ownName, std::string("b.drelk.~1-1"), std::string("b.drelk.~notes"),
                                  std::string("b.drelk.~12"), std::string("c.drelk.~999999-1"), std::string("b.drelk")}) {
    Write(F(name), "x");
  }
  RemoveStaleFilesBeside(F("b.drelk"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"b.drelk", "b.drelk.~1-1", "b.drelk.~12", "b.drelk.~notes",
                                                 "c.drelk.~999999-1"}));
}

}  // namespace
}  // namespace drelk
