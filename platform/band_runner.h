// Runs a job for each horizontal band of a picture on threads of its own,
// for drawing a whole repaint's bands side by side.
#pragma once

#include <QThreadPool>

#include <functional>

namespace pathedit {

/// min(cores, 8): more threads than that gain little on a frame.
int BandThreads();

class BandRunner {
public:
    explicit BandRunner(int threads = BandThreads());
    int threads() const { return threads_; }
    /// Calls job(0) .. job(count - 1), each on its own thread (job(0) on this
    /// one), and returns when all have returned.
    void run(int count, const std::function<void(int)>& job);

private:
    int threads_;
    QThreadPool pool_;
};

}  // namespace pathedit
