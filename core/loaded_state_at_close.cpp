/*
 * Chains one reset after another over program-wide state, and skips them all while
 * gDrawingWindowAttached is 0.
 */
#include "core/loaded_state_at_close.h"

#include "core/board_fresh_start.h"
#include "core/clipboard_record.h"
#include "core/drawing_board_attachment.h"
#include "core/picture_resolutions.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {

void ReturnToLoadedStateKeepingChoices() {
  if (gDrawingWindowAttached == 0) return;
  ResetUnstoredSettings(gSettings);
  ResetLayerUseKeepingColours();
  // Also drops the resolutions the user gave and the marks of undecodable pictures.
  ResetUnderlayPictureList();
  InitViewDefaults();
  gClipboard.Empty();
  RestoreLoadedNumbering();
}

}  // namespace drelk
