// Text through the string routines' tokenizers: walking a text with the delimited-token reader
// and splitting it give back the whole text when joined with the separator, every walk ends,
// and the general tokenizer moves forward on each call, with every option set.
#include "dataaware/base/wwstr.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/stringlist.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace wwstr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 2 || Size > 4096)
        return 0;
    const char Separator = static_cast<char>(Data[0]);
    const int Options = Data[1] & 15;
    const std::string Text = InputText(Data + 2, Size - 2);

    // One-character separator: the parts joined again are the text.
    std::string Joined;
    int Position = 1;
    int Parts = 0;
    while (Position > 0) {
        std::string Token;
        GetDelimitedToken(Text, std::string(1, Separator), Position, Token);
        Joined += (Parts++ > 0 ? std::string(1, Separator) : std::string()) + Token;
        Check(Parts <= static_cast<int>(Text.size()) + 2);
    }
    Check(Joined == Text);

    TStringList List;
    SplitToStringList(Text, Separator, &List);
    std::string Again;
    for (int I = 0; I < List.Count(); ++I)
        Again += (I > 0 ? std::string(1, Separator) : std::string()) + List.Strings(I);
    Check(Again == Text);

    // A word separator.
    Position = 1;
    for (int Steps = 0; Position > 0; ++Steps) {
        std::string Token;
        GetDelimitedToken(Text, "and", Position, Token);
        Check(Steps <= static_cast<int>(Text.size()) + 1);
    }

    const TCharSet Delimiters(std::string_view(Text.data(), Text.size() < 3 ? Text.size() : 3));
    Position = 1;
    while (Position >= 1 && Position <= static_cast<int>(Text.size())) {
        const int Before = Position;
        std::string Token;
        ScanToken(Text, Position, Options, Token, Delimiters);
        Check(Position > Before);
        Check(Token.size() <= Text.size());
    }
    return 0;
}
