// app/listrows.h: how a listed message becomes a row of the main window's message list. Kept
// apart from the window so that the fuzz target can feed it arbitrary header blocks.
#pragma once

#include "platform/rtl/formatsettings.h"

#include <cstdint>
#include <string>
#include <vector>

class TListItem;
class ZevHeaders;

// The cells of one row, as shown.
struct TMessageRowTexts {
    std::string Subject;  // the caption
    std::string Address;  // sub-item 0: the From field's address
    std::string RealName; // sub-item 1: its display name
    std::string Size;     // sub-item 2: bytes, in decimal
    std::string Date;     // sub-item 3: short date and time, or the Date field as written
};

// The cells for a message with these header lines and size. Malformed encoded words, From and
// Date fields never raise: such a cell shows the field's text as it stands.
TMessageRowTexts MessageRowTexts(const ZevHeaders& Headers, int Size);
// As above; From, when given, receives the From field's value as the headers give it, before
// it was split into the address and the name.
TMessageRowTexts MessageRowTexts(const ZevHeaders& Headers, int Size, std::string* From);

// Sets Row's caption and its four sub-items to Texts.
void FillMessageRow(TListItem* Row, const TMessageRowTexts& Texts);

// The cells of the rows of the last listings, kept by message number: a message listed again
// with the same header lines and size has the same cells, which are then not made again (a
// mailbox is checked again and again, and most of its messages stay).
class TMessageRowCache {
public:
    struct TRow {
        TMessageRowTexts Texts;
        std::string From; // as MessageRowTexts gives it
    };
    // Before a listing: the dates are written with the settings as they are now.
    void StartListing();
    // The cells of message Num (from 0), as MessageRowTexts makes them. Valid until the next
    // call.
    const TRow& Row(int Num, const ZevHeaders& Headers, int Size);
    // After a listing of Count messages: the rows past them go.
    void EndListing(int Count);

private:
    struct TKept {
        std::uint64_t Stamp = 0; // the header lines' (0: none kept)
        int Size = 0;
        TRow Row;
    };
    std::vector<TKept> FRows;
    TFormatSettings FSettings;
};
