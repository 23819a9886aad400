/*
 * Empties a board and makes deep copies of one. Emptying runs ClearBoard first, then resets the
 * layers, components, working copies and the picked and moving objects. Copying clones each owned
 * object, so the two documents can be changed or destroyed independently.
 */
#include "core/board_document.h"

namespace drelk {

void BoardDocument::ClearBeforeRelease() { ClearBoard(); }

void BoardDocument::Destroy() {
  ClearBeforeRelease();
  // Assigning a fresh BoardLayer drops the underlay file and position along with the elements.
  for (BoardLayer& layer : layers) layer = BoardLayer();
  components.clear();
  rubberBand = {};
  for (auto& copy : workingCopies) copy.reset();
  movingBounds = {};
  pickedElement.reset();
  movingComponent.reset();
}

std::unique_ptr<BoardDocument> BoardDocument::Copy() const {
  auto copy = std::make_unique<BoardDocument>();
  copy->geometry = geometry;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    BoardLayer& target = copy->layers[i];
    target.elements.clear();
    // Order is kept, so an element has the same index in its layer's list in both documents.
    for (const auto& element : layers[i].elements) target.elements.push_back(element->Copy());
    target.underlayFile = layers[i].underlayFile;
    target.underlayPosition = layers[i].underlayPosition;
  }
  for (const auto& component : components) {
    copy->components.push_back(std::make_unique<Component>(*component));
  }
  copy->lastId = lastId;
  copy->underlayLayer = underlayLayer;
  copy->modified = modified;
  copy->rubberBand = rubberBand;
  copy->rubberBandActive = rubberBandActive;
  copy->moveActive = moveActive;
  for (std::size_t i = 0; i < workingCopies.size(); ++i) {
    // The slots own their elements: a filled one gets its own clone, an empty one stays null.
    copy->workingCopies[i] = workingCopies[i] ? workingCopies[i]->Copy() : nullptr;
  }
  copy->moveAngle = moveAngle;
  copy->moveMirrored = moveMirrored;
  copy->pickedValid = pickedValid;
  copy->insertLock = insertLock;
  copy->reservedFlag1 = reservedFlag1;
  copy->reservedFlag2 = reservedFlag2;
  copy->moveOtherSide = moveOtherSide;
  copy->moveGroup = moveGroup;
  copy->movingBounds = movingBounds;
  copy->pickedElement = pickedElement ? pickedElement->Copy() : nullptr;
  copy->movingComponent = movingComponent ? std::make_unique<Component>(*movingComponent) : nullptr;
  return copy;
}

}  // namespace drelk
