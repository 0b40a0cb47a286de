// platform/db/query.cpp: TQuery, its text, parameters, preparing, running and master link.
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/sqldates.h"
#include "platform/db/sqltext.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

#include <sqlite3.h>

namespace {

// The static's initialiser runs once, on the first TQuery built, registering the published
// properties and both classes. Later constructions only read the flag.
void PublishQuery()
{
    static const bool Done = [] {
        using Q = TQuery;
        TPublished<Q>()
            .Property("DataSource", &Q::DataSource, &Q::SetDataSource)
            .Property("ParamCheck", &Q::ParamCheck, &Q::SetParamCheck)
            .Default(true)
            // Streamed as ParamData, after the text that makes them.
            .Property("Params", &Q::Params, &Q::SetParams)
            .Stored(false)
            .Property("RequestLive", &Q::RequestLive, &Q::SetRequestLive)
            .Default(false)
            .Property("SQL", &Q::SQL, &Q::SetSQL)
            .Property("UpdateObject", &Q::UpdateObject, &Q::SetUpdateObject);
        RegisterClass<Q>();
        RegisterClass<TDataSetUpdateObject>();
        return true;
    }();
    (void)Done;
}

} // namespace

// The link to the master: its opening and moves give the parameters new values, and the query
// runs again with them.
class TQueryDataLink : public TDataLink {
public:
    explicit TQueryDataLink(TQuery* Query) : FQuery(Query) {}

protected:
    // Opening the master reruns the query; MasterChanged does nothing while the query itself is
    // closed.
    void ActiveChanged() override
    {
        if (Active())
            FQuery->MasterChanged();
    }
    void CheckBrowseMode() override
    {
        if (FQuery->Active())
            FQuery->CheckBrowseMode();
    }
    void RecordChanged(TField* Field) override
    {
        // Only a change reported without a field (the whole record) reruns the query; an edit to a
        // single field of the master does not.
        if (Field == nullptr && Active())
            FQuery->MasterChanged();
    }

private:
    TQuery* FQuery;
};

TQuery::TQuery(TComponent* AOwner)
    : TResultDataSet(AOwner), FSQL(std::make_unique<TStringList>()),
      FDataLink(std::make_unique<TQueryDataLink>(this)),
      FDataSource(this, [this] { FDataLink->SetDataSource(nullptr); })
{
    PublishQuery();
    // A new text closes the query, as the statement it ran goes.
    FSQL->OnChanging = [this](TObject*) {
        // While streaming (csReading) the text is being loaded, not changed, so the query is not
        // closed.
        if (!ComponentState().Contains(csReading))
            Close();
    };
    FSQL->OnChange = [this](TObject*) { SQLChanged(); };
}

TQuery::~TQuery()
{
    // Close and SetPrepared may raise, so they are wrapped; the link is detached last, whatever
    // they did.
    Destroying();
    try {
        Close();
        SetPrepared(false);
    } catch (...) {
        // A destructor does not raise.
    }
    FDataLink->SetDataSource(nullptr);
}

void TQuery::SetSQL(TStrings* Value)
{
    if (Value != FSQL.get())
        FSQL->Assign(Value);
}

// For "SELECT * FROM t WHERE a = :A AND b > :Min", FParsedText holds the text with "?N" places and
// FParamNames holds {"A", "Min"} in text order. With ParamCheck off outside design, Params stay as
// built by hand, but the names used for binding still follow the text.
void TQuery::SQLChanged()
{
    // The statement the parameters were made for goes with the text.
    if (Prepared())
        SetPrepared(false);
    TParsedSQL Parsed = ParseSQLParams(FSQL->Text());
    FParsedText = Parsed.Text;
    FParamNames = Parsed.Names;
    if (FParamCheck || ComponentState().Contains(csDesigning))
        Params()->Rebuild(Parsed.Names);
    NotifyEvent(dePropertyChange, 0);
}

void TQuery::SetRequestLive(bool Value)
{
    // Setting the same value is a no-op even while open; a real change needs the query closed, as
    // CheckInactive raises otherwise.
    if (Value == FRequestLive)
        return;
    CheckInactive();
    FRequestLive = Value;
}

void TQuery::SetDataSource(TDataSource* Value)
{
    // Walks up the chain of masters through each dataset's own data source. If this query appears
    // anywhere (A to B to A), it raises before storing, so the old source stays.
    for (TDataSource* Source = Value; Source != nullptr;) {
        TDataSet* Master = Source->DataSet();
        if (Master == this)
            DatabaseError(DBConsts::SCircularDataLink, this);
        Source = Master != nullptr ? Master->GetDataSource() : nullptr;
    }
    FDataSource = Value;
    FDataLink->SetDataSource(Value);
}

std::string TQuery::Text() const
{
    return FParsedText;
}

std::string TQuery::StatementText(TDBFile& File) const
{
    // Blank text raises SNoSQLStatement; otherwise its quoted dates are rewritten for this file.
    if (Trim(FParsedText).empty())
        DatabaseError(DBConsts::SNoSQLStatement, this);
    return RewriteDateLiterals(File, FParsedText);
}

std::vector<TRawValue> TQuery::ParamValues() const
{
    return ParamRawValues(*Params(), FParamNames);
}

void TQuery::SetParamsFromMaster()
{
    TDataSet* Master = FDataLink->DataSet();
    if (Master == nullptr || !Master->Active())
        return;
    for (int I = 0; I < Params()->Count(); ++I) {
        // A value given by hand stays; one taken from the master is taken again on each move.
        TParam* Param = Params()->Items(I);
        if (Param->Bound())
            continue;
        // A parameter with no master field of its name keeps its value.
        if (TField* Field = Master->FindField(Param->Name())) {
            Param->AssignField(Field);
            Param->SetBound(false);
        }
    }
}

void TQuery::MasterChanged()
{
    if (!Active())
        return;
    // Controls are re-enabled on both paths, so a failed reopen leaves them usable.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

std::unique_ptr<TQueryCursor> TQuery::CreateCursor(TDBFile& File)
{
    // Master values go into the parameters before the text and values are read, so the cursor
    // binds the master's current record.
    if (FDataSource != nullptr)
        SetParamsFromMaster();
    const std::string Statement = StatementText(File);
    // With RequestLive off the live name stays empty, which the cursor takes as read-only.
    std::string Live = FRequestLive ? LiveSelectTable(Statement) : std::string();
    return std::make_unique<TQueryCursor>(File, Statement, ParamValues(), Live);
}

void TQuery::PrepareStatement()
{
    // Compiling is the check: the engine says what is wrong with the text now.
    TDBStatement Check(*DBHandle(), StatementText(*DBHandle()));
}

void TQuery::ExecSQL()
{
    CheckInactive();
    // The DB flag is raised for the run and lowered afterwards, on success or failure, unless the
    // query is prepared.
    SetDBFlag(true);
    try {
        if (FDataSource != nullptr)
            SetParamsFromMaster();
        TDBFile& File = *DBHandle();
        TDBStatement Statement(File, StatementText(File));
        std::vector<TRawValue> Values = ParamValues();
        // Values beyond the statement's parameter count are not bound; with fewer values, the
        // remaining places stay unbound.
        const int Bindable = sqlite3_bind_parameter_count(Statement.Handle());
        for (std::size_t I = 0; I < Values.size() && static_cast<int>(I) < Bindable; ++I)
            Statement.BindRaw(static_cast<int>(I) + 1, Values[I]);
        Statement.Execute();
        // sqlite3_changes counts the rows changed by the last INSERT, UPDATE or DELETE on this
        // connection.
        FRowsAffected = sqlite3_changes(File.Handle());
    } catch (...) {
        if (!Prepared())
            SetDBFlag(false);
        throw;
    }
    if (!Prepared())
        SetDBFlag(false);
}
