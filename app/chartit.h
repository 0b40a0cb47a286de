// app/chartit.h: the statistics chart window: the activity log's check records and deletion
// blocks as charts per weekday, half hour and day, the share of deleted spam, the top ten
// senders and domains, and the two tables behind them, for one mailbox or all and a date range.
// Built in code by one function per area (chartit_pages, chartit_grids, chartit_controls); the
// counting is the statistics unit's (statslog), the filling in chartit_fill.
#pragma once

#include "app/statslog.h"
#include "app/statstables.h"
#include "platform/forms/form.h"
#include "platform/rtl/types.h"

#include <string>

class TAdvStringGrid;
class TBarSeries;
class TButton;
class TChart;
class TChartPreviewer;
class TCheckBox;
class TComboBox;
class TEsLabel;
class THorizBarSeries;
class TLabel;
class TLineSeries;
class TListBox;
class TPageControl;
class TPanel;
class TPieSeries;
class TPrintDialog;
class TProgressBar;
class TScrollBar;
class TTabSheet;
class TfrmSelectDateRange;

class TfrmChart : public TForm {
public:
    explicit TfrmChart(TComponent* AOwner);

    // ---- what the window reads: set by the file window before readInLogFile
    std::string LogFileName;
    TProgressBar* Progress = nullptr; // the file window's bar, not owned; may be null

    // ---- title, mailbox and buttons
    TEsLabel* lblTitle = nullptr;
    TPanel* Panel1 = nullptr; // the button row
    TComboBox* cbMailbox = nullptr;
    TButton* btPlot = nullptr;
    TButton* btDateRange = nullptr;
    TButton* btPrint = nullptr;
    TButton* btHint = nullptr;
    TButton* btClose = nullptr;
    TLabel* lblUnreadDates = nullptr; // how many records have a date that cannot be read

    // ---- pages and charts
    TPageControl* PageControl1 = nullptr;
    TTabSheet* tsWeek = nullptr;
    TTabSheet* tsHour = nullptr;
    TTabSheet* tsDay = nullptr;
    TTabSheet* tsPie = nullptr;
    TTabSheet* tsDomains = nullptr;
    TTabSheet* tsSpammers = nullptr;
    TTabSheet* tsTraffic = nullptr;
    TTabSheet* tsDeleted = nullptr;
    TChart* Chart1 = nullptr; // day of week
    TChart* Chart4 = nullptr; // hour of day
    TChart* Chart2 = nullptr; // day by day
    TChart* Chart3 = nullptr; // % deleted
    TChart* Chart5 = nullptr; // top domains
    TChart* Chart6 = nullptr; // top senders
    TBarSeries* Series1 = nullptr;
    TBarSeries* Series2 = nullptr;
    TBarSeries* Series3 = nullptr;
    TLineSeries* se48check = nullptr;
    TLineSeries* se48found = nullptr;
    TLineSeries* se48delete = nullptr;
    TLineSeries* Series5 = nullptr;
    TLineSeries* Series4 = nullptr;
    TLineSeries* Series6 = nullptr;
    TPieSeries* Series7 = nullptr;
    THorizBarSeries* Series8 = nullptr;
    THorizBarSeries* HorizBarSeries1 = nullptr;

    // ---- depth bars and series boxes under "Day by day" and "Hour of day"
    TScrollBar* sbDay = nullptr;
    TCheckBox* cbDayFound = nullptr;
    TCheckBox* cbDayDeleted = nullptr;
    TCheckBox* cbDayChecked = nullptr;
    TScrollBar* sbHour = nullptr;
    TCheckBox* cbHourFound = nullptr;
    TCheckBox* cbHourDeleted = nullptr;
    TCheckBox* cbHourChecked = nullptr;

    // ---- tables
    TAdvStringGrid* grHits = nullptr;
    TAdvStringGrid* grDel = nullptr;

    // ---- hidden lists: parsed records (fields TAB-separated) and the top-ten work lists
    TListBox* ListBox1 = nullptr; // checks
    TListBox* ListBox2 = nullptr; // deletions
    TListBox* lbEmail = nullptr;
    TListBox* lbDomain = nullptr;
    TListBox* lbExtra = nullptr;

    // ---- hints panel, printing, range
    TPanel* pnHints = nullptr;
    TButton* btHintOK = nullptr;
    TChartPreviewer* ChartPreviewer1 = nullptr;
    TPrintDialog* PrintDialog1 = nullptr;
    TfrmSelectDateRange* frmSelectDateRange = nullptr;

    TDateTime StartDate = 0;
    TDateTime EndDate = 0;

    // Reads the log named by LogFileName into the record lists; false after the error box of a
    // missing or unreadable file.
    bool readInLogFile();
    void fillInGrids();
    void PlotReadings();
    void RecomputePie();
    // The record passes the mailbox choice and the date range.
    bool qMailboxOK(const std::string& Mailbox, const std::string& DateText);
    // The title label's text for the mailbox choice and range.
    std::string TitleText() const;
    // The records read and the tables counted from them for the current choice.
    const TStatsLog& Log() const { return FLog; }
    const TStatsTables& Tables();

    void FormShow(TObject* Sender);
    void btPlotClick(TObject* Sender);
    void btDateRangeClick(TObject* Sender);
    void btPrintClick(TObject* Sender);
    void btHintClick(TObject* Sender);
    void btCloseClick(TObject* Sender);
    void sbDayChange(TObject* Sender);
    void sbHourChange(TObject* Sender);
    void cbSeriesClick(TObject* Sender);
    void ChartResize(TObject* Sender);

private:
    void BuildTitleAndButtons();
    void BuildPages();
    void BuildWeekChart();
    void BuildHourChart();
    // The step of the half-hour labels: the smallest whole number of hours that keeps the
    // widest label clear of the next, so that every label drawn stands one step on.
    int HourLabelStep();
    void BuildDayChart();
    void BuildPieChart();
    void BuildTopCharts();
    void BuildDepthControls();
    void BuildGrids();
    // The headings of both grids, written when the window shows.
    void WriteGridHeadings();
    void BuildHiddenLists();
    void BuildHints();
    // The button row's buttons right-aligned with 5 pixels between them.
    void ArrangeButtons();
    TStatsFilter CurrentFilter() const;

    TStatsLog FLog;
    // The tables and the choice they were counted for.
    TStatsTables FTables;
    bool FCounted = false;
    int FCountedMailbox = -1;
    TStatsRange FCountedRange;
    int FHourLabelStep = 0;
};
