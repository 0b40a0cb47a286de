/*
 * Small helpers for the entry controls: loading a bitmap or cursor resource by name, reading the
 * primary mouse button and the Shift, Ctrl and Alt state, the century of today's date, a free
 * numbered component name, the vertical text offset inside an entry field, tidying number text
 * before conversion, and pointer offsets held as Word. The functions share no state. EntryTextTop
 * measures the fonts and leaves the arithmetic to EntryTextTopFor, and UniqueComponentName checks
 * its base with IsIdentifier.
 */
#include "controls/entry/ovcmisc.h"
#include "controls/entry/ovcstr.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/component.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/resources.h"
#include "platform/ui/input.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cctype>

namespace {

// True when Text starts with an ASCII letter or underscore and every character is a letter, digit
// or underscore; empty text fails. Each char is cast to unsigned char before the ctype calls,
// because a negative char is undefined there.
bool IsIdentifier(const std::string& Text)
{
    if (Text.empty())
        return false;
    const auto Head = static_cast<unsigned char>(Text[0]);
    if (!std::isalpha(Head) && Head != '_')
        return false;
    return std::all_of(Text.begin(), Text.end(), [](char C) {
        const auto U = static_cast<unsigned char>(C);
        return std::isalnum(U) || U == '_';
    });
}

bool KeyDown(int Key)
{
    // A negative result means the high bit is set, which is how GetKeyState reports a key that is
    // down.
    return GetKeyState(Key) < 0;
}

} // namespace

// Only a missing resource gives null; any other exception from the load passes to the caller.
std::unique_ptr<TBitmap> LoadLibraryBitmap(const std::string& Name)
{
    auto Bitmap = std::make_unique<TBitmap>();
    try {
        Bitmap->LoadFromResourceName(Name);
    } catch (const EResNotFound&) {
        return nullptr;
    }
    return Bitmap;
}

HCURSOR LoadLibraryCursor(const std::string& Name)
{
    return LoadCursor(Name);
}

int PrimaryButtonKey()
{
    // With the buttons swapped, the physical primary button is reported as VK_RBUTTON.
    return GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
}

Byte CurrentShiftFlags()
{
    // Shift adds 2, Control 4 and Alt 8, so Shift with Ctrl held gives 6.
    Byte Flags = 0;
    if (KeyDown(VK_SHIFT))
        Flags += 2;
    if (KeyDown(VK_CONTROL))
        Flags += 4;
    if (KeyDown(VK_MENU))
        Flags += 8;
    return Flags;
}

int DefaultEpoch()
{
    Word Year = 0;
    Word Month = 0;
    Word Day = 0;
    DecodeDate(Now(), Year, Month, Day);
    // The start of the current century, e.g. 2047 gives 2000.
    return Year - Year % 100;
}

std::string UniqueComponentName(TComponent* Form, const std::string& Base)
{
    // Tries Base1, Base2 and so on and returns the first name Form does not hold; a null Form
    // gives Base1 at once.
    if (!IsIdentifier(Base))
        throw EComponentError("'" + Base + "' is not a valid component name");
    for (int I = 1;; ++I) {
        std::string Name = Base + std::to_string(I);
        if (Form == nullptr || Form->FindComponent(Name) == nullptr)
            return Name;
    }
}

int EntryTextTopFor(int SystemHeight, int FontHeight, bool HasBorder, int Height, bool Ctl3D)
{
    // T is the smaller of the system and font heights. Example without border: Height 20 and T 18
    // fail T < 18, so the result is (20 - 18 - 2) / 2 = 0. Integer division truncates toward zero,
    // so a tight fit can give -1.
    const int T = std::min(SystemHeight, FontHeight);
    const bool Odd = (Height - T) % 2 != 0;
    if (!HasBorder) {
        if (T < Height - 2)
            return 0;
        return (Height - T - 2) / 2 - (Odd ? 1 : 0);
    }
    if (T < Height - 4)
        return 1;
    if (Ctl3D)
        return (Height - T - 4) / 2 - 1;
    return (Height - T - 4) / 2 - (Odd ? 1 : 0);
}

int EntryTextTop(TFont* Font, bool HasBorder, int Height, bool Ctl3D)
{
    // The first GetTextMetrics reads the canvas's default font, giving the system height before
    // Font is assigned.
    TCanvas Measure;
    TTextMetric Metrics;
    Measure.GetTextMetrics(Metrics);
    const int SystemHeight = Metrics.tmHeight;
    if (Font != nullptr)
        Measure.Font()->Assign(Font);
    Measure.GetTextMetrics(Metrics);
    return EntryTextTopFor(SystemHeight, Metrics.tmHeight, HasBorder, Height, Ctl3D);
}

std::string FixNumberText(const std::string& Text, char DecimalChar)
{
    // Example with DecimalChar ',': ",5" becomes ".5" and then "0.5"; "-.5" with '.' becomes
    // "-0.5"; "5." gets "5.0"; "1 . 5" loses the spaces around the point.
    std::string S = SpacesTrimmed(Text);
    if (S.empty())
        return "0";
    if (S.back() == DecimalChar) {
        S.pop_back();
        S = SpacesTrimmed(S);
        if (S.empty())
            return "0";
    }
    // The decimal character counts wherever it stands, the first position included.
    std::string::size_type Point = S.find(DecimalChar);
    if (Point != std::string::npos)
        S[Point] = '.';
    else
        Point = S.find('.');
    if (Point != std::string::npos) {
        if (Point == S.size() - 1)
            S += '0';
        if (Point == 0) {
            S.insert(0, "0");
            ++Point;
        } else if (S[Point - 1] == '-') {
            S.insert(Point, "0");
            ++Point;
        }
    }
    // Example "1E5": no point, so "." goes before E and "00000" after it, giving "1.00000E5".
    const std::string::size_type E = S.find('E');
    if (E != std::string::npos && E > 0) {
        std::string::size_type At = E;
        std::string::size_type Dot = Point;
        if (Dot == std::string::npos) {
            S.insert(At, ".");
            Dot = At;
            ++At;
        }
        if (At - Dot < 12)
            S.insert(At, "00000");
    }
    if (Point != std::string::npos) {
        while (Point + 1 < S.size() && S[Point + 1] == ' ')
            S.erase(Point + 1, 1);
        while (Point > 0 && S[Point - 1] == ' ') {
            S.erase(Point - 1, 1);
            --Point;
        }
    }
    return S;
}

Word OffsetDiff(const char* P, const char* Q)
{
    // The difference is cast to Word, so one beyond Word's range wraps.
    return static_cast<Word>(P - Q);
}

const char* AdvanceOffset(const char* P, Word N)
{
    return P + N;
}

const char* RetreatOffset(const char* P, Word N)
{
    return P - N;
}
