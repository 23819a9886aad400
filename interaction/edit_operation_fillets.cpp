// Fillets: the corner of two tracks becomes an arc tangent to both, the
// tracks trimmed (or extended) to the arc's ends. The board tracks are hidden
// and the trimmed copies and the arc go to the board as new elements.

#include <cmath>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/settings_record.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/track.h"
#include "interaction/edit_operation_tool.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

// The two picked tracks and where their lines meet.
struct FilletPair {
  Track* first = nullptr;
  Track* second = nullptr;
  Point corner;
  int side1 = 0;  // side of the second click relative to the first track
  int side2 = 0;  // side of the first click relative to the second track
};

// Scratch copies go through the binary record, as every element copy of the
// board does, so the construction sees the stored coordinates.
Track ScratchCopy(const Track& track) {
  Track scratch;
  scratch.FromBytes(track.ToBytes(Point{}), RecordInput::kWholeRecord);
  return scratch;
}

// The side of `line` on which the clicked part of `clicked` lies. A click on
// that line itself (the cursor snapped onto the corner the two tracks share)
// tells no side: then the part kept is the clicked track's far end's side.
int SideOfClickedPart(Track& line, Track& clicked, const Point& click, const Point& corner) {
  const int side = line.SideOfPoint(click);
  if (side == 1 || side == 2) return side;
  const int farEnd = clicked.EndPointNear(corner, 0.0) == 1 ? 2 : 1;
  const int farSide = line.SideOfPoint(clicked.GetPoint(farEnd));
  return farSide == 1 || farSide == 2 ? farSide : side;
}

// Two picked tracks whose lines meet; false when the fillet is refused.
bool FindCorner(ElementList& picked, const Point& p1, const Point& p2, FilletPair& pair) {
  if (picked.size() != 2) return false;
  pair.first = dynamic_cast<Track*>(picked[0].get());
  pair.second = dynamic_cast<Track*>(picked[1].get());
  if (pair.first == nullptr || pair.second == nullptr) return false;
  const Track s1 = ScratchCopy(*pair.first);
  const Track s2 = ScratchCopy(*pair.second);
  if (s1.geometry.TracksParallel(s1, s2)) return false;
  if (!pair.first->geometry.LineIntersection(pair.first->GetLineCoefficients(),
                                             pair.second->GetLineCoefficients(), &pair.corner)) {
    return false;
  }
  pair.side1 = SideOfClickedPart(*pair.first, *pair.second, p2, pair.corner);
  pair.side2 = SideOfClickedPart(*pair.second, *pair.first, p1, pair.corner);
  return true;
}

// The end of `track` that moves so that it ends at the corner of `other`'s
// line: the nearer end when the track stays on one side of that line, else the
// end beyond it (the clicked part stays).
int EndToMove(Track& track, Track& other, const Point& corner, int clickedSide) {
  const int sideOfStart = other.SideOfPoint(track.start);
  const int sideOfEnd = other.SideOfPoint(track.end);
  // A click that snapped onto the other line (the corner itself, on a short
  // track) tells no side: the end at the corner moves, never the far one.
  const bool clickTellsASide = clickedSide == 1 || clickedSide == 2;
  if (sideOfStart == sideOfEnd || !clickTellsASide) return track.EndPointNear(corner, 0.0);
  return sideOfStart == clickedSide ? 2 : 1;
}

// Moving the end to `to` would pass the fixed end and turn the track around
// (or shrink it to nothing).
bool TurnsAround(const Track& track, int end, const Point& to) {
  const Point fixed = track.GetPoint(end == 1 ? 2 : 1);
  const Point from = track.GetPoint(end);
  const double along = (to.x - fixed.x) * (from.x - fixed.x) + (to.y - fixed.y) * (from.y - fixed.y);
  return along <= kTol;
}

// Moving the end to `to` would take the track across the corner into the
// other angle: the click lay beyond the corner, off the track's own side of
// the other line, so the arc belongs to an angle the track does not bound.
bool CrossesCorner(const Track& track, int end, const Point& to, const Point& corner) {
  const Point fixed = track.GetPoint(end == 1 ? 2 : 1);
  const double along = (to.x - corner.x) * (fixed.x - corner.x) + (to.y - corner.y) * (fixed.y - corner.y);
  return along < -kTol;
}

bool Near(const Point& a, const Point& b) { return std::abs(a.x - b.x) <= kTol && std::abs(a.y - b.y) <= kTol; }

// A live board arc that is this one: same layer, centre, radius and ends.
bool ArcOnTheBoard(const Arc& arc) {
  const ArcRecord wanted = arc.GetArcRecord();
  if (wanted.layer < 1 || wanted.layer > kLayerCount) return false;
  for (const auto& element : gBoard.layers[static_cast<std::size_t>(wanted.layer - 1)].elements) {
    if (!element->IsLive() || element->GetKind() != ElementKind::kArc) continue;
    const ArcRecord there = static_cast<const Arc&>(*element).GetArcRecord();
    if (Near(there.centre, wanted.centre) && std::abs(there.radius - wanted.radius) <= kTol &&
        Near(there.startPoint, wanted.startPoint) && Near(there.endPoint, wanted.endPoint))
      return true;
  }
  return false;
}

// The arc about `centre` and the trimmed tracks, appended to results with the
// board tracks hidden; false (nothing changed) when a track would turn around
// or reach across the corner, or when the fillet is already there: the tracks
// end where the arc meets them and the arc lies on the board.
bool BuildFillet(FilletPair& pair, const Point& centre, double radius, ElementList& results) {
  Track& t1 = *pair.first;
  Track& t2 = *pair.second;
  const Geometry& g = t1.geometry;
  const Point q1 = g.PerpendicularFoot(centre, t1.start, t1.end);
  const Point q2 = g.PerpendicularFoot(centre, t2.start, t2.end);
  const double a1 = g.RadToDeg(g.VectorAngle(centre.x, centre.y, q1.x, q1.y));
  const double a2 = g.RadToDeg(g.VectorAngle(centre.x, centre.y, q2.x, q2.y));
  double sweep = a2 - a1;
  if (sweep < -kTol) sweep += 360.0;
  // The arc always takes the turn of at most 180 degrees.
  const bool shortTurn = sweep - 180.0 < -kTol;
  const bool rounded = radius > kTol;
  Arc arc;
  if (rounded) {
    arc.SetUp(centre, t1.GetWidth(), t1.GetLayer(), radius, shortTurn ? a1 : a2, shortTurn ? a2 : a1);
    // The arc joins the two tracks: on their net when they share one. Between
    // two nets, or a net and none, it takes no side.
    if (t1.GetNetId() != 0 && t1.GetNetId() == t2.GetNetId()) arc.SetNetById(t1.GetNetId());
  }

  Track trimmed1 = t1;
  const int end1 = EndToMove(trimmed1, t2, pair.corner, pair.side2);
  const Point to1 = rounded ? arc.GetPoint(shortTurn ? 1 : 2) : pair.corner;
  if (TurnsAround(trimmed1, end1, to1) || CrossesCorner(trimmed1, end1, to1, pair.corner)) return false;
  trimmed1.SetPoint(end1, to1);

  Track trimmed2 = t2;
  const int end2 = EndToMove(trimmed2, trimmed1, pair.corner, pair.side1);
  const Point to2 = rounded ? arc.GetPoint(shortTurn ? 2 : 1) : pair.corner;
  if (TurnsAround(trimmed2, end2, to2) || CrossesCorner(trimmed2, end2, to2, pair.corner)) return false;
  const bool tracksInPlace = Near(t1.GetPoint(end1), to1) && Near(t2.GetPoint(end2), to2);
  trimmed2.SetPoint(end2, to2);
  if (tracksInPlace && (!rounded || ArcOnTheBoard(arc))) return false;

  t1 = trimmed1;
  t2 = trimmed2;
  for (Track* track : {&t1, &t2}) {
    track->SetSelected(0, 1);
    results.push_back(track->Copy());
    gBoard.ClearOrDeleteByRef(track->GetIdentity(), 1);
  }
  // A picked track replaced by its trimmed copy is no longer on the board.
  gBoard.ForgetPickOfDeletedElement();
  if (rounded) results.push_back(arc.Copy());
  return true;
}

}  // namespace

int EditOperationTool::ApplyFillet() {
  FilletPair pair;
  if (!FindCorner(picked, firstPoint, secondPoint, pair)) return 0;
  const double radius = gSettings.editOperations.filletRadius;
  // The centre lies on both lines moved by the radius towards the other
  // track's clicked part.
  Track s1 = ScratchCopy(*pair.first);
  Track s2 = ScratchCopy(*pair.second);
  s1.OffsetToSide(radius, pair.side1);
  s2.OffsetToSide(radius, pair.side2);
  Point centre;
  if (!s1.geometry.LineIntersection(s1.GetLineCoefficients(), s2.GetLineCoefficients(), &centre)) return 0;
  return BuildFillet(pair, centre, radius, results) ? 1 : 0;
}

double EditOperationTool::ApplyDynamicFillet() {
  if (dynamicBuilt == 1) return 0.0;
  FilletPair pair;
  if (!FindCorner(picked, firstPoint, secondPoint, pair)) return 0.0;
  // The arc touches the second track at its click and the first as far from
  // the corner: the centre is where the two perpendiculars there cross.
  const Geometry& g = pair.first->geometry;
  const double reach = g.PointDistance(pair.corner, secondPoint);
  Track s1 = ScratchCopy(*pair.first);
  Track s2 = ScratchCopy(*pair.second);
  s2.Rotate(90.0, secondPoint);
  const int nearEnd = s1.EndPointNear(pair.corner, 0.0);
  const int farEnd = nearEnd == 1 ? 2 : 1;
  s1.SetPoint(nearEnd, pair.corner);
  s1.SetLength(reach, farEnd);
  s1.Rotate(90.0, s1.GetPoint(farEnd));
  Point centre;
  if (!g.LineIntersection(s1.GetLineCoefficients(), s2.GetLineCoefficients(), &centre)) return 0.0;
  const double radius = g.PointDistance(centre, secondPoint);
  if (!BuildFillet(pair, centre, radius, results)) return 0.0;
  dynamicRadius = radius;
  dynamicBuilt = 1;
  return radius;
}

}  // namespace drelk
