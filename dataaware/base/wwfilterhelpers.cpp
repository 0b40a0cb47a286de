/*
 * Five separate helpers with no state of their own: each works only on its arguments, the thread's
 * message queue, the engine's blob calls or the library's FilterMemoSize setting. A caller can use
 * any one of them alone and in any order, and none of them depends on another.
 */
#include "dataaware/base/wwfilterhelpers.h"

#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwengineerror.h"
#include "dataaware/base/wwtypes.h"
#include "platform/db/dbdataset.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <algorithm>

namespace wwcommon {

namespace {

// The virtual-key code of Escape, compared with the wParam of a key-down message.
constexpr WPARAM EscapeKey = 27;

// Only capital letters continue a run, so lower-case text splits into one-character tokens: "ab"
// reads as "a", then "b".
bool IsSQLRunChar(char C)
{
    return C == '$' || C == '.' || C == '_' || (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z');
}

} // namespace

bool CheckEscapeDuringFilter(TDataSet* DataSet)
{
    // Only an Escape is taken: other keys typed during a long pass stay for their control.
    TMsg Msg;
    // PM_NOREMOVE looks at the first message in the key range without taking it from the queue.
    if (!PeekMessage(Msg, 0, WM_KEYDOWN, WM_KEYLAST, PM_NOREMOVE))
        return false;
    // Only the first key message is examined: an Escape queued behind another key is not seen on
    // this call.
    if (Msg.message != WM_KEYDOWN || Msg.wParam != EscapeKey)
        return false;
    // Takes the Escape just examined off the queue, so its control does not also receive it.
    PeekMessage(Msg, 0, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE);
    SetFilterEnabledOption(DataSet, false);
    return true;
}

std::size_t ReadBlobForFilter(TDataSet* DataSet, const TCursorRecord& Record, std::string& Output,
                              std::size_t Limit, TField* Field)
{
    Output.clear();
    // A dataset that is not a TBDEDataSet passes a null cursor to dbOpenBlob.
    auto* Engine = dynamic_cast<TBDEDataSet*>(DataSet);
    TCursorHandle* Cursor = Engine != nullptr ? Engine->CursorHandle() : nullptr;
    TBlobHandle Blob;
    CheckEngineResult(dbOpenBlob(Cursor, Record, Field->FieldNo(), Blob));
    // The guard frees the blob on every path after a successful open: a zero Limit, an empty blob,
    // or a raise from CheckEngineResult.
    struct TRelease {
        TBlobHandle& Blob;
        ~TRelease() { dbFreeBlob(Blob); }
    } Release{Blob};
    if (Limit == 0)
        return 0;
    // A negative FilterMemoSize counts as 0. For example, with Limit 500 and FilterMemoSize 255,
    // at most 255 bytes are read.
    Limit = std::min(Limit, static_cast<std::size_t>(std::max(0, GetFilterMemoSize())));
    std::string Bytes;
    const DBIResult Code = dbGetBlob(Blob.get(), 0, Limit, Bytes);
    if (Code == DBIERR_BLOBEMPTY)
        return 0;
    // DBIERR_ENDOFBLOB means fewer bytes than asked were read, and it is treated as success.
    if (Code != DBIERR_NONE && Code != DBIERR_ENDOFBLOB)
        CheckEngineResult(Code);
    // Only an ftMemo field that transliterates is converted; other blob types keep their raw
    // bytes.
    if (Field->DataType() == ftMemo && Field->Transliterate()) {
        std::string Converted;
        CheckEngineResult(dbNativeToAnsi(Bytes, Converted, Bytes.size()));
        Bytes = std::move(Converted);
    }
    Output = std::move(Bytes);
    return Output.size();
}

void ReadSQLToken(const std::string& Text, int& Position, std::string& Token)
{
    Token.clear();
    const int Length = static_cast<int>(Text.size());
    // Position is 1-based. A value outside 1..Length gives an empty token and leaves Position
    // unchanged.
    if (Position <= 0 || Position > Length)
        return;
    int P = Position;
    while (P <= Length && (Text[P - 1] == ' ' || Text[P - 1] == '\t'))
        ++P;
    // Position moves past the blanks even when no token follows, so trailing blanks are consumed.
    Position = P;
    if (P > Length)
        return;
    const char First = Text[P - 1];
    if (First == '"' || First == '\'') {
        // The search starts at 0-based index P, the character just after the opening quote.
        const std::size_t Close = Text.find(First, static_cast<std::size_t>(P));
        if (Close == std::string::npos)
            return; // unterminated: no token, the position stays on the quote
        // The token runs from the opening quote through the closing one. For example, with "'ab'
        // x" and P 1, Close is 3, the length is 3-1+2 = 4 ("'ab'"), and Position becomes 5. In
        // "'a''b'" the token ends at the second quote.
        Token =
            Text.substr(static_cast<std::size_t>(P - 1), Close - static_cast<std::size_t>(P) + 2);
        Position = static_cast<int>(Close) + 2;
        return;
    }
    int End = P;
    while (End <= Length && IsSQLRunChar(Text[End - 1]))
        ++End;
    // A character outside the run set, such as "(" or "a", is a token of its own.
    if (End == P)
        End = P + 1;
    Token = Text.substr(static_cast<std::size_t>(P - 1), static_cast<std::size_t>(End - P));
    Position = End;
}

std::string JoinLinesToCString(TStrings* Lines, bool JoinWithBlanks)
{
    std::string Result;
    if (Lines == nullptr)
        return Result;
    // For example, the lines "A" and "B" give "A B" with blanks, or "A\r\nB" otherwise.
    const char* Separator = JoinWithBlanks ? " " : "\r\n";
    for (int I = 0; I < Lines->Count(); ++I) {
        if (I > 0)
            Result += Separator;
        Result += Lines->Get(I);
    }
    return Result;
}

bool IsLowOnMemory()
{
    return false;
}

} // namespace wwcommon
