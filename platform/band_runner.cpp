/*
 * Spreads numbered jobs over a thread pool, with the calling thread taking one itself.
 */
#include "platform/band_runner.h"

#include <QThread>

#include <algorithm>
#include <latch>

namespace pathedit {

int BandThreads() { return std::clamp(QThread::idealThreadCount(), 1, 8); }

BandRunner::BandRunner(int threads) : threads_(std::max(threads, 1))
{
    // The caller's thread runs job(0), so 4 threads need a pool of 3.
    pool_.setMaxThreadCount(std::max(threads_ - 1, 1));
    // Kept ready: a frame should not wait for threads to start.
    pool_.setExpiryTimeout(-1);
}

void BandRunner::run(int count, const std::function<void(int)>& job)
{
    if (count <= 0) return;
    std::latch done(count - 1);
    for (int i = 1; i < count; ++i) {
        pool_.start([&job, &done, i] {
            job(i);
            done.count_down();
        });
    }
    job(0);
    // The queued lambdas hold job and done by reference, so returning earlier would leave them
    // dangling.
    done.wait();
}

}  // namespace pathedit
