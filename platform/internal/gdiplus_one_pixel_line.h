#pragma once

// Only the GDI+-style platform files include this header.

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <vector>

namespace drelk {

// The pixels of a one-pixel line along each subpath of `path` (device
// coordinates, pixel k from k up to k + 1) that lie inside `box`, each
// once. Every segment is walked from its own rounded ends, not from where it
// enters the box, so a figure moved by whole pixels gives the same pixels
// moved along: a view panned by whole pixels matches the same view drawn
// afresh. `pixels` is emptied first; a buffer kept from call to call saves
// growing a new one for every line.
void OnePixelLinePixels(const QPainterPath& path, const QRect& box, std::vector<QPoint>& pixels);

}  // namespace drelk
