#pragma once
// The media units' tests: a Module over the actor fixture with recording
// unit services, and record bodies written field by field.

#include "ActorFixture.h"
#include "UnitRecorder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace unittest {

using fixtures::Bytes;

// A record body (the bytes after the common header) of a record size.
struct Body {
    Bytes bytes;
    explicit Body(std::size_t recordBytes) : bytes(recordBytes - 32, 0) {}
    template <typename T>
    Body& Put(std::size_t at, T value)
    {
        std::memcpy(bytes.data() + at - 32, &value, sizeof value);
        return *this;
    }
};

inline fixtures::EventRecordSpec Rec(std::int32_t actor, std::int32_t cut, std::int32_t frame, const Body& body)
{
    fixtures::EventRecordSpec r = eventtest::Record(actor, cut, frame);
    r.body = body.bytes;
    return r;
}

inline fixtures::EventRecordSpec CamRec(std::int32_t cut, std::int32_t frame, const Body& body)
{
    return Rec(fixtures::kEventCameraActor, cut, frame, body);
}

class UnitTest : public actortest::ActorTest {
protected:
    cRecordingUnits units;
    static inline int skipInput = 0;

    void SetUp() override
    {
        actortest::ActorTest::SetUp();
        skipInput = 0;
        EnvUnit::SetHooks({[] { return skipInput; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventUnitServices(&units);
    }
    // One frame with the skip input pressed.
    void SkipFrame()
    {
        skipInput = 1;
        Frame();
        skipInput = 0;
    }
    void TearDown() override
    {
        actortest::ActorTest::TearDown();
        SetEventUnitServices(nullptr);
    }
    // Cuts of these lengths on one lane, one track of records in the slot,
    // the extras; no actors.
    void PlayTrack(const std::vector<std::uint16_t>& lengths, int slot, std::vector<fixtures::EventRecordSpec> records,
                   std::vector<fixtures::EventExtraSpec> extras = {}, std::uint32_t options = 0, int number = 1)
    {
        fixtures::EventSpec spec = eventtest::CutsOfLength(lengths);
        spec.settings.options = options;
        fixtures::EventTrackSpec track;
        track.slot = slot;
        track.records = std::move(records);
        spec.tracks = {track};
        spec.extras = std::move(extras);
        Play(spec, 0, number);
    }
};

} // namespace unittest
