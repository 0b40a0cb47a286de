// app/about.h: the about box, made for one use: the maker's page, the stress-relief game (click
// the mascot for points, kept in the registry between runs) and the version page, which opens the
// version check.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TButton;
class TCheckBox;
class TImage;
class TLabel;
class TPageControl;
class TPanel;
class TRzLabel;
class TTabSheet;
class TTimer;

class TfrmAbout : public TForm {
public:
    explicit TfrmAbout(TComponent* AOwner);
    ~TfrmAbout() override;

    // --- pages ---
    TPageControl* PageControl1 = nullptr;
    TTabSheet* tsAbout = nullptr;   // "About"
    TTabSheet* tsGame = nullptr;    // "Bust a spam"
    TTabSheet* tsVersion = nullptr; // "Version Check"
    // The maker's page.
    TLabel* lblProduct = nullptr;
    TLabel* lblVersion = nullptr;
    TLabel* lblContact = nullptr; // the maker's address, mail and web site
    // The game.
    TLabel* lblGame = nullptr;
    TPanel* pnl1 = nullptr;
    TImage* im1 = nullptr;
    TPanel* pnl2 = nullptr;
    TImage* im2 = nullptr;
    TRzLabel* RzLabel2 = nullptr; // "Points:"
    TRzLabel* edPoints = nullptr;
    TCheckBox* cbSound = nullptr;
    TTimer* Timer1 = nullptr;
    // The version page.
    TLabel* lblCurrent = nullptr;
    TLabel* lblVers = nullptr;
    TButton* btVers = nullptr;
    // --- buttons under the pages ---
    TButton* btClose = nullptr;
    TButton* btWeb = nullptr;
    TButton* btRecommend = nullptr;

    // The score, and what it was when the box opened.
    int Points = 0;
    int PointsAtOpening = 0;

    // Opens on the game's page rather than the maker's.
    void StartOnGamePage();

    void FormShow(TObject* Sender);
    void im1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void RzLabel2DblClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void btRecommendClick(TObject* Sender);
    void btWebClick(TObject* Sender);
    void btVersClick(TObject* Sender);

private:
    void CreatePages();
    void CreateAboutPage();
    void CreateGamePanels();
    void CreateVersionPage();
    void CreateButtons();
    void BindHandlers();
};
