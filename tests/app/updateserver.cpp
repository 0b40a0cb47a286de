// tests/app/updateserver.cpp: Python's HTTP server with the release notes of abiword and pandoc.
#include "tests/app/updateserver.h"

#include "tests/interop/mail/childprocess.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace TestSupport {

namespace {

// The same note in two forms: HTML for abiword and Markdown for pandoc, both carrying NoteLink.
const std::string NoteHtml = std::string("<html><body><p><b>Tarnwick 2.0.0</b> is out.</p>"
                                         "<p>It <i>filters</i> faster. Read more at ") +
                             NoteLink + " today.</p></body></html>\n";
const std::string NoteMarkdown = std::string("**Tarnwick 2.0.0** is out.\n\nIt *filters* faster. "
                                             "Read more at <") +
                                 NoteLink + "> today.\n";

// A non-zero exit throws with the program's error output, so a missing or failing converter stops
// the server's set-up.
void Run(const std::vector<std::string>& Argv)
{
    const TProgramResult Result = RunProgram(Argv);
    if (Result.ExitCode != 0)
        throw std::runtime_error(Argv[0] + " failed: " + Result.Errors);
}

} // namespace

// The server and the notes in a folder of their own: www/ is served, notes/ holds the notes.
class TUpdateServer::TServer : public TSharedServer {
public:
    TServer()
    {
        // mkdtemp rewrites the XXXXXX in place, so Pattern becomes the new folder's name; data()
        // gives the writable buffer it needs.
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "tarnwick-updateserver-XXXXXX").string();
        if (::mkdtemp(Pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the update server");
        FFolder = Pattern + "/";
        // Anything that fails once the folder exists goes through Stop before rethrowing, because
        // the destructor does not run when a constructor throws.
        try {
            const std::string Notes = FFolder + "notes/";
            std::filesystem::create_directories(Notes);
            std::filesystem::create_directories(FFolder + "www");
            WriteWholeFile(Notes + "note.html", NoteHtml);
            WriteWholeFile(Notes + "note.md", NoteMarkdown);
            // The abiword steps form a chain: HTML to RTF, then that RTF to text and to .abw. The
            // text and .abw files are therefore abiword's own reading of the RTF it wrote.
            Run({"abiword", "--to=rtf", "-o", Notes + "abiword.rtf", Notes + "note.html"});
            Run({"abiword", "--to=txt", "-o", Notes + "abiword.txt", Notes + "abiword.rtf"});
            Run({"abiword", "--to=abw", "-o", Notes + "abiword.abw", Notes + "abiword.rtf"});
            Run({"pandoc", "-s", "-f", "markdown", "-t", "rtf", "-o", Notes + "pandoc.rtf",
                 Notes + "note.md"});
            // The server's output goes to FFolder/output, and the lambda lets WaitUntilAccepting
            // read what the server has written so far.
            FPort = FreeLoopbackPort();
            // Only www/ is served, so notes/ cannot be reached over HTTP; tests copy a note into
            // www/ with WriteFile.
            FPid = StartProcessGroup({"python3", "-m", "http.server", "--bind", "127.0.0.1",
                                      std::to_string(FPort), "--directory", FFolder + "www"},
                                     FFolder + "output");
            WaitUntilAccepting(FPid, FPort, "the update server",
                               [this] { return ReadWholeFile(FFolder + "output"); });
        } catch (...) {
            Stop();
            throw;
        }
    }
    ~TServer() override { Stop(); }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    // The folder and the port, a line each.
    std::string Description() const override
    {
        // The two lines that TUpdateServer's constructor parses back: the folder first, then the
        // port.
        return FFolder + "\n" + std::to_string(FPort) + "\n";
    }
    pid_t ProcessGroup() const override { return FPid; }
    std::string Folder() const override { return FFolder; }

private:
    // Setting FPid to 0 means a second call stops no process group, and remove_all ignores errors
    // such as the folder already being gone.
    void Stop()
    {
        if (FPid != 0)
            StopProcessGroup(FPid);
        FPid = 0;
        std::error_code Ignored;
        std::filesystem::remove_all(FFolder, Ignored);
    }

    std::string FFolder;
    int FPort = 0;
    pid_t FPid = 0;
};

TUpdateServer::TUpdateServer()
{
    // An empty description means no shared server is running. A private server is then started and
    // owned by FPrivate for this object's whole life.
    std::string Description = SharedServerDescription("updateserver");
    if (Description.empty()) {
        FPrivate = std::make_unique<TServer>();
        Description = FPrivate->Description();
    }
    // getline takes the folder line, then >> reads the port. A failed read leaves FPort at 0,
    // which the check below rejects.
    std::istringstream Fields(Description);
    std::getline(Fields, FFolder);
    Fields >> FPort;
    if (FFolder.empty() || FPort <= 0)
        throw std::runtime_error("the update server's description does not read: " + Description);
}

TUpdateServer::~TUpdateServer() = default;

std::unique_ptr<TSharedServer> TUpdateServer::StartShared()
{
    return std::make_unique<TServer>();
}

std::string TUpdateServer::Address() const
{
    return "127.0.0.1:" + std::to_string(FPort);
}

void TUpdateServer::WriteFile(const std::string& Path, const std::string& Contents) const
{
    // Path may include subfolders, such as "version/spam/ver.txt"; any missing ones are created
    // before the file is written.
    const std::filesystem::path File = FFolder + "www/" + Path;
    std::filesystem::create_directories(File.parent_path());
    WriteWholeFile(File.string(), Contents);
}

void TUpdateServer::RemoveFile(const std::string& Path) const
{
    std::error_code Ignored;
    // Removing a file that is not there is ignored through the error code, so the call never
    // throws.
    std::filesystem::remove(FFolder + "www/" + Path, Ignored);
}

std::string TUpdateServer::Note(const std::string& Name) const
{
    const std::string Text = ReadWholeFile(FFolder + "notes/" + Name);
    // An empty note is treated like a missing one and throws, naming the folder searched.
    if (Text.empty())
        throw std::runtime_error("no note " + Name + " in " + FFolder + "notes/");
    return Text;
}

// The port is chosen in the initializer list, before the temporary folder exists.
TBadUpdateServer::TBadUpdateServer(const std::string& Mode) : FPort(FreeLoopbackPort())
{
    // A writable array, because mkdtemp fills in the XXXXXX in place.
    char Folder[] = "/tmp/tarnwick-badupdate-XXXXXX";
    if (mkdtemp(Folder) == nullptr)
        throw std::runtime_error("no folder for the bad update server");
    FFolder = Folder;
    const std::string Log = FFolder + "/server.log";
    pid_t Pid =
        StartProcessGroup({"python3", std::string(TARNWICK_FIXTURES) + "/../app/badupdateserver.py",
                           std::to_string(FPort), Mode},
                          Log);
    // The server's log is read through the lambda while waiting, with the mode included in the
    // name used for this server.
    WaitUntilAccepting(Pid, FPort, "the " + Mode + " web server",
                       [Log] { return ReadWholeFile(Log); });
    FPid = Pid;
}

TBadUpdateServer::~TBadUpdateServer()
{
    // FPid is 0 when no server was recorded, and then no process group is stopped.
    if (FPid != 0)
        StopProcessGroup(FPid);
    std::error_code Ignored;
    std::filesystem::remove_all(FFolder, Ignored);
}

std::string TBadUpdateServer::Address() const
{
    return "127.0.0.1:" + std::to_string(FPort);
}

} // namespace TestSupport
