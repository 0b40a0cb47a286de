// app/internt.cpp: the country suffix chooser.
#include "app/internt.h"

#include "app/ruledialog.h"
#include "desktop/ttablist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"

using namespace ruledialog;

// Built once, on the first call, as a function-local static; the reference stays valid for the
// rest of the run. Each row is "code<TAB>name". FormShow adds the rows to the list in this order,
// and btOKClick splits a row at its first tab, so a name must not contain a tab of its own.
const std::vector<std::string>& TfrmInternet::CountryRows()
{
    // Alphabetical by country name, as the user looks for a country, not a code.
    static const std::vector<std::string> Rows = {
        "AF\tAfghanistan",
        "AL\tAlbania",
        "DZ\tAlgeria",
        "AS\tAmerican Samoa",
        "AD\tAndorra",
        "AO\tAngola",
        "AI\tAnguilla",
        "AQ\tAntarctica",
        "AG\tAntigua and Barbuda",
        "AR\tArgentina",
        "AM\tArmenia",
        "AW\tAruba",
        "AC\tAscension Island",
        "AU\tAustralia",
        "AT\tAustria",
        "AZ\tAzerbaijan",
        "BS\tBahamas",
        "BH\tBahrain",
        "BD\tBangladesh",
        "BB\tBarbados",
        "BY\tBelarus",
        "BE\tBelgium",
        "BZ\tBelize",
        "BJ\tBenin",
        "BM\tBermuda",
        "BT\tBhutan",
        "BO\tBolivia",
        "BA\tBosnia and Herzegovina",
        "BW\tBotswana",
        "BV\tBouvet Island",
        "BR\tBrazil",
        "IO\tBritish Indian Ocean Territory",
        "BN\tBrunei Darussalam",
        "BG\tBulgaria",
        "BF\tBurkina Faso",
        "BI\tBurundi",
        "KH\tCambodia",
        "CM\tCameroon",
        "CA\tCanada",
        "CV\tCape Verde",
        "KY\tCayman Islands",
        "CF\tCentral African Republic",
        "TD\tChad",
        "CL\tChile",
        "CN\tChina",
        "CX\tChristmas Island",
        "CC\tCocos (Keeling) Islands",
        "CO\tColombia",
        "KM\tComoros",
        "CD\tCongo, Democratic People's Republic",
        "CG\tCongo, Republic of",
        "CK\tCook Islands",
        "CR\tCosta Rica",
        "CI\tCote D'Ivoire (Ivory Coast)",
        "HR\tCroatia",
        "CU\tCuba",
        "CY\tCyprus",
        "CZ\tCzech Republic",
        "DK\tDenmark",
        "DJ\tDjibouti",
        "DM\tDominica",
        "DO\tDominican Republic",
        "TP\tEast Timor",
        "EC\tEcuador",
        "EG\tEgypt",
        "SV\tEl Salvador",
        "GQ\tEquatorial Guinea",
        "ER\tEritrea",
        "EE\tEstonia",
        "ET\tEthiopia",
        "FK\tFalkland Islands",
        "FO\tFaroe Islands",
        "FJ\tFiji",
        "FI\tFinland",
        "FR\tFrance",
        "GF\tFrench Guiana",
        "PF\tFrench Polynesia",
        "TF\tFrench Southern Territories",
        "GA\tGabon",
        "GM\tGambia",
        "GE\tGeorgia",
        "DE\tGermany",
        "GH\tGhana",
        "GI\tGibraltar",
        "GR\tGreece",
        "GL\tGreenland",
        "GD\tGrenada",
        "GP\tGuadeloupe",
        "GU\tGuam",
        "GT\tGuatemala",
        "GN\tGuinea",
        "GW\tGuinea-Bissau",
        "GY\tGuyana",
        "HT\tHaiti",
        "HM\tHeard and McDonald Islands",
        "VA\tHoly See (Vatican City State)",
        "HN\tHonduras",
        "HK\tHong Kong",
        "HU\tHungary",
        "IS\tIceland",
        "IN\tIndia",
        "ID\tIndonesia",
        "IR\tIran (Islamic Republic of)",
        "IQ\tIraq",
        "IE\tIreland",
        "IM\tIsle of Man",
        "IL\tIsrael",
        "IT\tItaly",
        "JM\tJamaica",
        "JP\tJapan",
        "JE\tJersey",
        "JO\tJordan",
        "KZ\tKazakhstan",
        "KE\tKenya",
        "KI\tKiribati",
        "KP\tKorea (North)",
        "KR\tKorea (South)",
        "KW\tKuwait",
        "KG\tKyrgyzstan",
        "LA\tLao, People's Democratic Republic",
        "LV\tLatvia",
        "LB\tLebanon",
        "LS\tLesotho",
        "LR\tLiberia",
        "LY\tLibya",
        "LI\tLiechtenstein",
        "LT\tLithuania",
        "LU\tLuxembourg",
        "MO\tMacau",
        "MK\tMacedonia",
        "MG\tMadagascar",
        "MW\tMalawi",
        "MY\tMalaysia",
        "MV\tMaldives",
        "ML\tMali",
        "MT\tMalta",
        "MH\tMarshall Islands",
        "MQ\tMartinique",
        "MR\tMauritania",
        "MU\tMauritius",
        "YT\tMayotte",
        "MX\tMexico",
        "FM\tMicronesia",
        "MD\tMoldova",
        "MC\tMonaco",
        "MN\tMongolia",
        "MS\tMontserrat",
        "MA\tMorocco",
        "MZ\tMozambique",
        "MM\tMyanmar",
        "NA\tNamibia",
        "NR\tNauru",
        "NP\tNepal",
        "NL\tNetherlands",
        "AN\tNetherlands Antilles",
        "NC\tNew Caledonia",
        "NZ\tNew Zealand",
        "NI\tNicaragua",
        "NE\tNiger",
        "NG\tNigeria",
        "NU\tNiue",
        "NF\tNorfolk Island",
        "MP\tNorthern Mariana Islands",
        "NO\tNorway",
        "OM\tOman",
        "PK\tPakistan",
        "PW\tPalau",
        "PA\tPanama",
        "PG\tPapua New Guinea",
        "PY\tParaguay",
        "PE\tPeru",
        "PH\tPhilippines",
        "PN\tPitcairn",
        "PL\tPoland",
        "PT\tPortugal",
        "PR\tPuerto Rico",
        "QA\tQatar",
        "RE\tReunion",
        "RO\tRomania",
        "RU\tRussian Federation",
        "RW\tRwanda",
        "KN\tSaint Kitts and Nevis",
        "LC\tSaint Lucia",
        "VC\tSaint Vincent and the Grenadines",
        "WS\tSamoa",
        "SM\tSan Marino",
        "ST\tSao Tome and Principe",
        "SA\tSaudi Arabia",
        "SN\tSenegal",
        "SC\tSeychelles",
        "SL\tSierra Leone",
        "SG\tSingapore",
        "SK\tSlovakia",
        "SI\tSlovenia",
        "Sb\tSolomon Islands",
        "SO\tSomalia",
        "ZA\tSouth Africa",
        "GS\tSouth Georgia and Sandwich Isl.",
        "ES\tSpain",
        "LK\tSri Lanka",
        "SH\tSt. Helena",
        "PM\tSt. Pierre and Miquelon",
        "SD\tSudan",
        "SR\tSuriname",
        "SJ\tSvalbard and Jan Mayen Islands",
        "SZ\tSwaziland",
        "SE\tSweden",
        "CH\tSwitzerland",
        "SY\tSyrian Arab Republic",
        "TW\tTaiwan, Republic of China",
        "TJ\tTajikistan",
        "TZ\tTanzania",
        "TH\tThailand",
        "TG\tTogo",
        "TK\tTokelau",
        "TO\tTonga",
        "TT\tTrinidad and Tobago",
        "TN\tTunisia",
        "TR\tTurkey",
        "TM\tTurkmenistan",
        "TC\tTurks and Caicos Islands",
        "TV\tTuvalu",
        "UG\tUganda",
        "UA\tUkraine",
        "AE\tUnited Arab Emirates",
        "UK\tUnited Kingdom",
        "US\tUnited States",
        "UM\tU.S. Minor Outlying Islands",
        "UY\tUruguay",
        "UZ\tUzbekistan",
        "VU\tVanuatu",
        "VA\tVatican City State (Holy See)",
        "VE\tVenezuela",
        "VN\tViet Nam",
        "VG\tVirgin Islands (British)",
        "VI\tVirgin Islands (U.S.)",
        "WF\tWallis and Futuna Islands",
        "EH\tWestern Sahara",
        "YE\tYemen",
        "YU\tYugoslavia",
        "ZR\tZaire",
        "ZM\tZambia",
        "ZW\tZimbabwe",
    };
    return Rows;
}

// The layout is built in code. The bottom panel and the heading take the bottom and top edges, and
// Box, aligned to the client, fills the space they leave between them.
TfrmInternet::TfrmInternet(TComponent* AOwner) : TForm(AOwner)
{
    SetName("frmInternet");
    SetCaption("Internet WWW Country Suffixes");
    SetPosition(poScreenCenter);
    SetClientWidth(380);
    SetClientHeight(420);
    ruledialog::KeepLaidOutSize(this);

    // The bottom panel is 80 pixels high and holds the note above the OK and Cancel buttons.
    pnlBottom = new TPanel(this);
    pnlBottom->SetName("pnlBottom");
    pnlBottom->SetParent(this);
    pnlBottom->SetHeight(80);
    pnlBottom->SetAlign(alBottom);
    pnlBottom->SetCaption("");
    // With pnlBottom as the parent, these coordinates are relative to the panel, not the form.
    lblNote = Place<TLabel>(this, pnlBottom, "lblNote", 10, 6, 360, 34);
    lblNote->SetWordWrap(true);
    lblNote->SetCaption(
        "You may block e-mail from a particular country by selecting one from the list above.");
    // Both start at the left; pnlBottomResize moves them to the right.
    PlaceOkCancel(this, pnlBottom, 0, 0, 44);
    // The panel is aligned to the bottom, so its width follows the form's width; every resize puts
    // the buttons back at the right edge.
    pnlBottom->OnResize = [this](TObject* Sender) { pnlBottomResize(Sender); };

    pnlHeading = new TPanel(this);
    pnlHeading->SetName("pnlHeading");
    pnlHeading->SetParent(this);
    pnlHeading->SetHeight(22);
    pnlHeading->SetAlign(alTop);
    pnlHeading->SetCaption("");
    // The heading labels are placed by hand to sit over the list's two columns. The Country
    // heading's left of 134 is not derived from the list's tab width, so the two must be changed
    // together.
    lblAbbreviation = Place<TLabel>(this, pnlHeading, "lblAbbreviation", 4, 3, 80, 16);
    lblAbbreviation->SetCaption("Abbreviation");
    lblCountryHeading = Place<TLabel>(this, pnlHeading, "lblCountryHeading", 134, 3, 200, 16);
    lblCountryHeading->SetCaption("Country");

    Box = new TTabListBox(this);
    Box->SetName("Box");
    Box->SetParent(this);
    Box->SetAlign(alClient);
    // The tab in each row lines the country names up as a second column after the codes.
    Box->SetTabWidth(65);
    // A double click goes through btOKClick. It reads the item under the selection, so
    // double-clicking a country chooses it and closes the dialog with mrOk.
    Box->OnDblClick = [this](TObject* Sender) { btOKClick(Sender); };
    // The list has the focus from the start, so the arrow keys move the selection at once.
    SetActiveControl(Box);

    // The rows are loaded each time the window is shown, not here.
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    // Called once here so that the buttons are already at the right before any resize event has
    // come. The position is worked out from the form's Width(), not from the panel's.
    pnlBottomResize(pnlBottom);
}

// The list is cleared before it is filled, so showing the dialog again does not add the rows
// twice. The selection goes back to the first row on every showing, so pressing OK at once picks
// the first country.
void TfrmInternet::FormShow(TObject*)
{
    Box->Items()->Clear();
    for (const std::string& Row : CountryRows())
        Box->Items()->Add(Row);
    Box->SetItemIndex(0);
}

// With no row selected this returns without a result: the dialog stays open, and Suffix and
// CountryName keep their earlier values.
void TfrmInternet::btOKClick(TObject*)
{
    const int Index = Box->ItemIndex();
    if (Index < 0)
        return;
    const std::string Row = Box->Items()->Strings(Index);
    // For "CN\tChina", Tab is 2, so Suffix becomes ".CN" and CountryName becomes "China". For a
    // row with no tab, substr(0, npos) takes the whole row into Suffix, and the name is left
    // empty.
    const std::string::size_type Tab = Row.find('\t');
    Suffix = "." + Row.substr(0, Tab);
    CountryName = Tab == std::string::npos ? std::string() : Row.substr(Tab + 1);
    // Closes the modal dialog with mrOk; the caller then reads Suffix and CountryName.
    SetModalResult(mrOk);
}

// Puts Cancel 15 pixels from the form's right edge and OK 5 pixels to its left. For example, with
// Width() 396 and both buttons 75 wide, Cancel's left is 306 and OK's left is 226.
void TfrmInternet::pnlBottomResize(TObject*)
{
    btCancel->SetLeft(Width() - btCancel->Width() - 15);
    btOK->SetLeft(btCancel->Left() - btOK->Width() - 5);
}
