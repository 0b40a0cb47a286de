// dataaware/base/wwintlpublish.h: how the text objects publish their tables, shared by the
// sources of the text classes.
#pragma once

#include "dataaware/base/wwintltexts.h"
#include "platform/rtl/properties.h"

#include <cstddef>
#include <string>

#define TW_WW_TEXT_ENTRY(Name, Default) {#Name, Default},

namespace wwintl {

// Rows From to To (excluded) of Table as string properties of T, each with its default.
template <class T>
inline void PublishRows(TPublished<T>& Published, const TwwIntlText* Table, int From, int To)
{
    for (int I = From; I < To; ++I)
        Published
            .Property(
                Table[I].Name, [I](const T& Texts) { return Texts.Text(I); },
                [I](T& Texts, const std::string& Value) { Texts.SetText(I, Value); })
            .Default(std::string(Table[I].Default));
}

template <class T, std::size_t N>
inline void PublishTable(const TwwIntlText (&Table)[N])
{
    TPublished<T> Published;
    PublishRows(Published, Table, 0, static_cast<int>(N));
}

template <std::size_t N>
constexpr int Rows(const TwwIntlText (&)[N])
{
    return static_cast<int>(N);
}

} // namespace wwintl

// The rich-text edit's text classes (wwintlrichedit.cpp).
void PublishRichEditTexts();
