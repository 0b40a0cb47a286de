#include "chart/core/chartelement.h"

#include "chart/core/teecontrolutils.h"
#include "chart/core/teepanel.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/exceptions.h"

TCustomChartElement::TCustomChartElement(TComponent* AOwner)
    : TComponent(AOwner),
      FBrush(std::make_unique<TChartBrush>([this](TObject*) { RepaintChart(); })),
      FPen(std::make_unique<TChartPen>([this](TObject*) { RepaintChart(); }))
{
    // Elements react to their chart and sources going, all linked by free notification: a
    // form or chart of many series need not tell each of every other.
    HearOnlyOfPartners();
}

TCustomChartElement::~TCustomChartElement()
{
    FPen.reset();
    FBrush.reset();
    SetParentChart(nullptr);
}

void TCustomChartElement::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TCustomChartElement*>(Source)) {
        FActive = Other->FActive;
        FBrush->Assign(Other->FBrush.get());
        SetPen(Other->FPen.get());
        SetTag(Other->Tag());
        return;
    }
    TComponent::Assign(Source);
}

void TCustomChartElement::SetActive(bool Value)
{
    ChangeBooleanField(FActive, Value);
}

void TCustomChartElement::SetPen(TChartPen* Value)
{
    FPen->Assign(Value);
}

void TCustomChartElement::SetParentChart(TChartElementParent* Value)
{
    if (FParentChart == Value)
        return;
    // A chart freed before its elements leaves them without one, not with a dangling one.
    if (FParentChart != nullptr)
        FParentChart->RemoveFreeNotification(this);
    FParentChart = Value;
    if (FParentChart != nullptr)
        FParentChart->FreeNotification(this);
    ParentChartChanged();
}

void TCustomChartElement::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FParentChart) {
        FParentChart = nullptr;
        ParentChartChanged();
    }
}

void TCustomChartElement::InvalidateChart()
{
    if (FParentChart != nullptr)
        FParentChart->Invalidate();
}

void TCustomChartElement::RepaintChart()
{
    InvalidateChart();
}

bool LoadClassBitmap(const TMetaClass* Class, TBitmap* Bitmap)
{
    for (const TMetaClass* Candidate : {Class, Class->ClassParent()}) {
        if (Candidate == nullptr)
            continue;
        try {
            if (LoadBitmapResourceIfPresent(Candidate->ClassName(), Bitmap))
                return true;
        } catch (const Exception&) {
            // A picture that does not load is no picture: the walk goes on.
        }
    }
    return false;
}

bool TCustomChartElement::LoadClassBitmap(TBitmap* Bitmap) const
{
    return ::LoadClassBitmap(ClassType(), Bitmap);
}

TComponent* TCustomChartElement::GetParentComponent() const
{
    return FParentChart;
}

void TCustomChartElement::SetParentComponent(TComponent* Value)
{
    if (auto Chart = dynamic_cast<TChartElementParent*>(Value))
        SetParentChart(Chart);
}
