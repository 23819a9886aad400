#pragma once

#include "platform/fault_signals.h"

namespace drelk {

// One object of T per thread that asks for it. The main thread's is never
// destroyed: wrappers held in globals may give their objects back during
// static destruction, after an object of static or thread duration would be
// gone. Another thread's goes with its thread: what that thread made names
// nothing on any other thread, so nothing can reach it afterwards.
template <class T>
T& PerThread() {
  struct Holder {
    T* object = new T;
    ~Holder() {
      if (!IsMainThread()) delete object;
    }
  };
  thread_local Holder holder;
  return *holder.object;
}

}  // namespace drelk
