/*
 * Each accessor returns the texts of DefaultIntl while it exists; otherwise it returns a
 * function-local default built on first use, so callers get a reference either way.
 */
#include "dataaware/base/wwrichintl.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwintltexts.h"

const TwwDBRichEditIntl& RichEditIntlTexts()
{
    if (const TwwIntl* Intl = DefaultIntl())
        return *Intl->RichEdit();
    static const TwwDBRichEditIntl Defaults;
    return Defaults;
}

const TwwUserMessagesIntl& RichUserMessages()
{
    if (const TwwIntl* Intl = DefaultIntl())
        return *Intl->UserMessages();
    static const TwwUserMessagesIntl Defaults;
    return Defaults;
}
