// tests/app/listrows_test.cpp: the cells of the listed messages' rows, kept from listing to
// listing.
#include "app/listrows.h"

#include "mail/mspars.h"
#include "platform/rtl/formatsettings.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Listings of a mailbox whose messages change between them as a server's do (lines replaced
// by the same or other lines, a size alone changed, a message's list made anew, lines changed
// one by one, messages gone and come), and the date settings changed between two listings:
// every row's cells are what MessageRowTexts makes of the message as it is.
TEST(MessageRowCache, EveryRowHasTheCellsMadeFreshFromItsMessage)
{
    const TFormatSettings Saved = FormatSettings;
    struct TRestore {
        const TFormatSettings& Saved;
        ~TRestore() { FormatSettings = Saved; }
    } const Restore{Saved};

    std::mt19937 Random(116);
    const auto Pick = [&](std::size_t N) {
        return std::uniform_int_distribution<std::size_t>(0, N - 1)(Random);
    };
    const std::vector<std::string> Subjects = {
        "Subject: Message 12", "Subject: =?utf-8?Q?Gr=C3=BC=C3=9Fe?= aus Bonn",
        "Subject: folded\r\n  over two lines", "Subject:", "Subject: cheap offer 3"};
    const std::vector<std::string> Senders = {"From: Sender 3 <sender3@example.org>",
                                              "From: \"Doe, Jane\" <jane@doe.example>",
                                              "From: plain@example.com",
                                              "From: =?utf-8?Q?J=C3=B6rg?= <joerg@example.de>",
                                              "From: (a comment) someone@example.net",
                                              "From: Sender 4 <sender4@example.org>"};
    const std::vector<std::string> Dates = {
        "Date: Tue, 1 Dec 2026 18:05:00 +0100", "Date: 1 Jan 99 00:00 GMT", "Date: not a date",
        "Date: Mon, 31 Feb 2026 10:00:00 +0000", "Date: Wed, 16 Dec 2026 23:59:59 -0800"};
    const std::vector<std::string> Others = {"X-Mailer: Blaster 1", "To: you@example.org",
                                             "Received: from relay"};
    const std::vector<int> Sizes = {0, 1, 999, 4321, 1000000};
    const auto HeaderText = [&] {
        std::vector<std::string> Lines;
        if (Pick(8) != 0)
            Lines.push_back(Subjects[Pick(Subjects.size())]);
        if (Pick(8) != 0)
            Lines.push_back(Senders[Pick(Senders.size())]);
        if (Pick(8) != 0)
            Lines.push_back(Dates[Pick(Dates.size())]);
        for (std::size_t N = Pick(3); N > 0; --N)
            Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(Pick(Lines.size() + 1)),
                         Others[Pick(Others.size())]);
        std::string Text;
        for (const std::string& Line : Lines)
            Text += Line + "\r\n";
        return Text;
    };

    struct TMessage {
        std::unique_ptr<ZevHeaders> Headers = std::make_unique<ZevHeaders>();
        std::string Text;
        int Size = 0;
    };
    std::vector<TMessage> Box(150);
    for (TMessage& M : Box) {
        M.Text = HeaderText();
        M.Headers->ReplaceLines(M.Text, true);
        M.Size = Sizes[Pick(Sizes.size())];
    }
    TMessageRowCache Cache;
    for (int Listing = 0; Listing < 30; ++Listing) {
        if (Listing == 10)
            FormatSettings = TestSupport::DottedSettings();
        if (Listing == 20)
            FormatSettings = Saved;
        const std::size_t Count = 100 + Pick(51);
        Cache.StartListing();
        for (std::size_t Num = 0; Num < Count; ++Num) {
            TMessage& M = Box[Num];
            switch (Pick(10)) {
            case 0: // other lines
                M.Text = HeaderText();
                break;
            case 1: // the size alone
                M.Size = Sizes[Pick(Sizes.size())];
                break;
            case 2: // a list of its own
                M.Headers = std::make_unique<ZevHeaders>();
                break;
            case 3: // a line changed in place, and the text that gives the lines now
                if (M.Headers->Count() > 0) {
                    const int Line =
                        static_cast<int>(Pick(static_cast<std::size_t>(M.Headers->Count())));
                    M.Headers->Put(Line, Senders[Pick(Senders.size())]);
                    M.Text.clear();
                    for (int I = 0; I < M.Headers->Count(); ++I)
                        M.Text += M.Headers->LineRef(I) + "\r\n";
                }
                break;
            default: // as it was
                break;
            }
            // As the listing gives them: the message's lines as received, again.
            M.Headers->ReplaceLines(M.Text, true);
            std::string From;
            const TMessageRowTexts Fresh = MessageRowTexts(*M.Headers, M.Size, &From);
            const TMessageRowCache::TRow& Row =
                Cache.Row(static_cast<int>(Num), *M.Headers, M.Size);
            const std::string Where = "listing " + std::to_string(Listing) + ", message " +
                                      std::to_string(Num) + ":\n" + M.Text;
            ASSERT_EQ(Row.Texts.Subject, Fresh.Subject) << Where;
            ASSERT_EQ(Row.Texts.Address, Fresh.Address) << Where;
            ASSERT_EQ(Row.Texts.RealName, Fresh.RealName) << Where;
            ASSERT_EQ(Row.Texts.Size, Fresh.Size) << Where;
            ASSERT_EQ(Row.Texts.Date, Fresh.Date) << Where;
            ASSERT_EQ(Row.From, From) << Where;
        }
        Cache.EndListing(static_cast<int>(Count));
    }
}

} // namespace
