/*
 * Implements the two history stores behind one interface. The INI store reads a section's
 * key=value lines and rewrites the whole section through one TIniUpdate commit. The registry store
 * reads and writes binary values under a key of HKEY_CURRENT_USER. MakeHistoryStore picks the kind
 * from the storage type, and each store keeps only the file name or key path, opening the file or
 * registry anew on every call.
 */
#include "dataaware/edit/wwhistorystore.h"

#include "platform/rtl/inifile.h"
#include "platform/rtl/iniupdate.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"

namespace {

class TIniHistoryStore : public TwwHistoryStore {
public:
    explicit TIniHistoryStore(const std::string& FileName) : FFileName(FileName) {}

    std::vector<TwwHistoryItem> ReadItems(const std::string& Section) override
    {
        // "key=value" lines of one read; a key holds no '='.
        TStringList Lines;
        TIniFile(FFileName).ReadSectionValues(Section, &Lines);
        std::vector<TwwHistoryItem> Items;
        Items.reserve(static_cast<size_t>(Lines.Count()));
        for (int I = 0; I < Lines.Count(); ++I) {
            const std::string& Line = Lines.LineRef(I);
            const std::size_t Equals = Line.find('=');
            // The line is split at the first '='; e.g. "3=abc" gives name 3 and data abc.
            Items.push_back({Line.substr(0, Equals), Line.substr(Equals + 1)});
        }
        return Items;
    }

    void WriteItems(const std::string& Section, const std::vector<TwwHistoryItem>& Items) override
    {
        TIniUpdate Update(FFileName);
        // Erasing first drops keys left by an earlier, longer save; nothing reaches the file
        // before Commit.
        Update.EraseSection(Section);
        for (const TwwHistoryItem& Item : Items)
            Update.WriteString(Section, Item.Name, Item.Data);
        Update.Commit();
    }

private:
    std::string FFileName;
};

class TRegistryHistoryStore : public TwwHistoryStore {
public:
    explicit TRegistryHistoryStore(const std::string& FileName) : FFileName(FileName) {}

    std::vector<TwwHistoryItem> ReadItems(const std::string& Section) override
    {
        TRegistry Registry(KEY_READ);
        Registry.SetRootKey(HKEY_CURRENT_USER);
        if (!Registry.OpenKeyReadOnly(FFileName))
            return {};
        // A negative size means the value was not found, which reads as no items.
        const int Size = Registry.GetDataSize(Section);
        if (Size < 0)
            return {};
        std::string Data(static_cast<size_t>(Size), '\0');
        // The data is trimmed to the byte count ReadBinaryData reports.
        Data.resize(static_cast<size_t>(Registry.ReadBinaryData(Section, Data.data(), Size)));
        return {{Section, std::move(Data)}};
    }

    // Section is not needed here: each item carries its own value name, and HistoryItems names the
    // history item after the section.
    void WriteItems(const std::string&, const std::vector<TwwHistoryItem>& Items) override
    {
        TRegistry Registry;
        Registry.SetRootKey(HKEY_CURRENT_USER);
        // CreateKey raises with the reason the key could not be made.
        if (!Registry.OpenKey(FFileName, true) &&
            !(Registry.CreateKey(FFileName) && Registry.OpenKey(FFileName, false)))
            throw ERegistryException("Failed to create key " + FFileName);
        for (const TwwHistoryItem& Item : Items)
            Registry.WriteBinaryData(Item.Name, Item.Data.data(),
                                     static_cast<int>(Item.Data.size()));
    }

private:
    std::string FFileName;
};

} // namespace

std::unique_ptr<TwwHistoryStore> MakeIniHistoryStore(const std::string& FileName)
{
    return std::make_unique<TIniHistoryStore>(FileName);
}

std::unique_ptr<TwwHistoryStore> MakeRegistryHistoryStore(const std::string& FileName)
{
    return std::make_unique<TRegistryHistoryStore>(FileName);
}

std::unique_ptr<TwwHistoryStore> MakeHistoryStore(TwwStorageType StorageType,
                                                  const std::string& FileName)
{
    // Any type other than stRegistry gets the INI store.
    if (StorageType == stRegistry)
        return MakeRegistryHistoryStore(FileName);
    return MakeIniHistoryStore(FileName);
}
