/*
 * Runs FootprintLibrary against real library files written into a temporary folder, comparing both
 * what it hands out and the exact bytes in memory and on disk. Those files hold a 32-byte header,
 * a directory of 32-byte entries and, from byte 96032, the footprint bodies. Opening reads the
 * file, adding writes it at once, and deleting changes only memory until a save. The name dialog
 * and the message boxes are answered by scripts, which must be queued before the call that raises
 * them. Two sweeps change the directory byte by byte to show that a damaged entry does not pass
 * off foreign bytes as its footprint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/footprint_library_format.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/library/create_footprint_dialog.h"
#include "exchange/library/footprint_library.h"
#include "platform/replace_file.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"
#include "tests/exchange/library_bytes.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/scripted_forms.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ReadBytes;
using testing_support::ScriptedForms;
using testing_support::TempProgramFolder;
using testing_support::WriteBytes;
using test::GetLe32;
using test::LibraryBytes;

// Serializes one track on layer 17. The length only changes the content, not the size: each such
// body is 33 bytes, the number several tests write straight into a directory entry. Different
// lengths therefore give bodies that can be told apart yet fit each other's places.
std::string TrackBody(double length) {
  Track track;
  EXPECT_EQ(track.SetUp({0.0, 0.0}, {length, 0.0}, 10.0, 17), 1);
  return track.ToBytes();
}

// Types the name into the create-footprint dialog and accepts it.
ScriptedForms::Script Name(const std::string& name) {
  // The name is captured by value because the script runs later, when AddFootprint opens the
  // dialog, and the caller's temporary string is gone by then.
  return [name](FormDriver& d) {
    d.Retype("编辑框1", name);
    d.Click("按钮1");
  };
}

// Gives every test its own folder and its own record of questions, on top of the fresh layer table
// that the tracks, pads and arcs are set up against.
class FootprintLibraryTest : public test::FreshLayersTest {
 protected:
  void SetUp() override {
    test::FreshLayersTest::SetUp();
    // This global keeps the last typed name after the dialog has closed, so without clearing it a
    // name from an earlier test in the same process would still be there.
    gCreateFootprintDialogName.clear();
  }
  // Returns the full path, ready for Open. The sweeps write variant after variant under one name,
  // so each needs a new FootprintLibrary: one that already has the path open would refuse to read
  // it again.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.File(name);
    WriteBytes(path, bytes);
    return path;
  }
  // The file holds the header and a directory without entries, 96032 bytes in all, so the first
  // body added lands exactly at its end.
  std::string EmptyLibrary(const std::string& name = "empty.DKlib") {
    return Write(name, LibraryBytes("PROTEL PCBLIB 23", {}));
  }

  TempProgramFolder folder_;
  // Questions raised inside the library arrive here without being passed in: asked() keeps their
  // text and caption in order, and QueueAnswer decides the button for a question still to come.
  ScriptedQuestions questions_;
};

// An entry's position is its byte offset in the file counted from 1, so the three entries sit at
// 33, 65 and 97. The nameless entry names the same bytes as the third one, which still hands out
// its body: an entry without a name does not count as a rival owner.
TEST_F(FootprintLibraryTest, ListsTheNamedEntriesInDirectoryOrderAndFindsTheirBodies) {
  // Entry 0 DIP8, entry 1 a body without a name, entry 2 a full 12-byte name
  // without a terminating zero; four zero bytes before the first body.
  const std::string dip = TrackBody(10.0) + TrackBody(20.0);
  const std::string wide = TrackBody(30.0);
  const auto n = static_cast<std::int32_t>(dip.size());
  // The directory ends at 32 + 3000 * 32 = 96032. With the four padding bytes the first body
  // starts at 96036, so a reader that assumed the bodies begin right after the directory would
  // return shifted bytes.
  const auto first = static_cast<std::int32_t>(96032 + 4);
  const std::string path = Write("a.DKlib", LibraryBytes("PROTEL PCBLIB 23",
                                                          {{"DIP8", n, first},
                                                           {"", 33, first + n},
                                                           {"ABCDEFGHIJKL", 33, first + n}},
                                                          std::string(4, '\0') + dip + wide));
  FootprintLibrary library;
  // The stale element shows both outcomes: a failed call leaves the vector alone, while a
  // successful one replaces its content, giving two entries and not three.
  std::vector<FootprintEntry> entries{{"stale", 1}};
  EXPECT_EQ(library.GetEntries(entries), 0);  // not open: untouched
  EXPECT_EQ(entries.size(), 1u);

  ASSERT_TRUE(library.Open(path));
  EXPECT_EQ(library.GetHeaderText(), "PROTEL PCBLIB 23");
  ASSERT_EQ(library.GetEntries(entries), 1);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "DIP8");
  EXPECT_EQ(entries[0].position, 33);
  EXPECT_EQ(entries[1].name, "ABCDEFGHIJKL");
  // The third entry lies at 32 + 2 * 32 + 1 = 97. The nameless one is skipped in the list but
  // keeps its place in the directory, so a list index cannot stand in for a position.
  EXPECT_EQ(entries[1].position, 97);

  EXPECT_EQ(library.GetFootprintBytes("DIP8"), dip);
  EXPECT_EQ(library.GetFootprintBytes("dip8"), "");  // exact names only
  EXPECT_EQ(library.FindEntry("dip8"), 1);           // ASCII case ignored
  EXPECT_EQ(library.FindEntry("SO8"), 0);
  // Opening made the first entry current, and neither the lookups by name nor the failed search
  // moved it.
  EXPECT_EQ(library.GetCurrentEntry(), 33);
  EXPECT_EQ(library.GetCurrentName(), "DIP8");
  EXPECT_EQ(library.GetCurrentFootprintBytes(), dip);
  library.SetCurrentEntry(97);
  EXPECT_EQ(library.GetCurrentFootprintBytes(), wide);
  library.SetCurrentEntry(32);  // below the first entry: ignored
  EXPECT_EQ(library.GetCurrentEntry(), 97);
  library.SetCurrentEntry(65);  // a body without a name has no name
  EXPECT_EQ(library.GetCurrentName(), "");
}

// Open compares paths, not contents. False here means that nothing was read, not that the library
// is closed: it stays open with the bytes of the first read, so the entry written to disk in
// between does not appear.
TEST_F(FootprintLibraryTest, OpeningTheOpenPathAgainReadsNothing) {
  const std::string path = EmptyLibrary();
  FootprintLibrary library;
  EXPECT_TRUE(library.Open(path));
  WriteBytes(path, LibraryBytes("PROTEL PCBLIB 23", {{"NEW", 0, 0}}));
  EXPECT_FALSE(library.Open(path));
  std::vector<FootprintEntry> entries;
  EXPECT_EQ(library.GetEntries(entries), 0);
}

// A failed read still switches the library to the new path and leaves it open, so IsOpen alone
// does not tell whether a file was read; the result of Open does.
TEST_F(FootprintLibraryTest, AFileThatCannotBeReadLeavesAnOpenLibraryWithoutEntries) {
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(EmptyLibrary()));
  EXPECT_FALSE(library.Open(folder_.File("missing.DKlib")));
  EXPECT_TRUE(library.IsOpen());
  EXPECT_EQ(library.GetPath(), folder_.File("missing.DKlib"));
  EXPECT_EQ(library.GetHeaderText(), "");  // nothing of the last library stays
  EXPECT_EQ(library.GetCurrentFootprintBytes(), "");
}

TEST_F(FootprintLibraryTest, ALibraryThatCouldNotBeReadIsNeverWrittenAndTheUserIsTold) {
  const std::string path = Write("moved.DKlib", LibraryBytes("PROTEL PCBLIB 23", {{"ONE", 4, 96032}}, "AAAA"));
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(EmptyLibrary()));
  // A file that cannot be opened: gone, or readable by nobody.
  const std::string gone = folder_.File("gone.DKlib");
  // The first round names a file that does not exist, the second an existing one without any
  // permission. Both must end in the same refusal, with the message naming the path in question.
  for (const std::string& unread : {gone, path}) {
    SCOPED_TRACE(unread);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    {
      // An account that may ignore permission bits would read the file anyway, so that privilege
      // is dropped, but only around Open.
      const testing_support::WithoutPermissionOverride asAUser;
      EXPECT_FALSE(library.Open(unread));
    }
    // With access given back, a write by the library would now succeed. The unchanged bytes below
    // therefore prove that it refused to write, not that the system stopped it. ReadBytes needs
    // the access as well.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::size_t before = questions_.asked().size();
    ScriptedForms forms({Name("new")});
    EXPECT_EQ(library.AddFootprint(TrackBody(100.0)), 0);
    ASSERT_EQ(questions_.asked().size(), before + 1);
    EXPECT_EQ(questions_.asked().back().text, std::string(kLibraryUnreadableMessage) + unread);
    EXPECT_FALSE(library.Save());
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(ReadBytes(path), LibraryBytes("PROTEL PCBLIB 23", {{"ONE", 4, 96032}}, "AAAA"));
    // The next round again starts from a library that was read properly, so its failure cannot be
    // a leftover of this one.
    ASSERT_TRUE(library.Open(EmptyLibrary()));
  }
}

TEST_F(FootprintLibraryTest, DamagedEntriesGiveEmptyBodiesAndNothingIsReadOutsideTheFile) {
  struct Case {
    const char* what;
    std::int32_t length;
    std::int32_t offset;
  };
  // The file is 96032 + 4 = 96036 bytes long. Each row defeats a different shortcut: offset -1
  // with length 4 ends at 3, inside the file, so checking the end alone is not enough, and
  // 0x7FFFFFFF + 96032 exceeds the int32 range, so a 32-bit sum would not give the real end.
  const Case cases[] = {
      {"offset beyond the end", 4, 200000},
      {"body running past the end", 100, 96032},
      {"negative length", -4, 96032},
      {"negative offset", 4, -1},
      {"length near the int32 limit", 0x7FFFFFFF, 96032},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FootprintLibrary library;
    ASSERT_TRUE(library.Open(Write("bad.DKlib", LibraryBytes("PROTEL PCBLIB 23", {{"BAD", c.length, c.offset}},
                                                             "ABCD"))));
    // The body is asked for by name and through the current entry, as both ways must apply the
    // same range check.
    EXPECT_EQ(library.GetFootprintBytes("BAD"), "");
    EXPECT_EQ(library.GetCurrentFootprintBytes(), "");
    const std::size_t size = library.Bytes().size();
    library.DeleteFootprint("BAD");  // frees the entry, moves no other byte
    EXPECT_EQ(library.Bytes().size(), size);
    EXPECT_EQ(library.FindEntry("BAD"), 0);
  }
  // A file cut inside its directory still lists what it holds.
  FootprintLibrary shortLibrary;
  // 70 bytes are the header, the whole first entry and six zero bytes of the second. ONE is
  // listed, but its offset of 90000 lies past the end of the file, so it has no body.
  std::string cut = LibraryBytes("PROTEL PCBLIB 23", {{"ONE", 4, 90000}}).substr(0, 70);
  ASSERT_TRUE(shortLibrary.Open(Write("short.DKlib", cut)));
  std::vector<FootprintEntry> entries;
  EXPECT_EQ(shortLibrary.GetEntries(entries), 1);
  EXPECT_EQ(shortLibrary.GetCurrentFootprintBytes(), "");
}

// A library cut at every byte of its three directory entries: no entry hands
// out a body, for none is whole (a cut length or offset field says nothing,
// it does not read as 0 and point at the file's first bytes), and every
// entry listed is listed lost.
TEST_F(FootprintLibraryTest, ALibraryCutInsideItsDirectoryHandsOutNoBodyAndListsEveryEntryLost) {
  const std::string whole = LibraryBytes("PROTEL PCBLIB 23", {{"R1", 4, 96032}, {"C1", 4, 96036}, {"U1", 4, 96040}},
                                         "AAAABBBBCCCC");
  // The cuts run from the bare header, 32 bytes, to three complete entries, 128 bytes. Even at 128
  // the bodies are missing, since their offsets start at 96032, so the entries stay lost.
  for (std::size_t cut = 32; cut <= 32 + 3 * 32; ++cut) {
    SCOPED_TRACE(cut);
    FootprintLibrary library;
    ASSERT_TRUE(library.Open(Write("cut.DKlib", whole.substr(0, cut))));
    std::vector<FootprintEntry> entries;
    library.GetEntries(entries);
    // The division rounds up, because one byte of a name is enough for an entry to be listed: a
    // cut at 64 gives 63 / 32 = 1 entry, a cut at 65 gives 64 / 32 = 2, and a cut at 32 gives
    // none.
    EXPECT_EQ(entries.size(), std::min<std::size_t>(3, (cut - 32 + 31) / 32));
    std::vector<std::string> names;
    for (const FootprintEntry& entry : entries) {
      names.push_back(entry.name);
      EXPECT_EQ(library.GetFootprintBytes(entry.name), "");
      // CurrentEntryLost and GetCurrentFootprintBytes both work on the current entry, so it has to
      // be selected before they are asked.
      library.SetCurrentEntry(entry.position);
      EXPECT_EQ(library.GetCurrentFootprintBytes(), "");
      EXPECT_TRUE(library.CurrentEntryLost());
    }
    EXPECT_EQ(library.LostEntries(), names);
  }
}

// Five footprints as the program stores them: pads, silk tracks and arcs.
std::vector<std::string> FiveFootprintBodies() {
  // Pads are numbered from 1 and the first gets shape "2", the others "1". The shape is settled
  // before the SetUp call because that call also increments n. Pads with a hole go on layer 34,
  // those without on layer 1.
  auto pads = [](std::initializer_list<Point> at, double size, double hole) {
    std::string body;
    int n = 0;
    for (const Point p : at) {
      Pad pad;
      const std::string shape = n == 0 ? "2" : "1";
      EXPECT_EQ(pad.SetUp(p, hole, hole > 0 ? 34 : 1, size, size, shape, std::to_string(++n)), 1);
      body += pad.ToBytes();
    }
    return body;
  };
  auto silk = [](Point a, Point b) {
    Track track;
    EXPECT_EQ(track.SetUp(a, b, 8.0, 17), 1);
    return track.ToBytes();
  };
  auto ring = [](Point c, double r, double s, double e) {
    Arc arc;
    EXPECT_EQ(arc.SetUp(c, 8.0, 17, r, s, e), 1);
    return arc.ToBytes();
  };
  // The bodies differ in the number and kind of their records, so comparing bytes shows whose body
  // was handed out and whether it is complete.
  return {
      pads({{-40, 0}, {40, 0}}, 50, 0) + silk({-70, 30}, {70, 30}) + silk({-70, -30}, {70, -30}),
      pads({{-150, -300}, {-50, -300}, {50, -300}, {150, -300}, {150, 300}, {50, 300}, {-50, 300}, {-150, 300}},
           60, 30) + silk({-200, -250}, {-200, 250}) + ring({-200, 0}, 25, 270, 90),
      pads({{-40, -45}, {40, -45}, {0, 45}}, 35, 0),
      pads({{-200, 0}, {200, 0}}, 70, 35) + silk({-150, 0}, {150, 0}),
      pads({{-50, 0}, {50, 0}}, 60, 30) + ring({0, 0}, 100, 0, 360),
  };
}

// One byte of a five-entry directory changed, at every byte and in several
// ways: each entry listed hands out its own body, or none and is listed
// lost. A length or offset off by any amount never hands out a body that is
// shorter, longer or shifted.
TEST_F(FootprintLibraryTest, AChangedDirectoryByteNeverHandsOutAnotherBody) {
  const std::vector<std::string> bodies = FiveFootprintBodies();
  const char* names[] = {"0805", "DIP8", "SOT23", "AXIAL0.4", "LED"};
  std::vector<test::LibraryEntryBytes> entries;
  std::string all;
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    // The bodies are packed without gaps, so a length or offset that is off by a little reaches
    // straight into a neighbour instead of into unused bytes.
    entries.push_back({names[k], static_cast<std::int32_t>(bodies[k].size()),
                       static_cast<std::int32_t>(kFootprintBodiesStart + all.size())});
    all += bodies[k];
  }
  const std::string whole = LibraryBytes("PROTEL PCBLIB 23", entries, all);
  int lost = 0;
  for (std::size_t at = 32; at < 32 + 32 * bodies.size(); ++at) {
    // XOR with a nonzero value changes the byte every time, so no variant equals the intact
    // library. Five entries of 32 bytes with six changes each make 960 variants.
    for (const unsigned char change : {0x01, 0x02, 0x08, 0x20, 0x80, 0xFF}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int(change));
      std::string bytes = whole;
      bytes[at] = static_cast<char>(bytes[at] ^ change);
      FootprintLibrary library;
      ASSERT_TRUE(library.Open(Write("flipped.DKlib", bytes)));
      std::vector<FootprintEntry> listed;
      library.GetEntries(listed);
      const std::vector<std::string> lostNames = library.LostEntries();
      lost += static_cast<int>(lostNames.size());
      for (const FootprintEntry& entry : listed) {
        // The position, not the place in the list, tells which body belongs to the entry: 97 gives
        // (97 - 33) / 32 = 2. A position below 33 would wrap to a huge index, which the assertion
        // stops before bodies is read.
        const std::size_t k = static_cast<std::size_t>(entry.position - 33) / 32;
        ASSERT_LT(k, bodies.size());
        library.SetCurrentEntry(entry.position);
        const std::string handed = library.GetCurrentFootprintBytes();
        // Searching by name is unambiguous because one changed byte cannot make two of these five
        // names equal.
        const bool isLost = std::find(lostNames.begin(), lostNames.end(), entry.name) != lostNames.end();
        EXPECT_EQ(library.CurrentEntryLost(), isLost) << entry.name;
        if (isLost) {
          EXPECT_EQ(handed, "") << entry.name;
        } else {
          EXPECT_EQ(handed, bodies[k]) << entry.name;
        }
      }
    }
  }
  // Without this count the sweep could pass with nothing ever reported lost, for example if the
  // changes missed the length and offset fields.
  EXPECT_GT(lost, 100) << "the changes must reach the lengths and offsets";
}

// Bodies made of records of one size (silk tracks), so that a length or an
// offset changed by a multiple of the record size lands on the records of
// other bodies and still reads whole. Every directory byte is changed: an
// entry that then names bytes of another body, or bytes outside the bodies'
// area, is listed lost and hands out nothing; any other entry hands out
// bytes of its own body only.
TEST_F(FootprintLibraryTest, AnEntryNamingBytesOfAnotherBodyIsListedLost) {
  const char* names[] = {"0805", "DIP8", "SOT23", "AXIAL0.4", "LED"};
  // Each number is the count of tracks in one body. The rising order puts a longer body behind
  // each one, while the mixed order also puts short bodies behind long ones.
  const std::vector<int> libraries[] = {{1, 2, 3, 4, 5}, {4, 1, 5, 2, 3}};
  const std::size_t recordSize = TrackBody(10.0).size();
  int overlapping = 0;
  for (const std::vector<int>& tracks : libraries) {
    std::vector<test::LibraryEntryBytes> entries;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // first byte, end
    std::string all;
    for (std::size_t k = 0; k < tracks.size(); ++k) {
      std::string body;
      // No two tracks in a library have the same length: the first body uses 10, 20 and so on, the
      // second 110, 120. Bytes taken from another body therefore cannot match by chance.
      for (int n = 0; n < tracks[k]; ++n) body += TrackBody(10.0 * static_cast<double>(k * 10 + n + 1));
      const std::size_t first = kFootprintBodiesStart + all.size();
      entries.push_back({names[k], static_cast<std::int32_t>(body.size()), static_cast<std::int32_t>(first)});
      ranges.emplace_back(first, first + body.size());
      all += body;
    }
    const std::string whole = LibraryBytes("PROTEL PCBLIB 23", entries, all);
    for (std::size_t at = 32; at < 32 + 32 * tracks.size(); ++at) {
      const std::size_t field = (at - 32) % 32;
      // Finds the start of the four-byte number that the byte belongs to, the length at 12 or the
      // offset at 16 within the entry. Byte 83, for example, is field 19 of the entry at 64, so
      // its number starts at 80. The result is used only when number is true.
      const std::size_t fieldStart = at - field + (field >= 16 ? 16 : 12);
      const bool number = field >= 12 && field < 20;
      // In the length and the offset every value that moves them by whole
      // records, and every single bit; in the name and the reserved bytes a
      // few changes.
      const auto old = static_cast<unsigned char>(whole[at]);
      std::vector<unsigned char> values;
      for (const int bit : {1, 2, 4, 8, 16, 32, 64, 128}) {
        if (number || bit == 1 || bit == 128) values.push_back(static_cast<unsigned char>(old ^ bit));
      }
      if (!number) values.push_back(static_cast<unsigned char>(~old));
      // Tries every value of this byte and keeps those that move the number by whole records,
      // since these still cut the tracks cleanly. For a length of 33, the lowest byte may become
      // 0, 66, 99 and so on up to 231. A value already added as a single bit flip is merely
      // checked twice.
      for (int v = 0; number && v < 256; ++v) {
        std::string changed = whole.substr(fieldStart, 4);
        changed[at - fieldStart] = static_cast<char>(v);
        const std::int64_t moved = std::int64_t{GetLe32(changed, 0)} - GetLe32(whole, fieldStart);
        if (moved % static_cast<std::int64_t>(recordSize) == 0) values.push_back(static_cast<unsigned char>(v));
      }
      for (const unsigned char value : values) {
        // The whole-record search also finds the byte's present value, a move by 0, which would
        // leave the library intact.
        if (value == old) continue;
        SCOPED_TRACE(testing::Message() << "byte " << at << " := " << int(value));
        std::string bytes = whole;
        bytes[at] = static_cast<char>(value);
        FootprintLibrary library;
        ASSERT_TRUE(library.Open(Write("changed.DKlib", bytes)));
        std::vector<FootprintEntry> listed;
        library.GetEntries(listed);
        const std::vector<std::string> lost = library.LostEntries();
        for (const FootprintEntry& entry : listed) {
          const std::size_t k = static_cast<std::size_t>(entry.position - 33) / 32;
          ASSERT_LT(k, tracks.size());
          // Length and offset are read back from the changed bytes, so the expectation follows
          // what the entry says now. The sum is taken in 64 bits and cannot overflow, whatever the
          // byte became.
          const std::int64_t length = GetLe32(bytes, k * 32 + 32 + 12);
          const std::int64_t first = GetLe32(bytes, k * 32 + 32 + 16);
          const std::int64_t end = first + length;
          const bool outside = length <= 0 || first < static_cast<std::int64_t>(kFootprintBodiesStart) ||
                               end > static_cast<std::int64_t>(bytes.size());
          bool another = false;
          for (std::size_t j = 0; j < ranges.size(); ++j) {
            if (j == k) continue;
            // Both ranges exclude their end, so neighbours that only touch do not overlap. With
            // 33-byte records the first body is 96032 to 96065. If its length becomes 66, it ends
            // at 96098 and reaches into the second, which starts at 96065.
            another = another || (first < static_cast<std::int64_t>(ranges[j].second) &&
                                  static_cast<std::int64_t>(ranges[j].first) < end);
          }
          // Only overlaps within the bodies' area are counted, as an entry pointing outside it
          // would be lost without any comparison with the others.
          if (another && !outside) ++overlapping;
          library.SetCurrentEntry(entry.position);
          const std::string handed = library.GetCurrentFootprintBytes();
          const bool isLost = std::find(lost.begin(), lost.end(), entry.name) != lost.end();
          EXPECT_EQ(library.CurrentEntryLost(), isLost) << entry.name;
          if (outside || another) {
            EXPECT_TRUE(isLost) << entry.name;
            EXPECT_EQ(handed, "") << entry.name;
          } else if (!isLost) {
            // An entry cut short inside its own body arrives here, and so does an unchanged one
            // whose bytes the changed entry now claims. The test accepts such an entry as lost,
            // but if it is handed out, the bytes must be exactly the range it names.
            EXPECT_EQ(handed, bytes.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(length)))
                << entry.name;
          }
        }
      }
    }
  }
  EXPECT_GT(overlapping, 100) << "the changes must make entries name other bodies";
}

// Adding reaches the disk without a call to Save, so the file itself is checked: the name in
// capitals padded with zeros to 12 bytes, then length, offset and 12 zero bytes. The new entry
// becomes current, while the dialog's global keeps the name as it was typed.
TEST_F(FootprintLibraryTest, AddingToAnEmptyLibraryTakesTheFirstEntryAndGrowsTheFileByTheBody) {
  const std::string path = EmptyLibrary();
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  ScriptedForms forms({Name("dip8")});
  const std::string body = TrackBody(100.0);
  ASSERT_EQ(library.AddFootprint(body), 1);

  const std::string file = ReadBytes(path);
  ASSERT_EQ(file.size(), 96032 + body.size());
  EXPECT_EQ(file.substr(32, 12), std::string("DIP8") + std::string(8, '\0'));
  EXPECT_EQ(GetLe32(file, 32 + 12), static_cast<std::int32_t>(body.size()));
  EXPECT_EQ(GetLe32(file, 32 + 16), 96032);
  EXPECT_EQ(file.substr(32 + 20, 12), std::string(12, '\0'));
  EXPECT_EQ(file.substr(96032), body);
  EXPECT_EQ(library.GetCurrentEntry(), 33);
  EXPECT_EQ(library.GetCurrentName(), "DIP8");
  EXPECT_EQ(gCreateFootprintDialogName, "dip8");
}

TEST_F(FootprintLibraryTest, AnExistingNameIsReplacedOnOkAndAskedAgainOnCancel) {
  const std::string path = EmptyLibrary();
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  const std::string first = TrackBody(10.0);
  const std::string second = TrackBody(20.0) + TrackBody(30.0);
  const std::string third = TrackBody(40.0);
  // The scripts are used up in order, one for each time the name dialog opens.
  ScriptedForms forms({Name("Dip8"), Name("SO8"), Name("dip8")});
  ASSERT_EQ(library.AddFootprint(first), 1);
  ASSERT_EQ(library.AddFootprint(second), 1);
  // Dip8 exists as DIP8: replaced. Its body was first, so SO8's moves down.
  questions_.QueueAnswer(kIdOk);
  ASSERT_EQ(library.AddFootprint(third), 1);
  ASSERT_EQ(questions_.asked().size(), 1u);
  EXPECT_EQ(questions_.asked()[0].text, "封装已存在，是否替换旧的封装？");
  EXPECT_EQ(questions_.asked()[0].caption, "信息提示");

  const std::string file = ReadBytes(path);
  ASSERT_EQ(file.size(), 96032 + second.size() + third.size());
  // The freed first entry took the new DIP8; SO8 at 65 now starts at 96,032.
  EXPECT_EQ(file.substr(32, 4), "DIP8");
  // Before the replacement SO8's 66 bytes lay at 96065, behind the old DIP8. Taking out those 33
  // bytes moves them to 96032, and the new DIP8 is appended at 96032 + 66 = 96098. An offset left
  // as it was would point into the wrong body.
  EXPECT_EQ(GetLe32(file, 32 + 16), static_cast<std::int32_t>(96032 + second.size()));
  EXPECT_EQ(file.substr(64, 3), "SO8");
  EXPECT_EQ(GetLe32(file, 64 + 16), 96032);
  EXPECT_EQ(file.substr(96032), second + third);

  // Cancel asks for another name, and a cancelled name dialog gives up.
  forms.Queue(Name("so8"));
  forms.Queue([](FormDriver& d) { d.Click("按钮2"); });
  // The order is the name SO8, the question about replacing it, Cancel, then the dialog once more,
  // whose second button ends the attempt. Nothing may have been deleted by then, so the file must
  // equal the copy read above.
  questions_.QueueAnswer(kIdCancel);
  EXPECT_EQ(library.AddFootprint(first), 0);
  EXPECT_EQ(ReadBytes(path), file);
}

// A longer name never gets here: the name dialog refuses it.
TEST_F(FootprintLibraryTest, NamesAreStoredUpperCasedAndAnEmptyNameBecomesComponent1) {
  const std::string path = EmptyLibrary();
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  // A name of 12 letters fills its field and leaves no room for a terminating zero. The third
  // script types the capitals directly, so the comparison has to find the stored name without
  // relying on a terminator.
  ScriptedForms forms({Name("abcdefghijkl"), Name(""), Name("ABCDEFGHIJKL")});
  ASSERT_EQ(library.AddFootprint(TrackBody(10.0)), 1);
  ASSERT_EQ(library.AddFootprint(TrackBody(10.0)), 1);
  questions_.QueueAnswer(kIdOk);
  ASSERT_EQ(library.AddFootprint(TrackBody(10.0)), 1);
  ASSERT_EQ(questions_.asked().size(), 1u);  // the same stored name exists
  std::vector<FootprintEntry> entries;
  library.GetEntries(entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "COMPONENT_1");
  EXPECT_EQ(entries[1].name, "ABCDEFGHIJKL");
  EXPECT_EQ(ReadBytes(path).substr(32, 12), "ABCDEFGHIJKL");
}

TEST_F(FootprintLibraryTest, WithoutALibraryOrWithAnOlderOneAddingOffersANewProjectLibrary) {
  const std::string oldPath = Write("old.DKlib", LibraryBytes("PROTEL PCBLIB 22", {}));
  FootprintLibrary library;
  int created = 0;
  // Called in the middle of AddFootprint once the user agrees. It switches the same library object
  // to a new file, and its result tells whether the adding can go on there.
  library.createProjectLibrary = [&] {
    ++created;
    return library.Open(EmptyLibrary("project.DKlib"));
  };
  questions_.QueueAnswer(kIdCancel);
  EXPECT_EQ(library.AddFootprint(TrackBody(10.0)), 0);
  ASSERT_EQ(questions_.asked().size(), 1u);
  EXPECT_EQ(questions_.asked()[0].text, kNoLibraryQuestion);
  EXPECT_EQ(created, 0);

  // An older library opens normally. Only adding to it is refused, with a question of its own, and
  // the old file must keep its bytes while R1 goes into the project library.
  ASSERT_TRUE(library.Open(oldPath));
  ScriptedForms forms({Name("R1")});
  questions_.QueueAnswer(kIdOk);
  ASSERT_EQ(library.AddFootprint(TrackBody(10.0)), 1);
  EXPECT_EQ(questions_.asked().back().text, kOldLibraryQuestion);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(ReadBytes(oldPath), LibraryBytes("PROTEL PCBLIB 22", {}));
  EXPECT_EQ(ReadBytes(folder_.File("project.DKlib")).substr(32, 2), "R1");
}

TEST_F(FootprintLibraryTest, AFullDirectoryTakesNoFurtherFootprint) {
  // 3000 entries fill the directory up to byte 96032, where the bodies start, so one more would
  // overwrite them. An entry counts as taken by its name even with length and offset 0, which is
  // why each gets its own name.
  std::vector<test::LibraryEntryBytes> entries(3000, {"X", 0, 0});
  for (int k = 0; k < 3000; ++k) entries[k].name = "N" + std::to_string(k);
  const std::string bytes = LibraryBytes("PROTEL PCBLIB 23", entries);
  const std::string path = Write("full.DKlib", bytes);
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  ScriptedForms forms({Name("MORE")});
  EXPECT_EQ(library.AddFootprint(TrackBody(10.0)), 0);
  // Memory and disk are both checked, because a refusal that left a half-made entry in memory
  // would reach the file with a later save.
  EXPECT_EQ(library.Bytes(), bytes);
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(FootprintLibraryTest, DeletingTheCurrentFootprintMakesTheFirstEntryCurrent) {
  const std::string a = TrackBody(10.0);
  const std::string b = TrackBody(20.0) + TrackBody(30.0);
  const auto na = static_cast<std::int32_t>(a.size());
  const auto nb = static_cast<std::int32_t>(b.size());
  const std::string path = Write("d.DKlib", LibraryBytes("PROTEL PCBLIB 23", {{"A", na, 96032}, {"B", nb, 96032 + na}},
                                                          a + b));
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  const std::string before = library.Bytes();
  library.DeleteFootprint("a");  // exact names only
  EXPECT_EQ(library.Bytes(), before);
  library.SetCurrentEntry(33);
  library.DeleteFootprint("A");
  EXPECT_EQ(library.GetCurrentEntry(), 33);
  EXPECT_EQ(library.Bytes().size(), before.size() - a.size());
  // The freed entry is filled with zeros in place and the later ones do not move up: B stays at
  // byte 64, so positions already handed out remain valid. Only B's offset changes, from 96065 to
  // 96032, as the bodies close the gap.
  EXPECT_EQ(library.Bytes().substr(32, 32), std::string(32, '\0'));
  EXPECT_EQ(GetLe32(library.Bytes(), 64 + 16), 96032);
  EXPECT_EQ(library.GetFootprintBytes("B"), b);
  EXPECT_EQ(ReadBytes(path), before);  // not saved yet
  ASSERT_TRUE(library.Save());
  EXPECT_EQ(ReadBytes(path), library.Bytes());
}

// BAD claims bytes 64 to 95. Cutting out the bytes an entry names, without checking that they lie
// in the bodies' area, would remove ONE's entry and shift everything behind it.
TEST_F(FootprintLibraryTest, DeletingAnEntryWhoseOffsetPointsIntoTheDirectoryErasesNoOtherEntry) {
  // BAD's body would be ONE's directory entry (the second, at 64).
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(
      Write("bad.DKlib", LibraryBytes("PROTEL PCBLIB 23",
                                      {{"BAD", 32, 64}, {"ONE", static_cast<std::int32_t>(TrackBody(10.0).size()), 96032}},
                                      TrackBody(10.0)))));
  std::string expected = library.Bytes();
  std::fill_n(expected.begin() + 32, 32, '\0');  // BAD's own entry is freed
  library.DeleteFootprint("BAD");
  EXPECT_EQ(library.Bytes(), expected);
  EXPECT_EQ(library.GetFootprintBytes("ONE"), TrackBody(10.0));
}

TEST_F(FootprintLibraryTest, AWriteThatFailsIsReportedAndTheLibraryShowsWhatIsOnDisk) {
  const std::string path =
      Write("locked.DKlib", LibraryBytes("PROTEL PCBLIB 23", {{"ONE", 33, 96032}, {"TWO", 33, 96032 + 33}},
                                         TrackBody(10.0) + TrackBody(20.0)));
  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  const std::string folder = path.substr(0, path.rfind('/'));
  // The folder loses its write permission while the file keeps its own, so the file can still be
  // read back after the failed save. That reading is what brings ONE back into memory.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool saved = true;
  {
    const testing_support::WithoutPermissionOverride asAUser;
    library.DeleteFootprint("ONE");
    saved = library.SaveOrRevert();
  }
  // Access is given back before any check, so that the temporary folder can be removed even if an
  // assertion ends the test early.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_FALSE(saved);
  ASSERT_FALSE(questions_.asked().empty());
  EXPECT_EQ(questions_.asked().back().text, std::string(kLibraryWriteFailedMessage) + path + "\r\n原因：没有写入权限");
  // ONE had been deleted in memory. Finding it again shows that the failed save discarded the
  // change, so the library does not go on showing something the disk does not hold.
  EXPECT_EQ(library.FindEntry("ONE"), 1);
  EXPECT_EQ(library.GetFootprintBytes("TWO"), TrackBody(20.0));
  EXPECT_EQ(library.Bytes(), ReadBytes(path));
}

}  // namespace
}  // namespace drelk
