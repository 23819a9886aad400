#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/via_record.h"

namespace drelk::testing_support {

// What a person can tell of a board, one line per thing it holds, sorted: each
// element by its kind, layer, net by name and the values its file keeps
// (points, widths, sizes, holes, a via's layer span, texts), each component
// with its side, rotation, texts shown or hidden and parts, each layer's scan
// with its file and position, and the net table.
// Values are written as the file keeps them (1/10000 mil), so two prints of
// one board compare exactly. Net names come from gNetTable. asExported prints
// the board as a Protel 2.80 export leaves it.
std::string PrintBoard(const BoardDocument& board, bool asExported = false);
// The board as its copper shows: a pad not set apart by layer gives its mid
// entry for every layer, as the exports write it.
std::string PrintBoardAsShown(const BoardDocument& board);

// The lines of the print for its elements and components alone, sorted; with
// selectedOnly, only those selected (what a copy takes).
std::vector<std::string> PrintElementLines(const BoardDocument& board, bool selectedOnly);

// The line of one element of a layer, and of a component; with
// `partDeleted`, the component as deleting that part leaves it (a child
// n >= 1 gone, the designator or comment hidden).
std::string PrintElementLine(const Element& element);
std::string PrintComponentLine(const Component& component, int partDeleted = 0);
// The line of a track without a net.
std::string PrintNetlessTrackLine(int layer, const Point& start, const Point& end, double width);

// The sizes of a pad or a via as its line prints them (" width=... hole=...").
std::string PrintPadSizes(const PadRecord& pad);
std::string PrintViaSizes(const ViaRecord& via);

// The print of a board file as reading it would give, read beside the board
// shown (the net table of the program is kept as it was); nullopt with the
// reason when the file cannot be read.
std::optional<std::string> PrintBoardFile(const std::string& path, std::string& why);

// What a line of a print is about ("FT/1", "COMP U1", "UNDER/3", "NETS"), and
// the first field where two lines of one thing differ ("net", "points",
// "width", ...), for saying and matching what a check compared.
std::string PrintLineSubject(const std::string& line);
std::string FirstDifferentField(const std::string& a, const std::string& b);

// A field's value in a print line ("" when the line has none); a quoted value
// (a net name, a text) is given without its quotes, spaces and all.
std::string PrintLineField(const std::string& line, const std::string& name);

}  // namespace drelk::testing_support
