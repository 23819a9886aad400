#include "platform/thread_creation_hook.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace drelk {

namespace {

using PthreadCreate = int (*)(pthread_t*, const pthread_attr_t*, ThreadStartRoutine, void*);

std::atomic<ThreadCreationFilter> gFilter{nullptr};
std::atomic<ThreadCreationFailed> gFailed{nullptr};

PthreadCreate SystemCreate() {
  static const auto entry = reinterpret_cast<PthreadCreate>(dlsym(RTLD_NEXT, "pthread_create"));
  return entry;
}

}  // namespace

bool SetThreadCreationFilter(ThreadCreationFilter filter, ThreadCreationFailed failed) {
  gFailed.store(failed);
  gFilter.store(filter);
  // The entry below is only in front when the dynamic linker resolves the
  // process's calls to it, which it does for a symbol of the executable.
  return SystemCreate() != nullptr &&
         reinterpret_cast<void*>(dlsym(RTLD_DEFAULT, "pthread_create")) != reinterpret_cast<void*>(SystemCreate());
}

ThreadCreationFilter CurrentThreadCreationFilter() { return gFilter.load(); }

void* SystemThreadCreateEntry() { return reinterpret_cast<void*>(SystemCreate()); }

}  // namespace drelk

// Stands in front of the system's entry for every library of the process.
extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                                                     void* (*start)(void*), void* parameter) {
  const auto system = drelk::SystemCreate();
  if (!system) return EAGAIN;
  const drelk::ThreadCreationFilter filter = drelk::gFilter.load();
  const drelk::ThreadCreationFailed failed = drelk::gFailed.load();
  const bool wrapped = filter && filter(start, parameter);
  const int result = system(thread, attributes, start, parameter);
  if (result != 0 && wrapped && failed) failed(parameter);
  return result;
}
