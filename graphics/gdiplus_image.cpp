/*
 * Owns one native GDI+ picture and covers its life: loading, cloning, saving, frames, metadata,
 * palette and release. The loaders release the old picture first, then pass the new handle through
 * SetNativeHandle, which also refreshes the typed `image` pointer that the flat calls use. Results
 * go through RecordStatus, so a method without a bool result leaves its outcome only in the
 * thread's last status. A save turns a format GUID into an encoder clsid by searching the
 * installed encoders and passes optional parameters as a ParameterBlock. A picture loaded from
 * bytes depends on `stream`, which must stay open until the picture is disposed.
 */
#include "graphics/gdiplus_image.h"

#include <cstddef>
#include <cstring>

#include "graphics/gdiplus_call.h"
#include "platform/gdiplus_image.h"
#include "platform/gdiplus_startup.h"
#include "platform/kept_pictures.h"

namespace drelk {

namespace {

GpGuid GuidOf(const std::string& text) {
  GpGuid guid;
  GuidFromText(text, &guid);
  return guid;
}

// Bytes taken by one value of an encoder parameter type. GetEncoderParameterList multiplies it by
// the value count, so three values of type 5 make 24 bytes.
std::size_t ValueSize(std::int32_t type) {
  switch (type) {
    case 3: return 2;
    case 4: return 4;
    case 5:
    case 6: return 8;
    case 8: return 16;
    default: return 1;  // bytes, ASCII, undefined and anything unknown
  }
}

// The published parameter block: the count, then one entry per parameter
// pointing at its value bytes, which the list keeps.
class ParameterBlock {
 public:
  // The block borrows the value bytes of the list, so the list must outlive it and stay unchanged.
  // A null list leaves the storage empty, which get() reports as a null pointer.
  explicit ParameterBlock(const EncoderParameterList* list) {
    if (list == nullptr) return;
    std::size_t n = list->entries.size();
    // GpEncoderParameters already has room for one entry, so only n - 1 more are added: three
    // entries add two. The test for zero keeps the unsigned n - 1 from wrapping on an empty list.
    std::size_t bytes = sizeof(GpEncoderParameters) + (n > 0 ? n - 1 : 0) * sizeof(GpEncoderParameter);
    // Rounds up to whole units, which also gives the block the strictest alignment. With 16-byte
    // units, 40 bytes become (40 + 15) / 16 = 3 units.
    storage_.resize((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    auto* block = reinterpret_cast<GpEncoderParameters*>(storage_.data());
    // The announced count never exceeds the entries present: 5 with two entries becomes 2, and a
    // negative count becomes 0.
    block->count = static_cast<std::uint32_t>(list->count < 0 ? 0 : std::min<std::size_t>(list->count, n));
    // The entry array runs on past the one declared element, so its start is found by byte offset
    // from the block.
    auto* first = reinterpret_cast<GpEncoderParameter*>(reinterpret_cast<char*>(block) +
                                                        offsetof(GpEncoderParameters, parameter));
    for (std::size_t i = 0; i < n; ++i) {
      const EncoderParameterEntry& e = list->entries[i];
      first[i].guid = GuidOf(e.guid);
      first[i].numberOfValues = static_cast<std::uint32_t>(e.numberOfValues);
      first[i].type = static_cast<std::uint32_t>(e.type);
      first[i].value = e.value.data();
    }
  }
  // Null stands for "no parameters" in the save calls. The pointer is good only while this object
  // lives, so callers keep the block in a named local.
  const GpEncoderParameters* get() const {
    return storage_.empty() ? nullptr : reinterpret_cast<const GpEncoderParameters*>(storage_.data());
  }

 private:
  std::vector<std::max_align_t> storage_;
};

}  // namespace

// The qualified name fixes the call to this class's Destroy, as parts of a derived object are
// already gone by now. The virtual Dispose inside it also resolves to this class during
// destruction.
GdiplusImage::~GdiplusImage() { GdiplusImage::Destroy(); }

// The base is default-constructed instead of copied; copying it would take over the other object's
// handle and have two owners release one picture. During construction the handle hooks of this
// class run, not those of a derived class.
GdiplusImage::GdiplusImage(const GdiplusImage& other) : GdiplusObject(), stream(other.stream) {
  SetNativeHandle(CloneNative(other.image, GpCloneImage));
}

GdiplusImage& GdiplusImage::operator=(const GdiplusImage& other) {
  if (this != &other) {
    // The clone is made before anything held here is released.
    GpImage* copy = CloneNative(other.image, GpCloneImage);
    Dispose();
    // Has to follow Dispose, which closes the stream of a held picture and would otherwise close
    // the one just assigned.
    stream = other.stream;
    SetNativeHandle(copy);
  }
  return *this;
}

// Dispose returns early when there is no picture, so the stream is released separately. That
// matters after a LoadFromBytes that opened the stream but got no picture from it.
void GdiplusImage::Destroy() {
  Dispose();
  stream.Destroy();
}

// Goes through the copy constructor, so the result is a plain GdiplusImage even when called on an
// object of a derived class.
std::unique_ptr<GdiplusImage> GdiplusImage::Copy() const { return std::make_unique<GdiplusImage>(*this); }

// Keeps the typed pointer equal to the base handle, then informs derived classes. It also runs
// with null on release, so an override of OnImageHandleSet must accept null.
void GdiplusImage::OnNativeHandleSet(GdiplusHandle handle) {
  image = static_cast<GpImage*>(handle);
  OnImageHandleSet(handle);
}

void GdiplusImage::OnImageHandleSet(GdiplusHandle) {}

// False means either a failed release or that nothing was held; in the second case the last status
// is left as it was.
bool GdiplusImage::Dispose() {
  if (image == nullptr) return false;
  bool ok = RecordStatus(GpDisposeImage(image));
  // Cleared whatever the status, so that a second Dispose cannot release the same handle again.
  SetNativeHandle(nullptr);
  // Only now: a picture read from a stream may read it while it lives.
  stream.Close();
  return ok;
}

// The previous picture is gone even if the load fails; a caller who wants to keep it must load
// into another object.
bool GdiplusImage::LoadFromFile(const std::string& path, bool useIcm) {
  Dispose();
  std::u16string units = TextToUtf16(path);
  GpImage* loaded = nullptr;
  bool ok = RecordStatus(useIcm ? GpLoadImageFromFileICM(units.c_str(), &loaded)
                                : GpLoadImageFromFile(units.c_str(), &loaded));
  SetNativeHandle(loaded);
  return ok;
}

// Unlike LoadFromFile, this passes the path on as it is, without making UTF-16 units, and offers
// no colour management choice.
bool GdiplusImage::LoadFromFileKept(const std::string& path) {
  Dispose();
  GpImage* loaded = nullptr;
  bool ok = RecordStatus(GpLoadKeptImageFromFile(path, &loaded));
  SetNativeHandle(loaded);
  return ok;
}

// Dispose must come before the stream is opened: it closes the member stream along with the old
// picture, and would close the new one too.
bool GdiplusImage::LoadFromBytes(const std::vector<std::uint8_t>& bytes, bool useIcm) {
  Dispose();
  // The stream holds a copy of its own: the caller's bytes may go at once.
  GpStream* source = stream.Open(bytes, true);
  GpImage* loaded = nullptr;
  bool ok = RecordStatus(useIcm ? GpLoadImageFromStreamICM(source, &loaded) : GpLoadImageFromStream(source, &loaded));
  SetNativeHandle(loaded);
  return ok;
}

// Reports the status, which the copy constructor cannot do, and does not hand this object's stream
// to the target. The target must be a different object, because its picture is released before
// this one is cloned.
bool GdiplusImage::Clone(GdiplusImage& target) const {
  // The target is meant to be empty; whatever it held is released first.
  target.Dispose();
  GpImage* copy = nullptr;
  bool ok = RecordStatus(GpCloneImage(image, &copy));
  target.SetNativeHandle(copy);
  return ok;
}

// Asks for the count and byte size first, then fetches that many descriptions and converts them to
// records with their own strings. An empty result can mean a failed call as well as no encoders;
// the last status tells which.
std::vector<ImageEncoderInfo> GdiplusImage::GetImageEncoders() {
  std::uint32_t count = 0, size = 0;
  std::vector<ImageEncoderInfo> result;
  if (!RecordStatus(GpGetImageEncodersSize(&count, &size))) return result;
  std::vector<GpImageCodecInfo> codecs(count);
  if (!RecordStatus(GpGetImageEncoders(count, size, codecs.data()))) return result;
  for (const GpImageCodecInfo& c : codecs) {
    ImageEncoderInfo info;
    info.clsid = GuidToText(c.clsid);
    info.formatId = GuidToText(c.formatId);
    info.codecName = Utf16ToUtf8(c.codecName);
    info.dllName = Utf16ToUtf8(c.dllName);
    info.formatDescription = Utf16ToUtf8(c.formatDescription);
    info.filenameExtension = Utf16ToUtf8(c.filenameExtension);
    info.mimeType = Utf16ToUtf8(c.mimeType);
    info.flags = static_cast<std::int32_t>(c.flags);
    info.version = static_cast<std::int32_t>(c.version);
    info.sigCount = static_cast<std::int32_t>(c.sigCount);
    info.sigSize = static_cast<std::int32_t>(c.sigSize);
    info.sigPattern.assign(c.sigPattern.begin(), c.sigPattern.end());
    info.sigMask.assign(c.sigMask.begin(), c.sigMask.end());
    result.push_back(std::move(info));
  }
  return result;
}

// Lists the encoders anew on each call, which also overwrites the thread's last status. The clsid
// is returned by value because the list ends with the loop.
std::string GdiplusImage::FindEncoder(const std::string& format) {
  for (const ImageEncoderInfo& info : GetImageEncoders()) {
    // Exact bytes: a lower-case GUID text names no encoder.
    if (info.formatId == format) return info.clsid;
  }
  return std::string();
}

bool GdiplusImage::SaveToFile(const std::string& path, std::string* format,
                              const EncoderParameterList* parameters) const {
  std::string chosen = format != nullptr && !format->empty() ? *format : GetRawFormat();
  // Written back before the save is tried, so the caller learns the chosen format even when saving
  // fails.
  if (format != nullptr) *format = chosen;
  // A format without an encoder does not stop here: FindEncoder's empty text goes through GuidOf,
  // and the save call's status decides the result.
  GpGuid clsid = GuidOf(FindEncoder(chosen));
  ParameterBlock block(parameters);
  std::u16string units = TextToUtf16(path);
  return RecordStatus(GpSaveImageToFile(image, units.c_str(), &clsid, block.get()));
}

// Chooses the format and encoder as SaveToFile does, but returns bytes instead of success. A
// caller who must know whether the save worked has to look at the status, not at whether the
// vector is empty.
std::vector<std::uint8_t> GdiplusImage::SaveToBytes(std::string* format,
                                                    const EncoderParameterList* parameters) const {
  std::string chosen = format != nullptr && !format->empty() ? *format : GetRawFormat();
  if (format != nullptr) *format = chosen;
  GpGuid clsid = GuidOf(FindEncoder(chosen));
  // A stream separate from the member `stream`, which the picture may still be reading while it is
  // saved.
  HGlobalStream target;
  GpStream* out = target.Open();
  ParameterBlock block(parameters);
  RecordStatus(GpSaveImageToStream(image, out, &clsid, block.get()));
  // Whatever was written, also after a failed save.
  return target.GetBytes();
}

std::vector<std::uint8_t> GdiplusImage::SaveToBytes(const std::string& format,
                                                    const EncoderParameterList* parameters) const {
  // The other overload writes the chosen format back through its pointer, so it gets a local copy.
  // An empty text still selects the picture's own format, but the caller isn't told which one it
  // was.
  std::string chosen = format;
  return SaveToBytes(&chosen, parameters);
}

// Continues a multi-frame save: GDI+ expects an earlier save from this same object that left the
// file or stream open for more frames.
bool GdiplusImage::SaveAdd(const EncoderParameterList& parameters) {
  ParameterBlock block(&parameters);
  return RecordStatus(GpSaveAdd(image, block.get()));
}

// The added frame stays owned by its own wrapper; only its handle is lent for the call.
bool GdiplusImage::SaveAddImage(const GdiplusImage& frame, const EncoderParameterList& parameters) {
  ParameterBlock block(&parameters);
  return RecordStatus(GpSaveAddImage(image, NativeOf<GpImage>(frame), block.get()));
}

// Asks for the size, then for the block, and copies it into `out`. Both calls must succeed before
// `out` is touched, so a failure leaves the caller's list as it was.
bool GdiplusImage::GetEncoderParameterList(const std::string& format, EncoderParameterList& out) const {
  GpGuid clsid = GuidOf(FindEncoder(format));
  std::uint32_t size = 0;
  if (!RecordStatus(GpGetEncoderParameterListSize(image, &clsid, &size))) return false;
  // Rounds up and adds a spare unit, so the block exists even for size 0. With 16-byte units, a
  // size of 40 gives 3 + 1 = 4 units.
  std::vector<std::max_align_t> storage((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) + 1);
  auto* block = reinterpret_cast<GpEncoderParameters*>(storage.data());
  if (!RecordStatus(GpGetEncoderParameterList(image, &clsid, size, block))) return false;
  const auto* first = reinterpret_cast<const GpEncoderParameter*>(reinterpret_cast<const char*>(block) +
                                                                  offsetof(GpEncoderParameters, parameter));
  out.count = static_cast<std::int32_t>(block->count);
  out.entries.clear();
  for (std::uint32_t i = 0; i < block->count; ++i) {
    EncoderParameterEntry entry;
    entry.guid = GuidToText(first[i].guid);
    entry.numberOfValues = static_cast<std::int32_t>(first[i].numberOfValues);
    entry.type = static_cast<std::int32_t>(first[i].type);
    const auto* bytes = static_cast<const std::uint8_t*>(first[i].value);
    // The count is in values, not bytes: two values of type 6 take 2 * 8 = 16 bytes.
    std::size_t length = first[i].numberOfValues * ValueSize(entry.type);
    // Copied because the storage ends with this method. A null pointer leaves the value empty
    // although numberOfValues keeps its number.
    if (bytes != nullptr) entry.value.assign(bytes, bytes + length);
    out.entries.push_back(std::move(entry));
  }
  return true;
}

std::string GdiplusImage::GetRawFormat() const {
  GpGuid format;
  RecordStatus(GpGetImageRawFormat(image, &format));
  return GuidToText(format);
}

GpRectF GdiplusImage::GetBounds(std::int32_t& unit) const {
  GpRectF bounds;
  RecordStatus(GpGetImageBounds(image, &bounds, &unit));
  return bounds;
}

ImageDimension GdiplusImage::GetDimension() const {
  ImageDimension dimension;
  RecordStatus(GpGetImageDimension(image, &dimension.width, &dimension.height));
  return dimension;
}

// The lambda passes on the slot where the flat call writes. The template type must match that
// call's out parameter, which is why GetWidth and similar getters ask for an unsigned value and
// cast it afterwards.
std::int32_t GdiplusImage::GetType() const {
  return QueryValue<std::int32_t>([&](std::int32_t* type) { return GpGetImageType(image, type); });
}

std::int32_t GdiplusImage::GetWidth() const {
  return static_cast<std::int32_t>(
      QueryValue<std::uint32_t>([&](std::uint32_t* width) { return GpGetImageWidth(image, width); }));
}

std::int32_t GdiplusImage::GetHeight() const {
  return static_cast<std::int32_t>(
      QueryValue<std::uint32_t>([&](std::uint32_t* height) { return GpGetImageHeight(image, height); }));
}

float GdiplusImage::GetHorizontalResolution() const {
  return QueryValue<float>([&](float* dpi) { return GpGetImageHorizontalResolution(image, dpi); });
}

float GdiplusImage::GetVerticalResolution() const {
  return QueryValue<float>([&](float* dpi) { return GpGetImageVerticalResolution(image, dpi); });
}

std::int32_t GdiplusImage::GetFlags() const {
  return static_cast<std::int32_t>(
      QueryValue<std::uint32_t>([&](std::uint32_t* flags) { return GpGetImageFlags(image, flags); }));
}

std::int32_t GdiplusImage::GetPixelFormat() const {
  return QueryValue<std::int32_t>([&](std::int32_t* format) { return GpGetImagePixelFormat(image, format); });
}

// The target's old picture is released first, so it must not be this object. Sizes must not be
// negative: -1 would reach the call as 4294967295.
bool GdiplusImage::GetThumbnail(std::int32_t width, std::int32_t height, GdiplusImage& target) const {
  target.Dispose();
  GpImage* thumbnail = nullptr;
  bool ok = RecordStatus(GpGetImageThumbnail(image, static_cast<std::uint32_t>(width),
                                             static_cast<std::uint32_t>(height), &thumbnail));
  target.SetNativeHandle(thumbnail);
  return ok;
}

std::int32_t GdiplusImage::GetFrameCount(const std::string& dimension) const {
  GpGuid guid = GuidOf(dimension);
  return static_cast<std::int32_t>(
      QueryValue<std::uint32_t>([&](std::uint32_t* count) { return GpImageGetFrameCount(image, &guid, count); }));
}

// The GUID texts are in the form that GetFrameCount and SelectActiveFrame take. `out` is replaced
// only after both calls succeed.
bool GdiplusImage::GetFrameDimensions(std::vector<std::string>& out) const {
  std::uint32_t count = 0;
  if (!RecordStatus(GpImageGetFrameDimensionsCount(image, &count))) return false;
  std::vector<GpGuid> guids(count);
  if (!RecordStatus(GpImageGetFrameDimensionsList(image, guids.data(), count))) return false;
  out.clear();
  for (const GpGuid& g : guids) out.push_back(GuidToText(g));
  return true;
}

// Changes the state of the picture itself: later size queries and saves work on the selected
// frame. The index counts from 0 and must not be negative, since it is cast to unsigned.
bool GdiplusImage::SelectActiveFrame(const std::string& dimension, std::int32_t index) {
  GpGuid guid = GuidOf(dimension);
  return RecordStatus(GpImageSelectActiveFrame(image, &guid, static_cast<std::uint32_t>(index)));
}

// Reads the bytes of property item 0x5100 as 32-bit integers, and returns false when the item
// cannot be read.
bool GdiplusImage::GetFrameDelays(std::vector<std::int32_t>& out) const {
  PropertyItemRecord item;
  if (!GetPropertyItem(0x5100, item)) return false;
  // Whole integers only: a length of 10 gives two values and the last 2 bytes are dropped.
  out.assign(static_cast<std::size_t>(item.length / 4), 0);
  // Copied as bytes, since a byte vector gives no promise of integer alignment.
  if (!out.empty()) std::memcpy(out.data(), item.value.data(), out.size() * 4);
  return true;
}

// The size from the first call covers the header and the value bytes behind it, so one block
// receives both. `out` changes only when both calls succeed.
bool GdiplusImage::GetPropertyItem(std::int32_t id, PropertyItemRecord& out) const {
  std::uint32_t size = 0;
  if (!RecordStatus(GpGetPropertyItemSize(image, id, &size))) return false;
  // The extra unit makes the block larger than `size` in every case: with 16-byte units, 40 bytes
  // give 2 + 1 = 3 units, or 48 bytes.
  std::vector<std::max_align_t> storage(size / sizeof(std::max_align_t) + 1);
  auto* item = reinterpret_cast<GpPropertyItem*>(storage.data());
  if (!RecordStatus(GpGetPropertyItem(image, id, size, item))) return false;
  out.id = item->id;
  out.length = static_cast<std::int32_t>(item->length);
  out.type = item->type;
  // The value is read from directly behind the header, not through the item's own pointer, and
  // copied before the block goes.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(item) + sizeof(GpPropertyItem);
  out.value.assign(bytes, bytes + item->length);
  return true;
}

// Builds a header that borrows the record's bytes for the length of the call. A length of 10 over
// 4 stored bytes is sent as 4, and a negative one as 0.
bool GdiplusImage::SetPropertyItem(const PropertyItemRecord& item) {
  GpPropertyItem header;
  header.id = item.id;
  // Never more bytes than the record has.
  header.length = static_cast<std::uint32_t>(
      std::min<std::size_t>(item.length < 0 ? 0 : static_cast<std::size_t>(item.length), item.value.size()));
  header.type = static_cast<std::uint16_t>(item.type);
  // The cast is needed only because the header's pointer field is not const.
  header.value = const_cast<std::uint8_t*>(item.value.data());
  return RecordStatus(GpSetPropertyItem(image, &header));
}

bool GdiplusImage::RemovePropertyItem(std::int32_t id) { return RecordStatus(GpRemovePropertyItem(image, id)); }

// Returns 0 with `out` untouched if the count cannot be read. After that the return value is the
// count from the first call, and the outcome of fetching the ids shows only in the status.
std::int32_t GdiplusImage::GetPropertyIdList(std::vector<std::int32_t>& out) const {
  std::uint32_t count = 0;
  if (!RecordStatus(GpGetPropertyCount(image, &count))) return 0;
  out.assign(count, 0);
  RecordStatus(GpGetPropertyIdList(image, count, out.data()));
  return static_cast<std::int32_t>(count);
}

bool GdiplusImage::RotateFlip(std::int32_t type) { return RecordStatus(GpImageRotateFlip(image, type)); }

bool GdiplusImage::GetPalette(PaletteRecord& out) const {
  std::int32_t size = 0;
  if (!RecordStatus(GpGetImagePaletteSize(image, &size))) return false;
  // `size` is in bytes and includes the two leading words. For 256 colours it is 8 + 256 * 4 =
  // 1032, so the block gets 258 + 3 = 261 words.
  std::vector<std::uint32_t> block(static_cast<std::size_t>(size) / 4 + 3, 0);
  auto* palette = reinterpret_cast<GpColorPalette*>(block.data());
  if (!RecordStatus(GpGetImagePalette(image, palette, size))) return false;
  out.flags = static_cast<std::int32_t>(block[0]);
  out.count = static_cast<std::int32_t>(block[1]);
  // The number of entries follows from the byte size, not from the count word: (1032 - 8) / 4 =
  // 256.
  out.entries.assign(block.begin() + 2, block.begin() + 2 + (size - 8) / 4);
  return true;
}

// Sends the smaller of the stated count and the entries present, so the flat call is not told of
// colours that are missing: a count of 300 with 256 entries goes out as 256.
bool GdiplusImage::SetPalette(const PaletteRecord& palette) {
  std::size_t count = std::min<std::size_t>(palette.count < 0 ? 0 : static_cast<std::size_t>(palette.count),
                                            palette.entries.size());
  // Two header words, the colours and one spare word, so that even an empty palette has an entry's
  // room behind its header.
  std::vector<std::uint32_t> block(2 + count + 1, 0);
  block[0] = static_cast<std::uint32_t>(palette.flags);
  block[1] = static_cast<std::uint32_t>(count);
  std::copy(palette.entries.begin(), palette.entries.begin() + static_cast<std::ptrdiff_t>(count), block.begin() + 2);
  return RecordStatus(GpSetImagePalette(image, reinterpret_cast<const GpColorPalette*>(block.data())));
}

}  // namespace drelk
