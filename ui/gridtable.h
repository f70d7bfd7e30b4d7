// The text grids of the pages (the data grid, the mapping table, the report's result grid) as
// tables of texts, and their exchange with CSV and spreadsheet files.
#pragma once

#include <QString>

class QTableWidget;
class TUiHost;
class TextTable;

// A grid with frozen headers shows row 0 of its table (the parameter names) in the table view's
// own column header and column 0 (the row numbers) in its row header, so that both stay in view
// while the cells scroll, and neither can be selected or copied as a cell. Every function here
// takes the positions of the table of texts (row 0 the header row, column 0 the row numbers)
// whichever way the grid shows them; in a grid with frozen headers the row numbers are always
// those of the rows and are not written.
void UseFrozenHeaders(QTableWidget* grid);
bool HasFrozenHeaders(const QTableWidget* grid);
// The table position of a cell of the view, and back (-1 for none).
int TableRow(const QTableWidget* grid, int viewRow);
int TableColumn(const QTableWidget* grid, int viewColumn);
int ViewRow(const QTableWidget* grid, int tableRow);
int ViewColumn(const QTableWidget* grid, int tableColumn);

QString GridCell(const QTableWidget* grid, int col, int row);
void SetGridCell(QTableWidget* grid, int col, int row, const QString& text);
// Each column as wide as its widest text in bold, plus a margin.
void AutoSizeColumns(QTableWidget* grid);

// The grids hold texts only; every command reads the grid as a table of texts, changes the table
// and shows it again. Showing a table is not an edit of the user: the grid's signals are blocked.
TextTable GridTable(const QTableWidget* grid);
void ShowGridTable(QTableWidget* grid, const TextTable& table);

// File exchange through the host's file dialogs; cancelling a dialog does nothing. The imports
// read the file into table (which holds the grid as it was) and return false when the dialog was
// cancelled; showing the table is the caller's.
// The CSV export offers the two forms spreadsheet programs open directly as the save dialog's
// file types, the form chosen last first; the import shows the file's first rows in the form
// found in it and lets the user change it before reading.
void ExportTableCsv(TUiHost& host, const TextTable& table);
void ExportGridCsv(TUiHost& host, const QTableWidget* grid);
bool ImportGridCsv(TUiHost& host, TextTable& table);
void ExportGridExcel(TUiHost& host, const QTableWidget* grid);
bool ImportGridExcel(TUiHost& host, TextTable& table);
