// chart/tools/embededitorform.h: putting an editor form inside a page of another window, as
// a borderless child placed near the page's top left corner.
#pragma once

class TComponent;
class TObject;
class TCustomForm;
class TWinControl;

// Form becomes a child of Host (Position poDesigned, no border, no border icons, Tag the
// TagObject) at Left 4 and Top the smaller of 4 and half the difference of the client
// heights, and is shown; Host's visibility is what it was before.
void EmbedEditorForm(TCustomForm* Form, TWinControl* Host, TObject* TagObject);

// The object an embedded editor form was given as its Tag.
TObject* EmbeddedTag(const TComponent* Form);
