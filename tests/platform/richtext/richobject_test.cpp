#include "platform/gfx/bmpformat.h"
#include "platform/gfx/pngformat.h"
#include "platform/richtext/richeditor.h"
#include "platform/richtext/richlayout.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/richoleobjects.h"
#include "platform/richtext/rtfobjects.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace RichTest;

namespace {

// A 4 x 3 picture, red on top of blue.
TDibImage SmallImage()
{
    TDibImage Image;
    Image.Allocate(4, 3, 24);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 4; ++X)
            Image.SetPixel(X, Y, Y == 0 ? 0x0000FF : 0xFF0000);
    return Image;
}

std::shared_ptr<TRichObject> Picture(int GoalWidth = 1440, int GoalHeight = 720)
{
    auto O = std::make_shared<TRichObject>();
    O->Picture = PngPicture(WritePng(SmallImage()));
    O->Picture.GoalWidth = GoalWidth;
    O->Picture.GoalHeight = GoalHeight;
    return O;
}

std::string Hex(const std::string& Bytes)
{
    static const char Digits[] = "0123456789abcdef";
    std::string Out;
    for (unsigned char B : Bytes) {
        Out += Digits[B >> 4];
        Out += Digits[B & 15];
    }
    return Out;
}

TRichDocument Read(const std::string& Body)
{
    TRichDocument Doc;
    EXPECT_EQ(ReadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + Body + "}", Doc), rrOk);
    return Doc;
}

TRichDocument RoundTrip(const TRichDocument& Doc)
{
    std::string Rtf = WriteRtf(Doc);
    Rtf.pop_back(); // the stream's zero byte
    TRichDocument Back;
    EXPECT_EQ(ReadRtf(Rtf, Back), rrOk);
    return Back;
}

// A Side x Side picture: on the left red above blue, on the right black and white pixels in
// turn, which shrink to grey.
std::string QuarteredPng(int Side)
{
    TDibImage Image;
    Image.Allocate(Side, Side, 24);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Image.SetPixel(X, Y,
                           X >= Side / 2  ? ((X + Y) % 2 ? 0xFFFFFF : 0x000000)
                           : Y < Side / 2 ? 0x0000FF
                                          : 0xFF0000);
    return WritePng(Image);
}

std::shared_ptr<TRichObject> PictureOf(const std::string& Png)
{
    auto O = std::make_shared<TRichObject>();
    O->Kind = rokPicture;
    O->Picture = PngPicture(Png);
    return O;
}

class RichObjectTest : public DeterministicTest {};

TEST_F(RichObjectTest, AnObjectIsOnePositionNeverJoined)
{
    TRichDocument D = Doc({"ab"});
    const auto A = Picture(), B = Picture();
    EXPECT_EQ(D.InsertObject(1, A, Plain()), 2);
    EXPECT_EQ(D.InsertObject(2, B, Plain()), 3);
    EXPECT_EQ(D.TextLength(), 4);
    ASSERT_EQ(D.Paragraph(0).Runs.size(), 4u);
    EXPECT_EQ(D.ObjectAt(1), A.get());
    EXPECT_EQ(D.ObjectAt(2), B.get());
    EXPECT_EQ(D.ObjectAt(0), nullptr);
    EXPECT_EQ(D.ObjectAt(4), nullptr);
    auto All = D.Objects();
    ASSERT_EQ(All.size(), 2u);
    EXPECT_EQ(All[0].first, 1);
    EXPECT_EQ(All[1].first, 2);
    EXPECT_EQ(D.Objects(2, 4).size(), 1u);

    // Text typed beside an object is text, and a copy keeps the object itself.
    D.Insert(3, "x", D.CharFormatAt(3));
    EXPECT_EQ(D.ObjectAt(3), nullptr);
    const TRichDocument Piece = D.Copy(1, 3);
    EXPECT_EQ(Piece.ObjectAt(0), A.get());
    D.Delete(1, 3);
    EXPECT_EQ(D.Text(), "axb");
    EXPECT_TRUE(D.Objects().empty());
    D.Insert(0, Piece);
    EXPECT_EQ(D.ObjectAt(0), A.get());
    EXPECT_EQ(D.ObjectAt(1), B.get());
}

TEST_F(RichObjectTest, LaidOutAtItsGoalSizeOnTheBaseline)
{
    TTestCanvas C;
    TRichDocument D = Doc({"ab"});
    D.InsertObject(1, Picture(1440, 720), Plain()); // 96 x 48 pixels
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    const TRichLine& Line = L.Line(0);
    EXPECT_EQ(Line.X[2] - Line.X[1], 96);
    const TTextMetric& M = RichFont(Plain(), 96)->Metrics();
    EXPECT_EQ(Line.Height, 48 + M.tmDescent);
    EXPECT_EQ(Line.Baseline, 48);
    // A click inside it finds it, beside it the text.
    EXPECT_EQ(L.CharAtPoint(TPoint{Line.X[1] + 50, 20}), 1);
    EXPECT_EQ(L.CharAtPoint(TPoint{Line.X[2] + 1, 40}), 2);

    // Drawn in its frame: the picture's red top and blue bottom.
    TRichPaintOptions Options;
    L.Draw(&C.Canvas, TPoint{0, 0}, TRect{0, 0, 400, 300}, Options);
    EXPECT_EQ(C.Canvas.Pixels(Line.X[1] + 48, 4), TColor(0x0000FF));
    EXPECT_EQ(C.Canvas.Pixels(Line.X[1] + 48, 44), TColor(0xFF0000));
}

TEST_F(RichObjectTest, LinesBreakBeforeAndAfterObjects)
{
    TTestCanvas C;
    TRichDocument D = Doc({"abc"});
    D.InsertObject(3, Picture(1440, 240), Plain());
    D.InsertObject(4, Picture(1440, 240), Plain());
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(3 * Advance() + 100);
    ASSERT_EQ(L.LineCount(), 2);
    EXPECT_EQ(L.Line(0).Length, 4);
    EXPECT_EQ(L.LineStart(1), 4);
}

TEST_F(RichObjectTest, ClickSelectsTheObjectAndDeletingTellsIt)
{
    TTestCanvas C;
    TRichEditor E;
    E.Layout().SetCanvas(&C.Canvas);
    E.Layout().SetWidth(400);
    E.SetDefaultFormat(Plain());
    E.SetText("ab");
    E.SetSel(1, 1);
    const auto A = Picture();
    ASSERT_TRUE(E.InsertObject(A));
    EXPECT_EQ(E.TextLength(), 3);
    EXPECT_EQ(E.SelStart(), 2);

    const TRichLine& Line = E.Layout().Line(0);
    E.MouseDown(TPoint{Line.X[1] + 10, 10}, rsNone);
    E.MouseUp(TPoint{Line.X[1] + 10, 10});
    EXPECT_EQ(E.SelStart(), 1);
    EXPECT_EQ(E.SelEnd(), 2);
    EXPECT_EQ(E.SelectedObject(), A.get());

    int Told = 0;
    E.OnDeleteObject = [&](TRichObject& O) {
        EXPECT_EQ(&O, A.get());
        ++Told;
    };
    EXPECT_TRUE(E.DeleteSel());
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(E.Text(), "ab");
    EXPECT_TRUE(E.Undo());
    EXPECT_EQ(E.Document().ObjectAt(1), A.get());
}

TEST_F(RichObjectTest, PicturesReadAtTheirSizesWithTheirBytes)
{
    const std::string Png = WritePng(SmallImage());
    const TRichDocument D =
        Read("a{\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450 " + Hex(Png) + "}b");
    EXPECT_EQ(D.TextLength(), 3);
    const TRichObject* O = D.ObjectAt(1);
    ASSERT_NE(O, nullptr);
    EXPECT_EQ(O->Kind, rokPicture);
    EXPECT_EQ(O->Picture.Kind, rpkPng);
    EXPECT_EQ(O->Picture.Bytes, Png);
    EXPECT_EQ(O->Size(), (TSize{600, 450}));

    // The newer reader's picture is taken, the older one's passed over.
    const TRichDocument W =
        Read("{\\*\\shppict{\\pict\\pngblip\\picw4\\pich3\\picscalex50\\picscaley200 " + Hex(Png) +
             "}}{\\nonshppict{\\pict\\wmetafile8 0102}}");
    ASSERT_EQ(W.Objects().size(), 1u);
    EXPECT_EQ(W.ObjectAt(0)->Picture.Kind, rpkPng);
    EXPECT_EQ(W.ObjectAt(0)->Size(), (TSize{30, 90})); // 4 x 3 pixels at 96 dpi, scaled
}

TEST_F(RichObjectTest, ObjectsKeepTheirBytesThroughWritingAndReading)
{
    const std::string Dib = WritePackedDib(SmallImage());
    const std::string Data = std::string("\x01\x05\x00\x00\x02\x00\x00\x00", 8) + "native";
    const TRichDocument D =
        Read("x{\\object\\objemb{\\*\\objclass Paint.Picture}{\\*\\objname Sketch}\\objw2000"
             "\\objh1000\\objscalex50{\\*\\objdata " +
             Hex(Data) + "}{\\result{\\pict\\dibitmap0\\picw4\\pich3 " + Hex(Dib) +
             "}}}{\\pict\\wmetafile8\\picw100\\pich50 0a0b0c}\\par\\b y{\\object\\objlink"
             "{\\*\\objclass Package}{\\*\\objdata 0102}}");
    ASSERT_EQ(D.Objects().size(), 3u);
    const TRichObject* O = D.ObjectAt(1);
    ASSERT_NE(O, nullptr);
    EXPECT_EQ(O->Kind, rokEmbedded);
    EXPECT_EQ(O->ClassName, "Paint.Picture");
    EXPECT_EQ(O->Name, "Sketch");
    EXPECT_EQ(O->Data, Data);
    EXPECT_EQ(O->Picture.Kind, rpkDib);
    EXPECT_EQ(O->Picture.Bytes, Dib);
    EXPECT_EQ(O->Size(), (TSize{1000, 1000}));
    EXPECT_EQ(D.ObjectAt(2)->Picture.Kind, rpkWmf);
    EXPECT_EQ(D.ObjectAt(2)->Picture.KindParam, 8);
    const TRichObject* Link = D.ObjectAt(5);
    ASSERT_NE(Link, nullptr);
    EXPECT_EQ(Link->Kind, rokLinked);
    EXPECT_TRUE(D.Paragraph(1).Runs.back().Format.Has(reBold));

    const TRichDocument Back = RoundTrip(D);
    ASSERT_EQ(Back.Objects().size(), 3u);
    EXPECT_EQ(Back.Text(), D.Text());
    for (const auto& [Pos, Was] : D.Objects()) {
        const TRichObject* Now = Back.ObjectAt(Pos);
        ASSERT_NE(Now, nullptr) << Pos;
        EXPECT_EQ(Now->Kind, Was->Kind);
        EXPECT_EQ(Now->ObjectWord, Was->ObjectWord);
        EXPECT_EQ(Now->ClassName, Was->ClassName);
        EXPECT_EQ(Now->Name, Was->Name);
        EXPECT_EQ(Now->Data, Was->Data);
        EXPECT_EQ(Now->Picture, Was->Picture);
        EXPECT_EQ(Now->Size(), Was->Size());
    }
}

// A result picture of no kind known and no bytes shows nothing: the object does not keep it, so
// the object written and read again is the object it was.
TEST_F(RichObjectTest, AResultPictureOfNoKindAndNoBytesIsNotKept)
{
    const TRichDocument D =
        Read("{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw600\\objh600{\\*\\objdata 0105}"
             "{\\result{\\pict\\dibitma0\\picw3}}}");
    ASSERT_EQ(D.Objects().size(), 1u);
    EXPECT_TRUE(D.ObjectAt(0)->Picture == TRichPicture{});
    const TRichDocument Back = RoundTrip(D);
    ASSERT_EQ(Back.Objects().size(), 1u);
    EXPECT_TRUE(Back.ObjectAt(0)->SameData(*D.ObjectAt(0)));
}

TEST_F(RichObjectTest, HostileObjectsStayBounded)
{
    // An object inside an object, a picture outside the text, a truncated one, a lone result.
    const TRichDocument D = Read(
        "{\\object{\\object\\objemb{\\*\\objdata 00}}{\\*\\objclass " + std::string(1000, 'c') +
        "}\\objw-5\\objh99999999}{\\fonttbl{\\pict\\pngblip 00}}{\\result{\\pict 0}}"
        "{\\*\\objdata 0102}{\\pict\\pngblip\\picw99999999\\pich-1 zz1}");
    const auto All = D.Objects();
    ASSERT_EQ(All.size(), 2u);
    EXPECT_EQ(All[0].second->ClassName.size(), 256u);
    EXPECT_TRUE(All[0].second->Data.empty());
    const TSize S = All[0].second->Size();
    EXPECT_GT(S.cx, 0);
    EXPECT_GT(S.cy, 0);
    EXPECT_EQ(All[1].second->Picture.Bytes.size(), 0u);
    TTestCanvas C;
    All[1].second->Draw(&C.Canvas, TRect{0, 0, 10, 10}); // no picture: an empty frame
}

TEST_F(RichObjectTest, AHugePictureShowsShrunkWithItsColours)
{
    TTestCanvas C;
    const auto Object = PictureOf(QuarteredPng(4096));
    const auto Before = TestSupport::HeapBytesInUse();
    Object->Draw(&C.Canvas, TRect{10, 20, 74, 84});
    // What stays decoded is the 64 x 64 shown, not 4096 x 4096 pixels.
    EXPECT_LT(TestSupport::HeapBytesInUse() - Before, std::size_t(2) * 1024 * 1024);
    EXPECT_EQ(C.Canvas.Pixels(20, 30), TColor(0x0000FF));
    EXPECT_EQ(C.Canvas.Pixels(20, 74), TColor(0xFF0000));
    for (const TPoint At : {TPoint{60, 30}, TPoint{60, 74}}) {
        const TColor Grey = C.Canvas.Pixels(At.X, At.Y);
        for (const int Channel : {GetRValue(Grey), GetGValue(Grey), GetBValue(Grey)})
            EXPECT_NEAR(Channel, 128, 2);
    }
}

TEST_F(RichObjectTest, APictureReadAnewPaintsInTimeOfItsShownSize)
{
    // A document read anew for each paint, as a grid's cell is, finds its picture decoded at
    // the size shown: a picture of 16 times the pixels does not cost 16 times as much to paint.
    // Only its bytes, read to find it, grow with it: about 4 times here, a little more where
    // other work shares the caches; decoded whole at each paint it costs 16 times and more.
    const std::string Small = QuarteredPng(1024), Large = QuarteredPng(4096);
    const auto Paint = [](const std::string& Png) {
        return [&Png] {
            TTestCanvas C(100, 100);
            PictureOf(Png)->Draw(&C.Canvas, TRect{0, 0, 64, 64});
            EXPECT_EQ(C.Canvas.Pixels(10, 10), TColor(0x0000FF));
        };
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(8.0, Paint(Small), Paint(Large)));
}

// A run-length coded DIB (RLE8) of Side x Side pixels in a few bytes: a run of 255 pixels of
// red on the bottom row, then the end of the picture, so that every other pixel is colour 0,
// blue tinted by Tint.
std::string RleDib(int Side, int Tint)
{
    std::string Dib;
    const auto Le = [&Dib](std::uint32_t V, int Bytes) {
        for (int I = 0; I < Bytes; ++I)
            Dib += static_cast<char>(V >> (8 * I) & 0xFF);
    };
    Le(40, 4);
    Le(static_cast<std::uint32_t>(Side), 4);
    Le(static_cast<std::uint32_t>(Side), 4);
    Le(1, 2);
    Le(8, 2);
    Le(BI_RLE8, 4);
    Le(6, 4); // the data's size
    Le(3780, 4);
    Le(3780, 4);
    Le(2, 4); // colours used
    Le(0, 4);
    Dib += {static_cast<char>(0xF0), static_cast<char>(Tint), 0, 0}; // colour 0
    Dib += {0, 0, static_cast<char>(0xFF), 0};                       // colour 1: red
    Dib += {static_cast<char>(255), 1, 0, 0, 0, 1};                  // run, end of line, end
    return Dib;
}

// Sixteen such pictures in a document, each declaring Side x Side pixels and shown at 64 x 64,
// are decoded once at the size shown: declaring 4 times the pixels in the same bytes costs no
// more than their twice as many rows (decoded whole at each paint they cost 4 times, and the
// picture cache, which kept at most four of them, made every paint decode them anew), and a
// paint holds no more than the size shown. The shrunk picture keeps its colours.
TEST_F(RichObjectTest, RunLengthPicturesAreDecodedOnceAtTheSizeShown)
{
    const auto Paint = [](int Side) {
        std::vector<std::string> Dibs;
        for (int K = 0; K < 16; ++K)
            Dibs.push_back(RleDib(Side, K));
        return [Dibs] {
            TTestCanvas C(100, 100);
            for (int Round = 0; Round < 2; ++Round)
                for (const std::string& Dib : Dibs) {
                    auto O = std::make_shared<TRichObject>();
                    O->Kind = rokPicture;
                    O->Picture.Kind = rpkDib;
                    O->Picture.Bytes = Dib;
                    O->Draw(&C.Canvas, TRect{0, 0, 64, 64});
                }
            EXPECT_EQ(C.Canvas.Pixels(10, 10), TColor(0xF00F00)); // colour 0 of the last
        };
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(3.0, Paint(512), Paint(1024)));
    EXPECT_TRUE(TestSupport::GrowsLessThan(3.0, Paint(1024), Paint(2048)));
    EXPECT_LT(TestSupport::PeakBytesOf(Paint(4096)), std::size_t(4) << 20);
    // At 512 pixels each pixel shown stands for 8 x 8: on the bottom row, under the red run,
    // 8 red pixels and 56 blue ones, red (8 x 255 + 32) / 64 = 32 and blue (56 x 240 + 32) / 64
    // = 210.
    TTestCanvas C(100, 100);
    auto O = std::make_shared<TRichObject>();
    O->Kind = rokPicture;
    O->Picture.Kind = rpkDib;
    O->Picture.Bytes = RleDib(512, 0);
    O->Draw(&C.Canvas, TRect{0, 0, 64, 64});
    EXPECT_EQ(C.Canvas.Pixels(10, 63), TColor(0xD20020));
    EXPECT_EQ(C.Canvas.Pixels(50, 63), TColor(0xF00000)); // right of the run
}

TEST_F(RichObjectTest, AFileObjectsDataReadsBackAndBrokenDataIsNone)
{
    const std::string Data = EncodeFileObjectData(false, "notes.txt", std::string("a\0b", 3));
    bool Linked = true;
    std::string Name, Bytes;
    ASSERT_TRUE(DecodeFileObjectData(Data, Linked, Name, Bytes));
    EXPECT_FALSE(Linked);
    EXPECT_EQ(Name, "notes.txt");
    EXPECT_EQ(Bytes, std::string("a\0b", 3));
    ASSERT_TRUE(
        DecodeFileObjectData(EncodeFileObjectData(true, "/tmp/x", ""), Linked, Name, Bytes));
    EXPECT_TRUE(Linked);
    EXPECT_EQ(Name, "/tmp/x");

    // Cut anywhere, another class, another format, a size past the end: none of ours.
    for (std::size_t Cut = 0; Cut < Data.size(); ++Cut)
        EXPECT_FALSE(DecodeFileObjectData(Data.substr(0, Cut), Linked, Name, Bytes)) << Cut;
    std::string Other = Data;
    Other[12] = 'X';
    EXPECT_FALSE(DecodeFileObjectData(Other, Linked, Name, Bytes));
    std::string Format = Data;
    Format[4] = 3;
    EXPECT_FALSE(DecodeFileObjectData(Format, Linked, Name, Bytes));
    std::string Long = Data;
    Long[Long.size() - 7] = '\x7f';
    EXPECT_FALSE(DecodeFileObjectData(Long, Linked, Name, Bytes));

    // The object of the text gives the object layer a file of that name and bytes.
    TRichObject O;
    O.Kind = rokEmbedded;
    O.ClassName = FileClassName;
    O.Data = Data;
    const TOleObjectContent C = RichObjectContent(O);
    EXPECT_EQ(C.Kind, TOleObjectKind::EmbeddedFile);
    EXPECT_EQ(C.FileName, "notes.txt");
    O.ClassName = "Paint.Picture";
    EXPECT_EQ(RichObjectContent(O).Kind, TOleObjectKind::Foreign);
    EXPECT_EQ(RichObjectContent(O).Data, Data);
}

} // namespace
