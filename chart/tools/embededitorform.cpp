/*
 * Makes an editor form a borderless child of a host page and stores a pointer in the form's Tag,
 * which EmbeddedTag reads back when the form is shown.
 */
#include "chart/tools/embededitorform.h"

#include "platform/forms/form.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

void EmbedEditorForm(TCustomForm* Form, TWinControl* Host, TObject* TagObject)
{
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBorderIcons(TBorderIcons{});
    Form->SetTag(reinterpret_cast<std::intptr_t>(TagObject));
    Form->SetParent(Host);
    const bool WasVisible = Host->Visible();
    Host->SetVisible(true);
    Form->SetLeft(4);
    // For example, client heights 300 and 296 give Top 2, and 300 and 280 give min(4, 10) = 4.
    Form->SetTop(std::min(4, std::abs(Host->ClientHeight() - Form->ClientHeight()) / 2));
    Form->Show();
    Host->SetVisible(WasVisible);
}

TObject* EmbeddedTag(const TComponent* Form)
{
    return reinterpret_cast<TObject*>(Form->Tag());
}
