#pragma once

namespace drelk {

// How the binary record readers of the primitives are handed their bytes. A
// caller that knows says so; kGuess keeps the traditional test of the leading
// bytes for callers that do not.
enum class RecordInput {
  kGuess,
  kBody,         // the fields alone, from the first byte
  kWholeRecord,  // type byte, int32 length, then the fields
};

// Layout of a fixed-size element body of an older board file. kBySize tells
// the version (and a 2-byte type in front) by the byte count; the other two
// take a bare body of the named version.
enum class OldRecordLayout {
  kBySize,
  kVersion1,
  kVersion2,
};

}  // namespace drelk
