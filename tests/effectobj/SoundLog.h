#pragma once
// A sound port that records what the objects play and stop, each play
// answering a new handle; the port before it is put back when it goes.

#include "obj/ObjSoundPort.h"

#include <string>
#include <vector>

namespace effectobj_test {

struct cSoundLog {
    struct cCall {
        std::string bank;
        int cue = 0;
        const cObj* object = nullptr;
        D3DXVECTOR4 at{0.0f, 0.0f, 0.0f, 1.0f};
        std::uint32_t handle = 0;
    };
    struct cStop {
        std::uint32_t handle = 0;
        float frames = 0.0f;
    };
    static inline std::vector<cCall> plays;
    static inline std::vector<cStop> stops;
    static inline std::uint32_t next = 0;

    ObjSoundPort previous = GetObjSoundPort();

    cSoundLog()
    {
        plays.clear();
        stops.clear();
        next = 100;
        ObjSoundPort port = previous;
        port.playSeOnObject = [](const char* bank, std::int32_t cue, const cObj* object, std::int32_t) {
            plays.push_back({bank != nullptr ? bank : "", cue, object, D3DXVECTOR4(0, 0, 0, 1), ++next});
            return next;
        };
        port.playSeAt = [](const char* bank, std::int32_t cue, const D3DXVECTOR4* at, float) {
            plays.push_back({bank != nullptr ? bank : "", cue, nullptr, at != nullptr ? *at : D3DXVECTOR4(0, 0, 0, 1),
                             ++next});
            return next;
        };
        port.stop = [](std::uint32_t handle, float frames) { stops.push_back({handle, frames}); };
        SetObjSoundPort(port);
    }
    ~cSoundLog() { SetObjSoundPort(previous); }
    cSoundLog(const cSoundLog&) = delete;
    cSoundLog& operator=(const cSoundLog&) = delete;

    // The plays of the cue (of any bank).
    static int Count(int cue)
    {
        int n = 0;
        for (const cCall& c : plays)
            n += c.cue == cue ? 1 : 0;
        return n;
    }
};

} // namespace effectobj_test
