// mail/mspop3cl.cpp: the message-info list of the POP3 client.
#include "mail/mspop3cl.h"

#include "platform/rtl/exceptions.h"

ZevRemoteInfoItem* ZevRemoteInfo::GetItem(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)].get();
}

void ZevRemoteInfo::Clear()
{
    while (!FItems.empty())
        FItems.pop_back();
}

void ZevRemoteInfo::Add(std::unique_ptr<ZevRemoteInfoItem> Item)
{
    FItems.push_back(std::move(Item));
}

void ZevRemoteInfo::Recycle()
{
    // Last first, so that the new item i is the old item i, whose lines are likely the same.
    FRecycled.reserve(FRecycled.size() + FItems.size());
    while (!FItems.empty()) {
        FRecycled.push_back(std::move(FItems.back()));
        FItems.pop_back();
    }
}

std::unique_ptr<ZevRemoteInfoItem> ZevRemoteInfo::NewItem()
{
    if (FRecycled.empty())
        return std::make_unique<ZevRemoteInfoItem>();
    std::unique_ptr<ZevRemoteInfoItem> Item = std::move(FRecycled.back());
    FRecycled.pop_back();
    Item->Flags = 0;
    Item->Size = 0;
    Item->UIDL.clear();
    return Item;
}

void ZevRemoteInfo::DropRecycled()
{
    FRecycled.clear();
}
