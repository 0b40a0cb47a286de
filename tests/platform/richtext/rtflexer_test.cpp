/*
 * Tests the RTF lexer by turning the tokens it returns back into a short text and comparing that
 * text with the expected one. Tokens calls Next until rtkEnd and writes each token kind in its own
 * notation, so one string shows the kind, word, parameter, symbol, byte or text of every token.
 * The cases cover signed and clamped parameters, over-long control words, hex escapes with bad or
 * missing digits, control symbols and dropped line ends. They also cover \bin, where TakeBytes
 * reads raw bytes after the word.
 */
#include "platform/richtext/rtflexer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tokens written back as a short text: { } \word(N) \'hh \<symbol> "text".
std::string Tokens(const std::string& Input)
{
    TRtfLexer Lexer(Input);
    std::string Out;
    // The loop ends only on rtkEnd, so every input must reach it, even one that stops after a lone
    // backslash or a broken escape.
    for (;;) {
        const TRtfToken T = Lexer.Next();
        switch (T.Kind) {
        case rtkEnd:
            return Out;
        case rtkOpen:
            Out += "{ ";
            break;
        case rtkClose:
            Out += "} ";
            break;
        case rtkWord:
            Out += "\\" + std::string(T.Word) +
                   (T.HasParam ? "(" + std::to_string(T.Param) + ")" : "") + " ";
            break;
        case rtkSymbol:
            Out += std::string("\\") + T.Symbol + " ";
            break;
        case rtkHex: {
            char S[8];
            // The byte is written as two lowercase hex digits, which is how the expected strings
            // write hex escapes.
            std::snprintf(S, sizeof S, "%02x", T.Byte);
            Out += std::string("\\'") + S + " ";
            break;
        }
        case rtkText:
            Out += "\"" + std::string(T.Word) + "\" ";
            break;
        }
    }
}

TEST(RtfLexerTest, SplitsRichTextIntoTokens)
{
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"{\\rtf1 ab}", "{ \\rtf(1) \"ab\" } "},
        {"\\b0\\i  x", "\\b(0) \\i \" x\" "},
        {"\\li-360 y", "\\li(-360) \"y\" "},
        {"\\fi-x", "\\fi \"-x\" "},
        {"a\r\nb", "\"a\" \"b\" "},
        {"\\'e9\\'G1", "\\'e9 \\' \"G1\" "},
        {"\\'4", "\\' "},
        {"\\{\\}\\\\\\~\\*", "\\{ \\} \\\\ \\~ \\* "},
        {"\\fs99999999999999 z", "\\fs(2147483647) \"z\" "},
        {"\\fs-99999999999999", "\\fs(-2147483647) "},
        {"\\", ""},
        {"\\" + std::string(40, 'a') + "1", "\\" + std::string(32, 'a') + "(1) "},
    };
    for (const auto& [Input, Expected] : Cases)
        EXPECT_EQ(Tokens(Input), Expected) << Input;
}

TEST(RtfLexerTest, BinaryBytesStopAtTheEnd)
{
    // "\bin5" asks for five raw bytes but only three follow the delimiting blank. TakeBytes
    // returns the three that are there, and after that nothing is left and a negative count gives
    // an empty result.
    TRtfLexer Lexer("\\bin5 ab{");
    const TRtfToken T = Lexer.Next();
    EXPECT_EQ(T.Word, "bin");
    EXPECT_EQ(Lexer.TakeBytes(T.Param), "ab{");
    EXPECT_EQ(Lexer.Next().Kind, rtkEnd);
    EXPECT_EQ(Lexer.TakeBytes(-3), "");
}

} // namespace
