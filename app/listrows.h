// app/listrows.h: how a listed message becomes a row of the main window's message list. Kept
// apart from the window so that the fuzz target can feed it arbitrary header blocks.
#pragma once

#include <string>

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
