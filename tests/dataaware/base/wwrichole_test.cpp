// The rich edit's object callback: the answers its window gets (a new storage in memory, drops by
// the keys held, no menu of its own). Apart from the control's tests: the object interfaces
// name their menus differently from the forms'.
#include "dataaware/base/wwrichole.h"

#include "platform/ui/messages.h"
#include "platform/ui/olestorage.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwRichOleTest {

TEST(WwRichOleCallback, AnswersAsTheWindowExpects)
{
    TComPtr<IRichEditOleCallback> Callback(new TRichEditOleCallback(nullptr));
    TComPtr<IStorage> Storage;
    ASSERT_EQ(Callback->GetNewStorage(Storage.Put()), S_OK);
    ASSERT_TRUE(Storage);
    // A storage of its own that commits.
    ASSERT_EQ(WriteStorageStream(Storage.Get(), "Contents", "bytes"), S_OK);
    EXPECT_EQ(Storage->Commit(0), S_OK);
    EXPECT_EQ(ReadStorageStream(Storage.Get(), "Contents"), "bytes");
    TComPtr<IStorage> Other;
    ASSERT_EQ(Callback->GetNewStorage(Other.Put()), S_OK);
    EXPECT_EQ(ReadStorageStream(Other.Get(), "Contents"), "");
    EXPECT_EQ(Callback->GetNewStorage(nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(Callback->QueryInsertObject(nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(Callback->ShowContainerUI(1), E_NOTIMPL);
    HMENU Menu = reinterpret_cast<HMENU>(5); // anything but none: the answer clears it
    EXPECT_EQ(Callback->GetContextMenu(SEL_TEXT, nullptr, nullptr, &Menu), S_OK);
    EXPECT_EQ(Menu, nullptr);
    struct TCase {
        DWORD Keys;
        DWORD Allowed;
        DWORD Effect;
    };
    const std::vector<TCase> Drops = {
        {0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
        {MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_LINK},
        {MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_MOVE,
         DROPEFFECT_COPY | DROPEFFECT_MOVE},
    };
    for (const TCase& Case : Drops) {
        DWORD Effect = Case.Allowed;
        EXPECT_EQ(Callback->GetDragDropEffect(0, Case.Keys, &Effect), S_OK);
        EXPECT_EQ(Effect, Case.Effect) << Case.Keys;
    }
}

} // namespace WwRichOleTest
