// tests/imaging/gif/stream_test.cpp: a GIF picture inside a component stream goes through the
// image's own file form.
#include "tests/imaging/gif/gifsamples.h"
#include "tests/support/streamroundtrip.h"

#include "platform/gfx/graphic.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace GIFStreamTest {

class TGIFHolder : public TComponent {
public:
    explicit TGIFHolder(TComponent* AOwner) : TComponent(AOwner) {}
    TPicture* Picture() const { return FPicture.get(); }
    // SetPicture copies Value into the owned picture through Assign, so the holder keeps its own
    // TPicture rather than taking the caller's.
    void SetPicture(TPicture* Value) { FPicture->Assign(Value); }

private:
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};

void RegisterHolder()
{
    // The static local's initializer runs only once, so every test can call RegisterHolder while
    // the property and class are registered a single time.
    static const bool Done = [] {
        TPublished<TGIFHolder>().Property("Picture", &TGIFHolder::Picture, &TGIFHolder::SetPicture);
        RegisterClass<TGIFHolder>();
        return true;
    }();
    (void)Done;
}

TEST(GIFStream, APictureHoldingAGifStoresTheClassNameAndTheFile)
{
    RegisterHolder();
    TGIFImage Image;
    FillColorMap(Image.Header()->ColorMap(), SampleColorMap(4, 1));
    AddSampleFrame(Image, 0, 0, 6, 4, SamplePixels(6, 4, 4, 1));
    AddSampleFrame(Image, 1, 1, 3, 2, SamplePixels(3, 2, 4, 2));
    TGIFHolder Holder(nullptr);
    Holder.Picture()->SetGraphic(&Image);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Holder));

    const std::string Bytes = TestSupport::ComponentStream(&Holder);
    // The graphic the holder's picture holds is the one that was streamed, so it is this graphic
    // that is saved and compared below.
    auto* Held = dynamic_cast<TGIFImage*>(Holder.Picture()->Graphic());
    ASSERT_NE(Held, nullptr);
    // The class name is preceded by its length, 9 for TGIFImage, and the held image's GIF file
    // bytes follow it directly.
    EXPECT_NE(Bytes.find("\x09TGIFImage" + SaveToString(*Held)), std::string::npos);

    TGIFHolder Read(nullptr);
    TStringStream In(Bytes);
    In.ReadComponent(&Read);
    auto* Loaded = dynamic_cast<TGIFImage*>(Read.Picture()->Graphic());
    ASSERT_NE(Loaded, nullptr);
    ASSERT_EQ(Loaded->Images()->Count(), 2);
    // Only frame 1, the smaller frame at (1, 1), is compared pixel by pixel after the read.
    EXPECT_EQ(FramePixels(Loaded->Images()->SubImage(1)), FramePixels(Held->Images()->SubImage(1)));
}

TEST(GIFStream, ABrokenGifInsideTheStreamIsRefusedByTheImage)
{
    RegisterHolder();
    TGIFImage Image;
    FillColorMap(Image.Header()->ColorMap(), SampleColorMap(4, 1));
    AddSampleFrame(Image, 0, 0, 6, 4, SamplePixels(6, 4, 4, 1));
    TGIFHolder Holder(nullptr);
    Holder.Picture()->SetGraphic(&Image);
    std::string Bytes = TestSupport::ComponentStream(&Holder);
    const std::size_t At = Bytes.find("GIF8");
    ASSERT_NE(At, std::string::npos);
    // Changing the byte after G spoils the signature. Reading is then expected to throw
    // GIFException and leave Read's picture without a graphic.
    Bytes[At + 1] = 'X';
    TGIFHolder Read(nullptr);
    TStringStream In(Bytes);
    EXPECT_THROW(In.ReadComponent(&Read), GIFException);
    EXPECT_EQ(Read.Picture()->Graphic(), nullptr);
}

} // namespace GIFStreamTest
