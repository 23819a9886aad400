#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/element.h"

namespace drelk::test {

// What the view-transform and layer-table stand-ins of these tests use.
// Makes exactly these layers drawable, the last one current, so that the
// board draws them in this order (when the order agrees with the fixed one).
void UseDrawOrder(const std::vector<int>& layers);

struct DrawCall {
  std::string name;
  int target = 0;
};
extern std::vector<DrawCall> gDrawLog;

// An element that only records when it is drawn.
class LoggingElement : public Element {
 public:
  LoggingElement(std::string name, const std::string& kind, int layer, Bounds box = {{0, 0}, {10, 10}, {10, 10}})
      : name_(std::move(name)) {
    SetIdentity(0, layer, kind);
    SetBounds(box);
    SetFlags(1);
  }
  std::unique_ptr<Element> Copy() const override { return std::make_unique<LoggingElement>(*this); }
  void Draw(int target, const DrawArgs&) override { gDrawLog.push_back({name_, target}); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

std::vector<std::string> DrawnNames();

// A binary component record with the given designator and one track child
// (or a child of another record type).
std::string ComponentRecord(const std::string& designator, int childType = 5);

}  // namespace drelk::test
