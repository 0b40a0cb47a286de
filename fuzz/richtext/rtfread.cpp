// Rich text from outside: any input is read or refused, the document takes memory in proportion
// to the input, and what is read, written and read again is the same document.
#include "fuzz/fuzzinput.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

// The document's memory: a field's instruction counts once, as its runs share it.
std::size_t Footprint(const TRichDocument& Doc)
{
    std::size_t Bytes = 0;
    std::set<const std::string*> Fields;
    const auto FieldBytes = [&](const TRichFieldText& Field) {
        return Fields.insert(Field.Shared()).second ? Field.size() : 0;
    };
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichParagraph& P = Doc.Paragraph(I);
        Bytes += sizeof(TRichParagraph) + P.Format.Tabs.size() * sizeof(int) +
                 P.EndFormat.FaceName.size() + FieldBytes(P.EndFormat.Field);
        for (const TRichRun& R : P.Runs) {
            Bytes += sizeof(TRichRun) + R.Text.size() + R.Format.FaceName.size() +
                     FieldBytes(R.Format.Field);
            if (R.Object)
                Bytes += sizeof(TRichObject) + R.Object->Picture.Bytes.size() +
                         R.Object->Data.size() + R.Object->ClassName.size() +
                         R.Object->Name.size() + R.Object->ObjectWord.size();
        }
    }
    return Bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Input = InputText(Data, Size);
    TRichDocument Doc;
    if (ReadRtf(Input, Doc) != rrOk)
        return 0;
    Check(Footprint(Doc) <= 200 * Size + 65536);
    const std::string Written = WriteRtf(Doc);
    Check(!Written.empty() && Written.back() == '\0');
    TRichDocument Back;
    Check(ReadRtf(Written, Back) == rrOk);
    Check(Back == Doc);
    Check(WriteRtf(Back) == Written);
    return 0;
}
