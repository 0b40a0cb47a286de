// platform/rtl/str0table.h: a read-only view of a "STR0" string table (id-sorted UTF-16LE
// texts behind an index), checked whole against its size, shared by the libraries' readers, and
// the modules they open tables of.
#pragma once

#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the readers raise when a table cannot be opened or read.
TW_DECLARE_EXCEPTION(ETpsStringResourceError, Exception);

// A module as the readers see it: the bytes of its raw-data resource of a name, or nothing. The
// bytes must outlive every reader that opened them.
using TResourceModule = std::function<std::optional<std::string_view>(const std::string& Name)>;
// The program's own module: the raw-data resources embedded at build time.
TResourceModule HInstance();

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
