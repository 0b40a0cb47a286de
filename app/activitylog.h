// app/activitylog.h: the activity log, the program's only log: a text file named by the general
// settings, opened for appending around each event and closed right after it. The statistics
// read it back at fixed columns, so the record formats are a file format.
#pragma once

#include <string>
#include <vector>

// True between OpenLogFile and CloseLogFile when the file could be opened.
extern bool LogOpen;
// The log's descriptor while it is open (opened with O_APPEND), else -1.
extern int LogFile;

// Opens the file named by the general settings' log field for appending. Nothing when the log
// is open already; LogOpen stays false when the name is blank (logging is off), when the file
// cannot be opened (silently) or when its folder cannot be made (the box "Unable to create
// directory = ..." is shown).
void OpenLogFile();
// OpenLogFile with the log named Name. A record that an earlier writer left unfinished (it was
// killed during the append) is cut off first.
void OpenLogFileNamed(const std::string& Name);
// Closes the log when it is open.
void CloseLogFile();

// Appends Lines as one record, each line ended by CR LF; a line break inside a line is written
// as a blank. The record is whole or absent: an append that fails is taken back and reported
// once (an error box, again only after an append has succeeded), and one cut short by a kill is
// cut off when the log is next opened. Nothing when the log is not open.
void WriteLogRecord(const std::vector<std::string>& Lines);
// OpenLogFile, WriteLogRecord, CloseLogFile: a record of an event of its own. A log that was
// open already (a deletion writing its blocks) stays open.
void LogRecord(const std::vector<std::string>& Lines);

// A field of a record as logged: NUL bytes left out, as the list shows them, and at most 998
// bytes (a header line's limit), cut between characters. Every field the line makers below take
// goes through it.
std::string LoggedField(const std::string& Text);
// The records' time stamp: the locale's short day name, short date and short time of now.
std::string LogTimeStamp();
// "MAIL CHECK <n> msg(s) for "<user>" on server <server> at <time>"
std::string MailCheckLine(int Count, const std::string& UserName, const std::string& Server);
// "ERROR <text> FOR <user> ON <server> AT <time>"
std::string ErrorLine(const std::string& Text, const std::string& UserName,
                      const std::string& Server);
// "Automatic mode enabled|disabled at <time>"
std::string AutomaticModeLine(bool Enabled);
// The five lines written for each deleted message, from the row's cells as shown.
std::vector<std::string> DeleteSpamLines(const std::string& Server, const std::string& UserName,
                                         const std::string& Subject, const std::string& Address,
                                         const std::string& RealName, const std::string& Size,
                                         const std::string& Date);

// Text with every occurrence of Password put out of sight, for whatever a server or the
// component says that may echo it into the log, the status bar or a box.
std::string WithoutPassword(const std::string& Text, const std::string& Password);
