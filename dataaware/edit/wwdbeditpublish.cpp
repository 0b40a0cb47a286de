// dataaware/edit/wwdbeditpublish.cpp: what TwwDBEdit publishes, with its defaults.
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/rtl/properties.h"

void PublishDBEdit()
{
    static const bool Done = [] {
        RegisterEnumeration<TwwEditDataType>(
            {"wwDefault", "wwEdtDate", "wwEdtTime", "wwEdtDateTime"});
        // TwwDBEdit's Picture property holds a TwwDBPicture, so that class's properties are
        // published first. PublishDBPicture also runs only once, so calling it here and from
        // TwwDBPicture's constructor does no harm.
        PublishDBPicture();
        // Each Default call belongs to the property just before it and matches the class's member
        // initializer, e.g. AutoFillDate true against FAutoFillDate = true, and EditAlignment
        // eaLeftAlignEditing against FEditAlignment. Controller, DataField, DataSource, Frame and
        // Picture are given no default here.
        TPublished<TwwDBEdit>()
            .Property("Controller", &TwwDBEdit::Controller, &TwwDBEdit::SetController)
            .Property("DisableThemes", &TwwDBEdit::DisableThemes, &TwwDBEdit::SetDisableThemes)
            .Default(false)
            .Property("AutoFillDate", &TwwDBEdit::AutoFillDate, &TwwDBEdit::SetAutoFillDate)
            .Default(true)
            .Property("ParentColor", &TwwDBEdit::ParentColor, &TwwDBEdit::SetParentColor)
            .Default(false)
            .Property("DataField", &TwwDBEdit::DataField, &TwwDBEdit::SetDataField)
            .Property("DataSource", &TwwDBEdit::DataSource, &TwwDBEdit::SetDataSource)
            .Property("EditAlignment", &TwwDBEdit::EditAlignment, &TwwDBEdit::SetEditAlignment)
            .Default(eaLeftAlignEditing)
            .Property("Frame", &TwwDBEdit::Frame, &TwwDBEdit::SetFrame)
            .Property("Picture", &TwwDBEdit::Picture, &TwwDBEdit::SetPicture)
            .Stored([](const TwwDBEdit& Edit) {
                // Picture is left unstored only when its mask comes from the dataset and is empty.
                // Example: PictureMaskFromDataSet is on, the edit is bound to a dataset with
                // PictureMasks, and the entry is empty, so IsFromDataSet is true, the mask is
                // empty and nothing is written. An unbound edit, or one with that flag off, always
                // stores its Picture.
                return !Edit.Picture()->IsFromDataSet() || !Edit.Picture()->PictureMask().empty();
            })
            .Property("ReadOnly", &TwwDBEdit::ReadOnly, &TwwDBEdit::SetReadOnly)
            .Default(false)
            .Property("MaskStoreLiteralTemplate", &TwwDBEdit::MaskStoreLiteralTemplate,
                      &TwwDBEdit::SetMaskStoreLiteralTemplate)
            .Default(false)
            .Property("ShowVertScrollBar", &TwwDBEdit::ShowVertScrollBar,
                      &TwwDBEdit::SetShowVertScrollBar)
            .Default(false)
            .Property("UnboundDataType", &TwwDBEdit::UnboundDataType,
                      &TwwDBEdit::SetUnboundDataType)
            .Default(wwDefault)
            .Property("UnboundAlignment", &TwwDBEdit::UnboundAlignment,
                      &TwwDBEdit::SetUnboundAlignment)
            .Default(taLeftJustify)
            .Property("UsePictureMask", &TwwDBEdit::UsePictureMask, &TwwDBEdit::SetUsePictureMask)
            .Default(true)
            .Property("WantReturns", &TwwDBEdit::WantReturns, &TwwDBEdit::SetWantReturns)
            .Default(false)
            .Property("WordWrap", &TwwDBEdit::WordWrap, &TwwDBEdit::SetWordWrap)
            .Default(false)
            .Field("OnChange", &TwwDBEdit::OnChange)
            .Field("OnClick", &TwwDBEdit::OnClick)
            .Field("OnDblClick", &TwwDBEdit::OnDblClick)
            .Field("OnEnter", &TwwDBEdit::OnEnter)
            .Field("OnExit", &TwwDBEdit::OnExit)
            .Field("OnKeyDown", &TwwDBEdit::OnKeyDown)
            .Field("OnKeyPress", &TwwDBEdit::OnKeyPress)
            .Field("OnKeyUp", &TwwDBEdit::OnKeyUp)
            .Field("OnMouseEnter", &TwwDBEdit::OnMouseEnter)
            .Field("OnMouseLeave", &TwwDBEdit::OnMouseLeave)
            .Field("OnMouseDown", &TwwDBEdit::OnMouseDown)
            .Field("OnMouseMove", &TwwDBEdit::OnMouseMove)
            .Field("OnMouseUp", &TwwDBEdit::OnMouseUp)
            .Field("OnCheckValue", &TwwDBEdit::OnCheckValue);
        // The class is registered after its whole property list is built, so it never becomes
        // known with only part of its properties.
        RegisterClass<TwwDBEdit>();
        // The value only initializes the function-local static. The first call runs the lambda and
        // later calls skip it.
        return true;
    }();
    (void)Done;
}
