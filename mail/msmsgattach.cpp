// mail/msmsgattach.cpp: attachment items and lists.
#include "mail/msmsgattach.h"

#include "mail/msutils.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

namespace {

// Source as a T to copy from, or nil when there is nothing to copy: Source is Self, or of
// another class, which is handed to the base class's Assign.
template <class T>
const T* AssignSource(T* Self, const TPersistent* Source)
{
    const auto* Typed = dynamic_cast<const T*>(Source);
    // A source of another class goes to TPersistent::Assign, and the caller then copies nothing.
    if (Typed == nullptr)
        Self->TPersistent::Assign(Source);
    // Self-assignment returns nil because ZevAttItem::Assign clears its data before reading the
    // source's, which would lose the bytes when both are the same item.
    return Typed == Self ? nullptr : Typed;
}

} // namespace

std::string MemoryText(TMemoryStream* Stream)
{
    // Copies all Size bytes from the start of the buffer, whatever Position is.
    return std::string(static_cast<const char*>(Stream->Memory()),
                       static_cast<std::size_t>(Stream->Size()));
}

void SetAttachmentData(ZevAttItem* Item, const std::string& Bytes)
{
    Item->Data()->Clear();
    Item->Data()->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    // Rewound so the next reader starts at the first byte.
    Item->Data()->SetPosition(0);
}

std::string SafeAttachmentName(const std::string& FileName)
{
    // Both "/" and "\" count as separators: "dir\sub/a.txt" gives "a.txt", while "a/.." and "x/"
    // give "".
    const std::size_t Slash = FileName.find_last_of("/\\");
    const std::string Name = Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
    if (Name.empty() || Name == "." || Name == "..")
        return "";
    for (const char C : Name)
        if (static_cast<unsigned char>(C) < 32 || C == 127)
            return "";
    return Name;
}

// ZevAttItem

ZevAttItem::ZevAttItem() : FData(std::make_unique<TMemoryStream>()) {}

ZevAttItem::~ZevAttItem() = default;

void ZevAttItem::SetFileName(const std::string& Value)
{
    FFileName = Value;
    // An empty name keeps the old ContentType and TransferEncoding.
    if (Value.empty())
        return;
    ContentType = GetMimeType(Value);
    const std::string Upper = UpperCase(ContentType);
    // Compared upper-cased, so the check ignores the case GetMimeType returns.
    if (Upper == "TEXT/PLAIN" || Upper == "TEXT/RTF" || Upper == "TEXT/HTML")
        TransferEncoding = teQuotedPrintable;
    else if (Upper == "MESSAGE/RFC822")
        TransferEncoding = teNone;
    else
        TransferEncoding = teBase64;
}

void ZevAttItem::Assign(const TPersistent* Source)
{
    const ZevAttItem* Item = AssignSource(this, Source);
    if (Item == nullptr)
        return;
    // Copies the bytes into this item's own stream. The file name is set directly, not through
    // SetFileName, so the copied ContentType and TransferEncoding are not recomputed.
    SetAttachmentData(this, MemoryText(Item->Data()));
    ContentType = Item->ContentType;
    TransferEncoding = Item->TransferEncoding;
    FFileName = Item->FFileName;
}

// ZevAttList

ZevAttItem* ZevAttList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)].get();
}

ZevAttItem* ZevAttList::Add()
{
    return Add(std::make_unique<ZevAttItem>());
}

ZevAttItem* ZevAttList::Add(std::unique_ptr<ZevAttItem> Item)
{
    // The list takes ownership. The returned pointer stays valid until Clear, Assign or a read
    // replaces the items.
    FItems.push_back(std::move(Item));
    return FItems.back().get();
}

void ZevAttList::Clear()
{
    FItems.clear();
}

void ZevAttList::Assign(const TPersistent* Source)
{
    const ZevAttList* List = AssignSource(this, Source);
    if (List == nullptr)
        return;
    // Copies are built aside and swapped in at the end, so an exception during copying leaves the
    // current items untouched.
    std::vector<std::unique_ptr<ZevAttItem>> Copies;
    for (const auto& Item : List->FItems) {
        Copies.push_back(std::make_unique<ZevAttItem>());
        Copies.back()->Assign(Item.get());
    }
    FItems = std::move(Copies);
}

void ZevAttList::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    Filer->DefineProperty(
        "Items",
        [this](TReader* Reader) {
            // Items are gathered aside and replace FItems only after the list end is read, so a
            // read error keeps the old items.
            std::vector<std::unique_ptr<ZevAttItem>> Read;
            Reader->ReadListBegin();
            while (!Reader->EndOfList()) {
                auto Item = std::make_unique<ZevAttItem>();
                // SetFileName derives a type and an encoding, then the stored ContentType and
                // TransferEncoding overwrite them, so the streamed values win.
                Item->SetFileName(Reader->ReadString());
                Item->ContentType = Reader->ReadString();
                const int Encoding = Reader->ReadInteger();
                // TransferEncoding is a Byte, so values outside 0 to 255 are rejected rather than
                // truncated.
                if (Encoding < 0 || Encoding > 255)
                    throw EReadError("Invalid transfer encoding " + std::to_string(Encoding));
                Item->TransferEncoding = static_cast<Byte>(Encoding);
                Read.push_back(std::move(Item));
            }
            Reader->ReadListEnd();
            FItems = std::move(Read);
        },
        [this](TWriter* Writer) {
            // Writes the three fields in the order the reader expects; changing one side requires
            // changing the other.
            Writer->WriteListBegin();
            for (const auto& Item : FItems) {
                Writer->WriteString(Item->FileName());
                Writer->WriteString(Item->ContentType);
                Writer->WriteInteger(Item->TransferEncoding);
            }
            Writer->WriteListEnd();
        },
        !FItems.empty());
}
