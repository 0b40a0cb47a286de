/*
 * An image control bound to a blob field through the TFieldDataLink it owns. The link calls
 * DataChange to load the field's bytes as a bitmap into the owned TPicture. It calls UpdateData to
 * write the picture back as bitmap bytes, or null when there is none. FPicture's OnChange runs
 * PictureChanged, which marks the link modified only outside loading and while the link edits, so
 * displaying data never counts as an edit. Paint draws the picture into DestRect, chosen first by
 * Stretch and then by Center; Delete clears the picture once Edit succeeds, Escape resets it to
 * the field, and leaving the control updates the record.
 */
#include "platform/dbctrls/dbimage.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"

const TMessageMap& TDBImage::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TDBImage::CMExit>(CM_EXIT),
        OnMessage<&TDBImage::CMGetDataLink>(CM_GETDATALINK),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}

TDBImage::TDBImage(TComponent* AOwner)
    : TCustomControl(AOwner), FDataLink(std::make_unique<TFieldDataLink>()),
      FPicture(std::make_unique<TPicture>())
{
    PublishDBImage();
    SetBounds(0, 0, 105, 105);
    SetTabStop(true);
    FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
    FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
}

TDBImage::~TDBImage()
{
    // All three callbacks capture this, so they are cleared before the source is detached. No late
    // change can then reach a control that is being destroyed.
    FPicture->OnChange = nullptr;
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TDBImage::DataSource() const
{
    return FDataLink->DataSource();
}

void TDBImage::SetDataSource(TDataSource* Value)
{
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

const std::string& TDBImage::DataField() const
{
    return FDataLink->FieldName();
}

void TDBImage::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
}

TField* TDBImage::Field() const
{
    return FDataLink->Field();
}

bool TDBImage::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TDBImage::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
}

void TDBImage::SetPicture(const TPicture* Value)
{
    // The picture is assigned into the owned FPicture rather than replacing it, so the OnChange
    // set in the constructor stays in place.
    FPicture->Assign(Value);
}

void TDBImage::SetStretch(bool Value)
{
    // Repaints only on a real change; SetCenter does the same.
    if (Value != FStretch) {
        FStretch = Value;
        Invalidate();
    }
}

void TDBImage::SetCenter(bool Value)
{
    if (Value != FCenter) {
        FCenter = Value;
        Invalidate();
    }
}

void TDBImage::SetBorderStyle(TBorderStyle Value)
{
    if (Value != FBorderStyle) {
        FBorderStyle = Value;
        // The border is a window style applied in CreateParams, so the window is made again for
        // the new style to take effect.
        RecreateWnd();
    }
}

void TDBImage::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    if (FBorderStyle == bsSingle)
        Params.Style |= WS_BORDER;
}

void TDBImage::DataChange(TObject*)
{
    // FLoading marks the picture changes made here as loading, and PictureChanged does not report
    // those as edits. A field that is missing, is not a blob, or has empty bytes shows no picture.
    FLoading = true;
    TField* F = Field();
    const std::string Bytes = F != nullptr && F->IsBlob() ? F->AsString() : std::string();
    if (Bytes.empty()) {
        FPicture->SetGraphic(nullptr);
    } else {
        // Bytes that are no bitmap show as no picture rather than failing every paint.
        TStringStream Stream(Bytes);
        TBitmap Bitmap;
        try {
            Bitmap.LoadFromStream(&Stream);
            FPicture->SetGraphic(&Bitmap);
        } catch (const EInvalidGraphic&) {
            FPicture->SetGraphic(nullptr);
        }
    }
    FLoading = false;
    Invalidate();
}

void TDBImage::UpdateData(TObject*)
{
    TField* F = Field();
    if (F == nullptr)
        return;
    TGraphic* Graphic = FPicture->Graphic();
    // No picture, or an empty one, writes null rather than zero bytes.
    if (Graphic == nullptr || Graphic->Empty()) {
        F->Clear();
        return;
    }
    // A picture of another kind is written as the bitmap it draws.
    TBitmap Bitmap;
    Bitmap.Assign(Graphic);
    TStringStream Stream;
    Bitmap.SaveToStream(&Stream);
    F->SetAsString(Stream.DataString());
}

void TDBImage::PictureChanged(TObject*)
{
    // Only a picture given while the field can change is written back.
    if (!FLoading && FDataLink->Editing())
        FDataLink->Modified();
    Invalidate();
}

TRect TDBImage::DestRect() const
{
    const TRect Client = ClientRect();
    const int W = FPicture->Width();
    const int H = FPicture->Height();
    // Stretch wins over Center. Example: a 105x105 client and a centered 50x30 picture give a left
    // of 27 and a top of 37 by integer division. A picture larger than the client gets negative
    // offsets, which push it past both edges.
    if (FStretch)
        return Client;
    if (FCenter)
        return Bounds((Client.Width() - W) / 2, (Client.Height() - H) / 2, W, H);
    return Bounds(0, 0, W, H);
}

void TDBImage::Paint()
{
    TCanvas* C = Canvas();
    // The background is filled first so that a smaller or removed picture leaves nothing of the
    // previous one. When the picture is not stretched, DestRect has the picture's own size, so
    // StretchDraw draws it unscaled.
    C->Brush()->SetColor(Color());
    C->FillRect(ClientRect());
    TGraphic* Graphic = FPicture->Graphic();
    if (Graphic != nullptr && !Graphic->Empty())
        C->StretchDraw(DestRect(), Graphic);
}

void TDBImage::KeyDown(Word& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // Only Delete with no modifiers clears the picture, and only after Edit succeeds, so a link
    // that cannot edit keeps it. Key = 0 consumes the key.
    if (Key == VK_DELETE && Shift.Empty() && FDataLink->Edit()) {
        FPicture->SetGraphic(nullptr);
        Key = 0;
    }
}

void TDBImage::KeyPress(char& Key)
{
    TCustomControl::KeyPress(Key);
    // Escape makes the link reset and redisplay the stored image, and Key = 0 consumes the key.
    if (Key == '\x1b') {
        FDataLink->Reset();
        Key = 0;
    }
}

void TDBImage::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Taking focus on a click lets Delete and Escape reach the control, and leaving it then sends
    // CM_EXIT.
    if (TabStop() && CanFocus())
        SetFocus();
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDBImage::CMExit(TMessage& Message)
{
    try {
        // If the write fails, focus returns here and the exception propagates, so the inherited
        // exit handling does not run.
        FDataLink->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    Inherited(Message);
}

void TDBImage::CMGetDataLink(TMessage& Message)
{
    AnswerDataLink(Message, FDataLink.get());
}

void PublishDBImage()
{
    // The static local makes the registration run once.
    static const bool Done = [] {
        using C = TDBImage;
        TPublished<C>()
            .Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle)
            .Default(bsSingle)
            .Property("Center", &C::Center, &C::SetCenter)
            .Default(true)
            .Property("DataField", &C::DataField, &C::SetDataField)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property("Stretch", &C::Stretch, &C::SetStretch)
            .Default(false);
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
