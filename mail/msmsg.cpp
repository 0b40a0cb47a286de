// mail/msmsg.cpp: the message model.
#include "mail/msmsg.h"

#include "mail/mailerrors.h"
#include "mail/msutils.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

namespace {

// The name part of an attachment's file name, lower-cased; names from other systems may use
// either folder delimiter.
std::string BaseNameLower(const std::string& FileName)
{
    const std::size_t Slash = FileName.find_last_of("/\\");
    return LowerCase(Slash == std::string::npos ? FileName : FileName.substr(Slash + 1));
}

// Counter 1 keeps the name. Any other counter goes in before the part ExtractFileExt returns, so
// "a.txt" with 3 becomes "a (3).txt" when that part is ".txt".
std::string WithCounter(const std::string& Name, int Counter)
{
    if (Counter == 1)
        return Name;
    const std::string Extension = ExtractFileExt(Name);
    return Name.substr(0, Name.size() - Extension.size()) + " (" + IntToStr(Counter) + ")" +
           Extension;
}

// All the attachment's bytes, from the start of its buffer, whatever the stream's position.
std::string DataOf(const ZevAttItem* Item)
{
    TMemoryStream* Data = Item->Data();
    return std::string(static_cast<const char*>(Data->Memory()),
                       static_cast<std::size_t>(Data->Size()));
}

void ParseAddressList(const ZevHeaders* Headers, const std::string& Name, ZevAddressList* List)
{
    // Each value GetFieldList returns for Name gets its own new entry, appended after what List
    // already holds.
    TStringList Items;
    Headers->GetFieldList(Name, &Items);
    for (int I = 0; I < Items.Count(); ++I)
        ParseMailAddress(Items.Get(I), List->Add());
}

bool HasAddress(const ZevAddressList* List)
{
    // Entries with an empty Address do not count, so a list holding only names fails Validate.
    for (int I = 0; I < List->Count(); ++I)
        if (!List->Items(I)->Address.empty())
            return true;
    return false;
}

} // namespace

// ZevCustomMessage

namespace {

void PublishMessages()
{
    // The static's initializer runs on the first construction only, and the language makes it run
    // once even when constructions race. It registers the enumeration names and the published
    // fields and properties, with the defaults meMIME, csUSASCII and ptNormal.
    static const bool Done = [] {
        RegisterEnumeration<TMsgEncoding>({"meMIME", "meUU"});
        RegisterEnumeration<TCharSet>({"csUSASCII", "csISO8859", "csISO2022jp"});
        RegisterEnumeration<TPriority>({"ptLow", "ptNormal", "ptHigh"});
        TPublished<ZevMailAddress>()
            .Field("Name", &ZevMailAddress::Name)
            .Field("Address", &ZevMailAddress::Address);
        using M = ZevCustomMessage;
        TPublished<M>()
            .Property("Attachments", &M::Attachments, &M::SetAttachments)
            .Property("ContentType", &M::ContentType, &M::SetContentType)
            .Property("Encoding", &M::Encoding, &M::SetEncoding)
            .Default(meMIME)
            .Property("Sender", &M::Sender)
            .Property("Subject", &M::Subject, &M::SetSubject)
            .Property("CharSet", &M::CharSet, &M::SetCharSet)
            .Default(csUSASCII)
            .Property("Headers", &M::Headers, &M::SetHeaders)
            .Property("Body", &M::Body, &M::SetBody);
        TPublished<ZevMessage>()
            .Property("Recipients", &ZevMessage::Recipients, &ZevMessage::SetRecipients)
            .Property("CC", &ZevMessage::CC, &ZevMessage::SetCC)
            .Property("BCC", &ZevMessage::BCC, &ZevMessage::SetBCC)
            .Property("ReturnReceipt", &ZevMessage::ReturnReceipt, &ZevMessage::SetReturnReceipt)
            .Property("Priority", &ZevMessage::Priority, &ZevMessage::SetPriority)
            .Default(ptNormal);
        return true;
    }();
    (void)Done;
}

} // namespace

ZevCustomMessage::ZevCustomMessage(TComponent* AOwner)
    : TComponent(AOwner), FAttachments(std::make_unique<ZevAttList>()),
      FSender(std::make_unique<ZevMailAddress>()), FHeaders(std::make_unique<ZevHeaders>()),
      FBody(std::make_unique<TStringList>())
{
    PublishMessages();
}

ZevCustomMessage::~ZevCustomMessage() = default;

void ZevCustomMessage::SetAttachments(const ZevAttList* Value)
{
    // Copies the items deeply and resets the stored content type by count. ContentType() may still
    // answer differently from this stored value.
    FAttachments->Assign(Value);
    FContentType = FAttachments->Count() == 0 ? "text/plain" : "multipart/mixed";
}

std::string ZevCustomMessage::ContentType() const
{
    // A uuencoded message has no content type, and the stored one is cleared as well.
    if (FEncoding == meUU) {
        FContentType.clear();
        return "";
    }
    const int Count = FAttachments->Count();
    if (Count > 0) {
        // Checked first: when every attachment's base name starts with "_alt.", the answer is
        // multipart/alternative even if there is a body. An empty list skips this check.
        bool AllAlternatives = true;
        for (int I = 0; I < Count && AllAlternatives; ++I)
            AllAlternatives =
                BaseNameLower(FAttachments->Items(I)->FileName()).rfind("_alt.", 0) == 0;
        if (AllAlternatives)
            return "multipart/alternative";
    }
    // A lone attachment standing for the body, with no body lines, makes the message that text
    // type, and the answer is stored.
    if (Count == 1 && FBody->Count() == 0) {
        const std::string Name = BaseNameLower(FAttachments->Items(0)->FileName());
        if (Name == "_rtfbody.rtf")
            return FContentType = "text/rtf";
        if (Name == "_htmbody.htm")
            return FContentType = "text/html";
    }
    // With body lines and attachments the answer is multipart/mixed. With body lines only it is
    // the stored type, or text/plain when none is stored.
    if (FBody->Count() > 0) {
        if (Count > 0)
            return FContentType = "multipart/mixed";
        return FContentType.empty() ? "text/plain" : FContentType;
    }
    // With no body, a single attachment lends its own type, none gives text/plain, and several
    // give multipart/mixed.
    if (Count == 1)
        return FAttachments->Items(0)->ContentType;
    return Count == 0 ? "text/plain" : "multipart/mixed";
}

void ZevCustomMessage::SetContentType(const std::string& Value)
{
    // Stored lower-cased, so "Text/HTML" reads back as "text/html" wherever ContentType returns
    // the stored value.
    FContentType = LowerCase(Value);
}

void ZevCustomMessage::SetHeaders(const ZevHeaders* Value)
{
    FHeaders->Assign(Value);
}

void ZevCustomMessage::SetBody(const TStrings* Value)
{
    FBody->Assign(Value);
}

void ZevCustomMessage::Validate()
{
    // The base rule: a sender address must be set. Subclasses add their own checks after this one.
    if (FSender->Address.empty())
        throw EMessageError(MailText(59100));
}

void ZevCustomMessage::Clear()
{
    FBody->Clear();
    FAttachments->Clear();
    FSender->Clear();
    FHeaders->Clear();
    FSubject.clear();
    FContentType.clear();
    // Encoding and charset return to their published defaults.
    FEncoding = meMIME;
    FCharSet = csUSASCII;
}

void ZevCustomMessage::LoadFromFile(const std::string& FileName)
{
    // Cleared before opening, so a file that cannot be opened leaves the message empty. The file
    // is opened read-only, and others may not write to it while it is read.
    Clear();
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&Stream);
}

std::vector<std::string> ZevCustomMessage::SaveAttachments(const std::string& Folder) const
{
    // Each attachment tries its own name, then "name (2)", "name (3)" and so on, up to this
    // counter, before giving up.
    constexpr int MaxCounter = 1000;
    std::vector<std::string> Written;
    for (int I = 0; I < FAttachments->Count(); ++I) {
        const ZevAttItem* Item = FAttachments->Items(I);
        // Only the last path part of the stored name is used. A name that SafeAttachmentName
        // rejects becomes "att.<index>".
        std::string Name = SafeAttachmentName(Item->FileName());
        if (Name.empty())
            Name = "att." + IntToStr(I);
        // Written whole under a hidden name first, then renamed to a name nobody has taken.
        std::string Temporary;
        // The first free name ".att-<index>-<n>.tmp" in Folder, with n counting from 0, holds the
        // data until the rename.
        for (int Counter = 0; Temporary.empty() || FileExists(Temporary); ++Counter)
            Temporary = PathJoin(Folder, ".att-" + IntToStr(I) + "-" + IntToStr(Counter) + ".tmp");
        AtomicWriteFile(Temporary, DataOf(Item));
        std::string Target;
        // Each failed rename tries the next name: if "a.txt" and "a (2).txt" both fail, the file
        // becomes "a (3).txt".
        for (int Counter = 1; Target.empty(); ++Counter) {
            const std::string Candidate = PathJoin(Folder, WithCounter(Name, Counter));
            if (RenameFile(Temporary, Candidate))
                Target = Candidate;
            else if (Counter == MaxCounter) {
                DeleteFile(Temporary);
                throw EFCreateError("Cannot create file \"" + PathJoin(Folder, Name) + "\".");
            }
        }
        // The result lists the final paths in attachment order.
        Written.push_back(Target);
    }
    return Written;
}

void ZevCustomMessage::Loaded()
{
    TComponent::Loaded();
    // At design time the stored file names are not read. Otherwise each named attachment's data is
    // loaded from that file, since the streamed Items carry no data.
    if (ComponentState().Contains(csDesigning))
        return;
    for (int I = 0; I < FAttachments->Count(); ++I) {
        ZevAttItem* Item = FAttachments->Items(I);
        if (!Item->FileName().empty())
            Item->Data()->LoadFromFile(Item->FileName());
    }
}

// ZevMessage

ZevMessage::ZevMessage(TComponent* AOwner)
    : ZevCustomMessage(AOwner), FRecipients(std::make_unique<ZevAddressList>()),
      FCC(std::make_unique<ZevAddressList>()), FBCC(std::make_unique<ZevAddressList>())
{
}

ZevMessage::~ZevMessage() = default;

void ZevMessage::Validate()
{
    ZevCustomMessage::Validate();
    // At least one To, CC or BCC entry must carry an address; names alone do not count.
    if (!HasAddress(FRecipients.get()) && !HasAddress(FCC.get()) && !HasAddress(FBCC.get()))
        throw EMessageError(MailText(59101));
}

void ZevMessage::SaveToStream(TStream* Stream)
{
    // The encoder reads this message and writes its encoded form to Stream.
    ZevMessageEncoder Encoder(this);
    Encoder.Output = Stream;
    Encoder.Encode();
}

void ZevMessage::LoadFromStream(TStream* Stream)
{
    // Cleared first, so fields the stream does not set keep no earlier values. The decoder copies
    // the whole stream when it is constructed and then fills this message.
    Clear();
    ZevMessageDecoder Decoder(Stream);
    Decoder.Target = this;
    Decoder.Decode();
}

void ZevMessage::Clear()
{
    ZevCustomMessage::Clear();
    FRecipients->Clear();
    FCC->Clear();
    FBCC->Clear();
    // The receipt flag returns to false and the priority to ptNormal, its published default.
    FReturnReceipt = false;
    FPriority = ptNormal;
}

void ZevMessage::ReadHeaders(ZevHeaders* AHeaders)
{
    // The sender is parsed from From into the existing Sender object.
    ParseMailAddress(AHeaders->GetFieldValue("From"), Sender());
    // The decoder may read the header block twice (a uuencoded file in a MIME text body).
    FRecipients->Clear();
    FCC->Clear();
    FBCC->Clear();
    ParseAddressList(AHeaders, "TO", FRecipients.get());
    ParseAddressList(AHeaders, "CC", FCC.get());
    ParseAddressList(AHeaders, "BCC", FBCC.get());
    // An empty or missing Subject keeps the subject already set.
    const std::string Subject = AHeaders->GetFieldValue("Subject");
    if (!Subject.empty())
        SetSubject(Subject);
    // "1 (Highest)" is as common as a bare "1".
    const std::string Priority = GetToken(AHeaders->GetFieldValue("X-Priority"), 0, true);
    // Only "1" and "5" are recognised: "1 (Highest)" gives ptHigh, "5" gives ptLow, and anything
    // else, even "2", gives ptNormal.
    FPriority = Priority == "1" ? ptHigh : Priority == "5" ? ptLow : ptNormal;
    // The flag is only raised here, never lowered, so Clear is what resets it.
    if (!AHeaders->GetFieldValue("Return-receipt-to").empty())
        FReturnReceipt = true;
    // The whole block is kept, including the fields already read into properties above.
    SetHeaders(AHeaders);
}

// ZevArticle

void ZevArticle::Validate()
{
    // Beyond the sender, an article needs newsgroups and a subject, checked in that order, so the
    // first missing one is the one reported.
    ZevCustomMessage::Validate();
    if (FNewsGroups.empty())
        throw EMessageError(MailText(59115));
    if (Subject().empty())
        throw EMessageError(MailText(59116));
}

void ZevArticle::SaveToStream(TStream* Stream)
{
    ZevArticleEncoder Encoder(this);
    Encoder.Output = Stream;
    Encoder.Encode();
}

void ZevArticle::LoadFromStream(TStream* Stream)
{
    Clear();
    ZevArticleDecoder Decoder(Stream);
    Decoder.Target = this;
    Decoder.Decode();
}

void ZevArticle::Clear()
{
    ZevCustomMessage::Clear();
    // Also empties the newsgroups, message id and path; the base call clears the sender and body.
    FNewsGroups.clear();
    MessageID.clear();
    Path.clear();
}

void ZevArticle::ReadHeaders(ZevHeaders* AHeaders)
{
    ParseMailAddress(AHeaders->GetFieldValue("From"), Sender());
    // Path, Newsgroups and Message-ID are copied as raw values, unlike From, which is parsed.
    Path = AHeaders->GetFieldValue("PATH");
    FNewsGroups = AHeaders->GetFieldValue("NEWSGROUPS");
    MessageID = AHeaders->GetFieldValue("MESSAGE-ID");
    const std::string Subject = AHeaders->GetFieldValue("Subject");
    if (!Subject.empty())
        SetSubject(Subject);
    SetHeaders(AHeaders);
}
