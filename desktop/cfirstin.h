// desktop/cfirstin.h: TFirstInstance, the single-instance guard: once the form that owns it
// is loaded (or, for a form built in code, made), a program whose application window finds an
// earlier one (same class and caption) brings that one forward and ends.
#pragma once

#include "platform/rtl/component.h"
#include "platform/ui/wintypes.h"

#include <functional>

// Handle: the earlier instance's application window (a full window handle, not cut to 32 bits).
using TFirstInstanceEvent = std::function<void(TObject* Sender, HWND Handle, bool& ShowFirst)>;

class TFirstInstance : public TComponent {
public:
    explicit TFirstInstance(TComponent* AOwner);
    ~TFirstInstance() override;

    // Setting ShowFirst to false lets this instance run beside the earlier one.
    TFirstInstanceEvent OnFoundInstance;

    // Looks for the earlier instance, once per guard (not while designing): Loaded calls it for
    // a form that is read; a form built in code never reaches Loaded, so its creation handler
    // calls it. True when this instance gives way: the application has been asked to end.
    bool CheckInstance();
    // Whether this instance gave way to an earlier one.
    bool GaveWay() const { return FGaveWay; }

protected:
    void Loaded() override;

private:
    // The earlier instance's application window, or 0.
    static HWND FindEarlierInstance();

    bool FChecked = false;
    bool FGaveWay = false;
    int FRunMark = -1; // the lock of the copy that runs, held while it lives
};
