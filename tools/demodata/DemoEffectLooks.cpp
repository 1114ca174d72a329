/*
 * Turns the header's tables of looks into effect entries and packs them into banks. LookedEffect
 * starts with a runnable entry and has AddLooks append a billboard for each look of that number,
 * so an effect without looks still runs. LookedWeaponBank does this for a list of numbers and adds
 * the one texture the billboards share.
 */
#include "demodata/DemoEffectLooks.h"

#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "fixtures/DdsWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/WtbWriter.h"

namespace demodata {

namespace {

constexpr std::uint32_t kLookDisabled = 1u << 29;

fixtures::Bytes WhiteTexture() { return SolidTexture(0xFFFFFFFFu); }

// One billboard of texture 0 on the bone, opaque, in the look's colour.
fixtures::Ef2Entry LookEntry(const cEffectLook& look, bool shown)
{
    fixtures::Ef2Entry e;
    fixtures::SetLE(e.fields, 0x002, static_cast<std::uint32_t>(look.life), 2);
    // A hidden look keeps its entry and only gets this flag, so the bank has the same entries
    // either way.
    if (!shown)
        fixtures::SetLE32(e.fields, 0x004, kLookDisabled);
    e.fields[0x00c] = static_cast<std::uint8_t>(look.subVariant);
    e.fields[0x00d] = static_cast<std::uint8_t>(look.bone);
    fixtures::SetLE(e.fields, 0x00e, 0xffff, 2);  // never detached: it follows the bone
    e.fields[0x010] = 255;
    e.fields[0x1bc] = 1;
    fixtures::SetLE(e.fields, 0x1c2, 1, 2);
    fixtures::SetF32(e.fields, 0x1e8, 1.0f);
    fixtures::SetF32(e.fields, 0x1fc, 0.5f);
    fixtures::SetF32(e.fields, 0x200, 0.5f);
    e.fields[0x20d] = 9;  // no blending
    fixtures::Bytes& r = e.particle.record;
    for (int i = 0; i < 3; ++i)
        fixtures::SetF32(r, 0x004 + 4 * static_cast<std::size_t>(i), look.at[i]);
    fixtures::SetF32(r, 0x080, kEffectLookSize);
    fixtures::SetF32(r, 0x084, kEffectLookSize);
    // Unpacks red, green and blue from the top byte down into 0 to 1: 0x30f0ff gives about 0.19,
    // 0.94 and 1.
    for (int c = 0; c < 3; ++c)
        fixtures::SetF32(r, 0x0c8 + 4 * static_cast<std::size_t>(c),
                         static_cast<float>((look.rgb >> (16 - 8 * c)) & 0xffu) / 255.0f);
    fixtures::SetF32(r, 0x0c8 + 12, 1.0f);
    return e;
}

} // namespace

void AddLooks(fixtures::Ef2Effect& effect, std::span<const cEffectLook> looks, bool shown)
{
    for (const cEffectLook& look : looks)
        if (static_cast<std::uint32_t>(look.effect) == effect.key)
            effect.entries.push_back(LookEntry(look, shown));
}

fixtures::Ef2Keyed LookTexture() { return {0, WhiteTexture()}; }

fixtures::Ef2Effect LookedEffect(int n, std::span<const cEffectLook> looks, bool shown)
{
    fixtures::Ef2Effect effect{static_cast<std::uint32_t>(n), {RunnableEffectEntry()}};
    AddLooks(effect, looks, shown);
    return effect;
}

fixtures::Bytes LookedWeaponBank(const std::vector<int>& effects, std::span<const cEffectLook> looks, bool shown)
{
    fixtures::Ef2Spec spec;
    spec.textures = {LookTexture()};
    for (int n : effects)
        spec.effects1.push_back(LookedEffect(n, looks, shown));
    return fixtures::BuildEf2(spec);
}

} // namespace demodata
