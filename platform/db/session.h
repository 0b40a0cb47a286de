// platform/db/session.h: TSession, the scope of a program's databases: the aliases of the engine
// configuration, the private folder for temporary tables, the passwords given, and the open
// databases by name. The default session is Session; its password prompt is OnPassword, else the
// box the data-aware controls install (SetPasswordDialog), else no password.
#pragma once

#include "platform/rtl/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDatabase;
class TEngineConfig;
class TStrings;
class TSession;

using TPasswordEvent = std::function<void(TObject* Sender, bool& Continue)>;

class TSession : public TComponent {
public:
    explicit TSession(TComponent* AOwner);
    ~TSession() override;

    const std::string& SessionName() const { return FSessionName; }
    void SetSessionName(const std::string& Value);
    // Where temporary tables go; the system's temporary folder when empty.
    const std::string& PrivateDir() const { return FPrivateDir; }
    void SetPrivateDir(const std::string& Value) { FPrivateDir = Value; }
    bool KeepConnections() const { return FKeepConnections; }
    void SetKeepConnections(bool Value) { FKeepConnections = Value; }

    // The aliases, read from the configuration file when first asked for.
    void GetAliasNames(TStrings* List);
    // "PATH=<path>" of an alias; EDBEngineError DBIERR_UNKNOWNALIAS for an unknown one.
    void GetAliasParams(const std::string& AliasName, TStrings* List);
    std::string GetAliasDriverName(const std::string& AliasName);
    bool IsAlias(const std::string& Name);
    void AddStandardAlias(const std::string& Name, const std::string& Path,
                          const std::string& DefaultDriver);
    // Driver "STANDARD" or "SQL", the path from the "PATH=" line of List.
    void AddAlias(const std::string& Name, const std::string& Driver, TStrings* List);
    void DeleteAlias(const std::string& Name);
    // Writes the aliases back to the configuration file.
    void SaveConfigFile();
    // The configuration file; TEngineConfig::DefaultFileName() unless set.
    std::string ConfigFileName() const;
    void SetConfigFileName(const std::string& Value);

    // Asks for a password: OnPassword when assigned, else the installed dialog. True when the
    // caller should try again (a password was given).
    bool GetPassword();
    void AddPassword(const std::string& Password);
    void RemovePassword(const std::string& Password);
    void RemoveAllPasswords();
    const std::vector<std::string>& Passwords() const { return FPasswords; }

    TPasswordEvent OnPassword;

    // The open and registered databases of this session.
    int DatabaseCount() const { return static_cast<int>(FDatabases.size()); }
    TDatabase* Databases(int Index) const { return FDatabases.at(static_cast<std::size_t>(Index)); }
    // The database of that DatabaseName, ignoring case; nil when none.
    TDatabase* FindDatabase(const std::string& DatabaseName) const;
    // FindDatabase, else a temporary database of that name (freed when closed), connected.
    TDatabase* OpenDatabase(const std::string& DatabaseName);
    // Closes a temporary database and frees it; closes any other unless KeepConnection.
    void CloseDatabase(TDatabase* Database);

    // The prompt GetPassword falls back on (the data-aware controls install theirs); returns
    // the previous one.
    using TPasswordDialog = std::function<bool(TSession* Session)>;
    static TPasswordDialog SetPasswordDialog(TPasswordDialog Dialog);

private:
    friend class TDatabase;
    void AddDatabase(TDatabase* Database);
    void RemoveDatabase(TDatabase* Database);
    TEngineConfig& Config();

    std::string FSessionName;
    std::string FPrivateDir;
    bool FKeepConnections = true;
    std::string FConfigFileName;
    std::unique_ptr<TEngineConfig> FConfig;
    std::vector<std::string> FPasswords;
    std::vector<TDatabase*> FDatabases;
};

// The session of that name: the default one for "" and "Default"; nil when there is none.
TSession* FindSession(const std::string& SessionName);

// The default session, made on first use: Session->GetPassword().
struct TDefaultSession {
    TSession* operator->() const { return Get(); }
    operator TSession*() const { return Get(); }
    static TSession* Get();
};
inline constexpr TDefaultSession Session{};
