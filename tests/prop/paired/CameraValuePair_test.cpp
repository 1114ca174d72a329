// The props' camera pair: submissions from several workers in one frame
// settle to the pair of the highest creation serial, the same every run;
// a frame without any leaves the pair as it was.

#include "obj/CameraValuePair.h"

#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

namespace {

TEST(CameraValuePair, TheLatestMadePropWinsWhateverWorkerRanLast)
{
    constexpr int kWorkers = 5, kFrames = 1000;
    // Two props (serials 7 and 9) each submitted from every worker, in an
    // order the scheduler picks.
    CameraValuePair::Reset(0.0f, 0.0f);
    std::vector<CameraValuePair::cPair> settled(kFrames);
    int frame = 0;
    std::barrier sync(kWorkers, [&]() noexcept {
        CameraValuePair::Settle();
        settled[static_cast<std::size_t>(frame)] = CameraValuePair::Get();
        ++frame;
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&sync, w] {
            for (int f = 0; f < kFrames; ++f) {
                if ((f + w) % 2 == 0) {
                    CameraValuePair::Submit(2.0f, 12.0f, 9);
                    CameraValuePair::Submit(2.0f, 10.0f, 7);
                } else {
                    CameraValuePair::Submit(2.0f, 10.0f, 7);
                    CameraValuePair::Submit(2.0f, 12.0f, 9);
                }
                sync.arrive_and_wait();
            }
        });
    for (std::thread& t : workers)
        t.join();
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(settled[static_cast<std::size_t>(f)].a, 2.0f) << f;
        ASSERT_EQ(settled[static_cast<std::size_t>(f)].b, 12.0f) << "serial 9 wins, frame " << f;
    }
}

TEST(CameraValuePair, AFrameWithoutSubmissionsKeepsThePair)
{
    CameraValuePair::Reset(1.0f, 1.0f);
    CameraValuePair::Settle();
    EXPECT_EQ(CameraValuePair::Get().b, 1.0f);
    CameraValuePair::Submit(2.0f, 10.0f, 3);
    EXPECT_EQ(CameraValuePair::Get().b, 1.0f) << "read only after the serial point";
    CameraValuePair::Settle();
    EXPECT_EQ(CameraValuePair::Get().b, 10.0f);
    CameraValuePair::Settle();
    EXPECT_EQ(CameraValuePair::Get().b, 10.0f) << "nothing submitted: as it was";
    // A lower serial in a later frame still stands when it is alone.
    CameraValuePair::Submit(2.0f, 12.0f, 1);
    CameraValuePair::Settle();
    EXPECT_EQ(CameraValuePair::Get().b, 12.0f);
}

} // namespace
