/*
 * Copies the outline from the fixed arrays into vectors and back, and compares the two. The count
 * is kept apart from the vector sizes because it may be negative: a stored -1 gives empty vectors
 * and still comes back as -1.
 */
#include "core/outline_snapshot.h"

#include <algorithm>

namespace pathedit {

OutlineSnapshot TakeSnapshot(const EditorState& s)
{
    const std::int32_t n = UsablePointCount(s);
    return {{s.FPointArray, s.FPointArray + n}, {s.FPointKindArray, s.FPointKindArray + n}, s.FPointCount,
            s.FStartFlag};
}

void RestoreSnapshot(EditorState& s, const OutlineSnapshot& snapshot)
{
    // The smallest size bounds both copies, so neither reads past its vector nor writes past the
    // store: 10 points with 8 kinds copy 8 of each.
    const std::size_t n = std::min({snapshot.points.size(), snapshot.kinds.size(),
                                    static_cast<std::size_t>(kPointCapacity)});
    std::copy_n(snapshot.points.begin(), n, s.FPointArray);
    std::copy_n(snapshot.kinds.begin(), n, s.FPointKindArray);
    s.FPointCount = snapshot.count;
    s.FStartFlag = snapshot.startFlag;
}

bool HoldsSnapshot(const EditorState& s, const OutlineSnapshot& snapshot)
{
    const std::int32_t n = UsablePointCount(s);
    // The size tests must precede std::equal, which reads as many store entries as the vector
    // holds.
    return s.FPointCount == snapshot.count && s.FStartFlag == snapshot.startFlag &&
           snapshot.points.size() == static_cast<std::size_t>(n) &&
           snapshot.kinds.size() == static_cast<std::size_t>(n) &&
           std::equal(snapshot.points.begin(), snapshot.points.end(), s.FPointArray) &&
           std::equal(snapshot.kinds.begin(), snapshot.kinds.end(), s.FPointKindArray);
}

std::size_t SnapshotBytes(const OutlineSnapshot& snapshot)
{
    return snapshot.points.capacity() * sizeof(TPoint) + snapshot.kinds.capacity() * sizeof(std::uint8_t);
}

}  // namespace pathedit
