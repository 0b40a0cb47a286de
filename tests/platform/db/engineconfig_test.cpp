/*
 * Tests the engine's alias table. It parses ini-style text with one section per alias holding PATH
 * and DRIVER keys, gathers problems into a list instead of failing, looks aliases up without
 * regard to case, and writes itself back as text or to a file. The tests cover parsing and
 * rewriting, adding, replacing and deleting aliases, and saving and loading the default file
 * inside the folder named by TARNWICK_REGISTRY.
 */
#include "platform/db/engineconfig.h"

#include "platform/db/dberrors.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::TempFolderTest;

TEST(EngineConfig, ReadsOneSectionPerAliasThroughItsKeys)
{
    TEngineConfig Config;
    // Six sections. Mail's lowercase driver comes out upper case. Rules has blanks around "="
    // trimmed and no DRIVER, so it gets STANDARD. Broken keeps its path but falls back to
    // STANDARD. NoPath is dropped. The later [mail] matches Mail without case and is ignored with
    // no problem reported, so the first section wins. Padded is rejected.
    Config.Parse("[Mail]\nPATH=/data/mail.sqlite\nDRIVER=sql\n"
                 "[Rules]\nPATH = /data/rules.sqlite\n"
                 "[Broken]\nPATH=/data/x\nDRIVER=ORACLE\n"
                 "[NoPath]\nDRIVER=STANDARD\n"
                 "[mail]\nPATH=/elsewhere\n"
                 "[Padded]\nPATH=\" /p \"\n");
    const std::vector<TAliasInfo> Expected = {
        {"Mail", "/data/mail.sqlite", "SQL"},
        {"Rules", "/data/rules.sqlite", "STANDARD"},
        {"Broken", "/data/x", "STANDARD"},
    };
    EXPECT_EQ(Config.Aliases(), Expected);
    // Problems are listed in the order of their sections, one line for each rejected key or alias.
    EXPECT_EQ(Config.Problems(),
              (std::vector<std::string>{"Alias Broken: DRIVER=ORACLE is not valid",
                                        "Alias NoPath: no PATH",
                                        // a reading would trim the blanks away
                                        "Alias Padded: PATH= /p  is not valid"}));
    // FindAlias matches without case, so "RULES" finds Rules; an unknown name gives null.
    ASSERT_NE(Config.FindAlias("RULES"), nullptr);
    EXPECT_EQ(Config.FindAlias("RULES")->Path, "/data/rules.sqlite");
    EXPECT_EQ(Config.FindAlias("Nothing"), nullptr);

    // Written back, every key of the table is there and reads the same.
    TEngineConfig Again;
    // The rewritten text holds only the three accepted aliases, so parsing it again reports no
    // problems.
    Again.Parse(Config.Text());
    EXPECT_EQ(Again.Aliases(), Expected);
    EXPECT_TRUE(Again.Problems().empty());
}

TEST(EngineConfig, AddsReplacesAndDeletesAliases)
{
    TEngineConfig Config;
    Config.AddAlias({"Mail", "/a", "standard"});
    // A name equal to an existing one apart from case replaces it, and the new spelling of the
    // name is kept as well.
    Config.AddAlias({"MAIL", "/b", "SQL"});
    ASSERT_EQ(Config.Aliases().size(), 1u);
    EXPECT_EQ(Config.Aliases()[0], (TAliasInfo{"MAIL", "/b", "SQL"}));
    // Unlike Parse, which only records a problem, AddAlias throws EDatabaseError for an unknown
    // driver or a blank name.
    EXPECT_THROW(Config.AddAlias({"X", "/x", "ORACLE"}), EDatabaseError);
    EXPECT_THROW(Config.AddAlias({" ", "/x", "SQL"}), EDatabaseError);
    // DeleteAlias matches without case and reports whether it removed anything, so deleting the
    // same name again returns false.
    EXPECT_TRUE(Config.DeleteAlias("mail"));
    EXPECT_FALSE(Config.DeleteAlias("mail"));
    EXPECT_TRUE(Config.Aliases().empty());
}

class EngineConfigFile : public TempFolderTest {};

TEST_F(EngineConfigFile, SavesAndLoadsBesideTheRegistryStore)
{
    // DefaultFileName is derived from this variable, so the variable is set before the call and
    // unset at the end; the third argument 1 overwrites any value already there.
    setenv("TARNWICK_REGISTRY", (Folder + "settings").c_str(), 1);
    const std::string FileName = TEngineConfig::DefaultFileName();
    EXPECT_EQ(FileName, Folder + "settings/dbengine.ini");

    TEngineConfig Missing;
    // Loading a file that does not exist gives an empty table instead of an error.
    Missing.Load(FileName);
    EXPECT_TRUE(Missing.Aliases().empty());

    TEngineConfig Config;
    Config.AddAlias({"Mail", Folder + "mail.sqlite", "STANDARD"});
    Config.Save(FileName);
    // Save writes CRLF line ends, with the keys in PATH, DRIVER order under the section header.
    EXPECT_EQ(TestSupport::ReadAll(FileName),
              "[Mail]\r\nPATH=" + Folder + "mail.sqlite\r\nDRIVER=STANDARD\r\n");
    TEngineConfig Loaded;
    Loaded.Load(FileName);
    EXPECT_EQ(Loaded.Aliases(), Config.Aliases());
    unsetenv("TARNWICK_REGISTRY");
}
