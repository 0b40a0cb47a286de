// chart/core/teeseriestypes.h: the process-wide registry of series and function types that
// the gallery and the editors offer, each entry a series class, a function class or both; and
// the registry of chart tool types. Registering a class also makes it known to the stream.
#pragma once

#include "platform/rtl/object.h"

#include <memory>
#include <string>
#include <vector>

class TMetaClass;

// A series class, or a function class (TTeeFunction or one derived from it).
using TChartSeriesClass = const TMetaClass*;
using TTeeFunctionClass = const TMetaClass*;

class TTeeSeriesType : public TObject {
public:
    TChartSeriesClass SeriesClass = nullptr;   // nil for a function entry
    TTeeFunctionClass FunctionClass = nullptr; // nil for a plain series entry
    std::string Description;                   // the name the gallery shows
    std::string GalleryPage;
    int NumGallerySeries = 1; // sample series the gallery shows (1 or 2)
};

class TTeeSeriesTypes {
public:
    TTeeSeriesTypes() = default;
    TTeeSeriesTypes(const TTeeSeriesTypes&) = delete;
    TTeeSeriesTypes& operator=(const TTeeSeriesTypes&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError outside 0 .. Count() - 1.
    TTeeSeriesType* Items(int Index) const;
    // The plain entry (no function class) of SeriesClass; nil when there is none.
    TTeeSeriesType* Find(TChartSeriesClass SeriesClass) const;
    // The entry with exactly these two classes; nil when there is none.
    TTeeSeriesType* Find(TChartSeriesClass SeriesClass, TTeeFunctionClass FunctionClass) const;
    void Add(std::unique_ptr<TTeeSeriesType> Entry);
    // Frees every entry whose series class (with BySeries) or function class is in Classes.
    void Remove(const std::vector<const TMetaClass*>& Classes, bool BySeries);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TTeeSeriesType>> FItems;
};

// The chart tool classes the tools gallery lists; nothing of this program adds to it.
class TTeeToolTypes {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TMetaClass* Items(int Index) const;
    void Add(const TMetaClass* ToolClass);
    void Clear() { FItems.clear(); }

private:
    std::vector<const TMetaClass*> FItems;
};

TTeeSeriesTypes& TeeSeriesTypes();
TTeeToolTypes& TeeToolTypes();

// Registers each non-nil class for the stream; appends an entry unless one with exactly these
// two classes is there.
void AddChartTypeEntry(TChartSeriesClass SeriesClass, TTeeFunctionClass FunctionClass,
                       const std::string& Description, const std::string& GalleryPage,
                       int NumGallerySeries);
void RegisterChartSeriesClass(TChartSeriesClass SeriesClass, const std::string& Description,
                              const std::string& GalleryPage, int NumGallerySeries);
void RegisterChartFunctionClass(TTeeFunctionClass FunctionClass, const std::string& Description,
                                const std::string& GalleryPage, int NumGallerySeries);
// On the "Standard" page with 2 sample series.
void RegisterBasicFunctionClass(TTeeFunctionClass FunctionClass, const std::string& Description);
void UnregisterChartSeriesClasses(const std::vector<TChartSeriesClass>& SeriesClasses);
void UnregisterChartFunctionClasses(const std::vector<TTeeFunctionClass>& FunctionClasses);

// The description of the plain entry of Component's class, else the class name.
std::string SeriesTypeDescription(const TObject* Component);
