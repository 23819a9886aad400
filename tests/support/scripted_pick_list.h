#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/pick_list_seam.h"

namespace drelk::testing_support {

// Plays the user of the element pick list: while it lives, every list shown
// records its rows and answers the next queued row (kNoPickRow, a dismissal,
// once the queue is empty).
class ScriptedPickList final : public PickList {
 public:
  explicit ScriptedPickList(std::deque<std::int32_t> answers = {})
      : answers_(std::move(answers)), previous_(InstallPickList(this)) {}
  ~ScriptedPickList() override { InstallPickList(previous_); }
  ScriptedPickList(const ScriptedPickList&) = delete;
  ScriptedPickList& operator=(const ScriptedPickList&) = delete;

  void QueueRow(std::int32_t row) { answers_.push_back(row); }

  std::int32_t ChooseRow(const std::vector<ElementRef>& rows) override {
    shown.push_back(rows);
    if (answers_.empty()) return kNoPickRow;
    const std::int32_t row = answers_.front();
    answers_.pop_front();
    return row;
  }

  // The rows of every list shown, in order.
  std::vector<std::vector<ElementRef>> shown;

 private:
  std::deque<std::int32_t> answers_;
  PickList* previous_;
};

}  // namespace drelk::testing_support
