#include "platform/fault_input_grabs.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace drelk {

namespace {

std::atomic<int> gConnection{-1};

// The core protocol's requests UngrabPointer (27) and UngrabKeyboard (32):
// opcode, unused byte, length in 4-byte units (2), time (0: now), in the
// byte order of the client, which is the host's.
struct UngrabRequest {
  std::uint8_t opcode;
  std::uint8_t unused;
  std::uint16_t length;
  std::uint32_t time;
};
static_assert(sizeof(UngrabRequest) == 8);

constexpr std::uint8_t kUngrabPointer = 27;
constexpr std::uint8_t kUngrabKeyboard = 32;

}  // namespace

void PrepareInputGrabRelease() {
#if QT_CONFIG(xcb)
  auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  // The display library is the window system plugin's; it is not linked here.
  using FileDescriptorOf = int (*)(void*);
  const auto fileDescriptorOf = reinterpret_cast<FileDescriptorOf>(dlsym(RTLD_DEFAULT, "xcb_get_file_descriptor"));
  if (fileDescriptorOf) gConnection.store(fileDescriptorOf(x11->connection()));
#endif
}

void SetInputGrabConnection(int fd) { gConnection.store(fd); }

void ReleaseInputGrabs() {
  const int fd = gConnection.load();
  if (fd < 0) return;
  const UngrabRequest requests[2] = {{kUngrabPointer, 0, 2, 0}, {kUngrabKeyboard, 0, 2, 0}};
  // One write: the socket takes it whole, between two requests of any other thread.
  unsigned char bytes[sizeof(requests)];
  std::memcpy(bytes, requests, sizeof(requests));
  std::size_t written = 0;
  while (written < sizeof(bytes)) {
    const ssize_t n = write(fd, bytes + written, sizeof(bytes) - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace drelk
