// Progress reports and cancellation for the long geometry operations: the
// caller's Progress is asked now and then, never in every loop turn.
#pragma once

#include <algorithm>
#include <cstdint>

#include "geometry/boolean.h"

namespace pathedit::geometry {

class WorkProgress {
public:
    explicit WorkProgress(const Progress& progress) : progress_(progress) {}

    /// Counts `units` of work at `done` (0 to 1) of the whole, and asks the
    /// caller once enough has been done since it last did; false once cancelled.
    bool poll(double done, std::uint32_t units = 1)
    {
        if (cancelled_) return false;
        sinceReport_ += units;
        if (sinceReport_ < kUnitsPerReport) return true;
        return report(done);
    }
    /// Asks the caller now; false once cancelled.
    bool report(double done)
    {
        if (cancelled_) return false;
        sinceReport_ = 0;
        if (progress_ && !progress_(std::clamp(done, 0.0, 1.0))) cancelled_ = true;
        return !cancelled_;
    }
    bool cancelled() const { return cancelled_; }

private:
    // A unit is a small step (a pair of boxes, a row of the sweep); a few
    // thousand take well under a millisecond.
    static constexpr std::uint32_t kUnitsPerReport = 2048;
    const Progress& progress_;
    std::uint32_t sinceReport_ = 0;
    bool cancelled_ = false;
};

}  // namespace pathedit::geometry
