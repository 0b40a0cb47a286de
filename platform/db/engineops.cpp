// platform/db/engineops.cpp: the engine operations over handles.
#include "platform/db/engineops.h"

#include "platform/db/dberrors.h"

bool IsPasswordResult(DBIResult Code)
{
    return Code == DBIERR_INVALIDPASSWORD || Code == DBIERR_NOTABLERIGHTS ||
           Code == DBIERR_NOFIELDRIGHTS;
}

void dbInjectResult(DBIResult) {}

DBIResult dbAddFilter(TEngineCursor*, TFilterClientData, int, bool,
                      const std::vector<std::uint8_t>*, TRecordFilterCallback,
                      TFilterHandle& Handle)
{
    Handle = 0;
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbActivateFilter(TEngineCursor*, TFilterHandle)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbDeactivateFilter(TEngineCursor*, TFilterHandle)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbDropFilter(TEngineCursor*, TFilterHandle)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbDoubleToBcd(double, int, int, TEngineBcd&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbBcdToDouble(const TEngineBcd&, double&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetField(TEngineCursor*, int, const TCursorRecord&, Variant&, bool&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetNextRecord(TEngineCursor*, TCursorRecord&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetSeqNo(TEngineCursor*, Int64&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetRecordCount(TEngineCursor*, Int64&)
{
    return DBIERR_NOTSUPPORTED;
}

struct TEngineStatement {};
struct TEngineBlob {};

DBIResult dbAllocStmt(TDBFile*, int, TStatementHandle&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbSetStmtProp(TEngineStatement*, std::uint32_t, int)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetStmtProp(TEngineStatement*, std::uint32_t, int&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbPrepareStmt(TEngineStatement*, const std::string&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbExecStmt(TEngineStatement*, std::unique_ptr<TEngineCursor>&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbSetStmtAnswerName(TEngineStatement*, const std::string&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbReleaseStmt(TStatementHandle& Statement)
{
    Statement.reset();
    return DBIERR_NONE;
}
DBIResult dbOpenVChkList(TDBFile*, const std::string&, const std::string&,
                         std::vector<TValidityCheck>&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbOpenCfgInfoList(const TEngineConfig*, const std::string&, std::vector<TConfigEntry>&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbOpenBlob(TEngineCursor*, const TCursorRecord&, int, TBlobHandle&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetBlobSize(TEngineBlob*, std::uint64_t&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbGetBlob(TEngineBlob*, std::uint64_t, std::size_t, std::string&)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbFreeBlob(TBlobHandle& Blob)
{
    Blob.reset();
    return DBIERR_NONE;
}
DBIResult dbNativeToAnsi(const std::string&, std::string&, std::size_t)
{
    return DBIERR_NOTSUPPORTED;
}
DBIResult dbAnsiToNative(const std::string&, std::string&, std::size_t)
{
    return DBIERR_NOTSUPPORTED;
}
