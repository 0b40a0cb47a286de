// The registry store's text as it may be found on disk, read by the form-state store of the main
// window (its place and size), saved, read again and saved again: nothing may crash, no error
// but the layer's may escape, and the second save writes the same text as the first.
#include "app/rmmain.h"
#include "desktop/objmgr2.h"
#include "fuzz/app/programfolder.h"
#include "fuzz/fuzzinput.h"
#include "platform/gfx/fontengine.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

struct TMainWindow : TProgramFolder {
    TMainWindow() : TProgramFolder("formstate") { Main = new TfrmMain(App); }

    std::string Saved() const { return ReadAll(Store()); }
    void Load()
    {
        try {
            Main->ObjMgr1->LoadFromRegistry();
        } catch (const Exception&) {
        }
    }
    void Save()
    {
        try {
            Main->ObjMgr1->SaveToRegistry();
        } catch (const Exception&) {
        }
    }

    TfrmMain* Main = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TMainWindow* Window = new TMainWindow();
    const std::string Temporary = Window->Store() + ".new";
    std::ofstream(Temporary, std::ios::binary) << InputText(Data, Size);
    std::rename(Temporary.c_str(), Window->Store().c_str());

    Window->Load();
    Window->Save();
    const std::string First = Window->Saved();
    Window->Load();
    Window->Save();
    Check(Window->Saved() == First);
    return 0;
}
