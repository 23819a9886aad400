#include "platform/kept_pictures.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include <sys/stat.h>

#include "platform/internal/gdiplus_image_impl.h"
#include "platform/internal/picture_codecs.h"
#include "platform/picture_file_header.h"

namespace drelk {

namespace {

// What tells that a file changed since its picture was decoded.
struct FileStamp {
  std::int64_t size = -1;
  std::int64_t modifiedNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A path is the file's own bytes: one that is no UTF-8 is used as it is.
GpStatus DecodeFile(const std::string& path, DecodedPicture* picture) { return DecodePictureFile(path, picture); }

bool StampOf(const std::string& path, FileStamp* stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  stamp->size = status.st_size;
  stamp->modifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

std::int64_t PixelBytesOf(const std::string& path) {
  PictureFileInfo info;
  return ReadPictureFileInfo(path, &info) ? info.width * info.height * 4 : 0;
}

struct Kept {
  FileStamp stamp;
  bool decoding = true;  // until the pixels are there
  std::int64_t bytes = 0;
  std::uint64_t lastShown = 0;
  DecodedPicture picture;
};

class Keeper {
 public:
  ~Keeper() { Stop(); }

  GpStatus Load(const std::string& path, GpImage** image);
  void KeepBehind(const std::vector<std::string>& paths);
  void SetBudget(std::int64_t bytes) {
    std::lock_guard lock(mutex_);
    budgetSet_ = bytes;
  }
  void Forget() {
    Stop();
    std::lock_guard lock(mutex_);
    kept_.clear();
    // The pictures that go need no room to be decoded again.
    largest_ = 0;
  }
  KeptPicturesState State() {
    std::lock_guard lock(mutex_);
    return {static_cast<int>(kept_.size()), HeldBytes(), Budget(), decodes_, workerRunning_};
  }
  void WaitBehind() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !workerRunning_; });
  }

 private:
  // All below run with mutex_ held.
  std::int64_t Budget() {
    if (available_ == kNotAsked) available_ = AvailableMemoryBytes();
    std::int64_t budget = budgetSet_ >= 0 ? budgetSet_
                          : available_ >= 0 ? available_ / 2
                                            : std::numeric_limits<std::int64_t>::max();
    if (available_ >= 0) budget = std::min(budget, available_ - largest_);
    return std::max<std::int64_t>(budget, 0);
  }
  std::int64_t HeldBytes() const {
    std::int64_t bytes = 0;
    for (const auto& [path, kept] : kept_) bytes += kept.bytes;
    return bytes;
  }
  // Drops the least recently shown pictures nobody else holds until `need`
  // more bytes fit the budget (or, with `all`, every such picture).
  void DropUnused(std::int64_t need, bool all) {
    for (;;) {
      if (!all && HeldBytes() + need <= Budget()) return;
      auto oldest = kept_.end();
      for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->second.decoding || !it->second.picture.pixels.isDetached()) continue;
        if (oldest == kept_.end() || it->second.lastShown < oldest->second.lastShown) oldest = it;
      }
      if (oldest == kept_.end()) return;
      kept_.erase(oldest);
    }
  }
  GpImage* HandOut(Kept& kept) {
    kept.lastShown = ++clock_;
    DecodedPicture shared = kept.picture;  // the pixels are shared, not copied
    return ImageOfPicture(std::move(shared));
  }
  void Work();
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      cancel_ = true;
      waiting_.clear();
    }
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    cancel_ = false;
  }

  static constexpr std::int64_t kNotAsked = -2;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Kept> kept_;
  std::deque<std::string> waiting_;
  std::thread worker_;
  bool workerRunning_ = false;
  std::atomic<bool> cancel_{false};
  std::uint64_t clock_ = 0;
  std::int64_t decodes_ = 0;
  std::int64_t budgetSet_ = -1;
  std::int64_t available_ = kNotAsked;
  std::int64_t largest_ = 0;
};

GpStatus Keeper::Load(const std::string& path, GpImage** image) {
  FileStamp stamp;
  const bool found = StampOf(path, &stamp);
  std::unique_lock lock(mutex_);
  // Decoded here now if not under way behind.
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), path), waiting_.end());
  std::int64_t need = 0;
  for (;;) {
    for (auto it = kept_.find(path); it != kept_.end(); it = kept_.find(path)) {
      if (it->second.decoding) {
        changed_.wait(lock);
        continue;
      }
      if (found && it->second.stamp == stamp) {
        *image = HandOut(it->second);
        return kGpOk;
      }
      kept_.erase(it);  // changed on disk since it was decoded
      break;
    }
    if (!found) return kGpFileNotFound;
    lock.unlock();
    need = PixelBytesOf(path);
    lock.lock();
    // The worker may have taken this picture from its queue just before we
    // did and started on it while the lock was free: wait for it instead of
    // decoding it a second time.
    if (kept_.count(path) == 0) break;
  }
  largest_ = std::max(largest_, need);
  DropUnused(need, false);
  kept_[path] = Kept{stamp, true, need, 0, {}};
  lock.unlock();

  DecodedPicture picture;
  GpStatus status = DecodeFile(path, &picture);
  if (status == kGpOutOfMemory) {
    lock.lock();
    const std::int64_t before = HeldBytes();
    DropUnused(0, true);
    const bool dropped = HeldBytes() < before;
    lock.unlock();
    if (dropped) {
      status = DecodeFile(path, &picture);
    }
  }
  lock.lock();
  ++decodes_;
  Kept& kept = kept_[path];
  if (status != kGpOk) {
    kept_.erase(path);
  } else {
    kept.decoding = false;
    kept.bytes = static_cast<std::int64_t>(picture.pixels.sizeInBytes());
    kept.picture = std::move(picture);
    *image = HandOut(kept);
  }
  changed_.notify_all();
  return status;
}

void Keeper::KeepBehind(const std::vector<std::string>& paths) {
  std::lock_guard lock(mutex_);
  waiting_.assign(paths.begin(), paths.end());
  if (workerRunning_ || waiting_.empty()) return;
  // A worker that ran out of work has ended or is about to.
  if (worker_.joinable()) worker_.join();
  workerRunning_ = true;
  worker_ = std::thread([this] { Work(); });
}

void Keeper::Work() {
  std::unique_lock lock(mutex_);
  // The largest picture first: the budget leaves room to decode it again.
  const std::vector<std::string> all(waiting_.begin(), waiting_.end());
  lock.unlock();
  std::int64_t largest = 0;
  for (const std::string& path : all) largest = std::max(largest, PixelBytesOf(path));
  lock.lock();
  largest_ = std::max(largest_, largest);
  while (!waiting_.empty() && !cancel_) {
    const std::string path = waiting_.front();
    waiting_.pop_front();
    if (kept_.count(path) != 0) continue;
    lock.unlock();
    FileStamp stamp;
    const bool found = StampOf(path, &stamp);
    const std::int64_t need = found ? PixelBytesOf(path) : 0;
    lock.lock();
    if (!found || need == 0 || kept_.count(path) != 0 || cancel_) continue;
    // Only while the budget allows; what is kept stays.
    if (HeldBytes() + need > Budget()) break;
    kept_[path] = Kept{stamp, true, need, 0, {}};
    lock.unlock();
    DecodedPicture picture;
    picture.cancel = &cancel_;
    const GpStatus status = DecodeFile(path, &picture);
    lock.lock();
    ++decodes_;
    auto it = kept_.find(path);
    if (it != kept_.end()) {
      if (status == kGpOk && !cancel_) {
        it->second.decoding = false;
        it->second.bytes = static_cast<std::int64_t>(picture.pixels.sizeInBytes());
        it->second.lastShown = ++clock_;
        picture.cancel = nullptr;
        it->second.picture = std::move(picture);
      } else {
        kept_.erase(it);
      }
    }
    changed_.notify_all();
  }
  waiting_.clear();
  workerRunning_ = false;
  changed_.notify_all();
}

Keeper& TheKeeper() {
  static Keeper keeper;
  return keeper;
}

}  // namespace

GpStatus GpLoadKeptImageFromFile(const std::string& path, GpImage** image) {
  if (image == nullptr) return kGpInvalidParameter;
  return TheKeeper().Load(path, image);
}

void KeepPicturesInBackground(const std::vector<std::string>& paths) { TheKeeper().KeepBehind(paths); }
void SetKeptPicturesBudget(std::int64_t bytes) { TheKeeper().SetBudget(bytes); }
void ForgetKeptPictures() { TheKeeper().Forget(); }
KeptPicturesState GetKeptPicturesState() { return TheKeeper().State(); }
void WaitForBackgroundPictures() { TheKeeper().WaitBehind(); }

}  // namespace drelk
