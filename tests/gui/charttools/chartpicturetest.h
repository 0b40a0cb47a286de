// tests/gui/charttools/chartpicturetest.h: a form on the suite's X server whose chart is held
// against a reference chart: each control's picture taken with ImageMagick's import and the two
// compared with compare, pixel for pixel.
#pragma once

#include "tests/gui/formfixture.h"

#include <cstdio>
#include <string>
#include <utility>

namespace guitest {

template <class THost>
class ChartPictureTest : public FormScreenTest<THost> {
protected:
    // Prefix starts the names of the pictures in the test's temp folder.
    explicit ChartPictureTest(std::string Prefix) : FPrefix(std::move(Prefix)) {}

    // Where a control's client rectangle lies in its form's window, as import takes it.
    static std::string CropOf(TControl* Control)
    {
        TRect Window;
        GetWindowRect(Control->ParentForm()->Handle(), Window);
        const TPoint At = FormScreenTest<THost>::OnScreen(Control, TPoint{0, 0});
        return std::to_string(Control->Width()) + "x" + std::to_string(Control->Height()) + "+" +
               std::to_string(At.X - Window.Left) + "+" + std::to_string(At.Y - Window.Top);
    }

    std::string Shot(const std::string& WindowId, TControl* Control, const std::string& Name)
    {
        const std::string Path = ::testing::TempDir() + FPrefix + Name + ".png";
        EXPECT_EQ(RunTool(this->Display, {"import", "-window", WindowId, "-crop", CropOf(Control),
                                          "+repage", "png24:" + Path})
                      .Status,
                  0);
        return Path;
    }

    // Have (in window HaveId) against Want (in window WantId), once the server has drawn them.
    void ExpectPicturesAlike(const std::string& Step, const std::string& HaveId, TControl* Have,
                             const std::string& WantId, TControl* Want)
    {
        ASSERT_TRUE(Settle());
        const std::string HavePath = Shot(HaveId, Have, Step + "_host");
        const std::string WantPath = Shot(WantId, Want, Step + "_reference");
        const auto Compared = RunTool(
            this->Display,
            {"sh", "-c", "compare -metric AE '" + HavePath + "' '" + WantPath + "' null: 2>&1"});
        long Differing = -1;
        std::sscanf(Compared.Output.c_str(), "%ld", &Differing);
        EXPECT_EQ(Differing, 0) << Step << ": " << Compared.Output;
    }

private:
    std::string FPrefix;
};

} // namespace guitest
