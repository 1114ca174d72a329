/*
 * Gives the ambient animals their shared motion playback, collision query and fade out.
 * FadeOutSteps is called once a frame and keeps its place in step, which must be 0 when the fade
 * begins.
 */
#include "effectobj/AmbientAnimal.h"

#include "file/FileRegistry.h"
#include "model/MotFile.h"
#include "obj/catalogue/ObjMemberRecords.h"

cColck* cAmbientAnimal::Query(int n) const
{
    return static_cast<cColck*>(Member(ObjMem::Colck, n));
}

void cAmbientAnimal::Play(const char* path, float blend)
{
    std::uint32_t size = 0;
    if (void* data = FindFile(path, &size))
        motion.Play(MotFile::Make(data, size), blend, 0.0f, timeScale, 0x20, 0);
}

bool cAmbientAnimal::Step()
{
    if (presence <= 0.0f || !motion.GetMotion().IsValid())
        return false;
    return motion.Update() != 0;
}

bool cAmbientAnimal::FadeOutSteps()
{
    flags.fetch_and(~kFlagBackground);
    forceVisible = 1;
    bool over = false;
    if (step == 0) {
        colourAlpha = 1.0f;
        step = 1;
    } else if (step == 1) {
        colourAlpha -= 0.02f;
        if (colourAlpha < 0.0f) {
            colourAlpha = 0.0f;
            step = 2;
        }
    } else if (step == 2) {
        timer = 121.0f;
        step = 3;
    } else if (step == 3) {
        timer -= timeScaleHandle.GetScale();
        // The step stays at 3, so later calls go on returning true until the caller changes it.
        over = timer <= 0.0f;
    }
    SetColor(1.0f, 1.0f, 1.0f, colourAlpha);
    return over;
}
