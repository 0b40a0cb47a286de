// Rich text holding pictures and objects from outside: whatever the groups hold, the objects
// read keep their bytes through writing and reading, and each can be made a live object and
// drawn (hostile picture bytes draw an empty frame, never more).
#include "fuzz/fuzzinput.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/richoleobjects.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/ui/olestorage.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // Labels of icons are drawn with metrics of their own, no font of the machine.
    SetDeterministicFontMetrics(true);
    // The input is the inside of a document: groups of \pict and \object come from it alone.
    const std::string Input = "{\\rtf1\\ansi " + InputText(Data, Size) + "}";
    TRichDocument Doc;
    if (ReadRtf(Input, Doc) != rrOk)
        return 0;
    const auto Objects = Doc.Objects();
    std::size_t Kept = 0;
    for (const auto& [Pos, Object] : Objects)
        Kept += Object->Picture.Bytes.size() + Object->Data.size();
    // Hex gives a byte for two characters; \bin one for one.
    Check(Kept <= Size);

    std::string Written = WriteRtf(Doc);
    Written.pop_back();
    TRichDocument Back;
    Check(ReadRtf(Written, Back) == rrOk);
    const auto Again = Back.Objects();
    Check(Again.size() == Objects.size());
    for (std::size_t I = 0; I < Objects.size(); ++I) {
        Check(Again[I].first == Objects[I].first);
        Check(Again[I].second->SameData(*Objects[I].second));
    }

    TRasterDevice Device(64, 64, clWhite);
    TCanvas Canvas(&Device);
    for (const auto& [Pos, Object] : Objects) {
        const TSize Twips = Object->Size();
        Check(Twips.cx > 0 && Twips.cy > 0);
        Object->Draw(&Canvas, TRect{0, 0, 32, 32});
        // A link names a file of this machine: it is not followed here.
        if (Object->Kind == rokLinked)
            continue;
        TComPtr<IStorage> Storage;
        CreateMemoryStorage(Storage.Put());
        if (BindRichObject(*Object, nullptr, Storage.Get()) != nullptr)
            Object->Draw(&Canvas, TRect{0, 0, 32, 32});
    }
    return 0;
}
