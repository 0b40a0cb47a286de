// Picture typing: a typed character under a mask, the blank taken for a literal, a full text
// refused, an error in the middle left to the edit, and the length limit.
#include "dataaware/edit/wwpicturetyping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TKeyCase {
    std::string Mask;
    std::string Text;
    int SelStart;
    int SelLength;
    std::string Key;
    TwwPictureKeyOutcome::TAction Action;
    std::string Result; // for kaTake
    int Caret;
};

class WwPictureTyping : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(WwPictureTyping, TypesTheKey)
{
    const TKeyCase& C = GetParam();
    TwwPictureKey In;
    In.Text = C.Text;
    In.SelStart = C.SelStart;
    In.SelLength = C.SelLength;
    In.Key = C.Key;
    In.Mask = C.Mask;
    const TwwPictureKeyOutcome Out = TypePictureKey(In);
    EXPECT_EQ(Out.Action, C.Action);
    if (C.Action == TwwPictureKeyOutcome::kaTake) {
        EXPECT_EQ(Out.Text, C.Result);
        EXPECT_EQ(Out.Caret, C.Caret);
    }
}

const std::string Phone = "(###)###-####";
using A = TwwPictureKeyOutcome;

INSTANTIATE_TEST_SUITE_P(
    Masks, WwPictureTyping,
    ::testing::Values(
        // The opening parenthesis typed first works; digits fill in the literals.
        TKeyCase{Phone, "", 0, 0, "(", A::kaTake, "(", 1},
        // A first digit: the blank retry puts the parenthesis the mask expects before it.
        TKeyCase{Phone, "", 0, 0, "5", A::kaTake, "(5", 2},
        TKeyCase{Phone, "(55", 3, 0, "5", A::kaTake, "(555)", 5},
        TKeyCase{Phone, "(555)123", 8, 0, "4", A::kaTake, "(555)123-4", 10},
        // A blank after two digits fills the hyphen.
        TKeyCase{"##-##", "12", 2, 0, " ", A::kaTake, "12-", 3},
        // A wrong key at the end is refused; the full text refuses more.
        TKeyCase{"##-##", "12-", 3, 0, "x", A::kaRefuse, "", 0},
        TKeyCase{"##-##", "12-34", 5, 0, "5", A::kaRefuse, "", 0},
        // In the middle the edit takes it.
        TKeyCase{"##-##", "12-34", 1, 0, "x", A::kaLeave, "", 0},
        // Everything selected: replaced, caret at the end.
        TKeyCase{"##-##", "12-34", 0, 5, "9", A::kaTake, "9", 1},
        // A malformed mask leaves every key to the edit.
        TKeyCase{"[##", "1", 1, 0, "2", A::kaLeave, "", 0},
        // Characters, not bytes: a letter of two bytes is one position (and "&" upper-cases).
        TKeyCase{"&&-#", "\xC3\xA9", 2, 0, "\xC3\xA0", A::kaTake, "\xC3\x89\xC3\x80-", 5}));

TEST(WwPictureTypingLimit, LongerThanMaxLengthIsLeftToTheEdit)
{
    TwwPictureKey In;
    In.Text = "1234";
    In.SelStart = 4;
    In.Key = "5";
    In.Mask = "*#";
    In.MaxLength = 4;
    EXPECT_EQ(TypePictureKey(In).Action, TwwPictureKeyOutcome::kaLeave);
    EXPECT_FALSE(TypePictureKey(In).FireCheck);
}

TEST(WwPictureTypingCheck, PassesWhenEmptyUnmaskedOrComplete)
{
    EXPECT_TRUE(PassesPictureMask(Phone, ""));
    EXPECT_TRUE(PassesPictureMask("", "anything"));
    EXPECT_TRUE(PassesPictureMask(Phone, "(555)123-4567"));
    EXPECT_FALSE(PassesPictureMask(Phone, "(555)123"));
    EXPECT_FALSE(PassesPictureMask("[##", "12")); // a malformed mask fails every text
}

} // namespace
