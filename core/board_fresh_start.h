#pragma once

namespace drelk {

class BoardDocument;

// Nothing of the board before is picked: no element with its id is
// highlighted or deleted on the board that follows, and no marks of it are
// left to draw.
void ForgetPick(BoardDocument& board);

// Empties the board shown and what belongs to it rather than to the person,
// so that the next board read, of this project or another, starts as the
// first board after start-up did: no pick, no nets and no current net, the
// drawing origin, the layers in use and shown as set up (their colours are
// the person's and stay), the pad and designator numbering the session
// started with, and the view's scale without any picture's resolution.
void StartBoardAfresh();

// The layers in use and shown, and the current layer, as the set-up leaves
// them; the colours the person gave the layers and the selection are kept.
void ResetLayerUseKeepingColours();

// The next pad name and component designator as they were loaded (kept by
// NoteLoadedNumbering, which the settings loader calls).
void NoteLoadedNumbering();
void RestoreLoadedNumbering();

}  // namespace drelk
