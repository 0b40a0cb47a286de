// platform/dbctrls/passwordbox.h: the password box a session falls back on when it has no
// OnPassword: TPasswordForm where the dialog service shows boxes as forms, else the input box
// asked of the service (so a test scripts it); the password confirmed joins the session's.
#pragma once

class TSession;

// The box's caption and prompt.
inline constexpr const char* SPasswordCaption = "Enter password";
inline constexpr const char* SPasswordPrompt = "Password:";

// Asks for a password for ASession (a confirmed one is added); true when the box was confirmed
// and the session's passwords changed, so that the caller should try again.
bool PasswordDialog(TSession* ASession);
// Makes PasswordDialog the session's prompt (TSession::SetPasswordDialog).
void InstallPasswordDialog();
// The same, once per program: a later replacement of the prompt stays.
void InstallPasswordDialogOnce();
