// tests/interop/richtext/rtfpeers.h: the peers' readings of the rich-text fixtures, made once
// per CTest run as a shared "server": the fixtures and our own RTF of each go into one folder,
// abiword turns them all into .abw in one run, pandoc each into .json and unrtf each into .txt.
// Those two run once a file: pandoc joins all its inputs into one document, and unrtf takes
// one file and refuses more. Our RTF of a picture and a file object goes to pandoc as well.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/pngformat.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/richoleobjects.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/rtl/process.h"
#include "tests/support/sharedserver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace RtfPeers {

inline const std::vector<std::string> FixtureNames = {"abiword", "pandoc", "hand"};

inline std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

inline void WriteFile(const std::string& Path, const std::string& Bytes)
{
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// The document our reader makes of a file, with the twelve-point default a reader of files
// takes where the text names no size.
inline TRichDocument ReadOurs(const std::string& Path)
{
    TRichDocument Doc;
    TRichCharFormat Default = Doc.DefaultFormat();
    Default.Height = 240;
    Doc.SetDefaultFormat(Default);
    if (ReadRtf(ReadFile(Path), Doc) != rrOk)
        throw std::runtime_error("not read: " + Path);
    return Doc;
}

// "before", a picture of an inch by half an inch, "between", a file object showing the same
// picture, "after".
inline TRichDocument ObjectsDocument()
{
    TDibImage Image;
    Image.Allocate(4, 2, 24);
    TRichDocument Doc;
    const TRichCharFormat F = Doc.DefaultFormat();
    auto Picture = std::make_shared<TRichObject>();
    Picture->Picture = PngPicture(WritePng(Image));
    Picture->SetSize(TSize{1440, 720});
    auto File = std::make_shared<TRichObject>();
    File->Kind = rokEmbedded;
    File->ClassName = FileClassName;
    File->Data = EncodeFileObjectData(false, "notes.txt", "file bytes");
    File->Picture = Picture->Picture;
    File->SetSize(TSize{720, 720});
    Doc.Append("before ", F);
    Doc.AppendObject(Picture, F);
    Doc.Append(" between ", F);
    Doc.AppendObject(File, F);
    Doc.Append(" after", F);
    return Doc;
}

inline void Run(std::vector<std::string> Argv, const std::string& Folder, const std::string& Output)
{
    TSpawnOptions Options;
    Options.Argv = std::move(Argv);
    Options.Directory = Folder;
    std::string Text;
    if (!RunProcessOutput(Options, Text, 120000, 64 << 20))
        throw std::runtime_error(Options.Argv[0] + " failed");
    if (!Output.empty())
        WriteFile(Folder + "/" + Output, Text);
}

// LibreOffice's reading of rich-text files in Folder: one soffice run turns them all into To
// ("html", "txt") beside them, with a profile of its own in the folder, so that no user's
// settings nor a running instance take part.
inline void LibreOfficeConvert(const std::string& Folder, const std::string& To,
                               const std::vector<std::string>& Files)
{
    std::vector<std::string> Argv = {
        "soffice",    "-env:UserInstallation=file://" + Folder + "/profile",
        "--headless", "--convert-to",
        To,           "--outdir",
        Folder};
    Argv.insert(Argv.end(), Files.begin(), Files.end());
    Run(std::move(Argv), Folder, "");
}

class TPeerReadings : public TestSupport::TSharedServer {
public:
    TPeerReadings()
    {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "tarnwick-rtfpeers-XXXXXX").string();
        if (::mkdtemp(Pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the peers");
        FFolder = Pattern;
        std::vector<std::string> Abiword = {"abiword", "--to=abw"};
        for (const std::string& Name : FixtureNames) {
            const std::string Source =
                std::string(TARNWICK_FIXTURES) + "/richtext/" + Name + ".rtf";
            WriteFile(FFolder + "/" + Name + ".rtf", ReadFile(Source));
            std::string Ours = WriteRtf(ReadOurs(Source));
            Ours.pop_back(); // the stream's zero byte stays out of files
            WriteFile(FFolder + "/" + Name + ".ours.rtf", Ours);
            for (const std::string& File : {Name + ".rtf", Name + ".ours.rtf"}) {
                Abiword.push_back(File);
                const std::string Stem = File.substr(0, File.size() - 4);
                Run({"pandoc", "-f", "rtf", "-t", "json", File}, FFolder, Stem + ".json");
                Run({"unrtf", "--text", File}, FFolder, Stem + ".txt");
            }
        }
        Run(Abiword, FFolder, "");
        std::string Objects = WriteRtf(ObjectsDocument());
        Objects.pop_back();
        WriteFile(FFolder + "/objects.ours.rtf", Objects);
        Run({"pandoc", "-f", "rtf", "-t", "json", "objects.ours.rtf"}, FFolder,
            "objects.ours.json");
    }
    ~TPeerReadings() override
    {
        std::error_code Error;
        std::filesystem::remove_all(FFolder, Error);
    }
    TPeerReadings(const TPeerReadings&) = delete;
    TPeerReadings& operator=(const TPeerReadings&) = delete;

    std::string Description() const override { return FFolder; }
    pid_t ProcessGroup() const override { return 0; }
    std::string Folder() const override { return FFolder; }

private:
    std::string FFolder;
};

inline std::unique_ptr<TestSupport::TSharedServer> StartPeerReadings()
{
    return std::make_unique<TPeerReadings>();
}

} // namespace RtfPeers
