// Parameter command streams: arbitrary bytes through the interpreter into a
// parameter set, with and without a playback context, in a running cue
// runtime (so the category commands reach the category module).

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExCategory.h"
#include "cue/ParameterCommands.h"
#include "cue/ParameterSet.h"
#include "platform/kit/Kit.h"
#include "CueRuntime.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool Start() { return fuzzcue::StartCueLayer(); }

// The stream is taken by value, so the second run starts from the same bytes whatever the first
// one did to its copy.
void Run(std::vector<std::uint8_t> stream, ParameterCommandContext* context)
{
    // WorkSize and Construct must be given the same three counts, and the work buffer has to
    // outlive the set built in it.
    std::vector<std::uint8_t> work(ParameterSet::WorkSize(55, 8, 4));
    ParameterSet* set = ParameterSet::Construct(55, 8, 4, work.data(), work.size());
    CueLimitRecord limit;
    InterpretParameterCommands(*set, stream.data(), static_cast<std::uint32_t>(stream.size()), context, &limit, 3);
    for (std::uint16_t id = 0; id < 170; ++id) {
        float v;
        set->GetFloat(id, &v);
    }
    // The runtime outlives the input, so each category listed in the context gets its cue count
    // and cue limit back under the same playback id. Otherwise they would carry over into the next
    // input.
    if (context)
        for (int i = 0; i < context->categoryCount; ++i) {
            criAtomExCategory_DecrementPlaybackCues(context->categories[i], true, true, context->playbackId);
            criAtomExCategory_ReleaseCueLimit(context->categories[i], context->playbackId);
        }
    set->ReleaseModulations();
    set->Destroy();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Started once, on the first input; a failed start is remembered too, and each later input
    // then returns at once.
    static const bool started = Start();
    if (!started || size > 1u << 16)
        return 0;
    const std::vector<std::uint8_t> bytes(data, data + size);
    Run(bytes, nullptr);
    ParameterCommandHooks hooks;
    // Refuses only records whose a is 1, so a stream can reach both answers.
    hooks.cueLimit = [](ParameterCommandContext&, const CueLimitRecord& l) { return l.a != 1; };
    hooks.beatSync = [](ParameterCommandContext&, float, std::uint8_t, std::uint8_t, std::uint32_t) { return true; };
    hooks.transition = [](ParameterCommandContext&, std::uint16_t, std::uint8_t) {};
    // Odd indices give a string and even ones null: 3 gives "Rain", 4 gives nothing.
    hooks.stringValue = [](ParameterCommandContext&, std::uint16_t i) { return i % 2 ? "Rain" : nullptr; };
    ParameterCommandContext context;
    context.playbackId = 9;
    context.hooks = &hooks;
    Run(bytes, &context);
    criAtomExCategory_Update(100000);
    return 0;
}
