#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus_image_records.h"
#include "graphics/gdiplus_object.h"
#include "graphics/hglobal_stream.h"

namespace drelk {

// One GDI+ picture, loaded from a file or from bytes; a picture loaded from
// bytes keeps its stream open for as long as it lives.
class GdiplusImage : public GdiplusObject {
 public:
  GdiplusImage() = default;
  ~GdiplusImage() override;
  // A copy holds a picture and stream of its own, so each releases only
  // what it holds.
  GdiplusImage(const GdiplusImage& other);
  GdiplusImage& operator=(const GdiplusImage& other);

  virtual void Destroy();
  std::unique_ptr<GdiplusImage> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;
  virtual void OnImageHandleSet(GdiplusHandle handle);

  virtual bool Dispose();
  bool LoadFromFile(const std::string& path, bool useIcm = false);
  // As LoadFromFile, through the decoded pictures the platform keeps: a
  // picture kept from an unchanged file is shared, not decoded again.
  bool LoadFromFileKept(const std::string& path);
  bool LoadFromBytes(const std::vector<std::uint8_t>& bytes, bool useIcm = false);

  bool Clone(GdiplusImage& target) const;
  // `format`: a GUID text; null or empty means the picture's own format,
  // which is then written back. No encoder of that format: false / nothing.
  bool SaveToFile(const std::string& path, std::string* format = nullptr,
                  const EncoderParameterList* parameters = nullptr) const;
  std::vector<std::uint8_t> SaveToBytes(std::string* format = nullptr,
                                        const EncoderParameterList* parameters = nullptr) const;
  std::vector<std::uint8_t> SaveToBytes(const std::string& format,
                                        const EncoderParameterList* parameters = nullptr) const;
  bool SaveAdd(const EncoderParameterList& parameters);
  bool SaveAddImage(const GdiplusImage& frame, const EncoderParameterList& parameters);
  bool GetEncoderParameterList(const std::string& format, EncoderParameterList& out) const;
  std::string GetRawFormat() const;
  GpRectF GetBounds(std::int32_t& unit) const;
  ImageDimension GetDimension() const;
  std::int32_t GetType() const;
  std::int32_t GetWidth() const;
  std::int32_t GetHeight() const;
  float GetHorizontalResolution() const;
  float GetVerticalResolution() const;
  std::int32_t GetFlags() const;
  std::int32_t GetPixelFormat() const;
  bool GetThumbnail(std::int32_t width, std::int32_t height, GdiplusImage& target) const;
  std::int32_t GetFrameCount(const std::string& dimension) const;
  bool GetFrameDimensions(std::vector<std::string>& out) const;
  bool SelectActiveFrame(const std::string& dimension, std::int32_t index);
  bool GetFrameDelays(std::vector<std::int32_t>& out) const;
  bool GetPropertyItem(std::int32_t id, PropertyItemRecord& out) const;
  bool SetPropertyItem(const PropertyItemRecord& item);
  bool RemovePropertyItem(std::int32_t id);
  std::int32_t GetPropertyIdList(std::vector<std::int32_t>& out) const;
  bool RotateFlip(std::int32_t type);
  bool GetPalette(PaletteRecord& out) const;
  bool SetPalette(const PaletteRecord& palette);

  // The installed encoders, in the order the platform lists them.
  static std::vector<ImageEncoderInfo> GetImageEncoders();
  // The clsid text of the first encoder whose format id equals `format`
  // byte for byte; empty when there is none.
  static std::string FindEncoder(const std::string& format);

 protected:
  GpImage* image = nullptr;
  HGlobalStream stream;
};

}  // namespace drelk
