// Reads an arbitrary block offered by another program's drag as text, rich text, a dragged
// column or a file-drop structure: nothing is read past the block, text ends at its first zero
// or the block's end, a short column block reads -1, and every file name read is non-empty.
#include "controls/grid/asgdd.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/clipformats.h"
#include "tests/controls/grid/blockdataobject.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TByteReader In(Data, Size);
    const int Kind = In.Pick(0, 3);
    const std::string Block = Size > 1 ? InputText(Data + 1, Size - 1) : std::string();
    const CLIPFORMAT Formats[4] = {CLIPFORMAT(CF_TEXT), asgdd::RichTextFormat(),
                                   asgdd::GridColumnFormat(), CLIPFORMAT(CF_HDROP)};
    TComPtr<IDataObject> Object(new TBlockDataObject({{Formats[Kind], Block}}));
    TEnumFormats Reader(Object.Get());

    const std::string Text = Kind == 1 ? Reader.ReadRichText() : Reader.ReadText();
    Check(Text == (Kind <= 1 ? Block.substr(0, Block.find('\0')) : std::string()));

    const int Column = Reader.ReadColumn();
    if (Kind == 2 && Block.size() >= 4) {
        std::int32_t Expected = 0;
        std::memcpy(&Expected, Block.data(), sizeof Expected);
        Check(Column == Expected);
    } else {
        Check(Column == -1);
    }

    TStringList Files;
    const bool Any = Reader.ReadFiles(&Files);
    Check(Any == (Files.Count() > 0));
    Check(Kind == 3 || !Any);
    for (int I = 0; I < Files.Count(); ++I)
        Check(!Files.Strings(I).empty() && Files.Strings(I).size() <= 2 * Block.size());
    return 0;
}
