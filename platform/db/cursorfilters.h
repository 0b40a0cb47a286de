// platform/db/cursorfilters.h: the filters installed on an engine cursor. A filter is either a
// condition, an SQLite WHERE fragment with its parameters that joins the cursor's own WHERE so
// that SQLite skips the records, or a record callback the cursor asks per candidate record as it
// fetches. Several filters live on one cursor, each with client data, a priority (lower runs
// first) and whether its callback may abort a fetch; only active ones count.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TCursorRecord;
struct TFilterNode;

// An SQLite WHERE fragment over the table's columns; "?" or "?N" (N from 1) stand for Params.
// Quoted texts in it are left alone.
struct TCursorCondition {
    TCursorCondition() = default;
    TCursorCondition(std::string AWhere, std::vector<TRawValue> AParams,
                     std::shared_ptr<const TFilterNode> ATree = nullptr)
        : Where(std::move(AWhere)), Params(std::move(AParams)), Tree(std::move(ATree))
    {
    }

    std::string Where;
    std::vector<TRawValue> Params;
    // The expression Where was made from, for a cursor that judges its records itself (a
    // statement's result) instead of joining Where to a read of its own.
    std::shared_ptr<const TFilterNode> Tree;
};

// What a record callback answers.
enum TFilterAnswer : int {
    faSkip = 0,  // the record is not shown
    faKeep = 1,  // the record is shown
    faAbort = -1 // a filter that can abort ends the fetch there; any other skips the record
};

using TFilterClientData = std::uintptr_t;
// Called per candidate record with the filter's client data, the record and its row id. It may
// read the same cursor again (a nested fetch); an exception ends the fetch and reaches whoever
// moved the cursor, which stays where it was.
using TRecordFilterCallback =
    std::function<int(TFilterClientData ClientData, const TCursorRecord& Record, Int64 RowId)>;

using TFilterHandle = std::uint32_t; // 0 is no filter

class TCursorFilters {
public:
    struct TFilter {
        TFilterHandle Handle = 0;
        TFilterClientData ClientData = 0;
        int Priority = 1;
        bool CanAbort = false;
        bool Active = false;
        std::optional<TCursorCondition> Condition;
        TRecordFilterCallback Callback;
    };

    // Installs an inactive filter and answers its handle (never 0). Exactly one of Condition and
    // Callback is expected; the caller checks.
    TFilterHandle Add(TFilterClientData ClientData, int Priority, bool CanAbort,
                      std::optional<TCursorCondition> Condition, TRecordFilterCallback Callback);
    // False for a handle this cursor does not have.
    bool SetActive(TFilterHandle Handle, bool Active);
    bool Drop(TFilterHandle Handle);
    bool Contains(TFilterHandle Handle) const;
    const TFilter* Find(TFilterHandle Handle) const;
    std::size_t Count() const { return FFilters.size(); }

    // The active condition filters and callback filters, in priority order.
    const std::vector<std::shared_ptr<const TFilter>>& ActiveConditions() const
    {
        return FActiveConditions;
    }
    bool HasActiveCallbacks() const { return !FActiveCallbacks.empty(); }
    bool HasActive() const { return !FActiveConditions.empty() || HasActiveCallbacks(); }
    // Asks the active callbacks in priority order (installation order among equals); faKeep when
    // all keep it, faSkip at the first that skips, faAbort when one that can abort says so.
    // Filters dropped or changed meanwhile (by a callback) finish this record as they were.
    TFilterAnswer Judge(const TCursorRecord& Record) const;
    // Changes whenever the set of active filters changes.
    std::uint64_t Generation() const { return FGeneration; }

private:
    void Rebuild();

    std::vector<std::shared_ptr<TFilter>> FFilters;
    std::vector<std::shared_ptr<const TFilter>> FActiveConditions;
    std::vector<std::shared_ptr<const TFilter>> FActiveCallbacks;
    TFilterHandle FNextHandle = 1;
    std::uint64_t FGeneration = 0;
};

// The condition's fragment with every parameter mark renumbered as "?K" for the parameter it
// appends to Params (from Params.size() + 1 on), so that it can join a statement that has
// parameters of its own. A mark naming a parameter the condition does not have raises
// EDBEngineError DBIERR_INVALIDPARAM.
// Inside a catch: whether the exception being handled came out of a record callback (which the
// engine operations let through instead of answering a code).
bool RaisedByFilterCallback();

std::string JoinConditionParams(const TCursorCondition& Condition, std::vector<TRawValue>& Params);
