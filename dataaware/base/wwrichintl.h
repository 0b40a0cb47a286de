// dataaware/base/wwrichintl.h: the texts the rich edit's commands and menu show, from DefaultIntl,
// or their defaults when DefaultIntl has gone with the application that owned it.
#pragma once

class TwwDBRichEditIntl;
class TwwUserMessagesIntl;

const TwwDBRichEditIntl& RichEditIntlTexts();
const TwwUserMessagesIntl& RichUserMessages();
