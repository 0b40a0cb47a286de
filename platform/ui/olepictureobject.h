// platform/ui/olepictureobject.h: the objects that show a picture and nothing more: a picture
// (no verbs), and an object of another program read from a document, whose data is kept as it
// came and whose result picture is shown (it cannot be opened here).
#pragma once

#include "platform/ui/oleobjectbase.h"

class TOlePictureObject : public TOleObjectBase {
public:
    explicit TOlePictureObject(TOleObjectContent Content) : TOleObjectBase(std::move(Content)) {}

protected:
    std::string UserType(DWORD Form) const override;
    CLSID ClassId() const override { return CLSID_TarnwickPicture; }
};

class TOleForeignObject : public TOleObjectBase {
public:
    explicit TOleForeignObject(TOleObjectContent Content) : TOleObjectBase(std::move(Content)) {}

protected:
    // The class name the document gave: no program here knows the type's own name.
    std::string UserType(DWORD Form) const override;
    CLSID ClassId() const override { return CLSID_TarnwickForeign; }
};
