/*
 * Builds a PDF file incrementally on a stream. The constructor writes the header and reserves
 * objects 1 and 2 for the catalogue and pages tree. AddImagePage writes each page's image, content
 * and page objects at once, and Finish writes the Unicode font if used, then the catalogue, pages
 * tree, information, cross-reference table and trailer. NewObject numbers objects when they are
 * reserved, and BeginObject records their offsets when they are written, so numbers and file order
 * can differ. Standard font objects are written on first use and shared by later pages, while the
 * single Unicode font gathers code points across all pages and is written last.
 */
#include "platform/gfx/pdfwriter.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Windows-1252 bytes 0x80..0x9F (0: undefined, kept as the byte).
const char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code points of valid UTF-8; false when the text is not.
bool DecodeUtf8(const std::string& Text, std::u32string& Codes)
{
    Codes.clear();
    for (std::size_t I = 0; I < Text.size();) {
        char32_t Code;
        if (!DecodeUtf8At(Text, I, Code))
            return false;
        Codes.push_back(Code);
    }
    return true;
}

// Four uppercase hex digits of the low 16 bits only, so callers split codes above 0xFFFF into
// surrogates first.
std::string Hex4(unsigned Value)
{
    char Buffer[8];
    std::snprintf(Buffer, sizeof Buffer, "%04X", Value & 0xFFFF);
    return Buffer;
}

// Compresses Height rows of Width RGB pixels, pulling one row at a time so the whole picture is
// never held uncompressed.
std::string Deflate(const TPdfWriter::TRowSource& Rows, int Width, int Height)
{
    z_stream Z{};
    if (deflateInit(&Z, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EOutOfMemory("Out of memory");
    // Width * 3 is computed in size_t, so wide rows do not overflow int.
    std::vector<std::uint8_t> Row(static_cast<std::size_t>(Width) * 3);
    std::string Out;
    unsigned char Buffer[64 * 1024];
    // Drains the output in 64 KiB pieces. A full buffer means deflate may have more to give, and
    // with Z_FINISH the loop goes on until Z_STREAM_END.
    auto Pump = [&](int Flush) {
        int Result;
        do {
            Z.next_out = Buffer;
            Z.avail_out = sizeof Buffer;
            Result = deflate(&Z, Flush);
            Out.append(reinterpret_cast<const char*>(Buffer), sizeof Buffer - Z.avail_out);
        } while (Z.avail_out == 0 || (Flush == Z_FINISH && Result != Z_STREAM_END));
    };
    try {
        for (int Y = 0; Y < Height; ++Y) {
            Rows(Y, Row.data());
            Z.next_in = Row.data();
            Z.avail_in = static_cast<uInt>(Row.size());
            Pump(Z_NO_FLUSH);
        }
        Pump(Z_FINISH);
    } catch (...) {
        deflateEnd(&Z);
        throw;
    }
    deflateEnd(&Z);
    return Out;
}

// A literal string of WinAnsi bytes, kept to printable ASCII in the file.
std::string PdfByteString(const std::string& Bytes)
{
    std::string S = "(";
    for (char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        // Parentheses and backslash get a backslash, and bytes outside 0x20..0x7E become
        // three-digit octal; e.g. byte 0x80 is written as \200.
        if (C == '(' || C == ')' || C == '\\') {
            S += '\\';
            S += C;
        } else if (B < 0x20 || B > 0x7E) {
            char Octal[8];
            std::snprintf(Octal, sizeof Octal, "\\%03o", B);
            S += Octal;
        } else {
            S += C;
        }
    }
    return S + ")";
}

} // namespace

// %.2f rounds to hundredths, then trailing zeros and a bare point are cut: 12.50 becomes 12.5 and
// 612.00 becomes 612, while -0.001 rounds to -0.00 and ends as 0.
std::string PdfNumber(double Value)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "%.2f", Value);
    std::string S = Buffer;
    while (S.back() == '0')
        S.pop_back();
    if (S.back() == '.')
        S.pop_back();
    return S == "-0" ? "0" : S;
}

std::string PdfTextString(const std::string& Text)
{
    // A single byte outside printable ASCII sends the whole text to the hexadecimal form.
    bool Plain = true;
    for (char C : Text)
        if (static_cast<unsigned char>(C) < 0x20 || static_cast<unsigned char>(C) > 0x7E)
            Plain = false;
    if (Plain) {
        std::string S = "(";
        for (char C : Text) {
            if (C == '(' || C == ')' || C == '\\')
                S += '\\';
            S += C;
        }
        return S + ")";
    }
    std::u32string Codes;
    // Text that is not valid UTF-8 is reread byte by byte as Windows-1252, with undefined bytes
    // kept as their own value.
    if (!DecodeUtf8(Text, Codes)) {
        Codes.clear();
        for (char C : Text) {
            const auto B = static_cast<unsigned char>(C);
            const char16_t High = B >= 0x80 && B < 0xA0 ? Cp1252High[B - 0x80] : 0;
            Codes.push_back(High ? High : B);
        }
    }
    std::string S = "<FEFF";
    for (char32_t Code : Codes) {
        // Code points above 0xFFFF become a UTF-16 surrogate pair; e.g. U+1F600 gives V = 0xF600,
        // a high unit of D83D and a low unit of DE00.
        if (Code >= 0x10000) {
            const char32_t V = Code - 0x10000;
            S += Hex4(0xD800 + (V >> 10));
            S += Hex4(0xDC00 + (V & 0x3FF));
        } else {
            S += Hex4(Code);
        }
    }
    return S + ">";
}

TPdfWriter::TPdfWriter(TStream* Stream) : FStream(Stream)
{
    // The second line's high bytes mark the file as binary for programs that guess.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    NewObject(); // 1: the catalogue
    NewObject(); // 2: the pages tree
}

// Reserves the next number, which is FObjectAt's new size since numbering starts at 1; -1 marks
// the object as not yet written.
int TPdfWriter::NewObject()
{
    FObjectAt.push_back(-1);
    return static_cast<int>(FObjectAt.size());
}

void TPdfWriter::Write(const std::string& Text)
{
    FStream->WriteBuffer(Text.data(), static_cast<std::int64_t>(Text.size()));
    // Every byte goes through here, so FOffset stays equal to the writer's position that
    // BeginObject records.
    FOffset += static_cast<std::int64_t>(Text.size());
}

void TPdfWriter::BeginObject(int Number)
{
    // Object N's offset lives at index N - 1, so the number must come from NewObject.
    FObjectAt[static_cast<std::size_t>(Number) - 1] = FOffset;
    Write(std::to_string(Number) + " 0 obj\n");
}

void TPdfWriter::WriteStreamObject(int Number, const std::string& Dictionary,
                                   const std::string& Data)
{
    BeginObject(Number);
    // /Length is the data's byte count, excluding the newlines around it.
    Write("<< " + Dictionary + " /Length " + std::to_string(Data.size()) + " >>\nstream\n");
    Write(Data);
    Write("\nendstream\nendobj\n");
}

int TPdfWriter::FontObject(TPdfStandardFont Font)
{
    // A zero entry means not yet written, so each standard font is written at most once per
    // document.
    if (FFontObjects[Font])
        return FFontObjects[Font];
    const int Number = NewObject();
    std::string Widths;
    // The widths run from PdfFirstChar to PdfLastChar in order, matching /FirstChar and /LastChar
    // below.
    for (int W : PdfFontWidths(Font))
        Widths += (Widths.empty() ? "" : " ") + std::to_string(W);
    BeginObject(Number);
    Write("<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(PdfFontName(Font)) +
          " /Encoding /WinAnsiEncoding /FirstChar " + std::to_string(PdfFirstChar) + " /LastChar " +
          std::to_string(PdfLastChar) + " /Widths [" + Widths + "] >>\nendobj\n");
    FFontObjects[Font] = Number;
    return Number;
}

// One run as text operators: its font and size, a text matrix at the origin turned by the angle,
// and the characters with the corrections that put each where the run's advances say (TJ numbers
// move back by thousandths of the size), so that the font's own widths never let them drift.
std::string TPdfWriter::TextRunOperators(const TPdfTextRun& Run)
{
    // A non-empty Unicode string selects the composite font, and Bytes is then ignored.
    const bool Unicode = !Run.Unicode.empty();
    const std::size_t Count = Unicode ? Run.Unicode.size() : Run.Bytes.size();
    // The width of character I in thousandths of the size, as the font declares it.
    std::vector<int> Widths(Count, 0);
    std::vector<unsigned> Ids;
    if (Unicode) {
        for (std::size_t I = 0; I < Count; ++I) {
            const char32_t Code = Run.Unicode[I];
            // A code point gets its identifier on first use, numbered from 1, and keeps the width
            // of that first advance for the whole document. Later uses with a different advance
            // are corrected by the TJ numbers below.
            auto Found = FUnicodeIds.find(Code);
            if (Found == FUnicodeIds.end()) {
                const double Advance = I < Run.Advances.size() ? Run.Advances[I] : 0;
                FUnicodeCodes.push_back(Code);
                // E.g. an advance of 6 points at size 12 gives 500 thousandths.
                FUnicodeWidths.push_back(static_cast<int>(std::lround(Advance * 1000 / Run.Size)));
                Found =
                    FUnicodeIds.emplace(Code, static_cast<unsigned>(FUnicodeCodes.size())).first;
            }
            Ids.push_back(Found->second);
            // Identifiers start at 1, so an identifier's width sits at index Id - 1.
            Widths[I] = FUnicodeWidths[Found->second - 1];
        }
    } else {
        const auto& Standard = PdfFontWidths(Run.Font);
        for (std::size_t I = 0; I < Count; ++I) {
            const auto Octet = static_cast<unsigned char>(Run.Bytes[I]);
            // Bytes below PdfFirstChar have no declared width and count as 0.
            Widths[I] = Octet >= PdfFirstChar ? Standard[Octet - PdfFirstChar] : 0;
        }
    }
    // Characters [From, From + N) as a string operand.
    const auto Operand = [&](std::size_t From, std::size_t N) {
        if (!Unicode)
            return PdfByteString(Run.Bytes.substr(From, N));
        std::string Hex = "<";
        for (std::size_t I = From; I < From + N; ++I)
            Hex += Hex4(Ids[I]);
        return Hex + ">";
    };
    const double Radians = Run.Angle * 3.14159265358979323846 / 180;
    const double Cos = std::cos(Radians);
    const double Sin = std::sin(Radians);
    // The matrix cos sin -sin cos X Y turns text space by Angle about the run's origin; e.g. 90
    // degrees gives 0 1 -1 0. /F is numbered Font + 1, matching the page's resource names.
    std::string S = (Unicode ? std::string("/U1") : "/F" + std::to_string(Run.Font + 1)) + " " +
                    PdfNumber(Run.Size) + " Tf " + PdfNumber(Cos) + " " + PdfNumber(Sin) + " " +
                    PdfNumber(-Sin) + " " + PdfNumber(Cos) + " " + PdfNumber(Run.X) + " " +
                    PdfNumber(Run.Y) + " Tm [";
    double Pen = 0;  // where the font's widths have put the pen, thousandths of the size
    double Want = 0; // where the next character starts
    std::size_t PendingFrom = 0, Pending = 0;
    const auto Flush = [&] {
        if (Pending > 0)
            S += Operand(PendingFrom, Pending);
        Pending = 0;
    };
    for (std::size_t I = 0; I < Count; ++I) {
        // Pen - Want is how far ahead the font's widths have put the pen, and a positive TJ number
        // moves it back by that many thousandths; e.g. Pen 1500 and Want 1480 write 20, leaving
        // Pen at 1480.
        const long Adjust = std::lround(Pen - Want);
        if (Adjust != 0) {
            Flush();
            S += std::to_string(Adjust);
            Pen -= static_cast<double>(Adjust);
        }
        const int Width = Widths[I];
        // The advance in thousandths of the size, like Width; AddImagePage passes only runs whose
        // Size is positive.
        const double Advance = (I < Run.Advances.size() ? Run.Advances[I] : 0) * 1000 / Run.Size;
        if (Width > 0 && Advance > 0 && std::fabs(Advance - Width) > 100) {
            // A character far wider or narrower than the drawn one (a '?' standing in for
            // what the encoding lacks) is stretched to its place, so that no gap splits a word.
            Flush();
            // Tz scales this one character to Advance / Width percent, then resets to 100; e.g. a
            // width of 556 drawn in 278 gives 50. The pen then moves by Advance, since the scaled
            // glyph ends there.
            S += "] TJ " + PdfNumber(100 * Advance / Width) + " Tz [" + Operand(I, 1) +
                 "] TJ 100 Tz [";
            Pen += Advance;
        } else {
            if (Pending == 0)
                PendingFrom = I;
            ++Pending;
            Pen += Width;
        }
        Want += Advance;
    }
    Flush();
    return S + "] TJ\n";
}

void TPdfWriter::AddImagePage(int PixelWidth, int PixelHeight, double PageWidth, double PageHeight,
                              const TRowSource& Rows, const std::vector<TPdfTextRun>& Text)
{
    if (FFinished)
        throw EInvalidOperation("The document is already finished");
    // PDF viewers take pages from 3 to 14400 points.
    if (PixelWidth < 1 || PixelHeight < 1 || !(PageWidth >= 3 && PageWidth <= 14400) ||
        !(PageHeight >= 3 && PageHeight <= 14400))
        throw EInvalidOperation("Invalid page size");
    const std::string Width = PdfNumber(PageWidth);
    const std::string Height = PdfNumber(PageHeight);
    // The numbers are reserved up front, so the page object can refer to the image and content
    // that are written before it.
    const int Image = NewObject();
    const int Content = NewObject();
    const int Page = NewObject();
    WriteStreamObject(Image,
                      "/Type /XObject /Subtype /Image /Width " + std::to_string(PixelWidth) +
                          " /Height " + std::to_string(PixelHeight) +
                          " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                      Deflate(Rows, PixelWidth, PixelHeight));
    // The picture's unit square stretched over the page, then the text, invisible.
    std::string Operators = "q " + Width + " 0 0 " + Height + " 0 0 cm /Im1 Do Q";
    // Records which fonts this page's runs use, so its resources list only those and each font
    // object is written only once a page needs it.
    bool Used[PdfStandardFontCount] = {};
    bool UsedUnicode = false;
    std::string Texts;
    for (const TPdfTextRun& Run : Text)
        if ((!Run.Bytes.empty() || !Run.Unicode.empty()) && Run.Size > 0) {
            Texts += TextRunOperators(Run);
            if (Run.Unicode.empty())
                Used[Run.Font] = true;
            else
                UsedUnicode = true;
        }
    if (!Texts.empty())
        Operators += "\nBT 3 Tr\n" + Texts + "ET";
    std::string Fonts;
    for (int F = 0; F < PdfStandardFontCount; ++F)
        if (Used[F])
            Fonts += " /F" + std::to_string(F + 1) + " " +
                     std::to_string(FontObject(static_cast<TPdfStandardFont>(F))) + " 0 R";
    if (UsedUnicode) {
        // The Unicode font's number is reserved once and shared by every page; its objects are
        // written in Finish, once all code points are known.
        if (!FUnicodeFont)
            FUnicodeFont = NewObject();
        Fonts += " /U1 " + std::to_string(FUnicodeFont) + " 0 R";
    }
    WriteStreamObject(Content, "", Operators);
    BeginObject(Page);
    // Parent 2 is the pages tree reserved in the constructor.
    Write("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Width + " " + Height +
          "] /Resources << /XObject << /Im1 " + std::to_string(Image) + " 0 R >>" +
          (Fonts.empty() ? std::string() : " /Font <<" + Fonts + " >>") + " >> /Contents " +
          std::to_string(Content) + " 0 R >>\nendobj\n");
    FPageObjects.push_back(Page);
}

void TPdfWriter::WriteUnicodeFont()
{
    // Identity-H encoding and an identity CIDToGIDMap make each two-byte identifier stand for
    // itself. /W [1 [...]] lists the widths from identifier 1 in first-use order, and /DW 1000
    // covers any others.
    const int Descendant = NewObject();
    const int Descriptor = NewObject();
    const int ToUnicode = NewObject();
    BeginObject(FUnicodeFont);
    Write("<< /Type /Font /Subtype /Type0 /BaseFont /TextLayer /Encoding /Identity-H "
          "/DescendantFonts [" +
          std::to_string(Descendant) + " 0 R] /ToUnicode " + std::to_string(ToUnicode) +
          " 0 R >>\nendobj\n");
    std::string Widths;
    for (std::size_t I = 0; I < FUnicodeWidths.size(); ++I)
        Widths += (Widths.empty() ? "" : " ") + std::to_string(FUnicodeWidths[I]);
    BeginObject(Descendant);
    Write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TextLayer /CIDSystemInfo << "
          "/Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
          std::to_string(Descriptor) + " 0 R /CIDToGIDMap /Identity /DW 1000 /W [1 [" + Widths +
          "]] >>\nendobj\n");
    BeginObject(Descriptor);
    Write("<< /Type /FontDescriptor /FontName /TextLayer /Flags 32 /FontBBox [0 -250 1000 1000] "
          "/ItalicAngle 0 /Ascent 900 /Descent -250 /CapHeight 700 /StemV 80 >>\nendobj\n");
    // The map from identifiers to text, at most 100 entries a section as CMaps allow.
    std::string Map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // E.g. 250 code points give sections of 100, 100 and 50.
    for (std::size_t First = 0; First < FUnicodeCodes.size(); First += 100) {
        const std::size_t N = std::min<std::size_t>(100, FUnicodeCodes.size() - First);
        Map += std::to_string(N) + " beginbfchar\n";
        for (std::size_t I = First; I < First + N; ++I) {
            char32_t Code = FUnicodeCodes[I];
            std::string Utf16;
            if (Code >= 0x10000) {
                Code -= 0x10000;
                Utf16 = Hex4(0xD800 + (Code >> 10)) + Hex4(0xDC00 + (Code & 0x3FF));
            } else {
                Utf16 = Hex4(Code);
            }
            // Identifier I + 1 maps to the code point's UTF-16, matching the identifiers that
            // TextRunOperators handed out.
            Map += "<" + Hex4(static_cast<unsigned>(I + 1)) + "> <" + Utf16 + ">\n";
        }
        Map += "endbfchar\n";
    }
    Map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
    WriteStreamObject(ToUnicode, "", Map);
}

void TPdfWriter::Finish()
{
    if (FFinished)
        throw EInvalidOperation("The document is already finished");
    // Written before the cross-reference table is built, since this reserves three more objects
    // that the table must list.
    if (FUnicodeFont)
        WriteUnicodeFont();
    // Objects 1 and 2 are written last though numbered first; the table lists offsets by number,
    // so the file order does not matter.
    BeginObject(1);
    Write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    BeginObject(2);
    std::string Kids;
    for (int Page : FPageObjects)
        Kids += (Kids.empty() ? "" : " ") + std::to_string(Page) + " 0 R";
    Write("<< /Type /Pages /Kids [" + Kids + "] /Count " + std::to_string(FPageObjects.size()) +
          " >>\nendobj\n");
    std::string InfoEntries;
    if (!FTitle.empty())
        InfoEntries += " /Title " + PdfTextString(FTitle);
    if (!FCreator.empty())
        InfoEntries += " /Creator " + PdfTextString(FCreator);
    int Info = 0;
    // An information object is made only when the title or creator is set.
    if (!InfoEntries.empty()) {
        Info = NewObject();
        BeginObject(Info);
        Write("<<" + InfoEntries + " >>\nendobj\n");
    }
    const std::int64_t XrefAt = FOffset;
    // The table starts with object 0, the free head with generation 65535, then one 20-byte entry
    // per object: a ten-digit offset, a five-digit generation and n.
    std::string Table = "xref\n0 " + std::to_string(FObjectAt.size() + 1) + "\n";
    Table += "0000000000 65535 f \n";
    for (std::int64_t At : FObjectAt) {
        char Entry[32];
        std::snprintf(Entry, sizeof Entry, "%010lld 00000 n \n", static_cast<long long>(At));
        Table += Entry;
    }
    Write(Table);
    // startxref gives the offset of the xref keyword, taken just before the table was written.
    Write("trailer\n<< /Size " + std::to_string(FObjectAt.size() + 1) + " /Root 1 0 R" +
          (Info ? " /Info " + std::to_string(Info) + " 0 R" : std::string()) + " >>\nstartxref\n" +
          std::to_string(XrefAt) + "\n%%EOF\n");
    // From here on, both AddImagePage and Finish throw.
    FFinished = true;
}
