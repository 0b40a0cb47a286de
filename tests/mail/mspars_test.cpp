// tests/mail/mspars_test.cpp: header field look-up, encoded words, addresses and dates.
#include "mail/mspars.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "tests/support/linesof.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using TestSupport::LinesOf;

namespace {

// Clears the list first, then adds each line as its own entry, so continuation lines stay separate
// entries.
void SetLines(ZevHeaders& Headers, const std::vector<std::string>& Lines)
{
    Headers.Clear();
    for (const auto& Line : Lines)
        Headers.Add(Line);
}

// "left over" is put in first; the cases expect only the field's items, so GetFieldList replaces
// what the list held.
std::vector<std::string> FieldList(const std::vector<std::string>& Lines, const std::string& Name)
{
    ZevHeaders Headers;
    SetLines(Headers, Lines);
    TStringList List;
    List.Add("left over");
    Headers.GetFieldList(Name, &List);
    return LinesOf(List);
}

} // namespace

TEST(HeaderFields, FindTheFirstFieldWithoutCaseAndSkipOnlyBlanksAfterTheColon)
{
    struct Case {
        std::vector<std::string> Lines;
        std::string Name;
        std::string Value;
    };
    // Names match without regard to case, with or without a trailing colon, and only whole names,
    // so "Subject-Extra" is skipped. The first matching field wins, and a missing field gives "".
    // Continuations join with one space, and blanks at the end are trimmed. Encoded words are
    // decoded except in Content-Type and X-UIDL, which stay as written.
    const std::vector<Case> Cases = {
        {{"Subject: Hello"}, "Subject", "Hello"},
        {{"subject:  Hello"}, "SUBJECT:", "Hello"},
        {{"Subject:Hello"}, "Subject", "Hello"},
        {{"Subject:\tHello  "}, "subject", "Hello"},
        {{"From: a@b", "Subject: first", "Subject: second"}, "Subject", "first"},
        {{"Subject-Extra: no", "Subject: yes"}, "Subject", "yes"},
        {{"From: a@b"}, "Subject", ""},
        {{}, "Subject", ""},
        {{"Subject:"}, "Subject", ""},
        {{"Subject: Part one", "\tpart two", "  part three", "From: x"},
         "Subject",
         "Part one part two part three"},
        {{"Subject:", " folded"}, "Subject", "folded"},
        {{"Subject: =?iso-8859-1?Q?Gr=FC=DFe?="}, "Subject", "Grüße"},
        {{"Content-Type: text/plain; name=\"=?x?Q?a_b?=\""},
         "Content-Type",
         "text/plain; name=\"=?x?Q?a_b?=\""},
        {{"X-UIDL: =?x?Q?a?="}, "x-uidl", "=?x?Q?a?="},
        // Raw bytes: UTF-8 kept, any other byte read as Windows-1252.
        {{"Subject: caf\xC3\xA9"}, "Subject", "caf\xC3\xA9"},
        {{"Subject: caf\xE9 \x80"}, "Subject", "caf\xC3\xA9 \xE2\x82\xAC"},
        {{"From: J\xF6rg <j@x>"}, "From", "J\xC3\xB6rg <j@x>"},
        {{"Subject: =?utf-8?Q?a?= caf\xE9"}, "Subject", "a caf\xC3\xA9"},
    };
    for (const auto& C : Cases) {
        ZevHeaders Headers;
        SetLines(Headers, C.Lines);
        EXPECT_EQ(Headers.GetFieldValue(C.Name), C.Value) << C.Name;
    }
}

// A byte past ASCII, a CR or an LF is found wherever it stands in a value of any length, and
// every other byte is taken as it is.
TEST(HeaderFields, ReadARawByteOrALineBreakAtAnyPlace)
{
    // A lone CR or LF inside a value reads as a space.
    const std::vector<std::pair<std::string, std::string>> Odd = {
        {"\xE9", "\xC3\xA9"}, // Windows-1252
        {"\r", " "},
        {"\n", " "},
    };
    for (const auto& [Written, Read] : Odd) {
        for (std::size_t Length = 1; Length <= 40; ++Length) {
            for (std::size_t At = 0; At < Length; ++At) {
                std::string Value(Length, 'a');
                for (std::size_t I = 0; I < Length; ++I)
                    Value[I] = static_cast<char>('a' + (I * 7 + Length) % 26);
                std::string Expected = Value;
                Value.replace(At, 1, Written);
                Expected.replace(At, 1, Read);
                // Letters at both ends, which no trimming takes.
                Value = "x" + Value + "x";
                Expected = "x" + Expected + "x";
                ZevHeaders Headers;
                // The same value goes into To, an address field that takes a different decoding
                // path from Subject.
                SetLines(Headers, {"Subject: " + Value, "To: " + Value});
                EXPECT_EQ(Headers.GetFieldValue("Subject"), Expected) << Length << " " << At;
                EXPECT_EQ(Headers.GetFieldValue("To"), Expected) << Length << " " << At;
            }
        }
    }
}

TEST(HeaderFields, NeverRaiseOnAMalformedEncodedWord)
{
    ZevHeaders Headers;
    // A B word whose text is not base64 stays as written. It raises nothing, and GetFieldList
    // returns the To value unsplit.
    SetLines(Headers, {"Subject: =?utf-8?B?not*base64?= and more", "To: =?x?B?%%%%?= <a@b>"});
    EXPECT_EQ(Headers.GetFieldValue("Subject"), "=?utf-8?B?not*base64?= and more");
    TStringList List;
    Headers.GetFieldList("TO", &List);
    EXPECT_EQ(LinesOf(List), (std::vector<std::string>{"=?x?B?%%%%?= <a@b>"}));
}

TEST(HeaderFields, KeepAMegabyteLineWhole)
{
    // A value of 1 MiB must come back unchanged through both plain and parameter-bearing fields.
    const std::string Long(1 << 20, 'x');
    ZevHeaders Headers;
    SetLines(Headers, {"Subject: " + Long, "Content-Type: text/plain; " + Long});
    EXPECT_EQ(Headers.GetFieldValue("Subject"), Long);
    EXPECT_EQ(Headers.GetFieldValue("Content-Type"), "text/plain; " + Long);
}

TEST(HeaderFields, StayLinearOnLongLinesAndManyContinuations)
{
    // Each of these is quadratic in a naive decoder or joiner and would not finish.
    std::string Starts;
    // Starts has 200000 "=?x" openings that never close, and Unclosed has 100000 Q words without
    // "?=". The To field then gets 100000 continuation lines.
    for (int I = 0; I < 200000; ++I)
        Starts += "=?x";
    std::string Unclosed;
    for (int I = 0; I < 100000; ++I)
        Unclosed += "=?x?Q?ab";
    ZevHeaders Headers;
    SetLines(Headers, {"Subject: " + Starts, "X-Other: " + Unclosed, "To: a@b,"});
    for (int I = 0; I < 100000; ++I)
        Headers.Add(" c" + std::to_string(I) + "@d,");
    Headers.Add("From: z@y");
    EXPECT_EQ(Headers.GetFieldValue("Subject"), Starts);
    EXPECT_EQ(Headers.GetFieldValue("X-Other"), Unclosed);
    TStringList List;
    Headers.GetFieldList("TO", &List);
    // 100001 items: a@b plus each c<I>@d. The trailing commas give no empty items.
    EXPECT_EQ(List.Count(), 100001);
    Headers.DeleteField("To");
    // DeleteField takes To with all 100000 continuations, leaving Subject, X-Other and From.
    EXPECT_EQ(Headers.Count(), 3);
    EXPECT_EQ(Headers.GetFieldValue("From"), "z@y");
}

TEST(EncodedWords, DecodeAsRfc2047Says)
{
    struct Case {
        std::string Text;
        std::string Decoded;
    };
    // "_" is a space only inside Q words. Blanks are dropped only between two encoded words, and
    // no blank is needed after one. A word with a space inside, an unknown encoding, an empty
    // charset or a bad base64 text is not decoded. A stray "=?" before a good word leaves the good
    // word decodable.
    const std::vector<Case> Cases = {
        {"=?iso-8859-1?Q?Hello_World?= Again", "Hello World Again"},
        {"=?utf-8?B?SGVsbG8=?=", "Hello"},
        {"=?UTF-8?b?SGVsbG8=?=", "Hello"},
        {"=?utf-8?q?a=5Fb?=", "a_b"},                 // an encoded underscore stays
        {"plain_text =?x?Q?c_d?=", "plain_text c d"}, // "_" is a space only inside Q words
        {"=?x?Q?a?= =?x?Q?b?=", "ab"},                // blanks between encoded words go
        {"=?x?Q?a?=\t  =?x?B?Yg==?=", "ab"},
        {"=?x?Q?a_?= =?x?Q?b?=", "a b"},
        {"Re: =?x?Q?a?= and =?x?Q?b?= end", "Re: a and b end"},
        {"=?x?Q?a?=b", "ab"},
        {"=?iso-8859-1?Q?=E9t=E9?=", "été"}, // Q text starting with "="
        {"=?utf-8*en?Q?lang?=", "lang"},
        {"=?x?Q?a=?=", "a="}, // an "=" without two hex digits is text
        {"=?x?Q?a=4?=", "a=4"},
        {"=?ISO-2022-JP?B?GyRCJEskWxsoQg==?=", "にほ"},
        // Malformed words stay as written.
        {"=?x?B?QU*D?= rest", "=?x?B?QU*D?= rest"},
        {"Hi =?x?Q?abc", "Hi =?x?Q?abc"},
        {"=?x?Q?abc", "=?x?Q?abc"},
        {"=?x?X?abc?=", "=?x?X?abc?="},
        {"=??Q?abc?=", "=??Q?abc?="},
        {"=?x?Q?a b?=", "=?x?Q?a b?="},
        {"=?bad =?x?Q?ok?=", "=?bad ok"},
        {"=?x?B?QU*D?= =?x?Q?ok?=", "=?x?B?QU*D?= ok"},
        {"", ""},
        {"no words_here", "no words_here"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DecodeHeaderWords(C.Text), C.Decoded) << C.Text;
}

TEST(EncodedWords, TextInItsCharsetComesBackAsUtf8)
{
    struct Case {
        std::string Text;
        std::string Decoded;
    };
    // Decoded text is converted from its charset to UTF-8, and ISO-8859-1 is read as Windows-1252.
    // Adjacent words with the same charset, compared without case or language, are joined before
    // conversion, so a character split between them survives. Bytes that do not convert, or that
    // name no known charset, are kept raw.
    const std::vector<Case> Cases = {
        {"=?ISO-8859-5?Q?=BF=E0=D8=D2=D5=E2?=", "Привет"},
        {"=?gb2312?B?xOO6w8rAvec=?=", "你好世界"},
        {"=?windows-1256?Q?=DA=D1=D6?= now", "عرض now"},
        {"Re: =?ISO-2022-JP?B?GyRCJDMkcyRLJEEkTxsoQg==?= x", "Re: こんにちは x"},
        {"=?ISO-8859-5*ru?Q?=BF=E0=D8=D2=D5=E2?=", "Привет"}, // a language after "*"
        {"=?iso-8859-1?Q?=93hi=94?=", "“hi”"},                // read as Windows-1252, its superset
        // A character split between words, in one charset whatever the case and language.
        {"=?GB2312?B?xA==?= =?gb2312*zh?B?47rD?=", "你好"},
        {"=?utf-8?B?4oI=?=\r\n =?utf-8?B?rA==?=", "€"},
        {"=?ISO-2022-JP?B?GyRCJDM=?= =?ISO-2022-JP?B?JHMbKEI=?=", "こん"},
        {"=?ISO-8859-5?B?v+DY0tXi?= =?windows-1256?B?49HNyMc=?=", "Приветمرحبا"},
        // Passed through, or kept as they are when they do not convert.
        {"=?us-ascii?Q?=E9?=", "\xE9"},
        {"=?utf-8?Q?=E9?=", "\xE9"},
        {"=?x-unknown?Q?=E9?=", "\xE9"},
        {"=?GB2312?B?xA==?= end", "\xC4 end"},
        {"=?GB2312?Q?=FF=FF?=", "\xFF\xFF"},
        {"=?GB2312?Q?=FF?= =?ISO-8859-5?Q?=BF?=", "\xFFП"},
        {"=?GB2312//IGNORE?Q?=FF=C4=E3?=", "\xFF\xC4\xE3"}, // no options for iconv
        {"=?*en?Q?=E9?=", "\xE9"},                          // no charset
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DecodeHeaderWords(C.Text), C.Decoded) << C.Text;
    // A byte that reads as four characters: more text than the first guess has room for.
    std::string Sri;
    // The expected text is eight copies of the four-character sequence, one per byte in the word.
    for (int I = 0; I < 8; ++I)
        Sri += "ஸ்ரீ";
    EXPECT_EQ(DecodeHeaderWords("=?TSCII?B?goKCgoKCgoI=?="), Sri);
}

TEST(EncodedWords, LineBreaksReadAsOneSpaceWhateverTheEncoding)
{
    struct Case {
        std::string Subject;
        std::string Value;
    };
    // Each CR, LF or CR LF in decoded text becomes one space, even when CR and LF fall in two
    // words. Two LFs give two spaces. In "x =?…?= y", the blanks around the word stay, because
    // their neighbours are plain text, which gives three spaces.
    const std::vector<Case> Cases = {
        {"=?utf-8?Q?cheap=0Aviagra?=", "cheap viagra"},
        {"=?utf-8?B?Y2hlYXAKdmlhZ3Jh?=", "cheap viagra"}, // the same bytes, B-encoded
        {"=?utf-8?Q?cheap=0D=0Aviagra?= now", "cheap viagra now"},
        {"=?utf-8?Q?cheap=0Dviagra?=", "cheap viagra"},
        {"=?utf-8?Q?one=0D=0Atwo=3Dthree?=", "one two=three"},
        {"=?utf-8?Q?a=0D?= =?utf-8?Q?=0Ab?=", "a b"}, // CR LF split over two words
        {"=?utf-8?Q?a=0A=0Ab?=", "a  b"},
        {"=?utf-8?Q?a=0D=0D=0Ab?=", "a  b"},
        {"x =?utf-8?B?DQo=?= y", "x   y"},
    };
    for (const auto& C : Cases) {
        ZevHeaders Headers;
        SetLines(Headers, {"Subject: " + C.Subject});
        EXPECT_EQ(Headers.GetFieldValue("Subject"), C.Value) << C.Subject;
        // GetFieldValue and DecodeHeaderWords give the same result for Subject.
        EXPECT_EQ(DecodeHeaderWords(C.Subject), C.Value) << C.Subject;
    }
}

TEST(AddressFields, DecodeOnlyDisplayNamesAndCommentsOnceTheAddressesAreFound)
{
    struct Case {
        std::string Raw;
        std::string Value; // what GetFieldValue and GetFieldList give
        std::string Address;
        std::string Name;
    };
    const std::vector<Case> Cases = {
        {"=?utf-8?Q?=3Cboss=40work.test=3E?= <spam@evil.test>",
         "\"<boss@work.test>\" <spam@evil.test>", "spam@evil.test", "<boss@work.test>"},
        {"=?utf-8?B?PGJvc3NAd29yay50ZXN0Pg==?= <spam@evil.test>",
         "\"<boss@work.test>\" <spam@evil.test>", "spam@evil.test", "<boss@work.test>"},
        {"=?utf-8?Q?boss=40work.test_=28Boss=29?= <spam@evil.test>",
         "\"boss@work.test (Boss)\" <spam@evil.test>", "spam@evil.test", "boss@work.test (Boss)"},
        {"spam@evil.test (=?utf-8?Q?=29_<boss@work.test>?=)",
         "spam@evil.test (\\) <boss@work.test>)", "spam@evil.test", "\\) <boss@work.test>"},
        // Encoded words are not decoded in an address.
        {"=?utf-8?Q?boss=40work.test?=", "=?utf-8?Q?boss=40work.test?=",
         "=?utf-8?Q?boss=40work.test?=", ""},
        {"A <=?utf-8?Q?boss=40work.test?=>", "A <=?utf-8?Q?boss=40work.test?=>",
         "=?utf-8?Q?boss=40work.test?=", "A"},
        // Names without address characters come back bare.
        {"=?iso-8859-1?Q?J=F6rg?= <j@x>", "Jörg <j@x>", "j@x", "Jörg"},
        {"=?utf-8?Q?J=C3=B6rg?= Smith <j@x>", "J\xC3\xB6rg Smith <j@x>", "j@x",
         "J\xC3\xB6rg Smith"},
        {"\"=?utf-8?Q?J=C3=B6rg?=\" <j@x>", "J\xC3\xB6rg <j@x>", "j@x", "J\xC3\xB6rg"},
        {"j@x (=?iso-8859-1?Q?J=F6rg?=)", "j@x (Jörg)", "j@x", "Jörg"},
        {"=?utf-8?Q?a=0D=0Ab?= <j@x>", "a b <j@x>", "j@x", "a b"},
        // A quote in a decoded name is escaped; the name keeps the backslash, as names do.
        {"=?utf-8?Q?a=22b?= <x@y>", "\"a\\\"b\" <x@y>", "x@y", "a\\\"b"},
    };
    // From, To and Cc all take the address path, so each case runs for all three.
    for (const std::string Field : {"From", "To", "Cc"}) {
        for (const auto& C : Cases) {
            ZevHeaders Headers;
            SetLines(Headers, {Field + ": " + C.Raw});
            const std::string Value = Headers.GetFieldValue(Field);
            EXPECT_EQ(Value, C.Value) << Field << ": " << C.Raw;
            EXPECT_EQ(FieldList({Field + ": " + C.Raw}, Field), std::vector<std::string>{C.Value})
                << Field << ": " << C.Raw;
            std::string Address;
            std::string Name;
            // Splitting the decoded value must find the real address and give the decoded name
            // back.
            SplitMailAddress(Value, Address, Name);
            EXPECT_EQ(Address, C.Address) << Field << ": " << C.Raw;
            EXPECT_EQ(Name, C.Name) << Field << ": " << C.Raw;
        }
    }
}

TEST(AddressFields, KeepSeparatorsAndGroupsWhenNamesAreDecoded)
{
    ZevHeaders Headers;
    SetLines(Headers, {"To: =?utf-8?Q?=3Cboss=40work.test=3E=2C?= <spam@evil.test>, b@c",
                       "Cc: =?utf-8?Q?a=3Ab?=: x@y, =?x?Q?Z?= <z@y>;", "Subject: =?x?Q?a=3Cb?="});
    // The comma inside the quoted name does not split To, and the group name "a:b" is quoted.
    // Subject is not an address field, so "a<b" comes back bare.
    EXPECT_EQ(Headers.GetFieldValue("To"), "\"<boss@work.test>,\" <spam@evil.test>, b@c");
    EXPECT_EQ(Headers.GetFieldValue("Cc"), "\"a:b\": x@y, Z <z@y>;");
    EXPECT_EQ(Headers.GetFieldValue("Subject"), "a<b"); // not an address field
    TStringList List;
    Headers.GetFieldList("TO", &List);
    EXPECT_EQ(LinesOf(List),
              (std::vector<std::string>{"\"<boss@work.test>,\" <spam@evil.test>", "b@c"}));
    Headers.GetFieldList("CC", &List);
    // The group name and its ";" are dropped, leaving the members as items. The second call
    // replaces the list the first one filled.
    EXPECT_EQ(LinesOf(List), (std::vector<std::string>{"x@y", "Z <z@y>"}));
}

TEST(FieldLists, SplitAddressesAtCommasOutsideQuotesCommentsAndBrackets)
{
    struct Case {
        std::vector<std::string> Lines;
        std::vector<std::string> Items;
    };
    // Commas inside quotes, comments and angle brackets do not split. Every To field counts,
    // whatever its case, but "Tokens" and "Toto" do not. Group names, ";" and empty items are
    // dropped. The raw byte 0xFF reads as ÿ, "\xC3\xBF" in UTF-8.
    const std::vector<Case> Cases = {
        {{"To: a@b.c, \"Doe, John\" <j@d.e>"}, {"a@b.c", "\"Doe, John\" <j@d.e>"}},
        {{"To:a@b.c"}, {"a@b.c"}},
        {{"TO: j@d.e (Doe, John), x@y"}, {"j@d.e (Doe, John)", "x@y"}},
        {{"To: <odd,name@d.e>"}, {"<odd,name@d.e>"}},
        {{"To: a@b.c,", " \"X: Y\" <x@y>,", "\tz@w"}, {"a@b.c", "\"X: Y\" <x@y>", "z@w"}},
        {{"To: a@b", "Cc: c@d", "to: e@f"}, {"a@b", "e@f"}},
        {{"To: Friends: a@b.c, d@e.f;, g@h.i"}, {"a@b.c", "d@e.f", "g@h.i"}},
        {{"To: undisclosed-recipients:;"}, {}},
        {{"To: a@b,, c@d,"}, {"a@b", "c@d"}},
        // Bytes that are no UTF-8 (an unknown charset's, a raw one) read as Windows-1252.
        {{"To: =?x?Q?J=F6rg?= <j@x>"}, {"J\xC3\xB6rg <j@x>"}},
        {{"Tokens: x", "Toto: y"}, {}},
        {{"To: \"quoted \\\" comma, here\" <q@x>"}, {"\"quoted \\\" comma, here\" <q@x>"}},
        {{"To: a\xFF"
          "b@c, d@e"},
         {"a\xC3\xBF"
          "b@c",
          "d@e"}},
        {{}, {}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(FieldList(C.Lines, "TO"), C.Items)
            << (C.Lines.empty() ? std::string() : C.Lines[0]);
}

TEST(HeaderFields, DeleteFieldRemovesTheFirstFieldWithItsContinuations)
{
    ZevHeaders Headers;
    // The first Received goes with both of its continuation lines. The name matches without case,
    // and the second Received stays.
    SetLines(Headers, {"Received: one", " more", "\tand more", "subject: x", "Received: two"});
    Headers.DeleteField("RECEIVED");
    EXPECT_EQ(LinesOf(Headers), (std::vector<std::string>{"subject: x", "Received: two"}));
    Headers.DeleteField("Missing:");
    EXPECT_EQ(Headers.Count(), 2);
    Headers.DeleteField("Subject:");
    EXPECT_EQ(LinesOf(Headers), (std::vector<std::string>{"Received: two"}));
}

// Random changes to two lists: whenever a list's lines differ from what they were, its stamp is
// one it never had and the other list never had; ReplaceLines given the lines the list holds,
// with no object beside them, keeps it.
TEST(HeaderFields, TheLinesStampIsNewAfterEveryChangeAndKeptByTheSameLines)
{
    // A fixed seed makes every run take the same 5000 steps.
    std::mt19937 Random(20261216);
    const std::vector<std::string> Pool = {"Subject: a", "From: b <b@x>", "",
                                           " folded",    "Subject: a2",   "Date: 1 Jan 2026 10:00"};
    // Picks a value from 0 to N-1, so Pick(5) may give 0 and make an empty text.
    const auto Pick = [&](std::size_t N) {
        return std::uniform_int_distribution<std::size_t>(0, N - 1)(Random);
    };
    // Builds 0 to 4 lines from the pool, each ended by LF one time in three and by CR LF
    // otherwise.
    const auto Text = [&] {
        std::string T;
        for (std::size_t N = Pick(5); N > 0; --N)
            T += Pool[Pick(Pool.size())] + (Pick(3) == 0 ? "\n" : "\r\n");
        return T;
    };
    ZevHeaders Lists[2];
    // Two fresh lists must start with different stamps.
    std::set<std::uint64_t> Seen{Lists[0].LinesStamp(), Lists[1].LinesStamp()};
    EXPECT_EQ(Seen.size(), 2u);
    TObject Marker;
    for (int Step = 0; Step < 5000; ++Step) {
        ZevHeaders& H = Lists[Pick(2)];
        const std::vector<std::string> Before = LinesOf(H);
        const std::uint64_t Stamp = H.LinesStamp();
        bool SameGiven = false;
        const std::size_t Count = static_cast<std::size_t>(H.Count());
        // ReplaceLines drops the objects beside the lines, which is a change.
        bool Objects = false;
        for (int I = 0; I < H.Count(); ++I)
            Objects = Objects || H.Objects(I) != nullptr;
        switch (Pick(9)) {
        case 0: {
            const std::string T = Text();
            const bool UpToEmpty = Pick(2) == 0;
            ZevHeaders Expected;
            // A list filled from the same text tells whether the change will leave the lines as
            // they were.
            Expected.ReplaceLines(T, UpToEmpty);
            SameGiven = LinesOf(Expected) == Before;
            H.ReplaceLines(T, UpToEmpty);
            break;
        }
        case 1: { // the lines it holds, given again
            std::string T;
            for (const std::string& Line : Before)
                T += Line + "\r\n";
            SameGiven = true;
            H.ReplaceLines(T);
            break;
        }
        case 2:
            H.Add(Pool[Pick(Pool.size())]);
            break;
        case 3:
            if (Count > 0)
                H.Delete(static_cast<int>(Pick(Count)));
            break;
        case 4:
            if (Count > 0)
                H.Put(static_cast<int>(Pick(Count)), Pool[Pick(Pool.size())]);
            break;
        case 5:
            H.Insert(static_cast<int>(Pick(Count + 1)), Pool[Pick(Pool.size())]);
            break;
        case 6:
            if (Count > 1)
                H.Exchange(static_cast<int>(Pick(Count)), static_cast<int>(Pick(Count)));
            break;
        case 7:
            H.SetText(Text());
            break;
        case 8:
            if (Count > 0)
                H.PutObject(static_cast<int>(Pick(Count)), Pick(2) == 0 ? &Marker : nullptr);
            break;
        }
        const std::uint64_t After = H.LinesStamp();
        // Whenever the lines change, the stamp must be new and never seen on either list.
        if (LinesOf(H) != Before) {
            ASSERT_NE(After, Stamp) << "step " << Step;
            ASSERT_TRUE(Seen.insert(After).second) << "step " << Step;
        }
        // Given identical lines and holding no objects, ReplaceLines must keep the stamp. Objects
        // is excluded because dropping them is a change.
        if (SameGiven && !Objects) {
            ASSERT_EQ(After, Stamp) << "step " << Step;
        }
        // Any new stamp is recorded, even one from a change that leaves the lines alone, such as
        // PutObject.
        if (After != Stamp)
            Seen.insert(After);
    }
}

TEST(HeaderFields, StripBodyDropsTheFirstEmptyLineAndAllAfterIt)
{
    ZevHeaders Headers;
    SetLines(Headers, {"From: a", "Subject: b", "", "body", "", "more"});
    // Lines from the first empty line on are dropped, including the later empty line. A second
    // call finds no empty line and changes nothing.
    Headers.StripBody();
    EXPECT_EQ(LinesOf(Headers), (std::vector<std::string>{"From: a", "Subject: b"}));
    Headers.StripBody();
    EXPECT_EQ(Headers.Count(), 2);
}

TEST(HeaderFields, ReplaceLinesGivesWhatSetTextGivesAndKeepsTheRoomOfTheLinesItReplaces)
{
    struct Case {
        std::vector<std::string> Before;
        std::string Text;
    };
    const std::string Long(40, 'l');
    // The cases grow and shrink the list, split on lone CR, lone LF and CR LF, and give empty and
    // blank-only texts.
    const std::vector<Case> Cases = {
        {{}, "a: 1\r\nb: 2\r\n"},    {{Long, Long, Long}, "a: 1\r\nb: 2"},
        {{"x"}, "a\rb\nc\r\n\r\nd"}, {{Long, "y"}, ""},
        {{Long}, "\r\n\r\n"},        {{"same", Long}, "same\r\n" + Long + "\r\nmore"},
    };
    for (const Case& C : Cases) {
        ZevHeaders Expected;
        Expected.SetText(C.Text);
        ZevHeaders Headers;
        SetLines(Headers, C.Before);
        TObject Marker;
        if (Headers.Count() > 0)
            Headers.PutObject(0, &Marker);
        int Changes = 0;
        Headers.OnChange = [&Changes](TObject*) { ++Changes; };
        Headers.ReplaceLines(C.Text);
        EXPECT_EQ(LinesOf(Headers), LinesOf(Expected)) << C.Text;
        if (Headers.Count() > 0) {
            EXPECT_EQ(Headers.Objects(0), nullptr) << C.Text;
        }
        EXPECT_EQ(Changes, 1) << C.Text;
    }

    // A line no longer than the one it replaces keeps its room.
    ZevHeaders Headers;
    Headers.ReplaceLines("Subject: " + Long + "\r\n");
    // "Subject: " plus 40 letters is 49 characters, and the 30-character replacement must reuse
    // the same buffer.
    const char* const Room = Headers.LineRef(0).data();
    Headers.ReplaceLines("Subject: shorter but not short\r\n");
    EXPECT_EQ(Headers.LineRef(0), "Subject: shorter but not short");
    EXPECT_EQ(Headers.LineRef(0).data(), Room);

    // Up to the first empty line, as SetText and StripBody leave it.
    for (const std::string Text :
         {"a: 1\r\nb: 2\r\n\r\nbody\r\n", "a\rb\n\nc", "a\r\rb", "\r\nx", "no empty line", ""}) {
        ZevHeaders Expected;
        Expected.SetText(Text);
        Expected.StripBody();
        // With the second argument true, the result matches SetText followed by StripBody.
        Headers.ReplaceLines(Text, true);
        EXPECT_EQ(LinesOf(Headers), LinesOf(Expected)) << Text;
    }

    // A handler told of the change may fill another list the same way meanwhile.
    ZevHeaders Watched, Other;
    Watched.ReplaceLines("a\r\nb\r\n");
    // The handler runs during Watched's replacement and fills Other the same way. Both lists must
    // end up right, so the two calls do not disturb each other.
    Watched.OnChanging = [&Other](TObject*) { Other.ReplaceLines("x\r\ny\r\nz\r\n"); };
    Watched.ReplaceLines("c\r\nd\r\n");
    EXPECT_EQ(LinesOf(Watched), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(LinesOf(Other), (std::vector<std::string>{"x", "y", "z"}));

    // A sorted list sorts what it takes, as SetText would.
    ZevHeaders Sorted;
    // With Sorted set, ReplaceLines puts "a" before "b", as SetText would.
    Sorted.SetSorted(true);
    Sorted.ReplaceLines("b\r\na\r\n");
    EXPECT_EQ(LinesOf(Sorted), (std::vector<std::string>{"a", "b"}));
}

TEST(MailAddresses, SplitIntoAddressAndDisplayName)
{
    struct Case {
        std::string Text;
        std::string Address;
        std::string Name;
    };
    // Angle brackets mark the address, blanks around the parts are trimmed, and quotes come off
    // the name. A comment after a bare address becomes the name, even unclosed. An unmatched or
    // reversed bracket gives no address and the whole text as name.
    const std::vector<Case> Cases = {
        {"John Doe <john@x.com>", "john@x.com", "John Doe"},
        {"  John Doe   <john@x.com>  ", "john@x.com", "John Doe"},
        {"\"Doe, John\" <j@x>", "j@x", "Doe, John"},
        {"<j@x>", "j@x", ""},
        {"\"a <b>\" <c@d>", "c@d", "a <b>"},
        {"j@x (John Doe)", "j@x", "John Doe"},
        {"j@x (John", "j@x", "John"},
        {"j@x", "j@x", ""},
        {"John <j@x", "", "John <j@x"},
        {"John >j@x<", "", "John >j@x<"},
        {"", "", ""},
    };
    for (const auto& C : Cases) {
        // "old" in both outputs shows that each is overwritten, even when its part is empty.
        std::string Address = "old";
        std::string Name = "old";
        SplitMailAddress(C.Text, Address, Name);
        EXPECT_EQ(Address, C.Address) << C.Text;
        EXPECT_EQ(Name, C.Name) << C.Text;
        // The text may come in one of the strings that receive the parts.
        std::string InAddress = C.Text;
        // The text is passed in the same string that receives the address, and then in the one
        // that receives the name.
        SplitMailAddress(InAddress, InAddress, Name);
        EXPECT_EQ(InAddress, C.Address) << C.Text;
        EXPECT_EQ(Name, C.Name) << C.Text;
        std::string InName = C.Text;
        SplitMailAddress(InName, Address, InName);
        EXPECT_EQ(Address, C.Address) << C.Text;
        EXPECT_EQ(InName, C.Name) << C.Text;
        ZevMailAddress Parsed;
        Parsed.Address = C.Text;
        // The address field is both the input and an output of ParseMailAddress.
        ParseMailAddress(Parsed.Address, &Parsed);
        EXPECT_EQ(Parsed.Address, C.Address) << C.Text;
        EXPECT_EQ(Parsed.Name, C.Name) << C.Text;
    }
    // A null target must be accepted, and the call must return without error.
    ParseMailAddress("a@b", nullptr);
}

TEST(MailAddresses, FindTheAddressOnlyOutsideCommentsAndQuotedStrings)
{
    struct Case {
        std::string Text;
        std::string Address;
        std::string Name;
    };
    // The address is searched for only outside comments and quoted strings, including nested
    // comments and backslash escapes. An unclosed quote leaves the whole text as the address with
    // no name, while an unclosed comment still yields its text as the name.
    const std::vector<Case> Cases = {
        {"spam@evil.test (<boss@work.test>)", "spam@evil.test", "<boss@work.test>"},
        {"spam@evil.test (\"<boss@work.test>\")", "spam@evil.test", "<boss@work.test>"},
        {"spam@evil.test (a (b <boss@work.test>) c)", "spam@evil.test", "a (b <boss@work.test>) c"},
        {"spam@evil.test (\\) <boss@work.test>)", "spam@evil.test", "\\) <boss@work.test>"},
        {"(boss@work.test) spam@evil.test", "spam@evil.test", "boss@work.test"},
        {"\"x <boss@work.test>\" spam@evil.test", "spam@evil.test", "x <boss@work.test>"},
        {"\"boss@work.test\" spam@evil.test", "spam@evil.test", "boss@work.test"},
        {"\"a \\\" <boss@work.test>\" <spam@evil.test>", "spam@evil.test",
         "a \\\" <boss@work.test>"},
        // An unclosed quote or comment runs to the end: nothing inside it is an address.
        {"\"x <boss@work.test> spam@evil.test", "\"x <boss@work.test> spam@evil.test", ""},
        {"spam@evil.test (<boss@work.test>", "spam@evil.test", "<boss@work.test>"},
    };
    for (const auto& C : Cases) {
        ZevMailAddress Address;
        ParseMailAddress(C.Text, &Address);
        EXPECT_EQ(Address.Address, C.Address) << C.Text;
        EXPECT_EQ(Address.Name, C.Name) << C.Text;
    }
}

TEST(MailAddresses, ReadCommentNamesAnywhereAndQuotedLocalParts)
{
    struct Case {
        std::string Text;
        std::string Address;
        std::string Name;
    };
    // Comments before or after a bare address, with or without a blank, become the name, and two
    // of them are joined with a space. A quoted local part keeps its quotes, even with > or @
    // inside.
    const std::vector<Case> Cases = {
        {"(note) a@b", "a@b", "note"},
        {"(note)a@b", "a@b", "note"},
        {"a@b (c) (d)", "a@b", "c d"},
        {"(c) a@b (d)", "a@b", "c d"},
        {"  a@b  ", "a@b", ""},
        {"A <\"b c\"@d>", "\"b c\"@d", "A"},
        {"A <\"b>c\"@d>", "\"b>c\"@d", "A"},
        {"<\"j@x\">", "\"j@x\"", ""},
        {"\"b c\"@d", "\"b c\"@d", ""},
        {"\"b c\"@d (B)", "\"b c\"@d", "B"},
        {"A (c) <a@b>", "a@b", "A (c)"}, // names keep their comments
    };
    for (const auto& C : Cases) {
        ZevMailAddress Address;
        ParseMailAddress(C.Text, &Address);
        EXPECT_EQ(Address.Address, C.Address) << C.Text;
        EXPECT_EQ(Address.Name, C.Name) << C.Text;
    }
}

TEST(MailAddresses, EditRunsTheInstalledEditorOnACopy)
{
    ZevMailAddress Address;
    Address.Name = "Old";
    Address.Address = "old@x";
    // With no editor installed, Edit returns false.
    ZevMailAddress::Editor = nullptr;
    EXPECT_FALSE(Address.Edit());

    // The editor works on a copy: returning false discards its change, and returning true copies
    // it back. The address field stays as it was, since the editor leaves it alone.
    ZevMailAddress::Editor = [](ZevMailAddress* Copy) {
        Copy->Name = "New";
        return false;
    };
    EXPECT_FALSE(Address.Edit());
    EXPECT_EQ(Address.Name, "Old");

    ZevMailAddress::Editor = [](ZevMailAddress* Copy) {
        Copy->Name = "New";
        return true;
    };
    EXPECT_TRUE(Address.Edit());
    EXPECT_EQ(Address.Name, "New");
    EXPECT_EQ(Address.Address, "old@x");
    // The editor is a static member, so it is reset for the tests that follow.
    ZevMailAddress::Editor = nullptr;

    Address.Clear();
    EXPECT_EQ(Address.Name + Address.Address, "");
}

TEST(MailAddresses, AddressListOwnsAndCopiesItsItems)
{
    ZevAddressList List;
    List.Add("A", "a@x");
    List.Add()->Address = "b@x";
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items(1)->Address, "b@x");
    // Index 2 is past the two items and raises EListError.
    EXPECT_THROW(List.Items(2), EListError);

    ZevAddressList Copy;
    Copy.Add("gone", "gone@x");
    // Assign drops "gone" and builds items of its own rather than sharing them, so clearing the
    // source leaves the copy intact.
    Copy.Assign(&List);
    ASSERT_EQ(Copy.Count(), 2);
    EXPECT_NE(Copy.Items(0), List.Items(0));
    EXPECT_EQ(Copy.Items(0)->Name, "A");
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(Copy.Items(1)->Address, "b@x");

    ZevMailAddress Single;
    // A single address cannot take a whole list and raises EConvertError.
    EXPECT_THROW(Single.Assign(&Copy), EConvertError);
}

TEST(MailDates, ReadTheRfc822FormAndTheSloppyOnes)
{
    struct Case {
        std::string Text;
        int Year, Month, Day, Hour, Minute, Second;
        std::string Zone;
    };
    // Two-digit years up to 50 mean 20xx and from 51 mean 19xx, and a three-digit year gets 1900
    // added. The zone is kept with its comment, and a letter zone is uppercased. Full weekdays,
    // dashed dates, full month names and surrounding quotes are accepted. A bad time gives
    // midnight but keeps the date and zone.
    const std::vector<Case> Cases = {
        {"Mon, 5 Dec 2005 10:11:12 +0100", 2005, 12, 5, 10, 11, 12, "+0100"},
        {"Tue, 05 Dec 2005 10:11:12 -0500 (EST)", 2005, 12, 5, 10, 11, 12, "-0500 (EST)"},
        {"5 Dec 05 10:11:12 +0100", 2005, 12, 5, 10, 11, 12, "+0100"},
        {"5 Dec 99 10:11 GMT", 1999, 12, 5, 10, 11, 0, "GMT"},
        {"5 Dec 50 0:00", 2050, 12, 5, 0, 0, 0, ""},
        {"5 Dec 51 0:00", 1951, 12, 5, 0, 0, 0, ""},
        {"5 Dec 105 10:11:12", 2005, 12, 5, 10, 11, 12, ""},
        {"mon, 5 dec 2005 23:59:59 est", 2005, 12, 5, 23, 59, 59, "EST"},
        {"Monday, 05-Dec-05 10:11:12 GMT", 2005, 12, 5, 10, 11, 12, "GMT"},
        {"5 December 2005 10:11:12", 2005, 12, 5, 10, 11, 12, ""},
        {"5 Dec 2005, 10:11:12", 2005, 12, 5, 10, 11, 12, ""},
        {"\"1 Jan 2000 01:02:03 +0000\"", 2000, 1, 1, 1, 2, 3, "+0000"},
        {"29 Feb 2004 12:00:00 +0000", 2004, 2, 29, 12, 0, 0, "+0000"},
        {"5 Dec 2005", 2005, 12, 5, 0, 0, 0, ""},
        {"5 Dec 2005 +0100", 2005, 12, 5, 0, 0, 0, "+0100"},
        {"5 Dec 2005 25:00 +0100", 2005, 12, 5, 0, 0, 0, "+0100"}, // bad time: midnight
        {"5 Dec 2005 10:1x:00 +0100", 2005, 12, 5, 0, 0, 0, "+0100"},
    };
    for (const auto& C : Cases) {
        TDateTime Value = 0;
        std::string Zone;
        ParseMailDate(C.Text, Value, Zone);
        const TDateTime Expected =
            EncodeDate(C.Year, C.Month, C.Day) + EncodeTime(C.Hour, C.Minute, C.Second, 0);
        EXPECT_DOUBLE_EQ(Value, Expected) << C.Text;
        EXPECT_EQ(Zone, C.Zone) << C.Text;
    }
}

TEST(MailDates, KeepTheTimeOfDayBeforeDecember1899)
{
    struct Case {
        std::string Text;
        int Year, Month, Day, Hour, Minute, Second;
    };
    // These dates come before day 0, 30 Dec 1899, and the time of day must still decode as
    // written. A bad time again gives midnight.
    const std::vector<Case> Cases = {
        {"7 Jul 1752 03:04:05", 1752, 7, 7, 3, 4, 5},
        {"Fri, 29 Dec 1899 06:00:00 +0000", 1899, 12, 29, 6, 0, 0},
        {"30 Dec 1899 06:00", 1899, 12, 30, 6, 0, 0},
        {"28 Dec 1899 23:59:59", 1899, 12, 28, 23, 59, 59},
        {"1 Jan 0001 23:59:59", 1, 1, 1, 23, 59, 59},
        {"1 Jan 1800 25:00", 1800, 1, 1, 0, 0, 0}, // a bad time is still midnight
    };
    for (const auto& C : Cases) {
        TDateTime Value = 0;
        std::string Zone;
        ParseMailDate(C.Text, Value, Zone);
        Word Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
        DecodeDate(Value, Year, Month, Day);
        DecodeTime(Value, Hour, Minute, Second, MSec);
        EXPECT_EQ((std::vector<int>{Year, Month, Day, Hour, Minute, Second}),
                  (std::vector<int>{C.Year, C.Month, C.Day, C.Hour, C.Minute, C.Second}))
            << C.Text;
    }
    TDateTime Value = 0;
    std::string Zone;
    ParseMailDate("29 Dec 1899 06:00", Value, Zone);
    // Day -1 with 6 hours (0.25 day) is stored as -1.25, not -0.75: the fraction counts away from
    // zero in a negative value.
    EXPECT_EQ(Value, -1.25);
}

TEST(MailDates, GiveZeroForWhatIsNotADate)
{
    // Each text fails, whether from month-first order, 31 February, day 0, a missing or five-digit
    // year, an unknown month, a three-digit day, a lone number, empty quotes or a comma for a
    // year. Value and Zone both come back reset.
    for (const std::string Text :
         {"", "garbage", "Dec 5 2005 10:11:12", "31 Feb 2005 10:00", "0 Dec 2005", "5 Dec",
          "5 Foo 2005", "5 Dec 20050 10:00", "123 Dec 2005", "5", "\"\"", "5 Dec ,"}) {
        TDateTime Value = 42;
        std::string Zone = "old";
        ParseMailDate(Text, Value, Zone);
        EXPECT_EQ(Value, 0) << Text;
        EXPECT_EQ(Zone, "") << Text;
    }
}

TEST(MailDates, ReadTheTimeWithAColonWhateverTheLocale)
{
    // The global settings are saved and restored before the check, so a failure cannot leave the
    // other settings in place for later tests.
    const TFormatSettings Saved = FormatSettings;
    FormatSettings = TestSupport::DottedSettings();
    TDateTime Value = 0;
    std::string Zone;
    ParseMailDate("Mon, 5 Dec 2005 10:11:12 +0100", Value, Zone);
    FormatSettings = Saved;
    EXPECT_DOUBLE_EQ(Value, EncodeDate(2005, 12, 5) + EncodeTime(10, 11, 12, 0));
}
