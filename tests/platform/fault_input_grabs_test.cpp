/*
 * Checks the exact bytes that ReleaseInputGrabs writes, using a socket pair in place of the X
 * server connection.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/fault_input_grabs.h"

namespace drelk {
namespace {

TEST(FaultInputGrabs, ReleaseWritesUngrabPointerAndUngrabKeyboardInTheHostsByteOrder) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  SetInputGrabConnection(ends[0]);
  ReleaseInputGrabs();
  SetInputGrabConnection(-1);
  ReleaseInputGrabs();  // no connection: nothing written, nothing fails
  close(ends[0]);
  unsigned char bytes[32];
  std::size_t got = 0;
  // The writing end is closed by now, so read returns 0 after the last byte instead of blocking.
  for (ssize_t n; (n = read(ends[1], bytes + got, sizeof(bytes) - got)) > 0;) got += static_cast<std::size_t>(n);
  close(ends[1]);
  ASSERT_EQ(got, 16u);
  // X11 counts a request's length in four-byte units, so 2 means eight bytes.
  const std::uint16_t length = 2;
  unsigned char expected[16] = {27, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(expected + 2, &length, 2);
  std::memcpy(expected + 10, &length, 2);
  EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);
}

}  // namespace
}  // namespace drelk
