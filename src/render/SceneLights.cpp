/*
 * Keeps one record that the requests write and Get exposes by reference; a default request made
 * while the event flag is set is dropped, not deferred.
 */
#include "render/SceneLights.h"

#include "hw/app/GameFlags.h"

namespace SceneLights {
namespace {

constexpr std::uint32_t kEventPlaying = 0x400000;

cRecord gRecord;

} // namespace

void RequestDefault()
{
    if (GameFlags::Test(2, kEventPlaying))
        return;
    gRecord.mode = kDefaultMode;
    gRecord.refresh = 1;
}

void SetOverrideWord(std::int32_t value)
{
    gRecord.overrideWord = value;
}

const cRecord& Get()
{
    return gRecord;
}

void Reset()
{
    gRecord = cRecord{};
}

} // namespace SceneLights
