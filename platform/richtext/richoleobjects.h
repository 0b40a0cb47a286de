// platform/richtext/richoleobjects.h: the objects of the text and the live objects of the
// object layer (platform/ui/oleobjects.h) made from them and back: what rich text keeps of a
// picture, a file embedded or linked, or another program's object, and the object that draws it,
// runs its verbs and takes the saves of its private copy.
#pragma once

#include "platform/richtext/richobject.h"
#include "platform/ui/oleobjects.h"

#include <string>

// The content the object layer makes a live object of. A file object's name and bytes (or its
// source's path) travel in \objdata as a stream of the older object format: version, format
// (2 embedded, 1 linked), class, topic (the name or path), item and the native bytes.
TOleObjectContent RichObjectContent(const TRichObject& Object);
// Object takes Content's kind, class, data and result picture (size too when it gives one).
void TakeOleContent(TRichObject& Object, const TOleObjectContent& Content);

// A new object of the text for a live object: its content when it is one of the object layer's,
// else a foreign object with no bytes of its own, drawn by the object itself at its extent.
std::shared_ptr<TRichObject> RichObjectFor(IOleObject* Live);

// The live object of Object, made from its content the first time (Site and Storage given to
// it); null when the object layer refuses it. Its drawing then goes through the live object.
IOleObject* BindRichObject(TRichObject& Object, IOleClientSite* Site, IStorage* Storage);
IOleObject* LiveObject(const TRichObject& Object);
// Object's bytes taken again from its live object (after a save of its private copy).
void RefreshRichObject(TRichObject& Object);

// The encoded \objdata of a file object, and its reading (false for data of another kind).
std::string EncodeFileObjectData(bool Linked, const std::string& Topic, const std::string& Bytes);
bool DecodeFileObjectData(const std::string& Data, bool& Linked, std::string& Topic,
                          std::string& Bytes);

// Twips and HIMETRIC.
int TwipsToHimetric(int Twips);
int HimetricToTwips(int Himetric);
