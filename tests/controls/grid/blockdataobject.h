// tests/controls/grid/blockdataobject.h: another program's drag data as the grid meets it: a data
// object offering arbitrary blocks under given formats, with or without a format list.
#pragma once

#include "platform/rtl/globalmemory.h"
#include "platform/ui/ole.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Serves the blocks exactly as given, matching on the format alone, so the grid can be shown data
// it did not make itself.
class TBlockDataObject : public TInterfacedObject<IDataObject> {
public:
    // Blocks: each format with the exact bytes of its global block.
    explicit TBlockDataObject(std::vector<std::pair<CLIPFORMAT, std::string>> Blocks,
                              bool ListsFormats = true)
        : FBlocks(std::move(Blocks)), FListsFormats(ListsFormats)
    {
    }
    // Each call counts, found or not. The first block with the asked format is copied into a new
    // movable global of exactly its size; the aspect and medium asked for are not checked. The
    // caller frees the block with ReleaseStgMedium, since no release object is set.
    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override
    {
        ++Fetches;
        for (const auto& Block : FBlocks) {
            if (Block.first != Format->cfFormat)
                continue;
            const HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE, Block.second.size());
            if (Mem == 0)
                return E_OUTOFMEMORY;
            // An empty block is not locked or copied, so its global has a size of zero.
            if (!Block.second.empty()) {
                std::memcpy(GlobalLock(Mem), Block.second.data(), Block.second.size());
                GlobalUnlock(Mem);
            }
            Medium->tymed = TYMED_HGLOBAL;
            Medium->hGlobal = Mem;
            Medium->pUnkForRelease = nullptr;
            return S_OK;
        }
        return DV_E_FORMATETC;
    }
    HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // Answers for a format as GetData would, without counting a fetch.
    HRESULT QueryGetData(const FORMATETC* Format) override
    {
        for (const auto& Block : FBlocks)
            if (Block.first == Format->cfFormat)
                return S_OK;
        return DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    // The out-parameter is cleared first, so a refusal never leaves it unset. The direction is
    // ignored; when a list is given it holds the blocks in their given order, each with the
    // content aspect, lindex -1 and an HGLOBAL medium.
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** Enum) override
    {
        *Enum = nullptr;
        if (!FListsFormats)
            return E_NOTIMPL;
        std::vector<FORMATETC> Formats;
        for (const auto& Block : FBlocks)
            Formats.push_back(FORMATETC{Block.first, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(Formats.size()), Formats.data(), Enum);
    }
    HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    // Lets a test see whether the data was fetched at all, e.g. zero when the format list is
    // refused.
    int Fetches = 0;

private:
    // Order matters: for a format given twice, GetData and QueryGetData use the first block with
    // it.
    std::vector<std::pair<CLIPFORMAT, std::string>> FBlocks;
    bool FListsFormats;
};
