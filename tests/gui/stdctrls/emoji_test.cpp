// Emoji on an X server: an edit and a memo holding emoji sequences, captured from the screen
// by the desktop's screenshot tool, show the emoji in colour: pixels whose channels stand apart,
// as black text on white never gives, that go when the emoji are taken out of the text.
#include "tests/gui/formfixture.h"

#include "platform/gfx/fontengine.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/memo.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

class EmojiOnScreen : public guitest::FormScreenTest<TForm> {
protected:
    TForm* MakeForm() override
    {
        auto* F = new TForm(App.get());
        F->SetBounds(40, 40, 360, 200);
        Edit = new TEdit(F);
        Edit->SetParent(F);
        Edit->SetBounds(10, 10, 330, 26);
        Edit->SetText("Hi \U0001f600 \U0001f44b\U0001f3fd \U0001f1eb\U0001f1f7");
        Memo = new TMemo(F);
        Memo->SetParent(F);
        Memo->SetBounds(10, 50, 330, 100);
        Memo->SetText("\U0001f468\u200d\U0001f469\u200d\U0001f467 "
                      "\U0001f3f3\ufe0f\u200d\U0001f308\r\n\u05e9\u05dc\u05d5\u05dd \U0001f600");
        return F;
    }

    // The pixels colourful in Before that After shows otherwise: what a change took away.
    static int ColourfulGone(const TDibImage& Before, const TDibImage& After)
    {
        int Count = 0;
        for (int Y = 0; Y < std::min(Before.Height, After.Height); ++Y)
            for (int X = 0; X < std::min(Before.Width, After.Width); ++X) {
                const TColor C = Before.Pixel(X, Y);
                const int R = GetRValue(C), G = GetGValue(C), B = GetBValue(C);
                Count += std::max({R, G, B}) - std::min({R, G, B}) > 60 && C != After.Pixel(X, Y);
            }
        return Count;
    }
    TDibImage ShotAfter(const std::function<void()>& Change)
    {
        Change();
        EXPECT_TRUE(guitest::PumpUntil([&] { return Painted(); }));
        return Screenshot();
    }

    TEdit* Edit = nullptr;
    TMemo* Memo = nullptr;
};

} // namespace

TEST_F(EmojiOnScreen, AnEditAndAMemoShowEmojiInColour)
{
    ASSERT_TRUE(FontFamilyInstalled("Noto Color Emoji"))
        << "fonts-noto-color-emoji is not installed: scripts/setup installs it";
    const TDibImage Both = Screenshot();
    ASSERT_GT(Both.Width, 0);
    // The edit's emoji taken away, then the memo's: each took its colours with it.
    const TDibImage MemoOnly = ShotAfter([&] { Edit->SetText("Hi"); });
    const TDibImage Neither = ShotAfter([&] { Memo->SetText("Hi"); });
    EXPECT_GT(ColourfulGone(Both, MemoOnly), 100) << "the edit";
    EXPECT_GT(ColourfulGone(MemoOnly, Neither), 100) << "the memo";
}
