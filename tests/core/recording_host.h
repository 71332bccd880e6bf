// An editor host that records every request, for the core tests.
#pragma once

#include <string>
#include <vector>

#include "core/editor_host.h"

namespace pathedit::test {

class RecordingHost final : public EditorHost {
public:
    TRect outer{100, 50, 771, 504};  ///< what windowRect() answers
    int repaints = 0;
    bool confined = false;
    std::vector<std::string> calls;  ///< "confine l,t,r,b" and "free", in order

    void invalidate() override { ++repaints; }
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
