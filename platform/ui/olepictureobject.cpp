// platform/ui/olepictureobject.cpp: the type names of the picture-only objects.
#include "platform/ui/olepictureobject.h"

// Form USERCLASSTYPE_APPNAME gives the program's own name; every other form gives "Picture".
std::string TOlePictureObject::UserType(DWORD Form) const
{
    return Form == USERCLASSTYPE_APPNAME ? "Tarnwick" : "Picture";
}

std::string TOleForeignObject::UserType(DWORD Form) const
{
    // For the program's name an empty class name is returned as it is; only the other forms fall
    // back to "Object".
    if (Form == USERCLASSTYPE_APPNAME)
        return Content().ClassName;
    return Content().ClassName.empty() ? std::string("Object") : Content().ClassName;
}
