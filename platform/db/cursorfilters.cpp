// platform/db/cursorfilters.cpp: the filter list of a cursor. The active lists are rebuilt on
// every change and shared with whoever is judging a record, so that a callback dropping a
// filter (its own among them) leaves the record being judged as it was.
#include "platform/db/cursorfilters.h"

#include "platform/db/dberrors.h"
#include "platform/db/enginecursor.h"
#include "platform/rtl/format.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {
// The exception the last failing callback of this thread raised.
thread_local std::exception_ptr CallbackException;
} // namespace

bool RaisedByFilterCallback()
{
    // Identity of the exception_ptr is compared, not the exception's type, so an equal exception
    // raised elsewhere does not count.
    std::exception_ptr Current = std::current_exception();
    return Current && Current == CallbackException;
}

TFilterHandle TCursorFilters::Add(TFilterClientData ClientData, int Priority, bool CanAbort,
                                  std::optional<TCursorCondition> Condition,
                                  TRecordFilterCallback Callback)
{
    auto Filter = std::make_shared<TFilter>();
    // Handles count up from 1 and are not reused after Drop. The filter starts inactive, so the
    // active lists need no rebuild.
    Filter->Handle = FNextHandle++;
    Filter->ClientData = ClientData;
    Filter->Priority = Priority;
    Filter->CanAbort = CanAbort;
    Filter->Condition = std::move(Condition);
    Filter->Callback = std::move(Callback);
    FFilters.push_back(Filter);
    return Filter->Handle;
}

bool TCursorFilters::SetActive(TFilterHandle Handle, bool Active)
{
    for (std::shared_ptr<TFilter>& Filter : FFilters)
        if (Filter->Handle == Handle) {
            if (Filter->Active != Active) {
                // A fresh copy: a record being judged keeps the one it started with.
                auto Changed = std::make_shared<TFilter>(*Filter);
                Changed->Active = Active;
                // The old object stays alive in any copy Judge holds, so the record being judged
                // sees its previous state.
                Filter = Changed;
                Rebuild();
            }
            return true;
        }
    return false;
}

bool TCursorFilters::Drop(TFilterHandle Handle)
{
    auto Found = std::find_if(FFilters.begin(), FFilters.end(),
                              [Handle](const auto& Filter) { return Filter->Handle == Handle; });
    if (Found == FFilters.end())
        return false;
    bool WasActive = (*Found)->Active;
    FFilters.erase(Found);
    // Dropping an inactive filter leaves the active lists, and with them Generation, unchanged.
    if (WasActive)
        Rebuild();
    return true;
}

bool TCursorFilters::Contains(TFilterHandle Handle) const
{
    return Find(Handle) != nullptr;
}

const TCursorFilters::TFilter* TCursorFilters::Find(TFilterHandle Handle) const
{
    for (const std::shared_ptr<TFilter>& Filter : FFilters)
        if (Filter->Handle == Handle)
            return Filter.get();
    return nullptr;
}

void TCursorFilters::Rebuild()
{
    FActiveConditions.clear();
    FActiveCallbacks.clear();
    // The sort is stable, so filters of equal priority keep their installation order.
    std::vector<std::shared_ptr<TFilter>> Ordered = FFilters;
    std::stable_sort(Ordered.begin(), Ordered.end(),
                     [](const auto& A, const auto& B) { return A->Priority < B->Priority; });
    for (const std::shared_ptr<TFilter>& Filter : Ordered) {
        if (!Filter->Active)
            continue;
        if (Filter->Condition)
            FActiveConditions.push_back(Filter);
        if (Filter->Callback)
            FActiveCallbacks.push_back(Filter);
    }
    // Cursors compare Generation to learn that the active set changed, without comparing the
    // lists.
    ++FGeneration;
}

TFilterAnswer TCursorFilters::Judge(const TCursorRecord& Record) const
{
    if (FActiveCallbacks.empty())
        return faKeep;
    // A copy: the callbacks may change the list.
    std::vector<std::shared_ptr<const TFilter>> Callbacks = FActiveCallbacks;
    for (const std::shared_ptr<const TFilter>& Filter : Callbacks) {
        int Answer;
        try {
            Answer = Filter->Callback(Filter->ClientData, Record, Record.RowId);
        } catch (...) {
            // The exception is recorded before it is passed on, so that RaisedByFilterCallback can
            // recognise it in the engine's catch.
            CallbackException = std::current_exception();
            throw;
        }
        // An abort from a filter that cannot abort falls through and skips the record.
        if (Answer == faAbort && Filter->CanAbort)
            return faAbort;
        // Any answer other than faKeep skips, so 2 is taken as faSkip.
        if (Answer != faKeep)
            return faSkip;
    }
    return faKeep;
}

std::string JoinConditionParams(const TCursorCondition& Condition, std::vector<TRawValue>& Params)
{
    const std::string& S = Condition.Where;
    std::string Result;
    std::size_t NextPlain = 0;
    for (std::size_t I = 0; I < S.size();) {
        char C = S[I];
        if (C == '\'' || C == '"' || C == '[' || C == '`') {
            // Quoted text or name: copied as it is, a doubled quote staying inside.
            char Close = C == '[' ? ']' : C;
            std::size_t J = I + 1;
            while (J < S.size()) {
                if (S[J] == Close) {
                    // Inside square brackets, a doubled bracket does not stand for one; an
                    // unclosed quote is copied to the end of the text.
                    if (Close != ']' && J + 1 < S.size() && S[J + 1] == Close) {
                        J += 2;
                        continue;
                    }
                    break;
                }
                ++J;
            }
            std::size_t End = std::min(J + 1, S.size());
            Result.append(S, I, End - I);
            I = End;
            continue;
        }
        if (C != '?') {
            Result += C;
            ++I;
            continue;
        }
        std::size_t J = I + 1;
        while (J < S.size() && std::isdigit(static_cast<unsigned char>(S[J])))
            ++J;
        // More than six digits are rejected before stoul, which keeps the conversion from
        // overflowing.
        if (J - I - 1 > 6)
            throw EDBEngineError(DBIERR_INVALIDPARAM,
                                 "Filter condition: no parameter " + S.substr(I, J - I));
        // For example, "?3 AND ?" numbers the plain mark 4, and a leading "?" is 1.
        std::size_t Number = J > I + 1 ? std::stoul(S.substr(I + 1, J - I - 1)) : ++NextPlain;
        // As SQLite numbers them: a plain mark is one past the largest number so far.
        NextPlain = std::max(NextPlain, Number);
        // "?0" and any mark above the count are rejected.
        if (Number < 1 || Number > Condition.Params.size())
            throw EDBEngineError(DBIERR_INVALIDPARAM, Format("Filter condition: no parameter %d",
                                                             static_cast<int>(Number)));
        Params.push_back(Condition.Params[Number - 1]);
        // Each mark gets its own appended copy, so "A = ? OR B = ?1" with one parameter, joining a
        // statement that already has 2, becomes "A = ?3 OR B = ?4".
        Result += "?" + std::to_string(Params.size());
        I = J;
    }
    return Result;
}
