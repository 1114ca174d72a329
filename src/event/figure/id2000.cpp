/*
 * Runs a menu book whose pages are four separate objects. Pages 0 and 1 play the motions, and
 * pages 2 and 3 are their partners, which PostUpdate gives the same bone poses. Update picks a
 * routine by action, and each routine uses step to do its setup once and then advance the motions
 * until they end. Ids that are not books show just their model in the first pose of their pack's
 * motion. Screens can follow progress through the closed, opened and idle marks.
 */
#include "event/figure/id2000.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "event/figure/FigureOps.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCueOpen = 291;
constexpr int kCueClose = 292;
constexpr int kCueBack = 293;
constexpr int kCueForward = 294;
constexpr int kCueRiffle = 295;
constexpr float kOpenSpeed = 0.3f;
constexpr float kBackFrame = 20.0f;
constexpr std::uint32_t kLinkedBoneFlags = 0x1006;

struct BookRow {
    std::uint32_t book;
    std::uint32_t page;
    std::uint32_t altPage; // page id for spawn variant 1
    const char* bookPack;
    const char* pagePack;
};

// The fourth book borrows from the third: both use the id4010 pack, and only this row has a
// different page for variant 1.
constexpr BookRow kBooks[] = {
    {0xa2000, 0xa2001, 0xa2001, "id2000", "id2001"}, {0xa3000, 0xa3001, 0xa3001, "id3000", "id3001"},
    {0xa4000, 0xa4001, 0xa4001, "id4010", "id4010"}, {0xa5000, 0xa4002, 0xa4003, "id4010", "id4010"},
    {0xa6000, 0xa6001, 0xa6001, "id6000", "id6001"},
};

const BookRow* BookOf(std::uint32_t id)
{
    for (const BookRow& r : kBooks)
        if (r.book == id)
            return &r;
    return nullptr;
}

// The motion names follow the book: id5000 uses id4000's.
std::uint32_t MotionBook(std::uint32_t book) { return book == 0xa5000 ? 0xa4000 : book; }

// A missing page is passed over, so the book itself can still open, idle and close.
void PlayOn(cGameObj* o, const MotFile& m, float start, float speed)
{
    if (o != nullptr)
        o->motion.Play(m, 0.0f, start, speed, 0, 0);
}

// A missing page reports 0, the same as a motion still running, so its result can't be used to
// wait for an end.
int UpdateOn(cGameObj* o) { return o != nullptr ? o->motion.Update() : 0; }

void ClearBank(cGameObj* o)
{
    if (o != nullptr)
        o->ClearTextureBank();
}

} // namespace

std::uint32_t id2000::PageId() const
{
    const BookRow* r = BookOf(objId);
    if (r == nullptr)
        return 0;
    // Variant 1 of 0xa5000 gives 0xa4003 and other variants give 0xa4002. An id that is no book
    // gives 0, which CreateChildren takes as having no pages.
    return variant == 1 ? r->altPage : r->page;
}

MotFile id2000::BookMotion(int n) const
{
    const BookRow* r = BookOf(objId);
    if (r == nullptr)
        return MotFile();
    char path[48];
    // For 0xa5000 and n = 2 this gives id4010.dat\id4000_002.mot. The book id is hex, but the
    // motion number is decimal.
    std::snprintf(path, sizeof path, "%s.dat\\id%04x_%03d.mot", r->bookPack,
                  static_cast<unsigned>(MotionBook(r->book) & 0xffff), n);
    return FigureMotion(path);
}

MotFile id2000::PageMotion(int n) const
{
    const BookRow* r = BookOf(objId);
    if (r == nullptr)
        return MotFile();
    // id5000's pages play id4001's motions.
    const std::uint32_t page = r->book == 0xa5000 ? 0xa4001 : r->page;
    char path[48];
    // The spawn variant plays no part here: 0xa5000 with n = 3 gives id4010.dat\id4001_003.mot for
    // either page.
    std::snprintf(path, sizeof path, "%s.dat\\id%04x_%03d.mot", r->pagePack, static_cast<unsigned>(page & 0xffff),
                  n);
    return FigureMotion(path);
}

void id2000::ShowPair(int i)
{
    // Switches from the playing page to its partner: i = 0 deactivates page 0 and activates page
    // 2. Page 0 still has its motion advanced and serves as the source of the pose.
    pairShown[i] = 1;
    if (pages[i] != nullptr)
        pages[i]->Deactivate();
    if (pages[i + 2] != nullptr)
        pages[i + 2]->Activate();
}

void id2000::HidePair1()
{
    // Both the playing page and its partner go inactive here, unlike ShowPair, which leaves the
    // partner active.
    pairShown[1] = 0;
    if (pages[1] != nullptr)
        pages[1]->Deactivate();
    if (pages[3] != nullptr)
        pages[3]->Deactivate();
}

int id2000::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    if (cCameraBase* camera = CameraManager::GetCamera(5); camera != nullptr)
        camera->View().Set(D3DXVECTOR4(0.0f, 0.91f, -0.37f, 1.0f), D3DXVECTOR4(0.0f, 0.45f, -0.38f, 1.0f),
                  D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    timeScale = timeScaleHandle.SetChannel(3);
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The pages are made later, in CreateChildren. Until then null entries keep the other methods
    // from using them.
    std::fill(std::begin(pages), std::end(pages), nullptr);
    closed = opened = idle = turnArg = 0;
    MotFile first;
    if (IsBook() != 0) {
        first = BookMotion(1);
    } else {
        void* data = ownPack.FindByExt("mot", 0);
        first = data != nullptr ? MotFile::Make(data, ownPack.SizeByExt("mot", 0)) : MotFile();
    }
    motion.Play(first, 0.0f, 0.0f, timeScale, 0, 0);
    // Advanced once before the matrices are built, so that the model starts in a pose of this
    // motion.
    motion.Update();
    UpdateMatrices();
    SetSortKey(0);
    pairShown[0] = pairShown[1] = 0;
    fade = 0.0f;
    // The book starts fully faded out, and RunOpen raises it from there.
    cModel::SetFadeAlpha(0.0f);
    return 1;
}

void id2000::CreateChildren()
{
    const std::uint32_t page = PageId();
    if (page == 0)
        return;
    for (cGameObj*& p : pages)
        p = CreatePage(page);
    const D3DXVECTOR4 scale = objId == 0xa3000 ? D3DXVECTOR4(1.32f, 1.15f, 1.15f, 1.0f)
                                               : D3DXVECTOR4(1.35f, 1.25f, 1.25f, 1.0f);
    Scale() = scale;
    SetMeshFlag8(0);
    for (cGameObj* p : pages)
        if (p != nullptr) {
            // The pages must have the book's scale, or they would no longer fit its covers.
            p->Scale() = scale;
            p->SetMeshFlag8(0);
        }
    // Both pairs start inactive; the first action to run brings up the ones it needs.
    pairShown[0] = 0;
    if (pages[0] != nullptr)
        pages[0]->Deactivate();
    if (pages[2] != nullptr)
        pages[2]->Deactivate();
    HidePair1();
}

cGameObj* id2000::CreatePage(std::uint32_t id)
{
    // Null when nothing was created or when the object is not a cGameObj, so users of the pages
    // must test for it.
    return dynamic_cast<cGameObj*>(ObjManager::Create(id, nullptr, -1));
}

void id2000::SetFadeAll()
{
    cModel::SetFadeAlpha(fade);
    for (cGameObj* p : pages)
        if (p != nullptr)
            p->cModel::SetFadeAlpha(fade);
}

void id2000::OpenStep0(float start, float speed, int cue)
{
    // Opening and closing share this motion. Opening runs from frame 0 at 0.3, closing from frame
    // 20 at -0.3, which plays it backwards.
    motion.Play(BookMotion(1), 0.0f, start, speed, 0, 0);
    if (pages[0] != nullptr) {
        PlayOn(pages[0], PageMotion(1), start, speed);
        ShowPair(0);
        ClearBank(pages[0]);
    }
    if (pages[1] != nullptr) {
        HidePair1();
        ClearBank(pages[1]);
    }
    SoundPlaySe("core", cue);
    // Keeps the setup and its sound from repeating on the next update.
    step = 1;
}

void id2000::RunOpen()
{
    if (step == 0)
        OpenStep0(0.0f, kOpenSpeed, kCueOpen);
    fade = std::min(fade + kFadeStep, 1.0f);
    SetFadeAll();
    UpdateOn(pages[0]);
    // The book's own motion decides when opening is over; the page's result is ignored, so a
    // missing page doesn't stall it.
    if (motion.Update() != 0) {
        opened = 1;
        SetAction(kModeNormal, kIdle, 0, 0);
    }
}

void id2000::RunClose()
{
    if (step == 0) {
        OpenStep0(kBackFrame, -kOpenSpeed, kCueClose);
        closeFrames = 0;
    }
    if (step == 1) {
        // The fade is held back until kCloseFadeFrame updates have been counted, then falls one
        // step per update and stops at 0.
        if (++closeFrames >= kCloseFadeFrame) {
            fade = std::max(fade - kFadeStep, 0.0f);
            SetFadeAll();
        }
        UpdateOn(pages[0]);
        if (motion.Update() != 0)
            step = 2;
        return;
    }
    // Reached from the update after the motion ends. Update clears closed each frame, so it is
    // raised again here for as long as the close action stays.
    closed = 1;
    opened = 0;
}

void id2000::RunIdle()
{
    idle = 1;
    if (step == 0) {
        motion.Play(BookMotion(2), 0.0f, 0.0f, timeScale, 0, 0);
        PlayOn(pages[0], PageMotion(2), 0.0f, timeScale);
        ShowPair(0);
        ClearBank(pages[0]);
        HidePair1();
        ClearBank(pages[1]);
        step = 1;
    }
    if (step == 1) {
        UpdateOn(pages[0]);
        // Once the motion ends, step 2 leaves the last pose standing, while idle is still raised
        // every frame.
        if (motion.Update() != 0)
            step = 2;
    }
}

void id2000::PlayTurns(int forwards, float speed)
{
    // A forward turn at speed 1 starts at frame 0; the backward one starts at frame 20 with speed
    // -1 and runs the same motions in reverse.
    const float start = forwards != 0 ? 0.0f : kBackFrame;
    const float s = forwards != 0 ? speed : -speed;
    PlayOn(pages[0], PageMotion(4), start, s);
    PlayOn(pages[1], PageMotion(3), start, s);
}

int id2000::UpdatePages()
{
    // Both pages advance, but the end of page 0 alone decides that the turn is over.
    UpdateOn(pages[1]);
    return UpdateOn(pages[0]);
}

void id2000::RunPageAction()
{
    // A turn moves both playing pages, so without either of them the book goes back to idle
    // instead of waiting for an end that can't come.
    if (pages[0] == nullptr || pages[1] == nullptr) {
        SetAction(kModeNormal, kIdle, 0, 0);
        return;
    }
    const int a = action;
    if (step == 0) {
        // Nonzero turns forwards, 0 backwards. This picks the start frame, the sound and which
        // page has its texture bank cleared.
        const int forwards = turnArg != 0 ? 1 : 0;
        PlayTurns(forwards, a == kRiffle ? 3.0f : 1.0f);
        ShowPair(0);
        if (forwards != 0) {
            ClearBank(pages[0]);
            if (a != kTurn)
                ShowPair(1);
        } else {
            ShowPair(1);
            ClearBank(pages[1]);
        }
        SoundPlaySe("core", a == kRiffle ? kCueRiffle : (forwards != 0 ? kCueForward : kCueBack));
        if (a != kRiffle)
            turnArg = 0;
        step = 1;
    }
    if (step == 1) {
        if (UpdatePages() == 0)
            return;
        // A plain turn keeps its texture banks and goes idle one update later, through step 2.
        // kTurnAndClear clears both banks and goes idle at once, and a riffle clears them and goes
        // on to its loop.
        if (a == kTurn) {
            step = 2;
            return;
        }
        ClearBank(pages[0]);
        ClearBank(pages[1]);
        if (a == kTurnAndClear)
            SetAction(kModeNormal, kIdle, 0, 0);
        else
            step = 2;
        return;
    }
    if (a == kTurn) {
        SetAction(kModeNormal, kIdle, 0, 0);
        return;
    }
    // The riffle flips backwards again and again at triple speed.
    if (step == 2) {
        // Each flip starts at frame 20 with speed -3, whatever direction the first one had. The
        // loop goes between steps 2 and 3 and has no exit here, so it lasts until another action
        // is set.
        PlayTurns(0, 3.0f);
        step = 3;
    }
    if (UpdatePages() != 0)
        step = 2;
}

void id2000::Update()
{
    if (IsBook() == 0)
        return;
    // These two hold for a single update and are raised again by the routine that runs. opened is
    // left alone, since it must last from the end of opening until the close is done.
    closed = 0;
    idle = 0;
    switch (action) {
    case kOpen:
        RunOpen();
        break;
    case kClose:
        RunClose();
        break;
    case kIdle:
        RunIdle();
        break;
    case kTurn:
    case kRiffle:
    case kTurnAndClear:
        RunPageAction();
        break;
    default:
        break;
    }
}

void id2000::PostUpdate()
{
    UpdateMatrices();
    if (IsBook() == 0)
        return;
    // The playing pages need their matrices first, because the loop below copies their world
    // matrices to the partners.
    for (int i = 0; i < 2; ++i)
        if (pages[i] != nullptr)
            pages[i]->UpdateMatrices();
    for (int i = 0; i < 2; ++i) {
        cGameObj* src = pages[i];
        cGameObj* dst = pages[i + 2];
        if (src == nullptr || dst == nullptr)
            continue;
        dst->ClearBoneDirty();
        for (int b = 0; b < src->GetBoneCount(); ++b) {
            // Bones are matched by position through each page's own bone id. This relies on all
            // four pages being created from the same id; a bone missing on either side is skipped.
            cModelNode* from = src->GetBone(src->GetBoneIdAt(b));
            cModelNode* to = dst->GetBone(dst->GetBoneIdAt(b));
            if (from == nullptr || to == nullptr)
                continue;
            to->world = from->world;
            to->translation = from->translation;
            to->rotation = from->rotation;
            to->scale = from->scale;
            to->flags |= kLinkedBoneFlags;
        }
        // Runs after the whole copy, once every bone found has its new pose and flags.
        dst->UpdateDirtyBones();
    }
}

void id2000::Release()
{
    if (IsBook() != 0)
        for (cGameObj*& p : pages) {
            if (p != nullptr)
                p->Retire();
            // Cleared after retiring, so that a second Release finds nothing to retire. The pages
            // go before the book's own base release.
            p = nullptr;
        }
    cCatalogueObj<cGameObj>::Release();
}
