// platform/dbctrls/passwordbox.h: the password box a session falls back on when it has no
// OnPassword: an input box asked of the dialog service (so a test scripts it), whose password,
// when confirmed, joins the session's passwords.
#pragma once

class TSession;

// The box's caption and prompt.
inline constexpr const char* SPasswordCaption = "Enter password";
inline constexpr const char* SPasswordPrompt = "Password:";

// Asks for a password for ASession; true (and the password added) when one was confirmed.
bool PasswordDialog(TSession* ASession);
// Makes PasswordDialog the session's prompt (TSession::SetPasswordDialog).
void InstallPasswordDialog();
// The same, once per program: a later replacement of the prompt stays.
void InstallPasswordDialogOnce();
