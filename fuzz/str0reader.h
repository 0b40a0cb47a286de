// fuzz/str0reader.h: what the fuzz targets of the two "STR0" table readers share: arbitrary
// bytes offered as a table are either refused at opening with the reader's own message, or read
// for every id the index names and its neighbours without straying outside.
#pragma once

#include "fuzz/fuzzinput.h"
#include "platform/rtl/str0table.h"

#include <cstdint>
#include <string>

// RaiseOnMissing is the reader's flag that turns an absent id into an error.
template <class TReader>
void FuzzStr0Reader(const std::uint8_t* Data, std::size_t Size, const std::string& Invalid,
                    bool TReader::*RaiseOnMissing)
{
    const std::string Table = InputText(Data, Size);
    const TResourceModule Module = [&](const std::string& Name) -> std::optional<std::string_view> {
        if (Name == "FUZZ")
            return std::string_view(Table);
        return std::nullopt;
    };
    try {
        TReader Reader(Module, "FUZZ");
        Check(Size >= 8);
        const std::size_t Count = (Size - 8) / 12;
        for (std::size_t I = 0; I < Count && I < 64; ++I) {
            std::int32_t Id = 0;
            for (int K = 3; K >= 0; --K)
                Id = static_cast<std::int32_t>((static_cast<std::uint32_t>(Id) << 8) |
                                               Data[8 + 12 * I + static_cast<std::size_t>(K)]);
            Reader.GetString(Id);
            if (Id > INT32_MIN)
                Reader.GetString(Id - 1);
            if (Id < INT32_MAX)
                Reader.GetString(Id + 1);
        }
        Reader.*RaiseOnMissing = true;
        try {
            Reader.GetString(INT32_MIN);
        } catch (const ETpsStringResourceError& E) {
            Check(E.Message() == "String not found: -2147483648");
        }
    } catch (const ETpsStringResourceError& E) {
        Check(E.Message() == Invalid);
    }
}
