/*
 * Stands in for the footprint source that the program asks for footprints. The constructor
 * installs the object and keeps the source it displaced, and the destructor puts that one back, so
 * nested instances must end in the reverse order of their creation.
 */
#pragma once

#include <string>
#include <utility>

#include "elements/composite/component_seams.h"

namespace drelk::testing_support {

// The open footprint library with one chosen footprint, installed while the
// object lives.
class OneFootprintLibrary final : public FootprintLibrarySource {
 public:
  explicit OneFootprintLibrary(std::string body, std::string name = "FP")
      : body_(std::move(body)), name_(std::move(name)), previous_(InstallFootprintLibrary(this)) {}
  ~OneFootprintLibrary() override { InstallFootprintLibrary(previous_); }
  OneFootprintLibrary(const OneFootprintLibrary&) = delete;
  OneFootprintLibrary& operator=(const OneFootprintLibrary&) = delete;
  // A name other than the chosen one yields an empty string.
  std::string GetFootprintBytes(const std::string& name) override { return name == name_ ? body_ : ""; }
  std::string GetHeaderText() override { return kFootprintLibraryHeader; }
  std::string GetCurrentName() override { return name_; }
  std::string GetCurrentFootprintBytes() override { return body_; }

 private:
  std::string body_;
  std::string name_;
  FootprintLibrarySource* previous_;
};

}  // namespace drelk::testing_support
