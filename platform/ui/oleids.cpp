// platform/ui/oleids.cpp: the interface and class ids of the object layer.
#include "platform/ui/oleobjects.h"
#include "platform/ui/oleuiinfo.h"

namespace {
// Standard-family ids differ only in Data1, and the rest is a fixed tail. For example,
// Standard(0x0000000C) is {0000000C-0000-0000-C000-000000000046}.
constexpr GUID Standard(std::uint32_t Data1)
{
    return GUID{Data1, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}
// Ids of our own: one family, told apart by the first word.
constexpr GUID Own(std::uint32_t Data1)
{
    return GUID{Data1, 0x7A31, 0x4C0E, {0x9D, 0x52, 0x54, 0x61, 0x72, 0x6E, 0x77, 0x6B}};
}
} // namespace

// This id is spelled out in full because its Data2 and Data3 are not zero, so Standard cannot make
// it.
const IID IID_ISequentialStream{
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IStream = Standard(0x0000000C);
const IID IID_ILockBytes = Standard(0x0000000A);
const IID IID_IStorage = Standard(0x0000000B);
const CLSID CLSID_NULL{};

const IID IID_IAdviseSink = Standard(0x0000010F);
const IID IID_IEnumSTATDATA = Standard(0x00000105);
const IID IID_IOleClientSite = Standard(0x00000118);
const IID IID_IOleContainer = Standard(0x0000011B);
const IID IID_IOleObject = Standard(0x00000112);
const IID IID_IEnumOLEVERB = Standard(0x00000104);
const IID IID_IOleCache = Standard(0x0000011E);
const IID IID_IOleLink = Standard(0x0000011D);
const IID IID_IMoniker = Standard(0x0000000F);
const IID IID_IEnumMoniker = Standard(0x00000102);
const IID IID_IViewObject = Standard(0x0000010D);
const IID IID_IPersistStorage = Standard(0x0000010A);

// The three interface ids here and the three class ids below all come from Own, so they differ
// only in Data1 and share every other field.
const IID IID_IOleUIObjInfo = Own(0x5A11E001);
const IID IID_IOleUILinkInfo = Own(0x5A11E002);
const IID IID_IOleObjectContent = Own(0x5A11E003);
const CLSID CLSID_TarnwickPicture = Own(0x5A11C001);
const CLSID CLSID_TarnwickFile = Own(0x5A11C002);
const CLSID CLSID_TarnwickForeign = Own(0x5A11C003);
