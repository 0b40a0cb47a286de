// platform/db/query.h: TQuery, a dataset over the result of an SQL text run by the engine. It is
// a thin facade over its parts: the text's ":name" parameters (sqltext.h) kept in Params
// (params.h), the quoted dates compared with date columns rewritten to the file's ISO text
// (sqldates.h), and the rows read through a query cursor (querycursor.h, resultdataset.h).
// A single-table SELECT asked for with RequestLive is live: its records are written back to
// the table by row id; any other result is read-only. With a DataSource, parameters without a
// value take the master's fields of the same names, and the query runs again when the master
// moves.
#pragma once

#include "platform/db/params.h"
#include "platform/db/resultdataset.h"
#include "platform/rtl/stringlist.h"

#include <memory>
#include <string>

class TDataSource;
class TQueryDataLink;

// What applies a cached dataset's updates; only the property type is used here.
class TDataSetUpdateObject : public TComponent {
public:
    using TComponent::TComponent;
};

class TQuery : public TResultDataSet {
public:
    explicit TQuery(TComponent* AOwner);
    ~TQuery() override;

    // The text; changing it closes the query, unprepares it and remakes Params (keeping the
    // values of names that stay).
    TStrings* SQL() const { return FSQL.get(); }
    void SetSQL(TStrings* Value);
    // The statement as the engine takes it: the parameters as "?N".
    std::string Text() const;

    // Whether Params are made from the text (the default).
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool Value) { FParamCheck = Value; }

    // Runs a statement that returns no rows; RowsAffected is how many it changed.
    void ExecSQL();
    int RowsAffected() const { return FRowsAffected; }

    bool RequestLive() const { return FRequestLive; }
    void SetRequestLive(bool Value);

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value);
    TDataSource* GetDataSource() const override { return FDataSource; }

    TDataSetUpdateObject* UpdateObject() const { return FUpdateObject; }
    void SetUpdateObject(TDataSetUpdateObject* Value) { FUpdateObject = Value; }

protected:
    std::unique_ptr<TQueryCursor> CreateCursor(TDBFile& File) override;
    bool WantsLive() const override { return FRequestLive; }
    // Prepare compiles the statement on the opened database: the engine says what is wrong
    // with the text then.
    void PrepareStatement() override;

private:
    friend class TQueryDataLink;
    void SQLChanged();
    // The statement's text for the file, and the parameter values bound to it.
    std::string StatementText(TDBFile& File) const;
    std::vector<TRawValue> ParamValues() const;
    // Parameters without a value from the master's fields of the same names.
    void SetParamsFromMaster();
    void MasterChanged();

    std::unique_ptr<TStringList> FSQL;
    std::unique_ptr<TQueryDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSource;
    TComponentRef<TDataSetUpdateObject> FUpdateObject{this};
    std::vector<std::string> FParamNames;
    std::string FParsedText;
    bool FParamCheck = true;
    bool FRequestLive = false;
    int FRowsAffected = -1;
};
