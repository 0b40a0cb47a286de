// mail/msmsgdecoder.cpp: the message decoder: the header block, the MIME structure, the
// transfer decodings of the parts and uuencoded files.
#include "mail/msmsgdecoder.h"

#include "mail/mailerrors.h"
#include "mail/msmime.h"
#include "mail/msmsg.h"
#include "mail/msutils.h"
#include "mail/msuucode.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <memory>
#include <vector>

namespace {

bool Contains(const std::string& Text, const std::string& Sub)
{
    return Text.find(Sub) != std::string::npos;
}

// Whether the quoted-printable coder reads Line as ending in a soft break.
bool EndsWithSoftBreak(const std::string& Line)
{
    // The same scan as DecodeQPLine, without output: "=" followed only by blanks is a soft break,
    // and "=XX" with two hex digits is skipped whole. So "abc=" is true and "a=3D" is false.
    std::size_t I = 0;
    while (I < Line.size()) {
        if (Line[I] != '=') {
            ++I;
            continue;
        }
        if (Line.find_first_not_of(" \t", I + 1) == std::string::npos)
            return true;
        const bool Escape = I + 2 < Line.size() && HexDigitValue(Line[I + 1]) >= 0 &&
                            HexDigitValue(Line[I + 2]) >= 0;
        I += Escape ? 3 : 1;
    }
    return false;
}

std::string QPDecodeLines(const std::vector<std::string>& Lines)
{
    // Runs the lines through TQuotedPrintable::Decode, so each hard line ends with CR LF: ["ab=",
    // "c"] gives "abc\r\n".
    TStringList List;
    for (const std::string& Line : Lines)
        List.Add(Line);
    TStringStream Stream;
    TQuotedPrintable(&Stream, &List).Decode();
    return Stream.DataString();
}

std::string JoinLines(const std::vector<std::string>& Lines)
{
    // Lines are joined with CR LF between them and none after the last: ["a", "b"] gives "a\r\nb".
    std::string Result;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        if (I > 0)
            Result += "\r\n";
        Result += Lines[I];
    }
    return Result;
}

// The bytes of base64 text split over lines.
std::string Base64DecodeLines(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line;
    return Base64Decode(Text);
}

// The bytes of uuencoded lines; begin and end lines are passed over.
std::string UUDecodeLines(const std::vector<std::string>& Lines)
{
    std::string Bytes;
    for (const std::string& Line : Lines) {
        const std::string Trimmed = Trim(Line);
        // Begin lines, the "`" line and an "end" line (trimmed, any case) are passed over; every
        // other line is decoded by UUDecodeLine.
        if (!IsUUBegin(Line) && Trimmed != "`" && !SameText(Trimmed, "end"))
            Bytes += UUDecodeLine(Line);
    }
    return Bytes;
}

// The bytes of a part's lines: Encoding is its transfer encoding in lower case, TransferEncoding
// the attachment's; unencoded lines are joined by line ends.
std::string DecodePartLines(const std::vector<std::string>& Lines, const std::string& Encoding,
                            Byte TransferEncoding)
{
    // An x-uue encoding is checked first, because NewAttachment also marks it teBase64.
    if (Encoding.starts_with("x-uue"))
        return UUDecodeLines(Lines);
    if (TransferEncoding == teBase64)
        return Base64DecodeLines(Lines);
    if (TransferEncoding == teQuotedPrintable)
        return QPDecodeLines(Lines);
    return JoinLines(Lines);
}

// An attachment for a part of type ContentType, named by its type's or its disposition's name
// in Headers, else Fallback; Encoding is the part's transfer encoding in lower case.
std::unique_ptr<ZevAttItem> NewAttachment(const std::string& ContentType, const ZevHeaders& Headers,
                                          const std::string& Fallback, const std::string& Encoding)
{
    auto Item = std::make_unique<ZevAttItem>();
    // The first word of the Content-Type value is the media type, without its parameters.
    const std::string MediaType = FirstWord(ContentType);
    Item->ContentType = MediaType;
    // The type's "name" parameter is decoded from encoded words, while the disposition's
    // "filename" is taken as it stands. SetFileName replaces ContentType with the type of the
    // name's extension.
    Item->SetFileName(DecodeHeaderWords(GetParamValue("name", ContentType)));
    if (Item->FileName().empty())
        Item->SetFileName(GetParamValue("filename", Headers.GetFieldValue("Content-Disposition")));
    if (Item->FileName().empty()) {
        // For a fallback name, the header's media type is put back after SetFileName has replaced
        // it.
        Item->SetFileName(Fallback);
        Item->ContentType = MediaType;
    }
    // The part's own encoding decides how its lines decode, whatever the name suggests.
    Item->TransferEncoding = Encoding == "base64" || Encoding.starts_with("x-uue") ? teBase64
                             : Encoding == "quoted-printable" ? teQuotedPrintable
                                                              : teNone;
    return Item;
}

} // namespace

ZevCustomDecoder::ZevCustomDecoder(TStream* AStream)
{
    // The whole input is copied into Source here. Decode reads only Source, and the stream is not
    // kept.
    Source.LoadFromStream(AStream);
}

ZevCustomDecoder::~ZevCustomDecoder() = default;

void ZevCustomDecoder::Decode()
{
    // Source restarts at its first line, so every call decodes from the start of the message.
    Source.Reset();
    try {
        ReadHeaderBlock(MessageHeaders);
        ReadHeaders();
        // A MIME-Version value containing "1.0" selects MIME decoding. Without it, the body is
        // plain text that may hold uuencoded files.
        if (Contains(MessageHeaders.GetFieldValue("MIME-Version"), "1.0"))
            DecodeMIME();
        else
            DecodePlain();
    } catch (const EMessageParserError& E) {
        // Parser errors do not propagate: they become body text plus an attachment of the
        // original. Other exceptions still reach the caller.
        ReportError(E.Message());
    }
    TStrings* Body = Target->Body();
    // A last body line of just "." is removed.
    if (Body->Count() > 0 && Body->Get(Body->Count() - 1) == ".")
        Body->Delete(Body->Count() - 1);
}

void ZevCustomDecoder::ReportError(const std::string& Text)
{
    TStrings* Body = Target->Body();
    // Appended after whatever the body already holds.
    Body->Add("The following error has been occured while processing the message:");
    Body->Add(Text);
    Body->Add("The original message will be stored as an attachment");
    // Any Exception while attaching the original is swallowed, so the error text in the body stays
    // the result.
    try {
        auto Item = std::make_unique<ZevAttItem>();
        // SetFileName derives a type from the name. The type and encoding are then set explicitly,
        // so the item is stored as message/rfc822 with no transfer encoding.
        Item->SetFileName("original.eml");
        Item->ContentType = "message/rfc822";
        Item->TransferEncoding = teNone;
        SetAttachmentData(Item.get(), MemoryText(&Source));
        Target->Attachments()->Add(std::move(Item));
    } catch (const Exception&) {
    }
}

void ZevCustomDecoder::ReadHeaderBlock(ZevHeaders& Headers)
{
    Headers.Clear();
    std::string Line;
    // Lines are added until the first empty line, which is consumed, or until the end of Source;
    // the next read starts with the body.
    while (Source.ReadLine(Line) && !Line.empty())
        Headers.Add(Line);
}

ZevCustomDecoder::TLineKind ZevCustomDecoder::ReadPartLine(std::string& Line)
{
    if (!Source.ReadLine(Line))
        return lkEnd;
    // A delimiter line is the boundary, "--" when it closes, and blanks a transport may add.
    if (!Line.starts_with(Boundary))
        return lkData;
    // With Boundary "--xyz": "--xyz" is a separator, "--xyz--  " closes, and "--xyzabc" and "--xy"
    // are data.
    std::size_t Rest = Boundary.size();
    const bool Close = Line.compare(Rest, 2, "--") == 0;
    if (Close)
        Rest += 2;
    if (Line.find_first_not_of(" \t", Rest) != std::string::npos)
        return lkData;
    return Close ? lkClose : lkSeparator;
}

ZevCustomDecoder::TLineKind ZevCustomDecoder::SkipToBoundary()
{
    std::string Line;
    for (;;) {
        // Data lines are discarded. The answer is the kind of the first delimiter, or lkEnd.
        const TLineKind Kind = ReadPartLine(Line);
        if (Kind != lkData)
            return Kind;
    }
}

void ZevCustomDecoder::DecodeMIME()
{
    std::string ContentType = MessageHeaders.GetFieldValue("Content-Type");
    // A message with this exact X-Mailer value has its Content-Type removed and is decoded as
    // text.
    if (MessageHeaders.GetFieldValue("X-Mailer") == "V Mailsystem R #0001") {
        MessageHeaders.DeleteField("Content-Type");
        ContentType.clear();
    }
    const std::string Lower = LowerCase(ContentType);
    // A top-level alternative sets AlternativeTop, so its non-body parts get "_alt." fallback
    // names and ContentType then reports multipart/alternative.
    if (Contains(Lower, "multipart/alternative")) {
        AlternativeTop = true;
        DecodeMultipart(ContentType);
    } else if (Contains(Lower, "multipart")) {
        DecodeMultipart(ContentType);
    } else if (!ContentType.empty() && !Contains(Lower, "text/")) {
        DecodeSinglePart(ContentType);
    } else {
        const std::string Name = GetParamValue("name", ContentType);
        // A text type with a name parameter is an attachment, except for the one name value
        // excluded here. Otherwise the part is the body.
        if (!Name.empty() && Name != "cc:Mail")
            DecodeSinglePart(ContentType);
        else
            DecodeText(ContentType);
    }
}

void ZevCustomDecoder::DecodeMultipart(const std::string& ContentType)
{
    const std::string Param = GetParamValue("Boundary", ContentType);
    // A missing boundary is a parser error, which Decode reports into the body.
    if (Param.empty())
        throw EMessageParserError(MailText(59110));
    // Stored with its "--" prefix, as delimiter lines begin.
    Boundary = "--" + Param;
    // Past the preamble to the first delimiter of Boundary, and the headers of its part.
    TLineKind Last;
    auto EnterFirstPart = [&] {
        // A close delimiter met before any separator is skipped and the search goes on; reaching
        // the end is an error. So on return, Last is always lkSeparator.
        do
            Last = SkipToBoundary();
        while (Last == lkClose);
        if (Last == lkEnd)
            throw EMessageParserError(MailText(59110));
        ReadHeaderBlock(PartHeaders);
        const std::string PartType = PartHeaders.GetFieldValue("Content-Type");
        if (SameText(GetParamValue("charset", PartType), "iso-2022-jp"))
            Target->SetCharSet(csISO2022jp);
    };
    EnterFirstPart();
    const std::string FirstType = PartHeaders.GetFieldValue("Content-Type");
    // A first part that is itself multipart/alternative is entered one level deep: its boundary
    // replaces the outer one, which is kept for LeaveAlternative.
    if (Contains(LowerCase(FirstType), "multipart/alternative")) {
        const std::string Inner = GetParamValue("boundary", FirstType);
        if (Inner.empty())
            throw EMessageParserError(MailText(59110));
        InAlternative = true;
        OuterBoundary = Boundary;
        Boundary = "--" + Inner;
        EnterFirstPart();
    }

    // Leaves an alternative group that has ended for the outer parts.
    auto LeaveAlternative = [&] {
        InAlternative = false;
        Boundary = OuterBoundary;
        // The rest of the inner group, up to the next outer delimiter, is discarded; reaching the
        // end of input there is an error.
        Last = SkipToBoundary();
        if (Last == lkEnd)
            throw EMessageParserError(MailText(59109));
    };

    // PartHeaders belong to the part still to be decoded until it is.
    bool HeadersPending = true;
    const std::string TextType = LowerCase(FirstWord(PartHeaders.GetFieldValue("Content-Type")));
    // An untyped or text first part is the body. Any other first part falls to the loop below as
    // an attachment, with its headers already read.
    if (TextType.empty() || TextType.starts_with("text/")) {
        Last = DecodeTextPart();
        HeadersPending = false;
        if (Last == lkEnd)
            throw EMessageParserError(MailText(59110));
        // A close right after the body part ends a single-body message, which takes that part's
        // type. Inside an alternative group, the outer parts follow.
        if (Last == lkClose) {
            if (!InAlternative) {
                Target->SetContentType(TextType.empty() ? "text/plain" : TextType);
                return;
            }
            LeaveAlternative();
        }
    }
    // Each separator starts one more attachment part. A close or the end of input stops the loop,
    // and the end of input raises no error here.
    while (Last == lkSeparator) {
        PumpMessages();
        if (!HeadersPending)
            ReadHeaderBlock(PartHeaders);
        HeadersPending = false;
        Last = DecodeAttachmentPart();
        // When a part inside an alternative group ends with that group's close, decoding returns
        // to the outer boundary and goes on if the next outer delimiter is a separator.
        if (Last != lkSeparator && InAlternative)
            LeaveAlternative();
    }
}

ZevCustomDecoder::TLineKind ZevCustomDecoder::DecodeTextPart()
{
    const std::string Encoding =
        LowerCase(Trim(PartHeaders.GetFieldValue("Content-Transfer-Encoding")));
    TStrings* Body = Target->Body();
    // The body holds only the last text part read.
    Body->Clear();
    // A quoted-printable body marks the charset csISO8859.
    if (Encoding == "quoted-printable")
        Target->SetCharSet(csISO8859);
    std::vector<std::string> Lines;
    std::string Line;
    TLineKind Kind;
    while ((Kind = ReadPartLine(Line)) == lkData)
        Lines.push_back(Line);
    // The line end before a delimiter belongs to the delimiter.
    if (Kind != lkEnd && !Lines.empty() && Lines.back().empty())
        Lines.pop_back();
    // Base64 and quoted-printable text is decoded and split into lines by SetText; other encodings
    // keep the lines as read.
    if (Encoding == "base64") {
        Body->SetText(Base64DecodeLines(Lines));
    } else if (Encoding == "quoted-printable") {
        Body->SetText(QPDecodeLines(Lines));
    } else {
        AssignLines(Body, Lines);
    }
    // The delimiter kind tells DecodeMultipart what follows.
    return Kind;
}

ZevCustomDecoder::TLineKind ZevCustomDecoder::DecodeAttachmentPart()
{
    std::string Type = PartHeaders.GetFieldValue("Content-Type");
    // A part without a Content-Type is treated as text/plain.
    if (Type.empty())
        Type = "text/plain";
    const std::string Encoding =
        LowerCase(Trim(PartHeaders.GetFieldValue("Content-Transfer-Encoding")));
    try {
        // Fallback names count from the current number of attachments: a third unnamed attachment
        // is "att.2", or "_alt.2" inside an alternative.
        const bool Alternative = InAlternative || AlternativeTop;
        auto Item = NewAttachment(Type, PartHeaders,
                                  (Alternative ? "_alt." : "att.") +
                                      std::to_string(Target->Attachments()->Count()),
                                  Encoding);
        std::vector<std::string> Lines;
        std::string Line;
        TLineKind Kind;
        while ((Kind = ReadPartLine(Line)) == lkData)
            Lines.push_back(Line);
        std::string Bytes = DecodePartLines(Lines, Encoding, Item->TransferEncoding);
        // Quoted-printable decoding ends each hard line with CR LF. Before a delimiter, that last
        // CR LF belongs to the delimiter and is cut, unless the last line was a soft break or
        // ended in byte 0x1A, where none was added.
        if (Item->TransferEncoding == teQuotedPrintable) {
            if (Kind != lkEnd && !Lines.empty() && !EndsWithSoftBreak(Lines.back()) &&
                (Lines.back().empty() || Lines.back().back() != '\x1A') && Bytes.size() >= 2)
                Bytes.resize(Bytes.size() - 2);
        } else if (Item->TransferEncoding == teNone) {
            // Joined lines have no final line end, so a part that runs to the end of input gets
            // one added.
            if (Kind == lkEnd && !Lines.empty())
                Bytes += "\r\n";
        }
        SetAttachmentData(Item.get(), Bytes);
        Target->Attachments()->Add(std::move(Item));
        return Kind;
    } catch (const EMessageParserError&) {
        // Parser errors pass through unchanged. Any other Exception while building the attachment
        // becomes a parser error, so Decode reports it into the body.
        throw;
    } catch (const Exception&) {
        throw EMessageParserError(MailText(59111));
    }
}

void ZevCustomDecoder::DecodeSinglePart(const std::string& ContentType)
{
    // An empty type is refused with a parser error.
    if (ContentType.empty())
        throw EMessageParserError(MailText(59108));
    const std::string Encoding =
        LowerCase(Trim(MessageHeaders.GetFieldValue("Content-Transfer-Encoding")));
    // The encoding and names come from the message's own headers, since the whole body is this one
    // part.
    auto Item = NewAttachment(ContentType, MessageHeaders,
                              "att." + std::to_string(Target->Attachments()->Count()), Encoding);
    std::vector<std::string> Lines;
    std::string Line;
    while (Source.ReadLine(Line)) {
        // A base64 body stops at a line of just "."; other encodings keep reading to the end.
        if (Item->TransferEncoding == teBase64 && Line == ".")
            break;
        Lines.push_back(Line);
    }
    std::string Bytes = DecodePartLines(Lines, Encoding, Item->TransferEncoding);
    if (Item->TransferEncoding == teQuotedPrintable) {
        // When Source.LineEnded is false, the CR LF that quoted-printable decoding added after the
        // last line is removed, unless that line is a soft break.
        if (!Source.LineEnded && !Lines.empty() && !EndsWithSoftBreak(Lines.back()) &&
            Bytes.size() >= 2 && Bytes.compare(Bytes.size() - 2, 2, "\r\n") == 0)
            Bytes.resize(Bytes.size() - 2);
    } else if (Item->TransferEncoding == teNone) {
        // Unencoded lines get a final CR LF back when Source.LineEnded is true.
        if (Source.LineEnded && !Lines.empty())
            Bytes += "\r\n";
    }
    SetAttachmentData(Item.get(), Bytes);
    Target->Attachments()->Add(std::move(Item));
}

void ZevCustomDecoder::DecodeText(const std::string& ContentType)
{
    const std::string MediaType = LowerCase(FirstWord(ContentType));
    // Only HTML and RTF set the message's content type; other text types leave it as it is.
    if (MediaType == "text/html" || MediaType == "text/rtf")
        Target->SetContentType(MediaType);
    TStrings* Body = Target->Body();
    Body->Clear();
    const std::string Encoding =
        LowerCase(Trim(MessageHeaders.GetFieldValue("Content-Transfer-Encoding")));
    // "from quoted-printable to 8bit" means the text is no longer quoted-printable.
    const bool QP = Encoding == "quoted-printable" ||
                    (Encoding.empty() &&
                     Contains(LowerCase(MessageHeaders.GetFieldValue("X-MIME-Autoconverted")),
                              "to quoted-printable"));
    const bool Base64 = Encoding == "base64";
    // The charset checks run in this order, so a quoted-printable body ends up csISO8859 even when
    // the charset parameter is iso-2022-jp.
    if (SameText(GetParamValue("charset", ContentType), "iso-2022-jp"))
        Target->SetCharSet(csISO2022jp);
    if (QP)
        Target->SetCharSet(csISO8859);

    std::string Line;
    // For base64 text, empty lines and "." lines are skipped; the rest is decoded at once and
    // split into body lines.
    if (Base64) {
        std::string Text;
        while (Source.ReadLine(Line))
            if (!Line.empty() && Line != ".")
                Text += Line;
        Body->SetText(Base64Decode(Text));
        return;
    }
    std::vector<std::string> Lines;
    while (Source.ReadLine(Line)) {
        if (IsUUBegin(Line)) {
            // A uuencoded file in a MIME text body: read the message again as plain text.
            Source.Reset();
            Body->Clear();
            ReadHeaderBlock(MessageHeaders);
            // ReadHeaders runs a second time on the same block, which is why
            // ZevMessage::ReadHeaders clears its address lists first.
            ReadHeaders();
            MessageHeaders.DeleteField("MIME-VERSION");
            MessageHeaders.DeleteField("CONTENT-TYPE");
            MessageHeaders.DeleteField("CONTENT-TRANSFER-ENCODING");
            DecodePlain();
            return;
        }
        Lines.push_back(Line);
    }
    // Quoted-printable lines are decoded and split by SetText; other lines become body lines
    // unchanged.
    if (QP)
        Body->SetText(QPDecodeLines(Lines));
    else
        AssignLines(Body, Lines);
}

void ZevCustomDecoder::DecodePlain()
{
    TStrings* Body = Target->Body();
    std::string Line;
    bool Begin = false;
    // Lines before the first uuencode begin line are the body.
    while (Source.ReadLine(Line)) {
        if (IsUUBegin(Line)) {
            Begin = true;
            break;
        }
        Body->Add(Line);
    }
    if (!Begin)
        return;
    // A message holding a uuencoded file is marked meUU, so ContentType reports none.
    Target->SetEncoding(meUU);
    // The blank line that sets a file apart from the text before it.
    if (Body->Count() > 0 && Body->Get(Body->Count() - 1).empty())
        Body->Delete(Body->Count() - 1);
    while (Begin) {
        try {
            auto Item = std::make_unique<ZevAttItem>();
            // The name comes from the begin line, else "att.<count>"; SetFileName also sets the
            // type and encoding from it.
            std::string Name = UUFileName(Line);
            if (Name.empty())
                Name = "att." + std::to_string(Target->Attachments()->Count());
            Item->SetFileName(Name);
            std::string Bytes;
            while (Source.ReadLine(Line)) {
                const std::string Trimmed = Trim(Line);
                // The "`" line or an "end" line (trimmed, any case) closes the file, and so does
                // the end of input.
                if (Trimmed == "`" || SameText(Trimmed, "end"))
                    break;
                Bytes += UUDecodeLine(Line);
            }
            SetAttachmentData(Item.get(), Bytes);
            Target->Attachments()->Add(std::move(Item));
        } catch (const Exception&) {
            // Any Exception while building the file becomes a parser error, so Decode reports it
            // into the body.
            throw EMessageParserError(MailText(59111));
        }
        Begin = false;
        // Lines after a file, up to the next begin line, are read past and not added to the body.
        while (Source.ReadLine(Line))
            if (IsUUBegin(Line)) {
                Begin = true;
                break;
            }
    }
}

void ZevMessageDecoder::ReadHeaders()
{
    // Hands the header block to the message, which takes its addresses, subject, priority and
    // receipt flag and keeps a copy of the block.
    Target->ReadHeaders(&MessageHeaders);
}

void ZevArticleDecoder::ReadHeaders()
{
    // Hands the header block to the article, which takes its sender, path, newsgroups, message id
    // and subject.
    Target->ReadHeaders(&MessageHeaders);
}
