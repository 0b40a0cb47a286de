// controls/entry/str0table.h: a read-only view of a "STR0" string table (id-sorted UTF-16LE
// texts behind an index), checked whole against its size, shared by the libraries' readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TStr0Table {
public:
    // The table over Bytes when its signature, count, ids (strictly ascending), offsets and
    // lengths all fit inside Bytes; nothing otherwise. Bytes must outlive the view.
    static std::optional<TStr0Table> Validate(std::string_view Bytes);

    std::int32_t Count() const;
    // The index of Id's entry (binary search), or -1.
    std::int32_t Find(std::int32_t Id) const;
    // The text of entry Index as UTF-8 (an unpaired surrogate becomes "?"); "" for -1.
    std::string Text(std::int32_t Index) const;

private:
    explicit TStr0Table(std::string_view Bytes) : FBytes(Bytes) {}

    std::string_view FBytes;
};
