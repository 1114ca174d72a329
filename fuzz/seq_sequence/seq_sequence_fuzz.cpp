// ".seq" sequence: bind it as a motion start does (and attach it when the
// header check refuses it), then sweep the frames through the flag windows,
// attack windows, speed ranges and frame events with an owner whose sound
// table is installed. Nothing may read outside the input.

#include "fixtures/motion/MotionSweep.h"
#include "model/cMotionSoundList.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjectSoundTable.h"
#include "sound/MotionSoundSink.h"

#include <cstdint>
#include <vector>

namespace {

struct cOwner final : cSeqEventOwner {
    D3DXVECTOR4 position{0, 0, 0, 1};
    int calls = 0;
    cMotionSoundList sounds;
    const void* SoundObject() const override { return this; }
    const D3DXVECTOR4* SoundPosition() const override { return &position; }
    int SoundPart() const override { return calls % 2 == 0 ? -1 : 1; }
    int MapSoundIndex(std::uint32_t, int entry) override { return ++calls % 3 == 0 ? -1 : entry; }
    cMotionSoundList* MotionSounds() override { return &sounds; }
};

const ObjectSoundCue kCues[2] = {{1, 1, 0}, {2, 0, 0}};
const ObjectSoundTable kTables[2] = {{0x10000, "core", kCues, 2}, {0x20010, "em", kCues, 1}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (InstallObjectSoundTables(kTables, 2), InstallMotionSoundSink(), true);
    (void)installed;
    // A copy of exactly `size` bytes, so ASan sees any read past the end.
    const std::vector<std::uint8_t> file(data, data + size);
    cOwner owner;
    fixtures::SweepSequence(file.data(), file.size(), &owner);
    return 0;
}
