// platform/ui/oleobjects.h: the kinds of object a document holds here, made by these calls and
// used through the interfaces of oleobject.h. Pictures (PNG, DIB, our metafiles; pictures of
// other kinds keep their bytes and draw an empty frame), files embedded or linked (drawn as an
// icon with the name; verb 0 "Open" hands a private copy to the desktop's program and takes its
// saves back), and objects of other programs read from a document (their bytes kept, their
// result picture drawn; they have no verbs here). Every object also answers IOleObjectContent,
// which gives all a document writer needs to write it back.
#pragma once

#include "platform/ui/oleobject.h"

#include <cstdint>
#include <string>

extern const IID IID_IOleObjectContent;
extern const CLSID CLSID_TarnwickPicture;
extern const CLSID CLSID_TarnwickFile;
extern const CLSID CLSID_TarnwickForeign;

// Class names as a document writes them.
inline constexpr const char* PictureClassName = "Tarnwick.Picture";
inline constexpr const char* FileClassName = "Tarnwick.File";

// The kinds of picture bytes.
enum class TOlePictureKind {
    None,     // no picture
    Png,      // PNG file bytes
    Dib,      // a packed DIB (header, colours, bits)
    Metafile, // our own metafile bytes (TMetafile's stream)
    Other,    // any other kind: kept as it came, drawn as an empty frame
};

struct TOlePicture {
    TOlePictureKind Kind = TOlePictureKind::None;
    // For Other: the document's own word for the kind, so it goes back as it came.
    std::string OtherKind;
    std::string Bytes;
    // Pixel size of the picture (0 for Other and None unless the document gave it).
    int Width = 0;
    int Height = 0;
};

enum class TOleObjectKind { Picture, EmbeddedFile, LinkedFile, Foreign };

// Everything about an object that a document keeps.
struct TOleObjectContent {
    TOleObjectKind Kind = TOleObjectKind::Picture;
    // The class name: ours for pictures and files, the other program's for foreign objects.
    std::string ClassName;
    // Pictures: the picture. Files and foreign objects: the picture shown (their result).
    TOlePicture Picture;
    // Files: the file's name without folder ("report.pdf"). Linked files: SourcePath is the file.
    std::string FileName;
    std::string SourcePath;
    // Embedded files: the file's bytes. Foreign objects: their data as the document had it.
    std::string Data;
    // Goal size in HIMETRIC; 0 takes the picture's own size.
    SIZEL Extent;
};

class IOleObjectContent : public IUnknown {
public:
    virtual HRESULT GetContent(TOleObjectContent* Content) = 0;
    static const IID& Id() { return IID_IOleObjectContent; }
};

// A picture object. E_INVALIDARG for picture bytes of a known kind that do not read.
HRESULT OleCreatePicture(const TOlePicture& Picture, IOleClientSite* Site, IStorage* Storage,
                         IOleObject** Object);
// A file object from Path, its bytes copied in ("Create from File"); a linked one keeps only
// the path and reads the file for its name and icon. STG_E_FILENOTFOUND when there is no such
// regular file.
HRESULT OleCreateFromFile(const std::string& Path, IOleClientSite* Site, IStorage* Storage,
                          IOleObject** Object);
HRESULT OleCreateLinkToFile(const std::string& Path, IOleClientSite* Site, IStorage* Storage,
                            IOleObject** Object);
// Any kind from what a document kept (the object of Content.Kind).
HRESULT OleCreateFromContent(const TOleObjectContent& Content, IOleClientSite* Site,
                             IStorage* Storage, IOleObject** Object);
// The content of any object made here; E_NOINTERFACE for others.
HRESULT OleGetContent(IUnknown* Object, TOleObjectContent* Content);

// Where the private copies of opened file objects go (a folder of their own is made in it for
// each object and removed when the object closes or goes), and how often their times are
// looked at. Defaults: the system's temporary folder, 500 ms.
void SetOleOpenFolder(const std::string& Folder);
void SetOleOpenPollInterval(unsigned Milliseconds);
// Looks at every opened private copy now (as the poll does): takes the bytes of those saved.
void OlePollOpenCopies();
