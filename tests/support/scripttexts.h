// tests/support/scripttexts.h: texts in ten scripts, fribidi's reading order of a line, and the
// check that a drawn text shows each character with a face that has it: by glyph index, any
// character that some face on the machine has (as fontconfig's fc-list says) must not be the face's
// missing-glyph box.
#pragma once

#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/process.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct TScriptSample {
    const char* Name;
    std::string Text;
};

inline const TScriptSample ScriptSamples[] = {
    {"Russian", "Привет"},        {"Greek", "Γειά σου"},   {"Arabic", "مرحبا بالعالم"},
    {"Hebrew", "שלום עולם"},      {"Chinese", "你好世界"}, {"Japanese", "こんにちは"},
    {"Korean", "안녕하세요"},     {"Hindi", "नमस्ते"},       {"Combining", "e\u0301"},
    {"Symbols", "\u2713 \u2605"},
};

// What fribidi prints for a line with Option ("--vtol", "--levels"), as numbers.
inline std::vector<std::size_t> FribidiNumbers(const std::string& Text, const char* Option)
{
    const TestSupport::TTempFolder Folder;
    const std::string File = Folder.Path() + "line.txt";
    std::FILE* F = std::fopen(File.c_str(), "wb");
    std::fwrite(Text.data(), 1, Text.size(), F);
    std::fputs("\n", F);
    std::fclose(F);
    std::string Output;
    EXPECT_TRUE(RunProcessOutput({"fribidi", "--nobreak", "--novisual", Option, File}, Output))
        << "fribidi (libfribidi-bin) did not run";
    std::vector<std::size_t> Numbers;
    std::stringstream In(Output);
    std::size_t Number = 0;
    while (In >> Number)
        Numbers.push_back(Number);
    return Numbers;
}

// fribidi's visual order: the logical index of each character, left to right.
inline std::vector<std::size_t> FribidiOrder(const std::string& Text)
{
    return FribidiNumbers(Text, "--vtol");
}

// fribidi's embedding level of each character, in logical order (odd: right to left).
inline std::vector<std::size_t> FribidiLevels(const std::string& Text)
{
    return FribidiNumbers(Text, "--levels");
}

// Whether any face on the machine has the character, as fontconfig's own tool lists them.
inline bool MachineHas(char32_t Code)
{
    static std::map<char32_t, bool> Known;
    auto It = Known.find(Code);
    if (It != Known.end())
        return It->second;
    char Hex[16];
    std::snprintf(Hex, sizeof Hex, "%x", static_cast<unsigned>(Code));
    std::string Output;
    const bool Has =
        RunProcessOutput({"fc-list", std::string(":charset=") + Hex, "file"}, Output) &&
        !Output.empty();
    return Known[Code] = Has;
}

inline bool IsScriptBlank(char32_t Code)
{
    return Code == U' ' || Code < 0x20;
}

// Every character of a drawn text that some face on the machine has is drawn with a glyph
// other than the missing-glyph box.
inline void ExpectNoMissingGlyphs(const TFontRequest& Font, const std::string& Text,
                                  TTextCoding Coding, const std::string& Where)
{
    const auto Instance = TFontInstance::Get(Font);
    const std::u32string Codes = Instance->Decode(Text, nullptr, Coding);
    const std::vector<TTextGlyph> Glyphs = Instance->TextGlyphs(Text, Coding);
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        if (IsScriptBlank(Codes[I]) || !MachineHas(Codes[I]))
            continue;
        bool Drawn = false;
        for (const TTextGlyph& G : Glyphs)
            if (G.Char <= I && I < G.CharEnd && G.Glyph != 0)
                Drawn = true;
        EXPECT_TRUE(Drawn) << Where << ": U+" << std::hex << static_cast<unsigned>(Codes[I])
                           << " of \"" << Text << "\" in " << Font.FaceName;
    }
}

// The drawn texts a recording device saw, each checked.
inline void ExpectRecordedTextsDrawn(const TRecordingDevice& Device, const std::string& Where)
{
    int Texts = 0;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "TextOut" && !Call.DeviceText.Text.empty()) {
            ExpectNoMissingGlyphs(Call.State.Font, Call.DeviceText.Text, Call.DeviceText.Coding,
                                  Where);
            ++Texts;
        }
    EXPECT_GT(Texts, 0) << Where;
}
