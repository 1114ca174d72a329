// Hand weapon code 18 from the pad: which action a hand or foot press
// starts from rest, inside the hand string's window and after it.

#include "Code18Fixture.h"

namespace {

// Frames until the running action changes (at most limit); the frames run.
int RunWhile(Code18Test& t, int action, int limit)
{
    int f = 0;
    for (; f < limit && t.p->action == action; ++f)
        t.Frame();
    return f;
}

TEST_F(Code18Test, APressFromRestStartsTheFirstMoveOfItsButton)
{
    struct cCase {
        const char* name;
        bool foot;
        int action;
    };
    const cCase cases[] = {{"hand", false, 215}, {"foot", true, 243}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frame(c.foot ? F : H);
        EXPECT_EQ(p->action, c.action) << Where();
        EXPECT_EQ(p->parameter, 0);
        // Played out, the string starts afresh for the next case.
        for (int f = 0; f < 600 && p->IsSettled() == 0; ++f)
            Frame();
        ASSERT_EQ(p->IsSettled(), 1) << Where();
        for (int f = 0; f < 60; ++f)
            Frame();
    }
}

TEST_F(Code18Test, AFootPressInTheHandStringLinksAndAfterItStartsTheFinisher)
{
    Frame(H);
    ASSERT_EQ(p->action, 215) << Where();
    // Inside the string (a press every other frame until its window
    // opens): the foot link of the string's next cell.
    for (int f = 0; f < 30 && p->action == 215; ++f) {
        Frame();
        Frame(F);
    }
    EXPECT_EQ(p->action, 227) << Where();
    EXPECT_EQ(p->parameter, 0);

    // The link and the string played out, the next foot press starts afresh.
    ASSERT_LT(RunWhile(*this, 227, 400), 400) << Where();
    for (int f = 0; f < 600 && p->IsSettled() == 0; ++f)
        Frame();
    ASSERT_EQ(p->IsSettled(), 1) << Where();
    for (int f = 0; f < 60; ++f)
        Frame();
    Frame(F);
    EXPECT_EQ(p->action, 243) << Where();
    EXPECT_EQ(p->parameter, 0);
}

} // namespace
