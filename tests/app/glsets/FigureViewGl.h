#pragma once
// The model viewer's figures on GL: passes of the main loop, the screen box
// round a model's bones and the count of its pixels that differ between two
// pictures, shared by the figure tests.

#include "app/gl/DemoGameGl.h"

#include "app/AppMainLoop.h"
#include "event/figure/EventViewPlayer.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cstdlib>

namespace figure_view_gl {

constexpr int kPassLimit = 600;
// Passes after the figure stands, for its pose and the camera to settle.
constexpr int kSettlePasses = 40;
constexpr int kChannelStep = 24;

class cFigureViewGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle read: a quarter frame.
    cFigureViewGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static bool Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            if (AppMainLoopPass() == 0)
                return false;
        return true;
    }
    // Adds a box of 0.3 on each side round every bone of the model.
    static void AddBones(cScreenBounds& b, const demodata::cPicture& p, cModel& model)
    {
        constexpr float r = 0.3f;
        for (int i = 0; i < model.GetBoneCount(); ++i)
            if (const cModelNode* bone = model.GetBoneAt(i))
                b.AddBox(p, D3DXVECTOR3(-r, -r, -r), D3DXVECTOR3(r, r, r), bone->world);
    }
    static demodata::cPixelRect BonesBox(const demodata::cPicture& p, cModel& model)
    {
        cScreenBounds b;
        AddBones(b, p, model);
        return b.Rect();
    }
    // The pixels of the rectangle that differ between the two pictures.
    static int Differing(const demodata::cPicture& a, const demodata::cPicture& b, const demodata::cPixelRect& r)
    {
        int n = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                      static_cast<std::size_t>(x);
                for (int shift : {0, 8, 16})
                    if (std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                 static_cast<int>((b.pixels[i] >> shift) & 0xFF)) > kChannelStep) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    // Starts the viewer with SETTINGS and waits up to kPassLimit passes for
    // the view's figure of class FIGURE; null without one.
    template <class Figure>
    Figure* WaitForFigure(const char* settings)
    {
        Start(demodata::DemoGameFilesOnce(), settings);
        if (IsSkipped() || HasFatalFailure())
            return nullptr;
        Figure* figure = nullptr;
        for (int pass = 0; pass < kPassLimit && figure == nullptr; ++pass) {
            if (AppMainLoopPass() == 0)
                return nullptr;
            figure = dynamic_cast<Figure*>(EventViewPlayer::GetObject(0));
        }
        return figure;
    }
};

} // namespace figure_view_gl
