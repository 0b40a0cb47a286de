// mail/mspars.h: header lines with field look-up, RFC 2047 encoded words, mail addresses and
// address lists, and the date of a Date field.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Raw header lines as received, without their line ends; a folded field continues on lines
// that begin with a space or a TAB. Field names compare without case.
class ZevHeaders : public TStringList {
public:
    ZevHeaders();
    // Another number after every change of the lines (or of an object beside one), and never one
    // another list had: a reader that kept it knows the lines unchanged while it stays, as when
    // ReplaceLines is given the lines the list holds already.
    std::uint64_t LinesStamp() const { return FLinesStamp; }
    // The value of the first field called Name (a trailing ":" is optional): white space after
    // the colon is skipped, continuation lines are joined with one space, and encoded words
    // are decoded (not for Content-Type and X-UIDL, which come back as written). In an address
    // field (From, Sender, Reply-To, To, Cc, Bcc and their Resent- forms) only the display
    // names and comments are decoded, a decoded name that holds an address character coming
    // back as a quoted string. A line break in the value reads as one space. Raw bytes that do
    // not read as UTF-8 are read as Windows-1252 (the mail readers' fallback), so the value is
    // UTF-8 whatever mix of encodings the sender wrote. Empty when the field is absent. Never
    // raises.
    std::string GetFieldValue(const std::string& Name) const;
    // The comma-separated items of every field called Name (e.g. "TO", "CC", "BCC"), each
    // trimmed and decoded as an address field is (UTF-8 as GetFieldValue gives), into List. Commas
    // inside double quotes, parentheses and angle brackets do not split; a group "name: a, b;"
    // gives its members.
    void GetFieldList(const std::string& Name, TStrings* List) const;
    // Removes the first field called Name with its continuation lines.
    void DeleteField(const std::string& Name);
    // Removes the first empty line and every line after it.
    void StripBody();
    // As SetText, but each line takes the place, and the room, of the line that was there: a
    // list filled again and again makes no new strings for lines no longer than the old ones.
    // UpToEmptyLine: only the lines before the first empty one, as SetText and StripBody give.
    void ReplaceLines(std::string_view Text, bool UpToEmptyLine = false);
    // The list's own: every line given at once.
    using TStringList::ReplaceLines;

protected:
    void Changing() override;
    void SetUpdateState(bool Updating) override;

private:
    std::uint64_t FLinesStamp;
    // An update begins: it changes nothing by itself.
    bool FUpdateStarting = false;
};

// RFC 2047: every well-formed encoded word "=?charset?B|Q?text?=" becomes its text in UTF-8
// (converted with iconv; adjacent words in one charset converted together, so a character split
// between them reads whole; an RFC 2231 language after "*" ignored; an unknown charset or
// bytes that do not convert kept as they are), each line break in it (CR LF, CR or LF) one
// space; white space between two encoded words goes, white space next to plain text stays. A
// word that cannot be decoded stays as written. Never raises.
std::string DecodeHeaderWords(const std::string& Text);

class ZevMailAddress;
// Shows the address dialog for Address (a copy); true when the user confirmed it.
using TMailAddressEditor = std::function<bool(ZevMailAddress* Address)>;

// One mailbox: a display name and an address.
class ZevMailAddress : public TPersistent {
public:
    std::string Name;
    std::string Address;

    // Runs the installed editor on a copy and takes the result back when it answers true.
    // Without an editor nothing is edited and the answer is false.
    virtual bool Edit();
    // Copies Name and Address from another ZevMailAddress.
    void Assign(const TPersistent* Source) override;
    void Clear();

    // Installed by the address dialog, so that the parsers need no user interface.
    static TMailAddressEditor Editor;
};

// An owned list of addresses.
class ZevAddressList : public TPersistent {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (N)" for a bad index.
    ZevMailAddress* Items(int Index) const;
    // Appends a new empty address and returns it.
    ZevMailAddress* Add();
    ZevMailAddress* Add(const std::string& Name, const std::string& Address);
    void Clear();
    // A deep copy of another ZevAddressList.
    void Assign(const TPersistent* Source) override;

protected:
    // "Items": a list of (Name, Address) string pairs, written only when there is one.
    void DefineProperties(TFiler* Filer) override;

private:
    std::vector<std::unique_ptr<ZevMailAddress>> FItems;
};

// Splits "Name <address>", "address (Name)", "(Name) address" or a bare address into Address
// (nullptr: nothing). Quoted strings and comments are read as units, so a "<" or an "@" inside
// them never makes an address: the address is in the first "<...>" outside them, else the first
// word with an "@" (other words being the name), else all the words. The name keeps its
// backslashes and inner quotes. Without a closing ">", the address is empty and the whole text
// is the name. Never raises.
void ParseMailAddress(const std::string& Text, ZevMailAddress* Address);
void SplitMailAddress(const std::string& Text, std::string& EmailAddress, std::string& DisplayName);

// Reads "[Day,] D Mon YYYY [hh:mm[:ss]] [zone]" and its common sloppy forms (two- or three-digit
// years, no seconds, no weekday, "-" between the date parts). DateTime is the local reading
// (the zone is not applied; before 1899-12-30 the time counts away from zero, as TDateTime
// does) and Zone the rest after the time, in upper case. Anything that is
// not such a date gives 0 and an empty zone; a time that does not read gives midnight. Never
// raises.
void ParseMailDate(const std::string& Text, TDateTime& DateTime, std::string& Zone);
