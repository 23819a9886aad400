#pragma once

#include "platform/form.h"

namespace drelk {

// "合并网络": the user picks the net the other candidate nets of a track run
// are merged into. Reads gMergeNetCandidates, sets gMergeNetChoice.
class MergeNetsDialog {
 public:
  MergeNetsDialog();
  // Shows the window modally; returns once it has closed.
  void Run();

  void OnCreated();
  void OnMerge();
  void OnListDoubleClick() { OnMerge(); }
  void OnGiveUp();

  Form& form() { return form_; }

 private:
  Form form_;
};

}  // namespace drelk
