/*
 * Renders a binary component stream as indented text without creating any objects.
 * DumpComponentStream wraps the bytes in a string stream and a reader, checks the signature, and
 * hands the reader to a TDumper. Component prints the header of one component, then calls
 * Properties, then recurses into each child until the list end. Value dispatches on the tag that
 * NextValue peeks at, and recurses for lists and collection items. All text builds up in Out, and
 * bytes left after the root component are reported in the text instead of raising.
 */
#include "platform/rtl/streamdump.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/stream.h"

#include <charconv>
#include <cstdio>

namespace {

std::string Indent(int Level)
{
    // Two spaces per level, so Level 3 gives six spaces.
    return std::string(static_cast<std::size_t>(Level) * 2, ' ');
}

// Printable bytes between quotes, others as #nn.
std::string Quoted(const std::string& S)
{
    // Runs of printable bytes share one pair of quotes, and a quote inside them is doubled; "a\tb"
    // becomes 'a'#9'b'. Bytes 128 and up count as printable, and only controls and 127 become
    // numbers.
    std::string Result;
    bool Open = false;
    for (unsigned char C : S) {
        if (C >= 32 && C != 127) {
            if (!Open)
                Result += '\'';
            Open = true;
            Result += static_cast<char>(C);
            if (C == '\'')
                Result += '\'';
        } else {
            if (Open)
                Result += '\'';
            Open = false;
            Result += '#' + std::to_string(C);
        }
    }
    // Result is empty only when S is, so an empty string prints as '' and a quoted run still open
    // at the end gets closed.
    if (Open || Result.empty())
        Result += Result.empty() ? "''" : "'";
    return Result;
}

std::string DumpFloatText(double Value)
{
    char Buffer[64];
    // to_chars without a format gives the shortest text that reads back to the same double, which
    // fits easily in 64 bytes.
    auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
    return std::string(Buffer, Result.ptr);
}

std::string Hex(const std::string& Bytes)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::string Result;
    for (unsigned char C : Bytes) {
        // High nibble first, so byte 171 prints as AB.
        Result += Digits[C >> 4];
        Result += Digits[C & 15];
    }
    return Result;
}

// Walks the stream through the borrowed reader. Out is public so DumpComponentStream can append
// the trailing-bytes note and return it.
class TDumper {
public:
    explicit TDumper(TReader& AReader) : Reader(AReader) {}

    void Component(int Level)
    {
        // Components may nest 64 deep; values have their own limit of 200 in Value.
        if (Level > 64)
            throw EReadError("Stream nested too deep");
        int Flags = 0;
        int ChildPos = -1;
        Reader.ReadPrefix(Flags, ChildPos);
        std::string ClassName = Reader.ReadStr();
        std::string Name = Reader.ReadStr();
        // When both flags are set, inherited wins over inline.
        std::string Head = (Flags & ffInherited) != 0 ? "inherited "
                           : (Flags & ffInline) != 0  ? "inline "
                                                      : "object ";
        Out += Indent(Level) + Head + (Name.empty() ? "" : Name + ": ") + ClassName;
        // A negative ChildPos is taken to mean that no position was stored.
        if (ChildPos >= 0)
            Out += " [" + std::to_string(ChildPos) + "]";
        Out += '\n';
        // A component holds two lists: its properties, ended by the list end that Properties
        // reads, then its children, ended by the list end read below.
        Properties(Level + 1);
        while (!Reader.EndOfList())
            Component(Level + 1);
        Reader.ReadListEnd();
        Out += Indent(Level) + "end\n";
    }

    void Properties(int Level)
    {
        while (!Reader.EndOfList()) {
            Out += Indent(Level) + Reader.ReadStr() + " = ";
            Value(Level);
            Out += '\n';
        }
        Reader.ReadListEnd();
    }

    void Value(int Level)
    {
        if (Level > 200)
            throw EReadError("Stream nested too deep");
        // List, set and collection tags are consumed explicitly with ReadValue, while the typed
        // readers used for the other cases take the tag together with the value.
        switch (TValueType Type = Reader.NextValue()) {
        case vaList:
            Reader.ReadValue();
            Out += "(";
            while (!Reader.EndOfList()) {
                Out += '\n' + Indent(Level + 1);
                Value(Level + 1);
            }
            Reader.ReadListEnd();
            Out += ")";
            return;
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            // All four integer widths print the same way, so the dump does not show which width
            // was stored.
            Out += std::to_string(Reader.ReadInt64());
            return;
        case vaExtended:
        case vaDouble:
            // Extended and double print without a suffix; single, currency and date get s, c and d
            // so that their tag stays visible.
            Out += DumpFloatText(Reader.ReadFloat());
            return;
        case vaSingle:
            Out += DumpFloatText(Reader.ReadSingle()) + "s";
            return;
        case vaCurrency:
            Out += DumpFloatText(Reader.ReadCurrency()) + "c";
            return;
        case vaDate:
            Out += DumpFloatText(Reader.ReadDate()) + "d";
            return;
        case vaString:
        case vaLString:
        case vaUTF8String:
        case vaWString:
            // All four string encodings come out as the same quoted text.
            Out += Quoted(Reader.ReadString());
            return;
        case vaIdent:
        case vaFalse:
        case vaTrue:
        case vaNil:
        case vaNull:
            Out += Reader.ReadIdent();
            return;
        case vaBinary:
            Out += "{" + Hex(Reader.ReadBinary()) + "}";
            return;
        case vaSet: {
            Reader.ReadValue();
            Out += "[";
            bool First = true;
            // Set members are names ended by an empty one; a set of a and b prints as [a, b].
            for (std::string Ident = Reader.ReadStr(); !Ident.empty(); Ident = Reader.ReadStr()) {
                Out += (First ? "" : ", ") + Ident;
                First = false;
            }
            Out += "]";
            return;
        }
        case vaCollection:
            Reader.ReadValue();
            Out += "<";
            while (!Reader.EndOfList()) {
                TValueType Next = Reader.NextValue();
                Out += '\n' + Indent(Level + 1) + "item";
                // An Int8 to Int32 value before an item is printed as its index, for example "item
                // [2]"; Int64 is not accepted here.
                if (Next >= vaInt8 && Next <= vaInt32)
                    Out += " [" + std::to_string(Reader.ReadInteger()) + "]";
                Out += '\n';
                // Each item is a property list like Properties reads, printed two levels deeper
                // than the collection's value.
                Reader.ReadListBegin();
                while (!Reader.EndOfList()) {
                    Out += Indent(Level + 2) + Reader.ReadStr() + " = ";
                    Value(Level + 2);
                    Out += '\n';
                }
                Reader.ReadListEnd();
                Out += Indent(Level + 1) + "end";
            }
            Reader.ReadListEnd();
            Out += ">";
            return;
        default:
            // Any other tag raises and names it, or gives its number when the byte is no tag.
            throw EReadError("Invalid value tag " + ValueTypeName(Type));
        }
    }

    std::string Out;

private:
    TReader& Reader;
};

} // namespace

std::string DumpComponentStream(const std::string& Bytes)
{
    TStringStream Stream(Bytes);
    TReader Reader(&Stream);
    Reader.ReadSignature();
    TDumper Dumper(Reader);
    Dumper.Component(0);
    // Trailing data becomes a final line such as "(3 bytes after the root)" and is not treated as
    // an error.
    if (Stream.Position() != Stream.Size())
        Dumper.Out +=
            "(" + std::to_string(Stream.Size() - Stream.Position()) + " bytes after the root)\n";
    return Dumper.Out;
}
