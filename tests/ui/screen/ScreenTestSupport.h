#pragma once
// Timelines for screen tests: a "hudtl.dat" pack of .htl members written by
// the fixture writer and registered with the file registry, and the screen
// manager started over it.

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/HtlWriter.h"
#include "hw/input/cInputMapper.h"
#include "ui/screen/HudScreenManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace screen_test {

using Timelines = std::vector<std::pair<std::string, fixtures::HtlSpec>>;

class cTimelinePack {
public:
    // Registers the pack (creating the registry when nobody has); 1 on
    // success.
    int Register(const Timelines& timelines)
    {
        std::vector<fixtures::DatMember> members;
        for (const auto& [name, spec] : timelines)
            members.push_back({name + ".htl", "htl", fixtures::BuildHtl(spec)});
        return RegisterMembers(members);
    }
    int RegisterMembers(const std::vector<fixtures::DatMember>& members)
    {
        Unregister();
        ownRegistry_ = FileRegistry::Create(FileRegistry::kStartupEntries) != 0;
        pack_ = fixtures::BuildDat(members);
        return FileRegistry::Add(pack_.data(), static_cast<std::uint32_t>(pack_.size()), "hudtl.dat");
    }
    void Unregister()
    {
        if (pack_.empty())
            return;
        FileRegistry::Remove(pack_.data());
        if (ownRegistry_)
            FileRegistry::Destroy();
        ownRegistry_ = false;
        pack_.clear();
    }
    ~cTimelinePack() { Unregister(); }

private:
    fixtures::Bytes pack_;
    bool ownRegistry_ = false;
};

// The menu words the screens read this frame.
inline void MenuPress(std::uint32_t pressed, std::uint32_t repeat = 0, std::uint32_t held = 0)
{
    gInputMapper.recordB.pressed = pressed;
    gInputMapper.recordB.repeat = repeat;
    gInputMapper.recordB.down = held;
}

// A timeline of one control track with one key over [0, end) and the end
// frame given.
inline fixtures::HtlSpec Plain(int endFrame)
{
    fixtures::HtlSpec s;
    s.endFrame = endFrame;
    fixtures::HtlTrackSpec t;
    t.id = 1;
    t.control = 1;
    t.keys = {{1, 1, 0, endFrame + 1}};
    s.tracks = {t};
    return s;
}

// Adds element tracks shown for the whole timeline: track t on element
// base + t.
inline void AddShownTracks(fixtures::HtlSpec& s, std::initializer_list<int> tracks, std::uint32_t base)
{
    for (int t : tracks) {
        fixtures::HtlTrackSpec track;
        track.id = t;
        track.elementId = base + static_cast<std::uint32_t>(t);
        track.keys = {{1, 1, 0, s.endFrame + 1}};
        s.tracks.push_back(track);
    }
}

// A timeline whose control track 0 holds key 0 to the end (5000 frames),
// with the element tracks shown throughout.
inline fixtures::HtlSpec HeldTimeline(std::initializer_list<int> tracks, std::uint32_t base)
{
    fixtures::HtlSpec s;
    s.endFrame = 5000;
    fixtures::HtlTrackSpec control;
    control.id = 0;
    control.control = 1;
    control.keys = {{0, 1, 0, s.endFrame + 1}};
    s.tracks = {control};
    AddShownTracks(s, tracks, base);
    return s;
}

} // namespace screen_test
