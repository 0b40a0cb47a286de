// platform/db/storedproc.h: TStoredProc, a dataset over a stored procedure of its database
// (procedures.h): a named SELECT with ":name" parameters. Preparing reads the procedure and
// makes Params from its text (keeping the values of names already there); Open runs it as a
// read-only result; ExecProc runs it and gives each output parameter the first row's value of
// the column of its name.
#pragma once

#include "platform/db/params.h"
#include "platform/db/resultdataset.h"

#include <memory>
#include <string>
#include <vector>

class TStoredProc : public TResultDataSet {
public:
    explicit TStoredProc(TComponent* AOwner);
    ~TStoredProc() override;

    const std::string& StoredProcName() const { return FStoredProcName; }
    // Closes and unprepares the dataset first.
    void SetStoredProcName(const std::string& Value);

    void ExecProc();

protected:
    std::unique_ptr<TQueryCursor> CreateCursor(TDBFile& File) override;
    // Prepare reads the procedure (raising EDatabaseError for a missing name before the
    // database is taken, EDBEngineError for a procedure the database lacks).
    void CheckPreparable() const override;
    void PrepareStatement() override;

private:
    // The procedure's text with its parameters as "?N", read on preparing.
    std::string FText;
    std::vector<std::string> FParamNames;
    std::string FStoredProcName;
};
