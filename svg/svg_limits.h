// What the SVG writer and reader agree on beyond SVG itself: the range of
// coordinates and the mark on the documents this program writes.
#pragma once

namespace pathedit {

/// The largest magnitude of a number in a document's coordinates, lengths and
/// transforms: 2^31. A point, after the transforms, is taken when it rounds
/// into TPoint's int32 range. That is the whole range, since generation
/// saturates there and a file written of any outline it makes must read back;
/// painting and the core take any coordinate in it.
inline constexpr double kMaxSvgCoordinate = 2147483648.0;

/// Namespace of the attribute outline="1" on the root of documents this
/// program writes: they keep their place when read back, wherever it is.
inline constexpr char kSvgGeneratorNamespace[] = "urn:x-pathedit:outline";

}  // namespace pathedit
