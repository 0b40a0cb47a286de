// Any cell text of a link column through the HTML export: the cell holds no markup of the text's
// own (it reads back, its line breaks as <BR>, as the text without trailing blanks), and a link
// is made only to a web or mail address.
#include "dataaware/grid/wwexporthtml.h"
#include "platform/rtl/strings.h"

#include "fuzz/fuzzinput.h"

#include <cstdint>
#include <string>

namespace {

// Gathers everything the writer emits into one string, so the cell can be searched for afterwards.
class TCollect : public TwwExportSink {
public:
    void Write(const std::string& Text) override { Whole += Text; }
    std::string Whole;
};

// &amp; is replaced last, so "&amp;lt;" returns to "&lt;" and not to "<".
std::string Unescaped(const std::string& Html)
{
    std::string Text = StringReplace(Html, "<BR>", "\n", rfReplaceAll);
    for (const auto& [Entity, Char] : {std::pair<const char*, const char*>{"&lt;", "<"},
                                       {"&gt;", ">"},
                                       {"&quot;", "\""},
                                       {"&#39;", "'"},
                                       {"&amp;", "&"}})
        Text = StringReplace(Text, Entity, Char, rfReplaceAll);
    return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
        return 0;
    // The raw bytes are used as they are, NULs and line breaks included.
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    TwwExportSettings S;
    S.ExportType = wwgetHTML;
    S.Options = {esoEmbedURL};
    TwwExportColumn Column;
    Column.ControlType = "URL-Link";
    S.Columns.push_back(Column);
    TwwExportCell Cell;
    Cell.Text = Text;
    TCollect Out;
    TwwHtmlExportWriter Writer(S);
    Writer.Begin(Out);
    Writer.Row(Out, 1, {Cell});
    Writer.End(Out, 1);
    // The cell's content runs from the row-header attribute's closing quote and bracket up to the
    // first </TD> after it.
    const std::string Start = "SCOPE=\"row\">";
    const std::size_t From = Out.Whole.find(Start);
    Check(From != std::string::npos);
    const std::size_t To = Out.Whole.find("</TD>", From);
    Check(To != std::string::npos);
    std::string Inner = Out.Whole.substr(From + Start.size(), To - From - Start.size());
    // Nine is the length of `<A href="`, so the address spans from there to the first `">`.
    if (Inner.rfind("<A href=\"", 0) == 0) {
        const std::size_t Close = Inner.find("\">");
        Check(Close != std::string::npos && Inner.size() >= 4 &&
              Inner.compare(Inner.size() - 4, 4, "</A>") == 0);
        const std::string Address = LowerCase(Unescaped(Inner.substr(9, Close - 9)));
        Check(Address.rfind("http://", 0) == 0 || Address.rfind("https://", 0) == 0 ||
              Address.rfind("mailto:", 0) == 0);
        // Only the link's visible text remains, without the opening tag and the four characters of
        // "</A>".
        Inner = Inner.substr(Close + 2, Inner.size() - Close - 2 - 4);
    }
    // Trailing blanks are cut before CR LF pairs become LF, which is the text the cell should read
    // back as.
    std::string Expected = Text;
    while (!Expected.empty() && Expected.back() == ' ')
        Expected.pop_back();
    Expected = StringReplace(Expected, "\r\n", "\n", rfReplaceAll);
    // A text that is empty or all blanks must produce a non-breaking space.
    if (Expected.empty())
        Check(Inner == "&nbsp;");
    else {
        // Once the line breaks are removed, any '<' left would be markup taken from the text.
        Check(StringReplace(Inner, "<BR>", "", rfReplaceAll).find('<') == std::string::npos);
        Check(Unescaped(Inner) == Expected);
    }
    return 0;
}
