// tests/dataaware/base/wwrichtest.h: a shown form for the rich-edit tests, headless, with
// deterministic font metrics, and the text of a control as rich text.
#pragma once

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/forms/form.h"
#include "platform/gfx/fontengine.h"
#include "platform/rtl/stream.h"
#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace WwRichTest {

// The bytes of the binary property "Data" in a component stream; none when it was not written.
inline std::optional<std::string> FormDataOf(const std::string& Written)
{
    const std::string Name = std::string(1, '\x04') + "Data" + std::string(1, '\x0A');
    const std::size_t At = Written.find(Name);
    if (At == std::string::npos || At + Name.size() + 4 > Written.size())
        return std::nullopt;
    const std::size_t Head = At + Name.size();
    std::uint32_t Length = 0;
    for (int I = 3; I >= 0; --I)
        Length =
            (Length << 8) | static_cast<unsigned char>(Written[Head + static_cast<std::size_t>(I)]);
    return Written.substr(Head + 4, Length);
}

class TRichTestApplication : public TApplication {
public:
    TRichTestApplication() : TApplication(nullptr) { Application = this; }
    ~TRichTestApplication() override { Application = nullptr; }
};

class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeterministicFontMetrics(true);
        // The texts of this test's application (an earlier one took its own along).
        CreateDefaultIntl();
        Form = new TForm(&App);
        Form->SetBounds(0, 0, 400, 300);
        Form->Show();
    }
    TwwDBRichEdit* MakeRich(const std::string& Text = {})
    {
        auto* Rich = new TwwDBRichEdit(Form);
        Rich->SetParent(Form);
        Rich->SetBounds(10, 10, 300, 200);
        if (!Text.empty())
            Rich->SetText(Text);
        return Rich;
    }
    static void LoadRtf(TwwCustomRichEdit* Rich, const std::string& Bytes)
    {
        TMemoryStream Stream;
        Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        Stream.SetPosition(0);
        Rich->Lines()->LoadFromStream(&Stream);
    }
    static std::string SaveRtf(TwwCustomRichEdit* Rich)
    {
        TStringStream Stream;
        Rich->Lines()->SaveToStream(&Stream);
        return Stream.DataString();
    }

    TRichTestApplication App;
    TForm* Form = nullptr;
};

} // namespace WwRichTest
