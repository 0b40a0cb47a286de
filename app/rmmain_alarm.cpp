// app/rmmain_alarm.cpp: the countdown captions of automatic mode, the tray icon's state and the
// alarm sound.
#include "app/general.h"
#include "app/rmmain.h"

#include "controls/decor/eslabel.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgtray95.h"
#include "platform/forms/menus.h"
#include "platform/rtl/files.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/sound.h"

#include <string>

// Shows the countdown in the window caption, title label and tray hint, and enables the minute
// trigger while Automatic is true; Minutes 1 reads "1 minute", 5 reads "5 minutes".
void TfrmMain::UpdateAutomaticCaptions(bool Automatic, int Minutes)
{
    // Set first so the manual branch, which sets no window caption of its own, leaves the plain
    // title showing.
    SetCaption("Tarnwick");
    if (Automatic) {
        TimerPool->SetTriggerEnabled(CheckTrigger, true);
        const std::string Text = "Tarnwick - next e-mail check in " + std::to_string(Minutes) +
                                 " minute" + (Minutes == 1 ? "" : "s");
        SetCaption(Text);
        lblTitle->SetCaption(Text);
        trayIcon->SetHint(Text);
        EnableAutomatic1->SetChecked(true);
        DisableAutomatic1->SetChecked(false);
    } else {
        TimerPool->SetTriggerEnabled(CheckTrigger, false);
        lblTitle->SetCaption("Tarnwick");
        trayIcon->SetHint("Tarnwick");
        EnableAutomatic1->SetChecked(false);
        DisableAutomatic1->SetChecked(true);
    }
    UpdateTrayIcons(Automatic);
}

void TfrmMain::UpdateTrayIcons(bool Automatic)
{
    // The animated icon marks automatic mode and the plain enabled icon marks manual mode.
    trayIcon->SetState(Automatic ? tsAnimated : tsEnabled);
}

void TfrmMain::playAlarmSound(bool Play)
{
    if (!Play) {
        // A null sound name stops any sound still playing asynchronously, a looping alarm
        // included.
        sndPlaySound(nullptr, SND_ASYNC | SND_FILENAME);
        return;
    }
    // The file name is cut to at most 201 characters; when no such file exists, an exclamation
    // beep sounds instead, and the sound loops only when the alarm is set to repeat.
    const std::string Name =
        frmGeneral != nullptr ? frmGeneral->AlarmSoundFile().substr(0, 201) : "";
    if (FileExists(Name))
        sndPlaySound(Name.c_str(),
                     SND_ASYNC | SND_FILENAME | (frmGeneral->RepeatsAlarm() ? SND_LOOP : 0u));
    else
        MessageBeep(MB_ICONEXCLAMATION);
}
