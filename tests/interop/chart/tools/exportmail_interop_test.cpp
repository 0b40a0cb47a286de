// Mailing an export through the real xdg-email, with an xdg-email-hook.sh recorder first on
// PATH: the mailto URI carries the subject and the attachment, the file is readable while the
// hook runs and gone once the program ends; an xdg-email that exits 4 gives the error with
// that code and leaves no file.
#include "chart/tools/exportmail.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/mailhandoff.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace ExportMailInteropTest {

using TestSupport::ReadAll;

class ExportMailPeer : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        Save("PATH");
        Save("TMPDIR");
        std::filesystem::create_directory(Bin);
        std::filesystem::create_directory(Tmp);
        ::setenv("PATH", (Bin + ":/usr/bin:/bin").c_str(), 1);
        ::setenv("TMPDIR", Tmp.c_str(), 1);
    }
    void TearDown() override
    {
        RemoveMailFolders();
        for (const auto& [Name, Value] : FSaved)
            if (Value.has_value())
                ::setenv(Name.c_str(), Value->c_str(), 1);
            else
                ::unsetenv(Name.c_str());
    }
    void Script(const std::string& Name, const std::string& Body)
    {
        TestSupport::WriteAll(Bin + Name, "#!/bin/sh\n" + Body);
        ::chmod((Bin + Name).c_str(), 0755);
    }

    const std::string Bin = Folder + "bin/";
    const std::string Tmp = Folder + "tmp/";

private:
    void Save(const std::string& Name)
    {
        const char* V = std::getenv(Name.c_str());
        FSaved.emplace_back(Name, V != nullptr ? std::optional<std::string>(V) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

TEST_F(ExportMailPeer, TheHookGetsSubjectAndAReadableAttachment)
{
    // The hook records the URI, then the attachment's contents as it finds them.
    Script("xdg-email-hook.sh", "printf '%s\\n' \"$1\" > '" + Folder +
                                    "uri'\n"
                                    "file=$(printf '%s' \"$1\" | sed -n "
                                    "'s/.*attach=\\([^&]*\\).*/\\1/p' | sed 's|^file://||')\n"
                                    "cat \"$file\" > '" +
                                    Folder + "seen'\n");
    ASSERT_TRUE(MailHandOffAvailable()) << "xdg-email on PATH";
    std::string Written;
    MailExport("csv", [&](const std::string& FileName) {
        Written = FileName;
        TestSupport::WriteAll(FileName, "1,2\r\n");
    });
    const std::string Uri = ReadAll(Folder + "uri");
    EXPECT_NE(Uri.find("subject=Plotvane"), std::string::npos) << Uri;
    EXPECT_NE(Uri.find("attach="), std::string::npos) << Uri;
    EXPECT_NE(Uri.find("Plotvane.csv"), std::string::npos) << Uri;
    EXPECT_EQ(ReadAll(Folder + "seen"), "1,2\r\n") << "readable while the hook runs";
    EXPECT_TRUE(std::filesystem::exists(Written)) << "kept for the mail program";
    RemoveMailFolders();
    EXPECT_FALSE(std::filesystem::exists(Written));
    EXPECT_TRUE(std::filesystem::is_empty(Tmp));
}

TEST_F(ExportMailPeer, AMailProgramThatFailsLeavesNoFile)
{
    Script("xdg-email", "exit 4\n");
    try {
        MailExport("xls",
                   [](const std::string& FileName) { TestSupport::WriteAll(FileName, "x"); });
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Can not email Plotvane. Mapi Error: 4");
    }
    EXPECT_TRUE(std::filesystem::is_empty(Tmp));
}

} // namespace ExportMailInteropTest
