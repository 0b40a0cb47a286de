// Reads arbitrary bytes as a component stream into the stream test classes: either a component
// comes back or one of the system's exceptions does, with nothing leaked; what is accepted,
// written and read again, gives the same stream and the same dump.
#include "fuzz/fuzzinput.h"
#include "platform/rtl/streamdump.h"
#include "tests/platform/rtl/streamclasses.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    RegisterStreamClasses();
    StreamLog().clear();
    std::unique_ptr<TComponent> Root;
    try {
        TStringStream Input(InputText(Data, Size));
        Root.reset(Input.ReadComponent(nullptr));
    } catch (const Exception&) {
        return 0;
    }
    Check(Root != nullptr);
    Check(Root->ComponentState().Empty());

    const std::string First = StreamOf(Root.get());
    TStringStream Again(First);
    std::unique_ptr<TComponent> Copy(Again.ReadComponent(nullptr));
    const std::string Second = StreamOf(Copy.get());
    Check(First == Second);
    Check(DumpComponentStream(First) == DumpComponentStream(Second));
    return 0;
}
