/*
 * Keeps the shared em0600 record and answers two queries from it. The part search reads the slots
 * and state words as they stand at the call, so whoever stores them must clear a slot before its
 * object goes away.
 */
#include "camera/Em0600Words.h"

#include "obj/cGameObj.h"

namespace {

constexpr int kPartBone = 10;
constexpr float kPartRange = 15.0f;

} // namespace

cEm0600Words& Em0600Words()
{
    static cEm0600Words words;
    return words;
}

bool Em0600SecondQuery() { return Em0600Words().counter > 0; }

cGameObj* Em0600NearestPart(const D3DXVECTOR4& point)
{
    const cEm0600Words& w = Em0600Words();
    cGameObj* nearest = nullptr;
    // Squared distances spare a root, and starting at the limit (15 * 15 = 225) makes one test
    // serve for both range and nearest: a part 9 units off lowers best to 81, and one 12 units off
    // (144) then fails.
    float best = kPartRange * kPartRange;
    for (int i = 0; i < cEm0600Words::kParts; ++i) {
        cGameObj* part = w.parts[i];
        if (part == nullptr || w.partState[i] <= 0)
            continue;
        const cModelNode* bone = part->GetBone(kPartBone);
        // The fourth row of the world matrix holds the bone's translation.
        const float x = bone != nullptr ? bone->world._41 : part->Position().x;
        const float y = bone != nullptr ? bone->world._42 : part->Position().y;
        const float z = bone != nullptr ? bone->world._43 : part->Position().z;
        const float dx = x - point.x, dy = y - point.y, dz = z - point.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 <= best) {
            best = d2;
            nearest = part;
        }
    }
    return nearest;
}
