// An editor host that records every request, for the core tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/editor_host.h"

/// For GoogleTest's messages: left, top, right, bottom.
inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}

namespace pathedit::test {

class RecordingHost final : public EditorHost {
public:
    TRect outer{100, 50, 771, 504};  ///< what windowRect() answers
    std::int32_t reach = 4;          ///< what strokeReach() answers: a 2 px pen's
    int repaints = 0;                ///< of the whole window
    std::vector<TRect> damaged;      ///< rectangles asked to be repainted, in order
    bool confined = false;
    std::vector<std::string> calls;  ///< "confine l,t,r,b" and "free", in order

    void invalidate() override { ++repaints; }
    void invalidateRect(const TRect& r) override { damaged.push_back(r); }
    std::int32_t strokeReach() override { return reach; }
    TRect windowRect() override { return outer; }
    void confinePointer(const TRect& r) override
    {
        confined = true;
        calls.push_back("confine " + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                        std::to_string(r.Right) + "," + std::to_string(r.Bottom));
    }
    void freePointer() override
    {
        confined = false;
        calls.push_back("free");
    }
};

}  // namespace pathedit::test
