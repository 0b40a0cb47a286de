// Reads a field's text and a check box's two value lists (three lines of the input) and holds
// the box to its promises: a text takes the state of the first list holding it, ignoring case,
// else the null-and-blank state; the entry written for a state reads back as that state.
#include "dataaware/grid/wwcheckboxvalues.h"

#include "fuzz/fuzzinput.h"

#include <cstdint>
#include <string>

namespace {

std::string TakeLine(std::string& Rest)
{
    const std::size_t End = Rest.find('\n');
    std::string Line = Rest.substr(0, End);
    Rest = End == std::string::npos ? std::string() : Rest.substr(End + 1);
    return Line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    std::string Rest = InputText(Data, Size);
    const std::string Text = TakeLine(Rest);
    const std::string Checked = TakeLine(Rest);
    const std::string Unchecked = Rest;
    using namespace wwcheckbox;

    const TCheckBoxState State = StateOfText(Text, Checked, Unchecked, cbGrayed);
    if (InValueList(Text, Checked))
        Check(State == cbChecked);
    else if (InValueList(Text, Unchecked))
        Check(State == cbUnchecked);
    else
        Check(State == cbGrayed);

    const std::string On = FirstValue(Checked);
    const std::string Off = FirstValue(Unchecked);
    Check(On.find(';') == std::string::npos && Checked.compare(0, On.size(), On) == 0);
    Check(StateOfText(On, Checked, Unchecked, cbGrayed) == cbChecked);
    const TCheckBoxState OffRead = StateOfText(Off, Checked, Unchecked, cbGrayed);
    Check(OffRead == (InValueList(Off, Checked) ? cbChecked : cbUnchecked));
    return 0;
}
