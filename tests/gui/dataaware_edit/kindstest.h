// tests/gui/dataaware_edit/kindstest.h: a form over the kinds table on an X server of its own,
// with the steps every input takes: typed or pasted into the focused control, the record
// posted, and the field read back with the sqlite3 shell and checked.
#pragma once

#include "tests/gui/dataaware_edit/kindsdb.h"
#include "tests/gui/formfixture.h"

#include "platform/db/dataset.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/tempfolder.h"

#include <string>

namespace kindsdb {

// A server of its own: a session on the suite's shared one takes the keyboard focus.
template <class TFormClass>
class KindsTest : public guitest::FormScreenTest<TFormClass> {
protected:
    KindsTest()
    {
        SavedSettings = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(9, 30, 0, 0); });
        MakeKinds(DatabaseName());
    }
    ~KindsTest() override
    {
        SetNowSource(nullptr);
        FormatSettings = SavedSettings;
    }
    std::string DatabaseName() const { return Temp.Path() + "kinds.sqlite"; }

    std::string Stored(const std::string& Field)
    {
        return this->SqliteAnswer(DatabaseName(),
                                  "SELECT quote(" + Field + ") FROM kinds WHERE Id=1");
    }

    static std::string Describe(const TInput& Input)
    {
        return Input.Control + " <- \"" + Input.Text + "\"" +
               (Input.Way == Pasted         ? " pasted"
                : Input.Way == TypedThenTab ? " typed, then Tab"
                                            : " typed");
    }

    // The input into the focused control, over what it selected.
    void Enter(const TInput& Input)
    {
        if (Input.Text.empty()) {
            this->Keys({"Delete"}); // a blank: the selected text deleted
        } else if (Input.Way == Pasted) {
            Clipboard()->SetAsText(Input.Text);
            this->Keys({"ctrl+v"});
        } else if (Input.Text[0] == '-') {
            this->Keys({"minus"}); // xdotool would read the text as an option
            this->Type(Input.Text.substr(1));
        } else {
            this->Type(Input.Text);
        }
        EXPECT_TRUE(guitest::Settle());
    }

    // Posts the record and checks the field against the input's outcome: stored as given, or,
    // refused, a message (Message, when a box already gave one) and the field as it was.
    void PostAndCheck(TDataSet* Table, const TInput& Input, const std::string& Before,
                      const std::string& Shown, std::string Message = {})
    {
        const std::string Field = Input.Control.substr(Input.Control.find(' ') + 1);
        try {
            Table->Post();
        } catch (const Exception& E) {
            Message = E.Message();
        }
        Table->Cancel();
        const std::string After = Stored(Field);
        if (Input.Stored != nullptr) {
            EXPECT_EQ(Message, "") << "shown: " << Shown;
            EXPECT_EQ(After, Input.Stored) << "shown: " << Shown;
        } else {
            EXPECT_NE(Message, "") << "refused without a word";
            EXPECT_EQ(After, Before) << "a refused input changed the field";
        }
    }

    TestSupport::TTempFolder Temp;
    TFormatSettings SavedSettings;
    TScriptedDialogs Dialogs;
};

} // namespace kindsdb
