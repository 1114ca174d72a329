#pragma once
// Packs that FindFile answers for a test ("gm030b.dat\\gm030b_001.mot"):
// the file registry made when none is (and the model heap as the default
// heap while they are in), each pack added under its name; all taken out
// again at the end.

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "hw/memory/HwHeap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A pack of sample motions "<prefix>_<nnn>.mot" (numbers in hex) of the
// frames given.
inline fixtures::Bytes SampleMotionPack(const char* prefix, std::initializer_list<int> numbers, int frames)
{
    std::vector<fixtures::DatMember> members;
    for (int n : numbers) {
        char name[32];
        std::snprintf(name, sizeof(name), "%s_%03x.mot", prefix, static_cast<unsigned>(n));
        members.push_back({name, "mot", fixtures::WriteMot(fixtures::SampleMotion(frames, 0))});
    }
    return fixtures::BuildDat(members);
}

struct cRegisteredPacks {
    std::vector<std::pair<std::string, fixtures::Bytes>> packs;
    bool ownsRegistry = false;
    Hw::cHeap* defaultHeap = nullptr;

    void Add(Hw::cHeap* heap)
    {
        defaultHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(heap);
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        for (auto& [name, bytes] : packs)
            ASSERT_EQ(FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name.c_str()), 1)
                << name;
    }
    void Remove()
    {
        for (auto& p : packs)
            FileRegistry::Remove(p.second.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        if (defaultHeap != nullptr)
            Hw::SetDefaultHeap(defaultHeap);
        else
            Hw::ClearDefaultHeap();
    }
};
