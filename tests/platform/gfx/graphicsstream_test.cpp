// The pen, brush, font, picture and string list inside a component stream: their declared
// defaults, the picture's "Data", and the round-trip check.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/rtl/stringlist.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GraphicsStreamTest {

// A test component that owns one of each graphics object for its whole life. Each setter copies
// the given object's values through Assign instead of replacing the owned pointer.
class TGraphicsHolder : public TComponent {
public:
    explicit TGraphicsHolder(TComponent* AOwner) : TComponent(AOwner) {}

    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* Value) { FPen->Assign(Value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
    TStringList* Lines() const { return FLines.get(); }
    void SetLines(TStringList* Value) { FLines->Assign(Value); }

private:
    std::unique_ptr<TPen> FPen = std::make_unique<TPen>();
    std::unique_ptr<TBrush> FBrush = std::make_unique<TBrush>();
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
};

void RegisterHolder()
{
    // A function-local static, so the property list and the class registration run once per
    // process, however many tests call RegisterHolder.
    static const bool Done = [] {
        TPublished<TGraphicsHolder>()
            .Property("Pen", &TGraphicsHolder::Pen, &TGraphicsHolder::SetPen)
            .Property("Brush", &TGraphicsHolder::Brush, &TGraphicsHolder::SetBrush)
            .Property("Font", &TGraphicsHolder::Font, &TGraphicsHolder::SetFont)
            .Property("Picture", &TGraphicsHolder::Picture, &TGraphicsHolder::SetPicture)
            .Property("Lines", &TGraphicsHolder::Lines, &TGraphicsHolder::SetLines);
        RegisterClass<TGraphicsHolder>();
        return true;
    }();
    (void)Done;
}

std::string StreamOf(TComponent* Root)
{
    return TestSupport::ComponentStream(Root);
}

std::string DumpOf(TComponent* Root)
{
    return DumpComponentStream(StreamOf(Root));
}

TEST(GraphicsStream, AFreshHolderWritesOnlyTheFontsAlwaysStoredValues)
{
    RegisterHolder();
    TGraphicsHolder Holder(nullptr);
    Holder.SetName("H");
    // Pen, brush, picture and lines write nothing at their defaults. The font writes Charset,
    // Color, Height, Name and Style even when unchanged, and writes Height but never Size.
    EXPECT_EQ(DumpOf(&Holder), "object H: TGraphicsHolder\n"
                               "  Font.Charset = DEFAULT_CHARSET\n"
                               "  Font.Color = clWindowText\n"
                               "  Font.Height = -11\n"
                               "  Font.Name = 'MS Sans Serif'\n"
                               "  Font.Style = []\n"
                               "end\n");
}

TEST(GraphicsStream, ValuesOffTheirDefaultsAreWrittenAsTheirIdentifiers)
{
    RegisterHolder();
    struct TCase {
        std::function<void(TGraphicsHolder&)> Set;
        std::string Line;
    };
    // Each case changes one value. Width 0 is written because the default width is 1. Charset 7
    // has no identifier, so it is written as a number. SetSize(12) appears only as Height -16.
    const std::vector<TCase> Cases = {
        {[](TGraphicsHolder& H) { H.Pen()->SetColor(clRed); }, "  Pen.Color = clRed"},
        {[](TGraphicsHolder& H) { H.Pen()->SetMode(pmXor); }, "  Pen.Mode = pmXor"},
        {[](TGraphicsHolder& H) { H.Pen()->SetStyle(psDot); }, "  Pen.Style = psDot"},
        {[](TGraphicsHolder& H) { H.Pen()->SetWidth(0); }, "  Pen.Width = 0"},
        {[](TGraphicsHolder& H) { H.Brush()->SetColor(0x123456); }, "  Brush.Color = 1193046"},
        {[](TGraphicsHolder& H) { H.Brush()->SetStyle(bsClear); }, "  Brush.Style = bsClear"},
        {[](TGraphicsHolder& H) { H.Font()->SetCharset(SYMBOL_CHARSET); },
         "  Font.Charset = SYMBOL_CHARSET"},
        {[](TGraphicsHolder& H) { H.Font()->SetCharset(7); }, "  Font.Charset = 7"},
        {[](TGraphicsHolder& H) { H.Font()->SetPitch(fpFixed); }, "  Font.Pitch = fpFixed"},
        {[](TGraphicsHolder& H) {
             // A set value is written as a bracketed list separated by commas.
             H.Font()->SetStyle({fsBold, fsItalic});
         },
         "  Font.Style = [fsBold, fsItalic]"},
        {[](TGraphicsHolder& H) { H.Font()->SetSize(12); }, "  Font.Height = -16"},
        {[](TGraphicsHolder& H) { H.Lines()->Add("one"); }, "  Lines.Strings = (\n    'one')"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        // A new holder for each case, so only this case's change differs from the defaults.
        TGraphicsHolder Holder(nullptr);
        C.Set(Holder);
        const std::string Dump = DumpOf(&Holder);
        EXPECT_NE(Dump.find(C.Line + "\n"), std::string::npos) << Dump;
        // Size must never be written, even when the change was made through SetSize.
        EXPECT_EQ(Dump.find("Font.Size"), std::string::npos) << Dump;
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&Holder));
    }
}

TEST(GraphicsStream, EveryPropertyKeepsItsValueThroughAStream)
{
    RegisterHolder();
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TGraphicsHolder>()));
}

TEST(GraphicsStream, APictureStoresItsGraphicsClassNameAndData)
{
    RegisterHolder();
    TBitmap Source;
    Source.SetSize(3, 2);
    Source.Canvas()->SetPixels(2, 1, clRed);
    TMemoryStream File;
    // The bitmap's own file form, which the picture's data is expected to contain byte for byte.
    Source.SaveToStream(&File);

    TGraphicsHolder Holder(nullptr);
    Holder.Picture()->SetGraphic(&Source);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Holder));

    // The class name as a short string, then the file form after its length.
    const std::string Bytes = StreamOf(&Holder);
    const auto Size = static_cast<std::uint32_t>(File.Size());
    // The length byte 7 and the name TBitmap come first, then the file length as four
    // little-endian bytes, then the file. Only the low two bytes of Size are spelled out and the
    // upper two are zero, which holds only for a file under 65536 bytes, such as this 3 x 2
    // bitmap.
    std::string Expected = std::string("\x07TBitmap") + static_cast<char>(Size & 0xFF) +
                           static_cast<char>(Size >> 8 & 0xFF) + '\0' + '\0';
    Expected.append(static_cast<const char*>(File.Memory()), Size);
    EXPECT_NE(Bytes.find(Expected), std::string::npos);

    TGraphicsHolder Read(nullptr);
    TStringStream In(Bytes);
    // Reading into a fresh holder must recreate a TBitmap from the stored class name.
    In.ReadComponent(&Read);
    auto* Bitmap = dynamic_cast<TBitmap*>(Read.Picture()->Graphic());
    ASSERT_NE(Bitmap, nullptr);
    EXPECT_EQ(Bitmap->Width(), 3);
    EXPECT_EQ(Bitmap->Height(), 2);
    EXPECT_EQ(Bitmap->Canvas()->Pixels(2, 1), clRed);
    // The untouched pixel must match as well, whatever colour the bitmap starts with.
    EXPECT_EQ(Bitmap->Canvas()->Pixels(0, 0), Source.Canvas()->Pixels(0, 0));
}

TEST(GraphicsStream, AnEmptyPictureIsNotStoredAndAnEmptyBitmapReadsBackEmpty)
{
    RegisterHolder();
    TGraphicsHolder Holder(nullptr);
    // With no graphic set, the dump has no Picture line at all.
    EXPECT_EQ(DumpOf(&Holder).find("Picture"), std::string::npos);

    TBitmap Empty;
    // An empty bitmap is still a graphic, so it is stored. Reading it back must give a graphic
    // that is not null but is empty.
    Holder.Picture()->SetGraphic(&Empty);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Holder));
    TGraphicsHolder Read(nullptr);
    TStringStream In(StreamOf(&Holder));
    In.ReadComponent(&Read);
    ASSERT_NE(Read.Picture()->Graphic(), nullptr);
    EXPECT_TRUE(Read.Picture()->Graphic()->Empty());
}

TEST(GraphicsStream, APictureOfAnotherRegisteredKindGoesThroughItsOwnStreamForm)
{
    RegisterHolder();
    TBitmap Source;
    Source.SetSize(2, 2);
    Source.Canvas()->SetPixels(0, 1, clBlue);
    TPngImage Png;
    Png.Assign(&Source);
    TGraphicsHolder Holder(nullptr);
    Holder.Picture()->SetGraphic(&Png);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Holder));
    // As a bitmap kind, its file form follows its length.
    const std::string Bytes = StreamOf(&Holder);
    // The length byte 9, followed by the nine letters of TPngImage.
    const std::size_t At = Bytes.find("\x09TPngImage");
    ASSERT_NE(At, std::string::npos);
    // At + 14 skips those 10 bytes and the 4-byte length and lands on the PNG signature, so the
    // stored data is the PNG file itself.
    EXPECT_EQ(Bytes.substr(At + 14, 4), "\x89PNG");
}

TEST(GraphicsStream, BadPictureDataIsAReadError)
{
    RegisterHolder();
    TBitmap Source;
    Source.SetSize(2, 2);
    TGraphicsHolder Holder(nullptr);
    Holder.Picture()->SetGraphic(&Source);
    const std::string Good = StreamOf(&Holder);
    const std::size_t At = Good.find("\x07TBitmap");
    ASSERT_NE(At, std::string::npos);
    struct TCase {
        const char* Name;
        std::string Bytes;
    };
    std::string Unknown = Good;
    // Replaces the length byte and all seven letters, giving a class name that is not registered.
    Unknown.replace(At, 8, "\x07TBitmaq");
    std::string Longer = Good;
    // At + 8 is the first byte after the name, which is the lowest byte of the data length.
    Longer[At + 8] = static_cast<char>(0xFF); // the bitmap's length past its data
    const std::vector<TCase> Cases = {{"an unknown graphic class", Unknown},
                                      {"a length past the data", Longer}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TGraphicsHolder Read(nullptr);
        TStringStream In(C.Bytes);
        // Each bad stream throws EReadError. Afterwards the holder has no graphic and is not left
        // in the loading state.
        EXPECT_THROW(In.ReadComponent(&Read), EReadError);
        EXPECT_EQ(Read.Picture()->Graphic(), nullptr);
        EXPECT_FALSE(Read.ComponentState().Contains(csLoading));
    }
}

} // namespace GraphicsStreamTest
