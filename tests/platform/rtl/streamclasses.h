// tests/platform/rtl/streamclasses.h: small component classes that use every part of the
// component stream, shared by the stream tests and the stream's fuzz target.
#pragma once

#include "platform/rtl/collection.h"
#include "platform/rtl/component.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/writer.h"

#include <algorithm>
#include <string>
#include <vector>

// Each name is registered with RegisterStreamClasses, so Kind is streamed as one of these
// identifiers.
enum TThingKind { thNone, thSmall, thLarge };
// Used as the element type of TThingFlags, which is the type of the Flags property; its names are
// registered alongside TThingKind.
enum TThingFlag { tfBold, tfItalic, tfUnderline };
using TThingFlags = TSet<TThingFlag>;
// The TThingColor mapping in RegisterStreamClasses knows only these two values and reports false
// for any other name or number.
constexpr int thcBlack = 0;
constexpr int thcRed = 0x0000FF;

// Thrown by TStreamThing::SetCount when it is given 13.
TW_DECLARE_EXCEPTION(EThingRefused, Exception);

// What the classes saw while being read, in order.
inline std::vector<std::string>& StreamLog()
{
    // A function-local static, so all things and tests in the process share one log; nothing here
    // clears it, so entries pile up until a caller clears it.
    static std::vector<std::string> Log;
    return Log;
}

// Declared ahead because TThingPen and TThingItem hold pointers to it before its definition.
class TStreamThing;

// A persistent published inside a thing: written as "Pen.Width" and so on.
class TThingPen : public TPersistent {
public:
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    int Color() const { return FColor; }
    void SetColor(int Value) { FColor = Value; }
    TStreamThing* Link() const { return FLink; }
    void SetLink(TStreamThing* Value) { FLink = Value; }

private:
    // Matches the Default(1) registered for Pen.Width; change both together.
    int FWidth = 1;
    int FColor = thcBlack;
    // A plain pointer, unlike the TComponentRef behind TStreamThing's own Link.
    TStreamThing* FLink = nullptr; // tests keep the target alive
};

// The item class of both collections a thing owns: Items, which is published, and Notes, which is
// streamed only through a defined property.
class TThingItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int Value() const { return FValue; }
    void SetValue(int Value) { FValue = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TStreamThing* Link() const { return FLink; }
    void SetLink(TStreamThing* Value) { FLink = Value; }

private:
    int FValue = 0;
    std::string FCaption;
    TStreamThing* FLink = nullptr;
};

class TStreamThing : public TComponent {
public:
    // FLink starts as this, so a new thing's Link refers to the thing itself until SetLink changes
    // it.
    explicit TStreamThing(TComponent* AOwner)
        : TComponent(AOwner), FItems(CollectionItemClass<TThingItem>()), FLink(this)
    {
    }

    int Count() const { return FCount; }
    void SetCount(int Value)
    {
        // The check comes before the assignment, so a refused 13 leaves the previous count in
        // place.
        if (Value == 13)
            throw EThingRefused("Thirteen is refused");
        FCount = Value;
        // Logs only while csLoading is set, so direct calls leave no trace and the log shows the
        // order in which reading sets Count.
        if (ComponentState().Contains(csLoading))
            StreamLog().push_back("loading " + Name() + ".Count");
    }
    int Level() const { return FLevel; }
    void SetLevel(int Value) { FLevel = Value; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 Value) { FBig = Value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double Value) { FRatio = Value; }
    double Scale() const { return FScale; }
    void SetScale(double Value) { FScale = Value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    TThingKind Kind() const { return FKind; }
    void SetKind(TThingKind Value) { FKind = Value; }
    TThingFlags Flags() const { return FFlags; }
    void SetFlags(TThingFlags Value) { FFlags = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    int Color() const { return FColor; }
    void SetColor(int Value) { FColor = Value; }
    char Letter() const { return FLetter; }
    void SetLetter(char Value) { FLetter = Value; }
    int Secret() const { return FSecret; }
    void SetSecret(int Value) { FSecret = Value; }
    int Offset() const { return FOffset; }
    void SetOffset(int Value) { FOffset = Value; }
    // Registered as the Stored test for Offset, so Offset is stored only while Enabled is true.
    bool IsOffsetStored() const { return FEnabled; }
    // Registered with a getter and no setter, so Version is a read-only published property.
    std::string Version() const { return "1.0"; }
    // Pen, Items and Lines are members, so the returned pointers stay valid for the thing's
    // lifetime; the const_cast lets a const getter hand them out for changing.
    TThingPen* Pen() const { return const_cast<TThingPen*>(&FPen); }
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }
    TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
    TStreamThing* Link() const { return FLink; }
    void SetLink(TStreamThing* Value) { FLink = Value; }
    // A collection only a defined property streams.
    TCollection* Notes() const { return const_cast<TCollection*>(&FNotes); }
    // Published through Field rather than Property in RegisterStreamClasses.
    TNotifyEvent OnChange;

    // Defined properties: bytes, a list of integers, one only read and one only written.
    std::string Data;
    // Points, Data, Legacy and WriteExtra are public so tests can set and inspect them directly;
    // Legacy changes only when OldLevel is read.
    std::vector<int> Points;
    int Legacy = 0;
    bool WriteExtra = false;

protected:
    void DefineProperties(TFiler* Filer) override
    {
        // The base class's defined properties come first, and each call below passes a flag as its
        // last argument; on writing, the writer callback is meant to run only when that flag is
        // true.
        TComponent::DefineProperties(Filer);
        Filer->DefineBinaryProperty(
            "Data",
            [this](TStream* S) {
                // Data is sized to the whole binary stream before ReadBuffer, so data() has room
                // for every byte.
                Data.resize(static_cast<std::size_t>(S->Size()));
                S->ReadBuffer(Data.data(), S->Size());
            },
            [this](TStream* S) { S->WriteBuffer(Data.data(), static_cast<int64_t>(Data.size())); },
            !Data.empty());
        Filer->DefineProperty(
            "Points",
            [this](TReader* R) {
                // Cleared first so that reading replaces any points already present instead of
                // appending to them.
                Points.clear();
                R->ReadListBegin();
                while (!R->EndOfList())
                    Points.push_back(R->ReadInteger());
                R->ReadListEnd();
            },
            [this](TWriter* W) {
                W->WriteListBegin();
                for (int P : Points)
                    W->WriteInteger(P);
                W->WriteListEnd();
            },
            !Points.empty());
        // An older name, read and never written; it took an integer or an identifier.
        Filer->DefineProperty(
            "OldLevel",
            [this](TReader* R) {
                // The next value is peeked: the identifier High gives 100, any other identifier
                // gives -1, and any other kind is read as an integer.
                if (R->NextValue() == vaIdent)
                    Legacy = R->ReadIdent() == "High" ? 100 : -1;
                else
                    Legacy = R->ReadInteger();
            },
            nullptr, false);
        // Has no reader and is written as the string "extra" only when WriteExtra is set.
        Filer->DefineProperty(
            "Extra", nullptr, [](TWriter* W) { W->WriteString("extra"); }, WriteExtra);
        Filer->DefineProperty(
            "Notes",
            [this](TReader* R) {
                // The collection marker is checked before ReadCollection fills FNotes.
                R->CheckValue(vaCollection);
                R->ReadCollection(&FNotes);
            },
            [this](TWriter* W) { W->WriteCollection(&FNotes); }, FNotes.Count() > 0);
    }

    void Loaded() override
    {
        // The base Loaded runs first, then one log entry records the thing's name and, if Link is
        // set, the name of its target.
        TComponent::Loaded();
        StreamLog().push_back("loaded " + Name() +
                              (FLink != nullptr ? " link " + FLink->Name() : ""));
    }

private:
    int FCount = 0;
    int FLevel = 0;
    Int64 FBig = 0;
    double FRatio = 0;
    double FScale = 1;
    std::string FTitle;
    TThingKind FKind = thNone;
    TThingFlags FFlags;
    bool FEnabled = true;
    int FColor = thcBlack;
    char FLetter = 'a';
    int FSecret = 0;
    int FOffset = 0;
    TThingPen FPen;
    TCollection FItems;
    // Not published, so only the Notes defined property reads and writes it.
    TCollection FNotes{CollectionItemClass<TThingItem>()};
    TStringList FLines;
    TComponentRef<TStreamThing> FLink;
};

// A control: written inside its parent, given its parent before its properties.
class TStreamControl : public TStreamThing {
public:
    using TStreamThing::TStreamThing;
    ~TStreamControl() override
    {
        // Children are detached first, so a child destroyed later never erases itself from this
        // object's freed list.
        for (TStreamControl* Child : FChildren)
            Child->FParent = nullptr;
        SetParent(nullptr);
    }

    TStreamControl* Parent() const { return FParent; }
    void SetParent(TStreamControl* Value)
    {
        // Walks up from the new parent; for example, with A the parent of B, A->SetParent(B) meets
        // A and throws. The check runs before anything changes, so a refused call leaves the tree
        // as it was.
        for (TStreamControl* Up = Value; Up != nullptr; Up = Up->FParent)
            if (Up == this)
                throw EComponentError("A control cannot be its own parent");
        // Relies on each control being listed in its parent's FChildren exactly once, which this
        // setter keeps.
        if (FParent != nullptr)
            FParent->FChildren.erase(
                std::find(FParent->FChildren.begin(), FParent->FChildren.end(), this));
        FParent = Value;
        // Children are kept in the order they were attached.
        if (FParent != nullptr)
            FParent->FChildren.push_back(this);
    }
    const std::vector<TStreamControl*>& Children() const { return FChildren; }

    // Returning true marks the control as one that is written inside its parent.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }

protected:
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override
    {
        TStreamThing::GetChildren(Proc, Root);
        // Iterates a copy of the list, so Proc may change FChildren without breaking the loop;
        // only children owned by Root are reported.
        for (TStreamControl* Child : std::vector<TStreamControl*>(FChildren))
            if (Child->Owner() == Root)
                Proc(Child);
    }
    void SetParentComponent(TComponent* Value) override
    {
        // Logs when reading assigns the parent while FParent is still unset, which records that
        // the parent came before the properties.
        if (ComponentState().Contains(csLoading) && FParent == nullptr)
            StreamLog().push_back("parent of " + Name() + " before its properties");
        // A control written inside anything but a control would be written nowhere again.
        auto Control = dynamic_cast<TStreamControl*>(Value);
        // A null Value is allowed and detaches the control; any non-null component that is not a
        // control is refused.
        if (Value != nullptr && Control == nullptr)
            throw EComponentError("A control's parent must be a control");
        SetParent(Control);
    }

private:
    TStreamControl* FParent = nullptr;
    std::vector<TStreamControl*> FChildren;
};

// A form: a control that is always a root.
class TStreamForm : public TStreamControl {
public:
    using TStreamControl::TStreamControl;
    // Overrides the control's true, so a form is never written inside a parent.
    bool HasParent() const override { return false; }

protected:
    // Ignores any parent given during reading, so a form keeps no parent.
    void SetParentComponent(TComponent*) override {}
};

// A thing with a stored form of its own: a marker before its usual properties.
class TStreamStateThing : public TStreamThing {
public:
    using TStreamThing::TStreamThing;
    void WriteState(TWriter* Writer) override { TStreamThing::WriteState(Writer); }

protected:
    void ReadState(TReader* Reader) override
    {
        // Logged before the base ReadState, so this entry comes ahead of any entries made while
        // the thing's properties are read.
        StreamLog().push_back("ReadState " + ClassName());
        TStreamThing::ReadState(Reader);
    }
};

inline void RegisterStreamClasses()
{
    // A function-local static initialised by a lambda, so registration runs once however often
    // this is called; the (void) cast below only marks Done as used.
    static const bool Done = [] {
        RegisterEnumeration<TThingKind>({"thNone", "thSmall", "thLarge"});
        RegisterEnumeration<TThingFlag>({"tfBold", "tfItalic", "tfUnderline"});
        RegisterIntegerConsts(
            "TThingColor",
            [](const std::string& Ident, int& Value) {
                // Maps name to value; any other name returns false.
                if (Ident == "thcBlack" || Ident == "thcRed") {
                    Value = Ident == "thcRed" ? thcRed : thcBlack;
                    return true;
                }
                return false;
            },
            [](int Value, std::string& Ident) {
                // Maps value to name; any other value returns false.
                if (Value != thcBlack && Value != thcRed)
                    return false;
                Ident = Value == thcRed ? "thcRed" : "thcBlack";
                return true;
            });
        // Each Default mirrors the field initialiser of its property; if one changes without the
        // other, the registered default and the fresh object disagree.
        TPublished<TThingPen>()
            .Property("Width", &TThingPen::Width, &TThingPen::SetWidth)
            .Default(1)
            .Property("Color", &TThingPen::Color, &TThingPen::SetColor, "TThingColor")
            .Default(thcBlack)
            .Property("Link", &TThingPen::Link, &TThingPen::SetLink);
        TPublished<TThingItem>()
            .Property("Value", &TThingItem::Value, &TThingItem::SetValue)
            .Property("Caption", &TThingItem::Caption, &TThingItem::SetCaption)
            .Property("Link", &TThingItem::Link, &TThingItem::SetLink);
        // Properties registered with a getter only (Version, Pen, Items, Lines) have no setter
        // here, and Secret is marked Stored(false).
        TPublished<TStreamThing>()
            .Property("Count", &TStreamThing::Count, &TStreamThing::SetCount)
            .Default(0)
            .Property("Level", &TStreamThing::Level, &TStreamThing::SetLevel)
            .Property("Big", &TStreamThing::Big, &TStreamThing::SetBig)
            .Default(0)
            .Property("Ratio", &TStreamThing::Ratio, &TStreamThing::SetRatio)
            .Property("Scale", &TStreamThing::Scale, &TStreamThing::SetScale)
            .Default(1.0)
            .Property("Title", &TStreamThing::Title, &TStreamThing::SetTitle)
            .Property("Kind", &TStreamThing::Kind, &TStreamThing::SetKind)
            .Default(thNone)
            .Property("Flags", &TStreamThing::Flags, &TStreamThing::SetFlags)
            .Property("Enabled", &TStreamThing::Enabled, &TStreamThing::SetEnabled)
            .Default(true)
            .Property("Color", &TStreamThing::Color, &TStreamThing::SetColor, "TThingColor")
            .Default(thcBlack)
            .Property("Letter", &TStreamThing::Letter, &TStreamThing::SetLetter)
            .Default('a')
            .Property("Secret", &TStreamThing::Secret, &TStreamThing::SetSecret)
            .Stored(false)
            .Property("Offset", &TStreamThing::Offset, &TStreamThing::SetOffset)
            .Stored(&TStreamThing::IsOffsetStored)
            .Property("Version", &TStreamThing::Version)
            .Property("Pen", &TStreamThing::Pen)
            .Property("Items", &TStreamThing::Items)
            .Property("Lines", &TStreamThing::Lines)
            .Property("Link", &TStreamThing::Link, &TStreamThing::SetLink)
            .Field("OnChange", &TStreamThing::OnChange);
        // TThingItem is not among the classes listed here.
        RegisterClasses<TStreamThing, TStreamControl, TStreamForm, TStreamStateThing, TThingPen>();
        return true;
    }();
    (void)Done;
}

// The stream of Root, written with Root as its root.
inline std::string StreamOf(TComponent* Root)
{
    // The returned string holds the raw bytes of the stream, not text.
    TStringStream Stream;
    Stream.WriteComponent(Root);
    return Stream.DataString();
}
