// Stored grid layouts: a column line of any parts under any delimiter is written as a value,
// kept in an INI document and in the registry's text, read back and turned into a line again.
// Every part comes back whole (the INI file trims a value's outer blanks and quotes, so there
// only values without them are compared), and any stored text reads without failing.
#include "dataaware/grid/wwgridstore.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/registrystore.h"

#include "fuzz/fuzzinput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& Parts)
{
    std::string Line;
    for (std::size_t I = 0; I < Parts.size(); ++I)
        Line += (I == 0 ? "" : "\t") + Parts[I];
    return Line;
}

bool PlainEdges(const std::string& Value)
{
    if (Value.empty())
        return true;
    const auto Blank = [](char C) { return C == ' ' || C == '\t'; };
    if (Blank(Value.front()) || Blank(Value.back()))
        return false;
    return !(Value.size() >= 2 && Value.front() == Value.back() &&
             (Value.front() == '"' || Value.front() == '\''));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TByteReader In(Data, Size);
    std::string Delimiter;
    const int DelimiterSize = In.Pick(1, 3);
    for (int I = 0; I < DelimiterSize; ++I)
        Delimiter += static_cast<char>(In.Pick(33, 126));
    // Parts other than the field name hold no TAB: it separates them in the line.
    std::vector<std::string> Parts(static_cast<std::size_t>(In.Pick(1, 5)));
    Parts[0] = "F" + std::to_string(In.Byte());
    for (std::size_t P = 1; P < Parts.size(); ++P)
        for (int N = In.Pick(0, 12); N > 0; --N) {
            const char C = static_cast<char>(In.Byte());
            if (C != '\t')
                Parts[P] += C;
        }
    std::string Raw;
    while (In.More() && Raw.size() < 200)
        Raw += static_cast<char>(In.Byte());

    const std::string Value = wwLayoutValue(Parts, Delimiter);
    std::string Line;
    Check(wwLayoutLine(Parts[0], Value, Delimiter, Line));
    // Missing parts are filled from the table: the line read holds the written ones first.
    Check(Line.rfind(Joined(Parts), 0) == 0);
    for (std::size_t P = 1; P < Parts.size(); ++P)
        Check(wwUnescapeLayoutPart(wwEscapeLayoutPart(Parts[P], Delimiter), Delimiter) == Parts[P]);

    TIniDocument Ini;
    Ini.SetValue("Grid", Parts[0], Value);
    TIniDocument Again;
    Again.Parse(Ini.Text());
    std::string Stored;
    Check(Again.Find("Grid", Parts[0], Stored));
    if (PlainEdges(Value))
        Check(Stored == Value);

    TRegistryData Registry;
    TRegistryData::SetValue(Registry.CreateKey("Software\\Grid"), {Parts[0], rdString, Value});
    TRegistryData Read;
    Read.Parse(Registry.Text());
    const TRegStoreKey* Key = Read.FindKey("Software\\Grid");
    Check(Key != nullptr);
    const TRegStoreValue* Found = TRegistryData::FindValue(*Key, Parts[0]);
    Check(Found != nullptr && Found->Data == Value);

    // Whatever a file holds reads without failing.
    std::string Any;
    (void)wwLayoutLine("K", Raw, Delimiter, Any);
    (void)wwUnescapeLayoutPart(Raw, Delimiter);
    return 0;
}
