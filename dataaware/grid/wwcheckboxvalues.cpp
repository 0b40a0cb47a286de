// dataaware/grid/wwcheckboxvalues.cpp: the check box's value lists and its button's place.
#include "dataaware/grid/wwcheckboxvalues.h"

#include "platform/rtl/strings.h"

#include <algorithm>

namespace wwcheckbox {

// Entries are compared one at a time with SameText, so case is ignored: "y" matches the second
// entry of "Yes;Y;1".
bool InValueList(const std::string& Text, const std::string& List)
{
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = List.find(';', Start);
        const std::string Entry =
            List.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        if (SameText(Entry, Text))
            return true;
        if (End == std::string::npos)
            return false;
        Start = End + 1;
    }
}

std::string FirstValue(const std::string& List)
{
    // find returns npos when there is no ';', and substr then takes the whole list: "Yes;Y" gives
    // "Yes", "Yes" gives "Yes".
    return List.substr(0, List.find(';'));
}

TCheckBoxState StateOfText(const std::string& Text, const std::string& Checked,
                           const std::string& Unchecked, TCheckBoxState NullAndBlank)
{
    // Checked is tested first, so a text found in both lists counts as ticked.
    if (InValueList(Text, Checked))
        return cbChecked;
    if (InValueList(Text, Unchecked))
        return cbUnchecked;
    return NullAndBlank;
}

std::string CaptionOfState(TCheckBoxState State, const std::string& DisplayChecked,
                           const std::string& DisplayUnchecked)
{
    switch (State) {
    case cbChecked:
        return DisplayChecked;
    case cbUnchecked:
        return DisplayUnchecked;
    case cbGrayed:
        break;
    }
    return "";
}

TButtonPlacement PlacementOfAlignment(TAlignment Alignment)
{
    // The alignment is the text's side: text on the right puts the button on the left.
    switch (Alignment) {
    case taRightJustify:
        return bpLeft;
    case taLeftJustify:
        return bpRight;
    case taCenter:
        break;
    }
    return bpCentre;
}

TRect ButtonRect(const TButtonPlace& Place)
{
    // The start is the indents plus 1, and 1 more inside a grid: ExtraIndent 2, ButtonX 0 in a
    // grid gives 4. With bpLeft and width 13, Half is 6, Centre 10 and the box spans 4 to 17.
    int Start = Place.ExtraIndent + Place.ButtonX + 1 + (Place.InGrid ? 1 : 0);
    if (Place.LeftFrameBorder)
        Start = std::max(Start, 3);
    const int Half = Place.Width / 2;
    int Centre = 0;
    switch (Place.Placement) {
    case bpLeft:
        Centre = Start + Half;
        break;
    case bpCentre:
        // Centred: ClientWidth 40 gives Centre (40-6)/2 = 17 and Left 11.
        Centre = (Place.ClientWidth - Half) / 2;
        break;
    case bpRight:
        // The right placement mirrors the left one, 2 pixels further in.
        Centre = Place.ClientWidth - Start - Half - 2;
        break;
    }
    // The vertical middle is the control's middle shifted by ButtonY: ControlHeight 20 and Height
    // 13 give Top 4.
    const int Middle = Place.ControlHeight / 2 + Place.ButtonY;
    const int Left = Centre - Half;
    const int Top = Middle - Place.Height / 2;
    return TRect{Left, Top, Left + Place.Width, Top + Place.Height};
}

} // namespace wwcheckbox
