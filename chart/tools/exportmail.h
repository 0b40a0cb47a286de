// chart/tools/exportmail.h: mailing an export: the file is written as "Plotvane.<ext>" into a
// private folder of its own and handed to the mail program.
#pragma once

#include <functional>
#include <string>

// Makes a private folder (0700) under $TMPDIR, or /tmp when that is not set; Exception "Can
// not find Temp folder" when there is none, nothing written. Write puts the file at the name it
// is given; the mail program gets it. xdg-email returns before the mail program reads the
// file, so the folder goes when this program ends; a failing mail removes it at once and
// raises Exception "Can not email Plotvane. Mapi Error: <code>".
void MailExport(const std::string& Extension,
                const std::function<void(const std::string& FileName)>& Write);

// The folders kept for the mail program, removed now (also run at program end).
void RemoveMailFolders();
