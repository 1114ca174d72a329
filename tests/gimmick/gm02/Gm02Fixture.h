#pragma once
// The small gm02 gimmicks' world: SmallGimmickTest with named motions in
// the own pack, the sound log and a time scale setter.

#include "SmallGimmickWorld.h"
#include "SoundLog.h"

#include "fixtures/motion/MotWriter.h"
#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "state/TimeScale.h"

#include <string>
#include <vector>

struct Gm02Test : SmallGimmickTest {
    effectobj_test::cSoundLog sounds;

    // A motion "name.mot" of `frames` frames, bone 1 rising along it.
    static fixtures::DatMember NamedMotion(const std::string& name, int frames)
    {
        std::vector<float> y(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f)
            y[static_cast<std::size_t>(f)] = static_cast<float>(f) * 0.01f;
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, y));
        return {name + ".mot", "mot", fixtures::WriteMot(mot), false};
    }
    static void SetScale(float scale)
    {
        TimeScaleManager::SetChannelValue(3, scale);
        TimeScaleManager::RecomputeGroups();
    }
    // Frames until the predicate holds (at most `limit`); the count.
    template <class F>
    static int FramesUntil(cObj& g, F&& done, int limit = 2000)
    {
        int n = 0;
        while (!done() && n < limit) {
            Frame(g);
            ++n;
        }
        return n;
    }
};
